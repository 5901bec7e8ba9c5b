#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/records/RewardData.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/ui/effects/EffectGroup.h"
#include "game/ui/effects/FlyTextController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless, drawn off screen, on the silent audio backend: a coin
// reward granted with its fly shows the coins flying over the screen and plays their sound;
// a floating text shows over the screen too. Set MJ_KEEP_SCREENSHOTS to a folder to keep
// the pictures.
class CurrencyFlyScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
        Launch();
        ASSERT_FALSE(HasFatalFailure());
        Frames(120);  // past the loading popup
        silent = SilentAudio();
        ASSERT_NE(silent, nullptr);
    }
    kyv::EffectGroup* Group() { return app_->scene().FindObjectOfType<kyv::EffectGroup>(true); }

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
    app_->RunFrames(20, kFrame);  // 0.33 s: the coins are in the air
    int shown = 0;
    for (eng::GameObject* icon : group->Icons(kyv::CurrencyTypes::Coin)) {
        shown += icon->activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 10);
    EXPECT_TRUE(Picture("currency_fly.png"));
    EXPECT_EQ(silent->StartCount("coins"), 0);

    app_->RunFrames(40, kFrame);  // past 0.85 s: landed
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
    app_->RunFrames(40, kFrame);
    EXPECT_TRUE(Picture("fly_text.png"));
}

}  // namespace
}  // namespace app
