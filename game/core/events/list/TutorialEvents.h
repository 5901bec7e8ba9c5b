/*
 * Declares two groups of event keys for tutorial steps, one for the sticking steps and one for
 * merging, goals and the ends of the level 2 to 4 tutorials. None has a payload, so a listener
 * knows the step only from the key that was raised.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::GameTutorial {
    static constexpr EventKey<> START_STICK_TUT_1{"Gameplay.Paste.START_STICK_TUT_1"};
    static constexpr EventKey<> END_STICK_TUT_1{"Gameplay.Paste.END_STICK_TUT_1"};
    // The text says START_STICK_TUT_2 although the constant has no START_; it is the counterpart
    // of START_STICK_TUT_1.
    static constexpr EventKey<> STICK_TUT_2{"Gameplay.Paste.START_STICK_TUT_2"};
    static constexpr EventKey<> END_STICK_TUT_2{"Gameplay.Paste.END_STICK_TUT_2"};
};

struct EventList::MainTutorial {
    static constexpr EventKey<> MERGE_STICKER_1{"Gameplay.MainTutorial.MERGE_STICKER_1"};
    static constexpr EventKey<> MERGE_STICKER_2{"Gameplay.MainTutorial.MERGE_STICKER_2"};
    static constexpr EventKey<> MERGE_STICKER_3{"Gameplay.MainTutorial.MERGE_STICKER_3"};
    static constexpr EventKey<> COLLECT_ALL_GOAL_ITEM{
        "Gameplay.MainTutorial.COLLECT_ALL_GOAL_ITEM"};
    static constexpr EventKey<> END_TUTORIAL_LEVEL2_HINT{
        "Gameplay.MainTutorial.END_TUTORIAL_LEVEL2_HINT"};
    static constexpr EventKey<> END_TUTORIAL_LEVEL3_FREEZE{
        "Gameplay.MainTutorial.END_TUTORIAL_LEVEL3_FREEZE"};
    static constexpr EventKey<> END_TUTORIAL_LEVEL4_MAGNET{
        "Gameplay.MainTutorial.END_TUTORIAL_LEVEL4_MAGNET"};
};

}  // namespace kyv
