/*
 * Names the steps of a game from start through pause to its end, together with the helper, confirm
 * window and sticker events. Nearly all are bare signals, so listeners must look up any detail
 * elsewhere; the few payloads are a helper type, a sticker or the time left before a win. The keys
 * are independent names, and nothing here ties one to another or makes one raise the next.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/HelperTypes.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

// Game flow and board events. Mind the two prefixes: "GamePlay." and "Gameplay." are
// different names, and ON_LEVEL_CREATED has none.
struct EventList::GamePlay {
    struct BeforeLevelWinData;

    static constexpr EventKey<> TOGGLE_HINT_SETTINGS{"GamePlay.TOGGLE_HINT_SETTINGS"};
    static constexpr EventKey<> APPLY_AB_TEST{"GamePlay.APPLY_AB_TEST"};
    static constexpr EventKey<> TRY_PLAY_NEW_GAME{"GamePlay.TRY_PLAY_NEW_GAME"};
    static constexpr EventKey<> NEW_GAME{"GamePlay.NEW_GAME"};
    // Must be raised before LEVEL_WIN to live up to its name; the declarations do not enforce that
    // order.
    static constexpr EventKey<BeforeLevelWinData> BEFORE_LEVEL_WIN{"GamePlay.BEFORE_LEVEL_WIN"};
    static constexpr EventKey<> LEVEL_WIN{"GamePlay.LEVEL_WIN"};
    static constexpr EventKey<> LEVEL_LOSE{"GamePlay.LEVEL_LOSE"};
    static constexpr EventKey<> LEVEL_SKIP{"GamePlay.LEVEL_SKIP"};
    static constexpr EventKey<> LEVEL_QUIT{"GamePlay.LEVEL_QUIT"};
    static constexpr EventKey<> LEVEL_RESTART{"GamePlay.LEVEL_RESTART"};
    static constexpr EventKey<> LEVEL_END{"GamePlay.LEVEL_END"};
    // From here the lower-case "Gameplay." prefix takes over for the pause group, so a name built
    // by hand from the prefix of the level events would match no listener.
    static constexpr EventKey<> PAUSE_GAME{"Gameplay.PAUSE_GAME"};
    static constexpr EventKey<> RESUME_GAME{"Gameplay.RESUME_GAME"};
    static constexpr EventKey<> REVIVE_GAME{"Gameplay.REVIVE_GAME"};
    static constexpr EventKey<> ON_LEVEL_CREATED{"ON_LEVEL_CREATED"};
    static constexpr EventKey<HelperTypes> ON_USE_HELPER{"Gameplay.ON_USE_HELPER"};
    static constexpr EventKey<HelperTypes> ON_END_USE_HELPER{"Gameplay.ON_END_USE_HELPER"};
    static constexpr EventKey<> COMPLETE_THEME{"Gameplay.COMPLETE_THEME"};
    // The payload is the Sticker itself rather than a pointer or record; typed listeners receive
    // it by const reference.
    static constexpr EventKey<Sticker> REMOVE_STICKER_UI{"Gameplay.Paste.REMOVE_STICKER_UI"};
    static constexpr EventKey<Sticker> COMPLETE_STICKER_UI{"Gameplay.Paste.COMPLETE_STICKER_UI"};
    // The text differs wholly from the constant: a search for COMPLETE_STICKER in logged names
    // will not find this event, which appears as CLICK_FINISHED_BOX.
    static constexpr EventKey<> COMPLETE_STICKER{"Gameplay.CLICK_FINISHED_BOX"};
    // The pre-use pair has no payload, unlike ON_USE_HELPER and ON_END_USE_HELPER, so its
    // listeners are not told which helper is meant.
    static constexpr EventKey<> ON_PRE_USE_HELPER{"Gameplay.ON_PRE_USE_HELPER"};
    static constexpr EventKey<> ON_END_PRE_USE_HELPER{"Gameplay.ON_END_PRE_USE_HELPER"};
    static constexpr EventKey<> ON_USER_CLOSE_CONFIRM_WINDOW{
        "Gameplay.ON_USER_CLOSE_CONFIRM_WINDOW"};
    static constexpr EventKey<> ON_OPEN_CONFIRM_WINDOW{"Gameplay.ON_OPEN_CONFIRM_WINDOW"};
    static constexpr EventKey<> ON_HIDE_CONFIRM_WINDOW{"Gameplay.ON_HIDE_CONFIRM_WINDOW"};
    // Back to the capital P, in the midst of "Gameplay." names; changing it to match its
    // neighbours would make it a different event.
    static constexpr EventKey<> NEW_STICK_GAME{"GamePlay.NEW_STICK_GAME"};
    static constexpr EventKey<> COMPLETE_STICKER_PICTURE{"Gameplay.Paste.COMPLETE_STICKER_PICTURE"};

    struct BeforeLevelWinData {
        // Stored as passed, with no scaling or clamping, so raiser and listener must agree whether
        // half the time is 0.5 or 50.
        float remainingTimePercentage;

        explicit BeforeLevelWinData(float remainingTimePercentage)
            : remainingTimePercentage(remainingTimePercentage) {}
    };
};

}  // namespace kyv
