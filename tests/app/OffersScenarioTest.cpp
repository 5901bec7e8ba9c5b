#include <gtest/gtest.h>

#include "tests/app/OffersScenarioTest.h"

namespace app {
namespace {

TEST_F(OffersScenarioTest, FinishedThemesAndPoppedBubblesBringTheOffersAndABuyStaysAfterARestart) {
    LaunchToBoard(36, 120);
    EXPECT_FALSE(IsOpen<kyv::PopupWelcomeOffer>()) << "a new player has energy and gems";
    ASSERT_NE(Object("IconSuperPack"), nullptr);
    EXPECT_FALSE(Object("IconSuperPack")->activeSelf());

    // The first theme of the catalogue is not counted; the second of the day is the first
    // counted, the third the second: that one starts the super pack, and its popup follows
    // the theme-complete celebration.
    FinishTheme();
    FinishTheme();
    EXPECT_FALSE(Shop()->IsProductOfferActive("super_pack"));
    EXPECT_FALSE(IsOpen<kyv::PopupSuperPack>());
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 2);
    EXPECT_TRUE(Shop()->IsProductOfferActive("super_pack"));
    ASSERT_TRUE(IsOpen<kyv::PopupSuperPack>());
    Seconds(2.0f);
    const std::string countdown = CountdownOf<kyv::PopupSuperPack>();
    EXPECT_TRUE(countdown.rfind("00:59:5", 0) == 0) << countdown;
    EXPECT_TRUE(Picture("offers-super-pack.png"));
    Close<kyv::PopupSuperPack>();

    // Bubbles: the first pop of a run brings the lucky pack, then every second one.
    for (int pop = 1; pop <= 5; ++pop) {
        PopBubble();
        Seconds(0.6f);
        EXPECT_EQ(IsOpen<kyv::PopupLuckyPack>(), pop % 2 == 1) << "pop " << pop;
        if (pop == 1) {
            Seconds(1.0f);
            const std::string lucky = CountdownOf<kyv::PopupLuckyPack>();
            EXPECT_TRUE(lucky.rfind("00:29:5", 0) == 0) << lucky;
            EXPECT_TRUE(Picture("offers-lucky-pack.png"));
        }
        if (IsOpen<kyv::PopupLuckyPack>()) {
            Close<kyv::PopupLuckyPack>();
        }
    }

    // Bought from its popup: the popup closes, the pack pays into the wallet.
    PopBubble();  // the sixth pop: nothing
    PopBubble();  // the seventh
    Seconds(0.6f);
    ASSERT_TRUE(IsOpen<kyv::PopupLuckyPack>());
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    const int energy = Balance(kyv::CurrencyTypes::Energy);
    eng::Transform* card = PartOf<kyv::PopupLuckyPack>("Product_lucky_pack");
    ASSERT_NE(card, nullptr);
    eng::Transform* buy = kyv::uiparts::FindByName(*card, "BtnPurchase");
    ASSERT_NE(buy, nullptr);
    Tap(*buy, 1);
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant lucky_pack"));
    EXPECT_FALSE(IsOpen<kyv::PopupLuckyPack>());
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 400);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Energy), energy + 60);
    EXPECT_TRUE(Shop()->HasBoughtToday("lucky_pack"));
    PopBubble();
    PopBubble();
    Seconds(0.6f);
    EXPECT_FALSE(IsOpen<kyv::PopupLuckyPack>()) << "bought: nothing more today";

    // The home row: the super pack's button with its countdown; the bought one is gone.
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME);
    Seconds(1.5f);
    ASSERT_NE(Object("IconSuperPack"), nullptr);
    EXPECT_TRUE(Object("IconSuperPack")->activeInHierarchy());
    EXPECT_FALSE(Object("IconLuckyPack")->activeSelf());
    EXPECT_TRUE(Picture("offers-home-row.png"));

    Relaunch();
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 400);
    EXPECT_TRUE(Shop()->IsProductOfferActive("super_pack")) << "still running";
    EXPECT_TRUE(Object("IconSuperPack")->activeSelf()) << "found running at start-up";

    // More themes of the day (the board opens its waiting boxes once the finished ones are
    // claimed): the third counted brings nothing, the fourth the popup again.
    // The first theme's box, Done and not claimed, celebrates again at the launch, and the
    // super pack follows it while it runs.
    Seconds(3.0f);
    if (IsOpen<kyv::PopupSuperPack>()) {
        Close<kyv::PopupSuperPack>();
    }
    ClaimFinishedThemes();
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 3);
    EXPECT_FALSE(IsOpen<kyv::PopupSuperPack>());
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 4);
    EXPECT_TRUE(IsOpen<kyv::PopupSuperPack>());
}

