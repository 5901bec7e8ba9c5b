#pragma once

#include "game/core/events/list/EventListHolder.h"

namespace kyv {

// Game flow and board events. Mind the two prefixes: "GamePlay." and "Gameplay." are
// different names, and ON_LEVEL_CREATED has none.
struct EventList::GamePlay {
    static constexpr const char* TOGGLE_HINT_SETTINGS = "GamePlay.TOGGLE_HINT_SETTINGS";
    static constexpr const char* APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
    static constexpr const char* TRY_PLAY_NEW_GAME = "GamePlay.TRY_PLAY_NEW_GAME";
    static constexpr const char* NEW_GAME = "GamePlay.NEW_GAME";
    static constexpr const char* BEFORE_LEVEL_WIN = "GamePlay.BEFORE_LEVEL_WIN";
    static constexpr const char* LEVEL_WIN = "GamePlay.LEVEL_WIN";
    static constexpr const char* LEVEL_LOSE = "GamePlay.LEVEL_LOSE";
    static constexpr const char* LEVEL_SKIP = "GamePlay.LEVEL_SKIP";
    static constexpr const char* LEVEL_QUIT = "GamePlay.LEVEL_QUIT";
    static constexpr const char* LEVEL_RESTART = "GamePlay.LEVEL_RESTART";
    static constexpr const char* LEVEL_END = "GamePlay.LEVEL_END";
    static constexpr const char* PAUSE_GAME = "Gameplay.PAUSE_GAME";
    static constexpr const char* RESUME_GAME = "Gameplay.RESUME_GAME";
    static constexpr const char* REVIVE_GAME = "Gameplay.REVIVE_GAME";
    static constexpr const char* ON_LEVEL_CREATED = "ON_LEVEL_CREATED";
    // Payload of the two: HelperTypes.
    static constexpr const char* ON_USE_HELPER = "Gameplay.ON_USE_HELPER";
    static constexpr const char* ON_END_USE_HELPER = "Gameplay.ON_END_USE_HELPER";
    static constexpr const char* COMPLETE_THEME = "Gameplay.COMPLETE_THEME";
    // Payload of the two: Sticker.
    static constexpr const char* REMOVE_STICKER_UI = "Gameplay.Paste.REMOVE_STICKER_UI";
    static constexpr const char* COMPLETE_STICKER_UI = "Gameplay.Paste.COMPLETE_STICKER_UI";
    static constexpr const char* COMPLETE_STICKER = "Gameplay.CLICK_FINISHED_BOX";
    static constexpr const char* ON_PRE_USE_HELPER = "Gameplay.ON_PRE_USE_HELPER";
    static constexpr const char* ON_END_PRE_USE_HELPER = "Gameplay.ON_END_PRE_USE_HELPER";
    static constexpr const char* ON_USER_CLOSE_CONFIRM_WINDOW =
        "Gameplay.ON_USER_CLOSE_CONFIRM_WINDOW";
    static constexpr const char* ON_OPEN_CONFIRM_WINDOW = "Gameplay.ON_OPEN_CONFIRM_WINDOW";
    static constexpr const char* ON_HIDE_CONFIRM_WINDOW = "Gameplay.ON_HIDE_CONFIRM_WINDOW";
    static constexpr const char* NEW_STICK_GAME = "GamePlay.NEW_STICK_GAME";
    static constexpr const char* COMPLETE_STICKER_PICTURE =
        "Gameplay.Paste.COMPLETE_STICKER_PICTURE";

    struct BeforeLevelWinData {
        float remainingTimePercentage;

        explicit BeforeLevelWinData(float remainingTimePercentage)
            : remainingTimePercentage(remainingTimePercentage) {}
    };
};

}  // namespace kyv
