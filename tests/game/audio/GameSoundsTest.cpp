/*
 * Checks the clips that GameSounds makes by name, then holds the shipped audio and vibration
 * configuration against the id lists the game raises. The clip tests read raw samples for
 * loudness, soft edges and a clean loop. The configuration tests load the real assets from the
 * source tree, and a track's clip string is passed to GameSounds, so a renamed clip, a missing id
 * or a shared clip fails here.
 */
#include "game/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/log/LogCapture.h"
#include "game/audio/AudioModuleConfig.h"
#include "game/audio/AudioModuleTypes.h"
#include "game/audio/SoundVibrationUtils.h"
#include "game/audio/VibrationModuleConfig.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {
namespace {

// The audio types are registered before the loader is built around the same table. The module
// table is filled only because registration asks for one, and it is dropped on return.
std::shared_ptr<ConfigAssets> GameAssets() {
    auto types = std::make_shared<ConfigTypes>();
    ModuleTypes modules;
    RegisterAudioModuleTypes(*types, modules);
    return std::make_shared<ConfigAssets>(std::string(MJ_SOURCE_DIR) + "/assets/config", types);
}

TEST(GameSoundsTest, EveryNameMakesAClipWithSound) {
    GameSounds sounds;
    std::set<std::string> names;
    for (const std::string& name : GameSounds::Names()) {
        eng::AudioClipPtr clip = sounds.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        float peak = 0.0f;
        for (float sample : clip->data()) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.35f) << name;
        EXPECT_LE(peak, 0.81f) << name << " stays below full scale";
        EXPECT_EQ(clip->name(), name);
        // Soft edges: every clip starts and ends in silence, so none clicks.
        const auto& data = clip->data();
        EXPECT_LT(std::abs(data.front()), 0.01f) << name;
        EXPECT_LT(std::abs(data.back()), 0.01f) << name;
        names.insert(clip->name());
        // Compares pointers, not contents: a second request must return the same clip object.
        EXPECT_EQ(sounds.Get(name), clip) << "made once and kept";
    }
    // A name listed twice in Names() would collapse in the set and leave it smaller than the list.
    EXPECT_EQ(names.size(), GameSounds::Names().size()) << "every clip is distinct";
    EXPECT_EQ(sounds.Get("no_such_sound"), nullptr);
}

TEST(GameSoundsTest, MusicBedLoopsWithoutASeam) {
    GameSounds sounds;
    eng::AudioClipPtr bed = sounds.Get("music_bed");
    ASSERT_NE(bed, nullptr);
    const auto& data = bed->data();
    ASSERT_GT(data.size(), 1000u);
    // Across the seam the wave moves no more than it does between two samples inside.
    float largestStep = 0.0f;
    // Starts at 1 because each step looks back one sample. The step from the last sample to the
    // first is left out here, as that is the one under test.
    for (std::size_t i = 1; i < data.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
    }
    EXPECT_LE(std::abs(data.front() - data.back()), largestStep);
}

TEST(GameSoundsTest, ShippedConfigurationGivesEverySoundIdItsOwnClip) {
    // The capture has to exist before the load, or messages logged while reading the asset would
    // be missed.
    eng::LogCapture log;
    auto config = GameAssets()->LoadAs<AudioModuleConfig>("AudioModuleConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Count("wrong kind"), 0);
    EXPECT_EQ(config->audioSourceMusic.outputBus, eng::AudioBus::Music);
    EXPECT_EQ(config->audioSourceSound.outputBus, eng::AudioBus::Effects);
    GameSounds sounds;
    std::set<std::string> ids;
    std::set<std::string> clips;
    for (const AudioTrackConfig& track : config->tracks) {
        ids.insert(track.id);
        clips.insert(track.clip);
        EXPECT_NE(sounds.Get(track.clip), nullptr) << track.clip;
        // Compares two booleans, so it works both ways: the background track must be music, and no
        // other track may be.
        EXPECT_EQ(track.type == AudioType::Music, track.id == AudioIds::BACKGROUND) << track.id;
    }
    for (const std::string& id : SoundVibrationUtils::GetAudioEvents()) {
        if (id != AudioIds::AUDIO_NONE) {
            EXPECT_EQ(ids.count(id), 1u) << id;
        }
    }
    // Two tracks naming the same clip would make the set smaller than the track list.
    EXPECT_EQ(clips.size(), config->tracks.size());
}

TEST(GameSoundsTest, ShippedConfigurationGivesEveryRaisedVibrationIdAPreset) {
    auto config = GameAssets()->LoadAs<VibrationModuleConfig>("VibrationModuleConfig");
    ASSERT_NE(config, nullptr);
    std::set<std::string> ids;
    for (const VibrationPreset& preset : config->vibrationPresets) {
        ids.insert(preset.vibrationID);
    }
    for (const std::string& id : SoundVibrationUtils::GetVibrationEvents()) {
        // The NONE id is in the event list but stands for no vibration, so it needs no preset.
        if (id != VibrationIds::VIBRATION_NONE) {
            EXPECT_EQ(ids.count(id), 1u) << id;
        }
    }
}

// Checks positions as well as sizes: with 16 audio ids, back() is index 15, so an id added or
// moved in the declarations shows up here.
TEST(GameSoundsTest, IdListsFollowDeclarationOrder) {
    const auto audio = SoundVibrationUtils::GetAudioEvents();
    ASSERT_EQ(audio.size(), 16u);
    EXPECT_EQ(audio.front(), "Audio.NONE");
    EXPECT_EQ(audio[1], "Audio.BACKGROUND");
    EXPECT_EQ(audio.back(), "Audio.BOMB_EXPLOSION");
    const auto vibration = SoundVibrationUtils::GetVibrationEvents();
    ASSERT_EQ(vibration.size(), 6u);
    EXPECT_EQ(vibration.back(), "Vibration.CLICK_BOX_SPAWM_ITEM");
}

}  // namespace
}  // namespace kyv
