/*
 * Declares the event keys to play a vibration by id, to stop all vibrations and to signal a toggle
 * of the vibration setting.
 */
#pragma once

#include <string>
#include <utility>

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::Vibration {
    struct PlayVibrationData;

    static constexpr EventKey<> TOGGLE_VIBRATION_SETTINGS{"Vibration.TOGGLE_VIBRATION_SETTINGS"};
    static constexpr EventKey<PlayVibrationData> PLAY_VIBRATION{"Vibration.PLAY_VIBRATION"};
    static constexpr EventKey<> STOP_ALL_VIBRATION{"Vibration.STOP_ALL_VIBRATION"};

    // Times in seconds.
    struct PlayVibrationData {
        std::string id;
        float cooldown;
        int beatCount;
        float delayBetweenBeats;

        // Only the id is required: PlayVibrationData(VibrationIds::MERGE) leaves cooldown, beat
        // count and delay at 0. The payload owns its copy of the id.
        explicit PlayVibrationData(std::string id, float cooldown = 0, int beatCount = 0,
                                   float delayBetweenBeats = 0)
            : id(std::move(id)),
              cooldown(cooldown),
              beatCount(beatCount),
              delayBetweenBeats(delayBetweenBeats) {}
    };
};

}  // namespace kyv
