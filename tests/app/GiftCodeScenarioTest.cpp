// Gift codes redeemed in the assembled game against a loopback gift-code service: what a
// code grants reaches the wallet, the ad gate, the freeze booster and the player data, and
// is saved at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/online/giftcode/GiftCodeController.h"
#include "game/online/giftcode/PopupGiftcode.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/save/DataController.h"
#include "game/services/ServicesController.h"
#include "game/shop/ads/AdsModule.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/engine/net/LoopbackServer.h"

namespace app {
namespace {

class GiftCodeScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        server_.Http().Put(R"(/api/gift-codes/([^/]*)/use)", [this](const httplib::Request& req,
                                                                    httplib::Response& res) {
            std::lock_guard guard(lock_);
            const auto reply = replies_.find(req.matches[1].str());
            if (reply == replies_.end()) {
                res.status = 404;
                res.set_content(R"({"statusCode":404,"message":"unknown"})", "application/json");
                return;
            }
            res.set_content(R"({"statusCode":200,"data":{"rewards":)" + reply->second + "}}",
                            "application/json");
        });
        setenv(KYV::GiftCodeController::kAddressVariable, server_.Url("").c_str(), 1);
    }
    void TearDown() override {
        unsetenv(KYV::GiftCodeController::kAddressVariable);
        AssembledGameTest::TearDown();
    }

    void Answer(const std::string& code, const std::string& rewards) {
        std::lock_guard guard(lock_);
        replies_[code] = rewards;
    }

    // Redeems `code` through the game's controller and runs frames until it ends (or two
    // seconds of frames pass): "success", "failed" or "none".
    std::string Redeem(const std::string& code) {
        auto* controller = kyv::Pool::Get<KYV::GiftCodeController>();
        EXPECT_NE(controller, nullptr);
        if (controller == nullptr) {
            return "none";
        }
        std::optional<std::string> outcome;
        controller->UseGiftCode(
            code, [&] { outcome = "success"; }, [&] { outcome = "failed"; });
        for (int i = 0; i < 600 && !outcome && (controller->IsRedeeming() || i < 5); ++i) {
            Frames(1);
        }
        return outcome.value_or("none");
    }

    static int SaveCount() { return KYV::Controllers::Get<KYV::DataController>()->SaveCount(); }

    eng::test::LoopbackServer server_;
    std::mutex lock_;
    std::map<std::string, std::string> replies_;
};

TEST_F(GiftCodeScenarioTest, ACodesGiftsReachTheirModulesAndAreSavedAtOnce) {
    Answer("SPRING", R"({"giftCodeData":{"gem":50,"noAdsHour":1.5,"speedUpHour":"0.5"}})");
    LaunchToBoard(43);
    const int gems = Gems();
    const int saves = SaveCount();

    // Spaces around the code are not part of it.
    EXPECT_EQ(Redeem("  SPRING \n"), "success");
    EXPECT_EQ(Gems(), gems + 50);
    const auto& noAds = kyv::ModuleProvider::Get<kyv::AdsModule>()->Save();
    EXPECT_TRUE(noAds->isNoAds);
    EXPECT_EQ(noAds->noAdsDuration, 90);
    EXPECT_EQ(
        kyv::ModuleProvider::Get<kyv::FreezeBoosterModule>()->saveData()->freezeBoosterDuration,
        30);
    EXPECT_TRUE(
        logs.Contains("Parsed GiftCodeData: energy=0, gem=50, speedUpHour=0.5, levelUnlock=0"));
    // Saved before the next frame ends, not at the next periodic save.
    Frames(1);
    EXPECT_GT(SaveCount(), saves);

    // A code the service does not know fails and grants nothing.
    EXPECT_EQ(Redeem("WINTER"), "failed");
    EXPECT_EQ(Gems(), gems + 50);

    // What was granted is there after a restart.
    Relaunch();
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::AdsModule>()->Save()->noAdsDuration, 90);
}

