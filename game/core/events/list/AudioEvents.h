/*
 * Defines the requests by which other code starts and stops sounds without holding a reference to
 * whatever plays them. One play and stop pair addresses a sound by id alone; the individual pair
 * adds a scene object, so a stop must name the same id and object as its play to describe the same
 * sound. The settings toggles carry no payload at all.
 */
#pragma once

#include <string>
#include <utility>

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::Audio {
    struct PlayAudioData;
    struct PlayIndividualAudioData;
    struct StopAudioData;
    struct StopIndividualAudioData;

    // Without a payload, a listener cannot learn from the event whether the setting ended up on or
    // off.
    static constexpr EventKey<> TOGGLE_SOUND_SETTINGS{"Audio.TOGGLE_SOUND_SETTINGS"};
    static constexpr EventKey<> TOGGLE_MUSIC_SETTINGS{"Audio.TOGGLE_MUSIC_SETTINGS"};
    static constexpr EventKey<PlayAudioData> PLAY_AUDIO{"Audio.PLAY_AUDIO"};
    static constexpr EventKey<StopAudioData> STOP_AUDIO{"Audio.STOP_AUDIO"};
    static constexpr EventKey<PlayIndividualAudioData> PLAY_INDIVIDUAL_AUDIO{
        "Audio.PLAY_INDIVIDUAL_AUDIO"};
    static constexpr EventKey<StopIndividualAudioData> STOP_INDIVIDUAL_AUDIO{
        "Audio.STOP_INDIVIDUAL_AUDIO"};

    // Times in seconds.
    struct PlayAudioData {
        std::string id;
        bool canReplayWhilePlaying;
        float cooldown;
        float delay;
        bool fade;
        bool loop;

        // Arguments are positional, so setting `loop` alone means spelling out the ones before it:
        // ("click", false, 0, 0, false, true). A bool in a float position converts silently:
        // ("click", false, true) gives a cooldown of 1 second, not a fade.
        explicit PlayAudioData(std::string id, bool canReplayWhilePlaying = false,
                               float cooldown = 0, float delay = 0, bool fade = false,
                               bool loop = false)
            : id(std::move(id)),
              canReplayWhilePlaying(canReplayWhilePlaying),
              cooldown(cooldown),
              delay(delay),
              fade(fade),
              loop(loop) {}
    };

    struct StopAudioData {
        std::string id;
        float cooldown;
        float delay;
        bool fade;

        // `fade` comes fourth; ("click", true) would set a cooldown of 1 second and leave `fade`
        // false.
        explicit StopAudioData(std::string id, float cooldown = 0, float delay = 0,
                               bool fade = false)
            : id(std::move(id)), cooldown(cooldown), delay(delay), fade(fade) {}
    };

    // `sender` is the scene object that owns the sound (not owned here).
    struct PlayIndividualAudioData {
        std::string id;
        eng::GameObject* sender;
        bool loop;
        bool fade;

        // `loop` comes before `fade` here, the reverse of PlayAudioData, and has no default. Both
        // are bool, so a mix-up compiles.
        PlayIndividualAudioData(std::string id, eng::GameObject* sender, bool loop,
                                bool fade = false)
            : id(std::move(id)), sender(sender), loop(loop), fade(fade) {}
    };

    // `fadeDuration` in seconds.
    struct StopIndividualAudioData {
        std::string id;
        eng::GameObject* sender;
        bool fade;
        float fadeDuration;

        // The duration is filled in even when `fade` is false, so a receiver has to test `fade`
        // before using the 0.1 second default.
        StopIndividualAudioData(std::string id, eng::GameObject* sender, bool fade = false,
                                float fadeDuration = 0.1f)
            : id(std::move(id)), sender(sender), fade(fade), fadeDuration(fadeDuration) {}
    };
};

}  // namespace kyv
