/*
 * Checks that one controller at a time holds the static role: the first object to wake sets the
 * static instance and registry pointers, a second one is removed within a frame without disturbing
 * them, and destroying the application clears both. Each test builds its own application, which
 * owns the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

class ModuleControllerTest : public test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        app_ = std::make_unique<eng::Application>();
    }
    void TearDown() override {
        app_.reset();
        ProcessStateTest::TearDown();
    }
    // A module object with a registry under it, woken as one tree.
    CheatCode& AddModuleObject(const char* name) {
        eng::GameObject& root = app_->scene().CreateGameObject(name);
        // Inactive while it is being built, so the controller does not wake before the registry is
        // beneath it.
        root.SetActive(false);
        auto& cheat = app_->scene()
                          .CreateGameObject("CheatCode", &root.transform())
                          .AddComponent<CheatCode>();
        root.AddComponent<ModuleController>();
        root.SetActive(true);
        return cheat;
    }

    std::unique_ptr<eng::Application> app_;
};

TEST_F(ModuleControllerTest, TheFirstModuleObjectKeepsTheRoleAndALaterCopyGoes) {
    CheatCode& first = AddModuleObject("ModuleController");
    ModuleController* instance = ModuleController::instance;
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(ModuleController::cheatCode, &first);

    CheatCode& second = AddModuleObject("ModuleController (copy)");
    // The weak reference reads null once the copy is destroyed, when the plain reference `second`
    // must no longer be used.
    const eng::WeakRef<CheatCode> copy(&second);
    app_->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(ModuleController::instance, instance);
    EXPECT_EQ(ModuleController::cheatCode, &first);

    // With the first gone, nothing points at it any more.
    app_.reset();
    EXPECT_EQ(ModuleController::instance, nullptr);
    EXPECT_EQ(ModuleController::cheatCode, nullptr);
}

}  // namespace
}  // namespace kyv