TEST_F(GiftCodeScenarioTest, TheServicesFlagAndOnlyTheAllowedPlayerFieldsChange) {
    Answer("FLAGS", R"({"isNoAds":true,"iapBundles":"starter",
                        "playerData":{"level":10,"hintHandOn":"False","burnedGem":999,
                                      "watchRewardTime":-4}})");
    Answer("EMPTY", "null");
    Answer("UNFLAG", R"({"isNoAds":false})");
    LaunchToBoard(43);
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    const int burned = player->burnedGem;
    const int watched = player->watchRewardTime;

    EXPECT_EQ(Redeem("FLAGS"), "success");
    auto* hub = KYV::Controllers::Get<KYV::ServicesController>();
    EXPECT_TRUE(hub->GetServiceData().isNoAds);
    EXPECT_EQ(player->level, 10);
    EXPECT_FALSE(player->hintHandOn);
    // A field off the list, and a value out of its range, leave the record as it was.
    EXPECT_EQ(player->burnedGem, burned);
    EXPECT_TRUE(logs.Contains("Gift code player field refused: burnedGem"));
    EXPECT_EQ(player->watchRewardTime, watched);

    EXPECT_TRUE(logs.Contains("Gift code bundle not granted: starter"));

    // A reply without rewards is a success that grants nothing.
    EXPECT_EQ(Redeem("EMPTY"), "success");
    EXPECT_TRUE(logs.Contains("Gift code redeemed without rewards: nothing to grant"));
    EXPECT_EQ(Redeem("UNFLAG"), "success");
    EXPECT_FALSE(hub->GetServiceData().isNoAds);

    // A description that cannot be read ends the redemption as a failure, so the popup
    // can say so.
    std::string ended = "none";
    kyv::Pool::Get<KYV::GiftCodeController>()->Grant(
        R"({"giftCodeData":)", [&] { ended = "success"; }, [&] { ended = "failed"; });
    EXPECT_EQ(ended, "failed");

    Relaunch();
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->level, 10);
}

TEST_F(GiftCodeScenarioTest, AThemeUnlockAboveTheDecoratedCountRebuildsTheBoard) {
    Answer("JUMP", R"({"giftCodeData":{"levelUnlock":3}})");
    Answer("BACK", R"({"giftCodeData":{"levelUnlock":-1}})");
    LaunchToBoard(43);
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    ASSERT_EQ(player->GetDecoratedCollectionCount(), 0);

    EXPECT_EQ(Redeem("BACK"), "success");
    EXPECT_EQ(player->GetDecoratedCollectionCount(), 0);

    EXPECT_EQ(Redeem("JUMP"), "success");
    Frames(30);
    // Every theme before the third is decorated.
    EXPECT_EQ(player->GetDecoratedCollectionCount(), 3);
}

TEST_F(GiftCodeScenarioTest, APlayerTypesACodeInThePopupOpenedFromTheSettings) {
    Answer("SPRING", R"({"giftCodeData":{"gem":50}})");
    DrawFrames();
    LaunchToBoard(43);
    auto& ui = *kyv::ModuleProvider::Get<kyv::UIModule>();
    auto* ingame = ui.GetScreen<kyv::ScreenInGame>();
    auto* settings = ui.GetScreen<kyv::PopupSettingsIngame>();
    auto* popup = ui.GetScreen<kyv::PopupGiftcode>();
    ASSERT_NE(ingame, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(popup, nullptr);
    const int gems = Gems();

    // Settings, then its gift-code button.
    Tap(ingame->btnSettings.Get()->transform());
    Frames(30);
    ASSERT_TRUE(settings->gameObject().activeInHierarchy());
    Tap(settings->btnGiftcode.Get()->transform());
    Frames(30);
    ASSERT_TRUE(popup->gameObject().activeInHierarchy());
    eng::InputField& field = *popup->inputField.Get();

    // A wrong code: the message, and the code stays typed for a correction.
    Tap(field.transform());
    EXPECT_TRUE(field.isFocused());
    Input().InjectText("SPRNG");
    Frames(1);
    ASSERT_TRUE(Picture("gift-code-typed.png"));
    Tap(popup->confirmBtn.Get()->transform());
    for (int i = 0; i < 300 && !popup->confirmBtn.Get()->interactable(); ++i) {
        Frames(1);
    }
    bool message = false;
    for (eng::Text* text : popup->GetComponentsInChildren<eng::Text>()) {
        message = message || text->text() == kyv::PopupGiftcode::kInvalidText;
    }
    EXPECT_TRUE(message);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(field.text(), "SPRNG");
    Frames(6);
    ASSERT_TRUE(Picture("gift-code-invalid.png"));

    // The correction: back over the typo, the right letters, Confirm.
    Tap(field.transform());
    Input().InjectKey(eng::KeyCode::Backspace);
    Frames(2);
    Input().InjectKey(eng::KeyCode::Backspace);
    Frames(2);
    Input().InjectText("ING");
    Frames(1);
    EXPECT_EQ(field.text(), "SPRING");
    Tap(popup->confirmBtn.Get()->transform());
    for (int i = 0; i < 300 && popup->gameObject().activeInHierarchy(); ++i) {
        Frames(1);
    }
    Frames(60);
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
    EXPECT_FALSE(settings->gameObject().activeInHierarchy());
    EXPECT_EQ(Gems(), gems + 50);
}

}  // namespace
}  // namespace app