TEST_F(OffersScenarioTest, ThePiggyBankAndTheChestsShowInTheHomeRowFillAndPayOut) {
    LaunchToBoard(36, 120);
    auto* piggy = kyv::ModuleProvider::Get<kyv::PiggyBankModule>();
    ASSERT_NE(piggy, nullptr) << "its flag is on when the loading popup closes";
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::LevelChestModule>(), nullptr);
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::StarChestModule>(), nullptr);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LevelChestV2Module>(), nullptr) << "its flag is off";
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    // A player with eight decorated themes finishes and claims the ninth: the bank unlocks,
    // fills with the theme's coins and introduces itself.
    for (int i = 0; i < 8; ++i) {
        player->collectionStateDict["decorated_" + std::to_string(i)] =
            kyv::CollectionState::Decorated;
    }
    FinishTheme();
    ClaimFinishedThemes();
    EXPECT_EQ(piggy->saveData()->currentCoin, 200);
    ASSERT_TRUE(IsOpen<kyv::PopupPiggyBank>());
    EXPECT_TRUE(piggy->saveData()->hasShowedFirstTime);
    EXPECT_TRUE(PartOf<kyv::PopupPiggyBank>("BtnPlay")->gameObject().activeInHierarchy())
        << "below the first step the bank offers no product";
    Seconds(2.0f);
    EXPECT_TRUE(Picture("features-piggy-intro.png"));
    Tap(*PartOf<kyv::PopupPiggyBank>("BtnPlay"), 1);
    Seconds(0.6f);
    EXPECT_FALSE(IsOpen<kyv::PopupPiggyBank>());

    // Three level wins (the debug menu's row) open the level chest's first row at the next
    // home showing; its claim popup shows what was granted.
    for (int win = 0; win < 3; ++win) {
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::LEVEL_WIN);
    }
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME);
    Seconds(1.0f);
    EXPECT_TRUE(IsOpen<kyv::PopupClaimRewardLevelChest>());
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 20);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 100);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LevelChestModule>()->saveData().currentProgress, 0);
    Seconds(2.5f);
    EXPECT_TRUE(Picture("features-level-chest-claim.png"));
    eng::Transform* claim = PartOf<kyv::PopupClaimRewardLevelChest>("BtnTapToClaim");
    ASSERT_NE(claim, nullptr);
    Tap(*claim, 1);
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen<kyv::PopupClaimRewardLevelChest>());
    // The home screen also tells of the new themes the finished one opened.
    if (IsOpen<kyv::PopupNewContent>()) {
        Close<kyv::PopupNewContent>();
    }
    ASSERT_NE(Object("PiggyBankHomeIcon"), nullptr);
    EXPECT_TRUE(Object("PiggyBankHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Object("LevelChestHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Object("StarChestHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Picture("features-home-row.png"));

    // From the first step the bank sells its tier: bought, it pays the coins out as gems
    // and the next tier starts empty.
    piggy->AddCoin(100);
    Tap(Object("PiggyBankHomeIcon")->transform(), 1);
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupPiggyBank>());
    EXPECT_FALSE(PartOf<kyv::PopupPiggyBank>("BtnPlay")->gameObject().activeInHierarchy());
    eng::Transform* card = PartOf<kyv::PopupPiggyBank>("Product_piggy_bank");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_TRUE(Picture("features-piggy-step.png"));
    const int before = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*card, "BtnPurchase"), 1);
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant piggy_bank"));
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), before + 300);
    EXPECT_EQ(piggy->saveData()->currentTier, 2);
    EXPECT_EQ(piggy->saveData()->currentCoin, 0);
}

}  // namespace
}  // namespace app
