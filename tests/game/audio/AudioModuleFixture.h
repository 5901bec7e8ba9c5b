/*
 * Sets up what the audio tests share: an application without real sound output, an in-memory store
 * for saved settings and a module built from a configuration in code. A test may first fill the
 * store or change the configuration, then calls Create() or Started(), and moves time on with
 * Frames() or RunUntil(). The module's tables are static, so they are reset around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioModule.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleDataSource.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

// A headless scene on the silent audio backend with the audio module made as the module
// provider makes it, from a configuration written in code.
class AudioModuleTest : public ProcessStateTest {
  public:
    using VoiceState = eng::SilentAudioBackend::VoiceState;
    // Twenty frames make one second, so the tests can turn frame counts into fade progress.
    static constexpr float kFrame = 0.05f;

    AudioModuleTest() {
        // The raw pointer is taken before the move, because afterwards the audio system owns the
        // backend. The pointer must not be deleted here.
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        silent = backend.get();
        system = &app.scene().AddSystem<eng::AudioSystem>(std::move(backend));
    }
    void SetUp() override {
        ProcessStateTest::SetUp();
        // Tracks and jobs left by an earlier test would otherwise be found by id. The data source
        // is set here so that it is in place before a module is made.
        AudioModule::ResetSharedTables();
        ModuleDataSource::Set(dataSource);
    }
    void TearDown() override {
        AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }

    // Returns a new object on each call, so a test can add tracks without changing the
    // configuration of another.
    static std::shared_ptr<AudioModuleConfig> DefaultConfig() {
        auto config = std::make_shared<AudioModuleConfig>();
        config->moduleName = AudioModule::kTypeName;
        config->tracks = {
            {AudioIds::BACKGROUND, AudioType::Music, "music_bed", ""},
            {AudioIds::MERGE_LV1, AudioType::Sound, "merge_1", ""},
            {AudioIds::CLICK_BUTTON, AudioType::Sound, "click", ""},
            {AudioIds::LEVEL_WIN, AudioType::Sound, "level_win", ""},
            {AudioIds::BUBBLE_BREAK, AudioType::Sound, "pop", ""},
        };
        return config;
    }

    // Stops after Init(), before any frame, for tests that look at the module before it starts.
    AudioModule& Create(std::shared_ptr<AudioModuleConfig> config = DefaultConfig()) {
        eng::GameObject& object = app.scene().CreateGameObject("AudioModule");
        module = &object.AddComponent<AudioModule>();
        module->Init(config);
        return *module;
    }
    // Makes the module and runs its first frame, in which it starts.
    AudioModule& Started(std::shared_ptr<AudioModuleConfig> config = DefaultConfig()) {
        Create(std::move(config));
        Frames(1);
        return *module;
    }

    void Frames(int count, float delta = kFrame) { app.RunFrames(count, delta); }
    // Runs frames until the scaled time has reached `seconds`.
    void RunUntil(double seconds) {
        while (eng::Time::time() + 1e-6 < seconds) {
            // Steps are at most 0.25 s and the last is shortened to land on the target: 0.6 s runs
            // as 0.25, 0.25 and 0.1. The small tolerance in the loop condition avoids an extra
            // tiny frame caused by rounding.
            Frames(1, static_cast<float>(std::min(1.0 / 4.0, seconds - eng::Time::time())));
        }
    }

    float MixerDb(const char* name) {
        // Starts at 1, which differs from the 0 and -80 that the tests expect, so a value that was
        // not written cannot pass as correct.
        float value = 1.0f;
        EXPECT_TRUE(system->mixer().GetFloat(name, value));
        return value;
    }
    // Gives null for an id without a track, so callers assert the result before using it.
    eng::AudioSource* TrackSource(const std::string& id) {
        AudioTrack* track = AudioModule::GetAudioTrack(id);
        return track != nullptr ? track->source.Get() : nullptr;
    }

    eng::Application app;
    eng::SilentAudioBackend* silent = nullptr;
    eng::AudioSystem* system = nullptr;
    AudioModule* module = nullptr;
    std::shared_ptr<InMemoryModuleDataSource> dataSource =
        std::make_shared<InMemoryModuleDataSource>();
};

}  // namespace kyv::test
