#pragma once

namespace kyv {

// The game's sound ids, in declaration order (the editor's pickers list them so). They are
// part of the event vocabulary: "Audio.PLAY_AUDIO" and "Vibration.PLAY_VIBRATION" carry them,
// so code that raises those events names its sound without linking the audio module.
struct AudioIds {
    // Marks "no job" in the search for a job that shares a source.
    static constexpr const char* AUDIO_NONE = "Audio.NONE";
    static constexpr const char* BACKGROUND = "Audio.BACKGROUND";
    static constexpr const char* CLICK_BUTTON = "Audio.CLICK_BUTTON";
    static constexpr const char* LEVEL_WIN = "Audio.LEVEL_WIN";
    static constexpr const char* HOME_TAB_CHANGE = "Audio.HOME_TAB_CHANGE";
    static constexpr const char* MERGE_LV1 = "Audio.MERGE_LV1";
    static constexpr const char* MERGE_LV2 = "Audio.MERGE_LV2";
    static constexpr const char* MERGE_LV3 = "Audio.MERGE_LV3";
    static constexpr const char* BUBBLE_BREAK = "Audio.BUBBLE_BREAK";
    static constexpr const char* ON_CLICK = "Audio.ON_CLICK";
    static constexpr const char* TRASH = "Audio.TRASH";
    static constexpr const char* OBJECTIVE_TO_BOX = "Audio.OBJECTIVE_TO_BOX";
    static constexpr const char* STICKER_HOLD = "Audio.STICKER_HOLD";
    static constexpr const char* STICKER_RELEASE_COMPLETE = "Audio.STICKER_RELEASE_COMPLETE";
    static constexpr const char* STICKER_THEME_COMPLETE = "Audio.STICKER_THEME_COMPLETE";
    static constexpr const char* BOMB_EXPLOSION = "Audio.BOMB_EXPLOSION";

    static constexpr const char* kAll[] = {
        AUDIO_NONE,
        BACKGROUND,
        CLICK_BUTTON,
        LEVEL_WIN,
        HOME_TAB_CHANGE,
        MERGE_LV1,
        MERGE_LV2,
        MERGE_LV3,
        BUBBLE_BREAK,
        ON_CLICK,
        TRASH,
        OBJECTIVE_TO_BOX,
        STICKER_HOLD,
        STICKER_RELEASE_COMPLETE,
        STICKER_THEME_COMPLETE,
        BOMB_EXPLOSION,
    };
};

// The game's vibration ids, in declaration order.
struct VibrationIds {
    static constexpr const char* VIBRATION_NONE = "Vibration.NONE";
    static constexpr const char* CLICK_BUTTON = "Vibration.CLICK_BUTTON";
    static constexpr const char* LEVEL_WIN = "Vibration.LEVEL_WIN";
    static constexpr const char* LEVEL_LOSE = "Vibration.LEVEL_LOSE";
    static constexpr const char* MERGE = "Vibration.MERGE";
    static constexpr const char* CLICK_BOX_SPAWM_ITEM = "Vibration.CLICK_BOX_SPAWM_ITEM";

    static constexpr const char* kAll[] = {
        VIBRATION_NONE, CLICK_BUTTON, LEVEL_WIN, LEVEL_LOSE, MERGE, CLICK_BOX_SPAWM_ITEM,
    };
};

// The sound of a merge whose result has `level`: one for level 1, one for 2, one for any other.
constexpr const char* MergeSoundFor(int level) {
    if (level == 1) {
        return AudioIds::MERGE_LV1;
    }
    if (level == 2) {
        return AudioIds::MERGE_LV2;
    }
    return AudioIds::MERGE_LV3;
}

}  // namespace kyv
