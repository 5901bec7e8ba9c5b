#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioModule.h"
#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/records/RewardData.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/ui/effects/EffectGroup.h"
#include "game/ui/effects/FlyTextController.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The assembled game, headless, drawn off screen, on the silent audio backend: a coin
// reward granted with its fly shows the coins flying over the screen and plays their sound;
// a floating text shows over the screen too. Set MJ_KEEP_SCREENSHOTS to a folder to keep
// the pictures.
class CurrencyFlyScenarioTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<eng::Application>(options);
        platform = std::make_unique<PlatformSetup>();
        ASSERT_TRUE(platform->Install(app->scene(), true, true));
        silent = app->scene().GetSystem<eng::AudioSystem>()->backendAs<eng::SilentAudioBackend>();
        ASSERT_NE(silent, nullptr);
        AssembleGameScene(app->scene());
        app->RunFrames(360, kFrame);  // past the loading popup
    }
    void TearDown() override {
        app.reset();
        platform.reset();
        kyv::AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }
    kyv::EffectGroup* Group() {
        for (eng::GameObject* object : app->scene().AllObjects(true)) {
            if (auto* group = object->GetComponent<kyv::EffectGroup>()) {
                return group;
            }
        }
        return nullptr;
    }
    void Picture(const char* name) {
        const std::filesystem::path file = dataFolder.Path() / name;
        EXPECT_TRUE(platform->WriteScreenshot(file));
        EXPECT_TRUE(std::filesystem::exists(file));
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    eng::test::TempFolder dataFolder;
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<PlatformSetup> platform;
    eng::SilentAudioBackend* silent = nullptr;
};

TEST_F(CurrencyFlyScenarioTest, ACoinRewardFliesItsCoinsWithTheirSoundAndGrantsOnce) {
    auto* wallet = kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    ASSERT_NE(wallet, nullptr);
    kyv::EffectGroup* group = Group();
    ASSERT_NE(group, nullptr) << "the game has its effect layer";
    const int before = wallet->GetCurrency(kyv::CurrencyTypes::Coin);

    kyv::RewardUtils::ClaimReward(kyv::RewardData("Coin", kyv::RewardTypes::Number, 40), "test",
                                  true);
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Coin), before + 40);
    app->RunFrames(20, kFrame);  // 0.33 s: the coins are in the air
    int shown = 0;
    for (eng::GameObject* icon : group->Icons(kyv::CurrencyTypes::Coin)) {
        shown += icon->activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 10);
    Picture("currency_fly.png");
    EXPECT_EQ(silent->StartCount("coins"), 0);

    app->RunFrames(40, kFrame);  // past 0.85 s: landed
    EXPECT_EQ(silent->StartCount("coins"), 1);
    for (eng::GameObject* icon : group->Icons(kyv::CurrencyTypes::Coin)) {
        EXPECT_FALSE(icon->activeSelf());
    }
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Coin), before + 40)
        << "the fly is decoration only";
}

TEST_F(CurrencyFlyScenarioTest, AFloatingTextShowsOverTheScreen) {
    ::FlyTextController* texts = kyv::BaseMono::FlyText();
    ASSERT_NE(texts, nullptr);
    kyv::EffectGroup* group = Group();
    ASSERT_NE(group, nullptr);
    texts->ShowFlyText({"Invalid Gift Code!", &group->transform()});
    app->RunFrames(40, kFrame);
    Picture("fly_text.png");
}

}  // namespace
}  // namespace app
