#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/effects/EffectGroup.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

// A headless scene with an effect group that has icon templates for coins, energy and gems
// (none for the freeze booster), stepped in frames of 10 ms.
class EffectsTest : public ProcessStateTest {
  public:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        ProcessStateTest::SetUp();
        app = std::make_unique<eng::Application>();
        eng::GameObject& object = scene().CreateGameObject("Effects");
        group = &object.AddComponent<EffectGroup>();
        group->parent = eng::WeakRef<eng::Transform>(&object.transform());
        for (const char* name : {"Coin", "Energy", "Gem"}) {
            group->effectPrefabs.emplace_back(
                name, [this, name](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
                    ++built;
                    return s.CreateGameObject(std::string(name) + "Icon", parent);
                });
        }
        Frames(1);  // the group starts
    }
    void TearDown() override {
        app.reset();
        ProcessStateTest::TearDown();
    }

    eng::Scene& scene() { return app->scene(); }
    void Frames(int count) { app->RunFrames(count, kFrame); }
    // Seconds of scaled time since `since`.
    static double Since(double since) { return eng::Time::time() - since; }

    std::unique_ptr<eng::Application> app;
    EffectGroup* group = nullptr;
    int built = 0;
    eng::LogCapture logs;
};

}  // namespace kyv::test
