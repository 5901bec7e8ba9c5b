/*
 * Drives the booster popups, the helper button and the freeze view through the game's UI tree and
 * checks what the player sees, pays and keeps. BoosterPopupsTest::SetUp starts the modules, builds
 * the tree and brings the balance to 100 gems; the other fixtures add one button or view on top of
 * that. A typical case drops an item with Drop(), calls a panel's click handler directly, lets
 * Settle() run frames, then reads the fake handler's counters, the wallet and the saved stamp. The
 * clock is moved by Advance, PauseFor and PlaySeconds, while Settle() leaves it where it was.
 */
#include <gtest/gtest.h>

#include "BoostersFixture.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/economy/boosters/popups/BaseButtonHelper.h"
#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"
#include "game/economy/boosters/popups/FreezeBoosterGroupUI.h"
#include "game/economy/boosters/popups/FreezeBoosterOffer.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/economy/boosters/popups/PopupBuyHelper.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/popups/RemoveOtherPanel.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/scene/UISceneBuilder.h"
#include "game/ui/standin/StandInThemeGallery.h"
#include "tests/support/CaseNames.h"

namespace kyv::test {
namespace {

// The board's drag handler as the popup sees it: what was dropped, and how the drop ended.
class FakeDragHandler : public IItemDragHandler {
  public:
    // The defaults describe a theme box that costs 30 gems to remove; a test changes themeBox
    // before Drop() to reach the other panel.
    bool themeBox = true;
    int price = 30;
    // Both endings are counted rather than flagged, so a drop that ends twice, or in both ways,
    // shows up in the numbers.
    int removed = 0;
    int returned = 0;
    bool IsThemeBox() const override { return themeBox; }
    int RemovePrice() const override { return price; }
    // Both sprites are null, so the panels have to open without any artwork.
    std::shared_ptr<eng::Sprite> ThemeIcon() const override { return nullptr; }
    std::shared_ptr<eng::Sprite> CurrentSprite() const override { return nullptr; }
    void RemoveItem() override { ++removed; }
    void ReturnItem() override { ++returned; }
};

// Counts one event without payload.
class Count {
  public:
    // The name pointer is kept as given and not copied, so it has to outlive this object; the
    // event constants passed here do.
    explicit Count(const char* name) : name_(name) { Listen(); }
    // The dispatcher holds a callback bound to this object, which has to go before the object
    // does.
    ~Count() { EventDispatcher::RemoveListenersOf(this); }
    // Public because a fixture's member is built before SetUp() runs and has to be registered
    // again once the base SetUp() is done.
    void Listen() { EventDispatcher::RegisterListener(this, name_, {this, &Count::On}); }
    int count = 0;

  private:
    void On() { ++count; }
    const char* name_;
};

// The boosters' modules with the game's UI tree and the boosters' popups in its global
// layer, the UI module made as the module provider makes it.
class BoosterPopupsTest : public BoostersTest {
  protected:
    // The order matters: the modules start first, then the popups join the tree, and UIModule is
    // added and initialised last, on a tree that is already complete.
    void SetUp() override {
        BoostersTest::SetUp();
        // The member was built before SetUp(), so it is registered here, after the base has
        // prepared the process state.
        tabs.Listen();
        // Switched on before the modules start; without this flag, closing the theme panel brings
        // up no offer.
        game->isHaveTrashBinUpgrade = true;
        LaunchBoosters();
        eng::PrefabLibrary prefabs;
        RegisterUIPrefabs(prefabs, std::make_shared<StandInThemeGallery>());
        eng::GameObject& root = eng::Instantiate(app().scene(), *prefabs.Find(kUIModulePrefab));
        AddBoosterPopups(app().scene(), root);
        ui = &root.AddComponent<UIModule>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = UIModule::kTypeName;
        ui->Init(config);
        app().RunFrame(kFrame);
        confirm = layer()->GetPopup<PopupConfirmDelete>();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // confirm without checking it again.
        ASSERT_NE(confirm, nullptr);
        themePanel = confirm->removeThemePanel.Get();
        otherPanel = confirm->removeOtherPanel.Get();
        offer = layer()->GetPopup<PopupTrashBinUpgrade>();
        // Adding the difference gives exactly 100 gems whatever the starting balance is, which the
        // later sums such as 100 - 30 = 70 rely on.
        wallet_->AddCurrency(CurrencyTypes::Gem, 100 - Gems(), "test");
    }

    // The tests show popups with ScreenGroupTypes::Base as the last argument, yet the booster
    // popups live in the Global layer, so they are looked up here.
    BasePopupController* layer() const { return ui->GetPopupController(ScreenGroupTypes::Global); }
    bool IsTop(const BasePopupUI* popup) const { return layer()->GetTopPopup() == popup; }
    // Opens the confirm popup as the end of a drag would, with the fake handler as its argument.
    // The cast hands over the interface pointer, not one of the fake's own type. The frames that
    // follow give the popup time to open before a test clicks on it.
    void Drop() {
        ui->ShowPopup<PopupConfirmDelete>(false, ShowActions::None,
                                          static_cast<IItemDragHandler*>(&handler),
                                          ScreenGroupTypes::Base);
        app().RunFrames(30, kFrame);
    }
    // Runs frames after a click so that opening and closing can finish. It does not advance the
    // time that NowTicks() returns, which lets tests compare a stamp with the present time
    // exactly.
    void Settle() { app().RunFrames(30, kFrame); }
    // A null component counts as not shown. The answer comes from the object's own flag, so a
    // hidden parent does not change it.
    static bool Shown(const eng::Component* component) {
        return component != nullptr && component->gameObject().activeSelf();
    }
    static bool Shown(const eng::WeakRef<eng::Button>& button) { return Shown(button.Get()); }

    UIModule* ui = nullptr;
    PopupConfirmDelete* confirm = nullptr;
    RemoveThemePanel* themePanel = nullptr;
    RemoveOtherPanel* otherPanel = nullptr;
    PopupTrashBinUpgrade* offer = nullptr;
    // The popup is given a raw pointer to this, so it is a member that lasts for the whole test
    // and not a local of Drop().
    FakeDragHandler handler;
    Heard<EventList::UI::ShowScreenTabData> tabs{EventList::UI::SHOW_SCREEN_INGAME_TAB};
};

// The paid path from start to end: with no cooldown running, the gem button is the way out, and
// Confirm and No stay hidden because they belong to free removal.
TEST_F(BoosterPopupsTest, AThemeBoxIsRemovedForGemsAndStartsTheCooldown) {
    Drop();
    ASSERT_TRUE(IsTop(confirm));
    EXPECT_TRUE(Shown(themePanel));
    EXPECT_FALSE(Shown(otherPanel));
    EXPECT_TRUE(Shown(themePanel->btnGem));
    EXPECT_FALSE(Shown(themePanel->btnConfirm));
    EXPECT_FALSE(Shown(themePanel->btnNo));
    EXPECT_EQ(themePanel->txtPrice.Get()->text(), "<sprite=0> 30");
    EXPECT_FALSE(themePanel->IsCooldownLook());
    EXPECT_TRUE(themePanel->btnGem.Get()->interactable());

    themePanel->OnGemClick();
    Settle();
    // 100 gems less the handler's price of 30.
    EXPECT_EQ(Gems(), 70);
    EXPECT_EQ(handler.removed, 1);
    // The stamp is what starts the cooldown for the next theme box.
    EXPECT_EQ(trash_->Save()->lastDeleteBoxTime, TimeUtils::NowTicks());
    // Passes whether the popup has left the layer or is still there but no longer on top.
    EXPECT_FALSE(layer()->IsHavePopup<PopupConfirmDelete>() && IsTop(confirm));
    EXPECT_FALSE(Shown(confirm));
}

TEST_F(BoosterPopupsTest, ASecondBoxWithinTheCooldownWaitsAndTheGemButtonReturnsWithoutReopening) {
    // Stamps a removal directly on the module, with no popup and no gems involved, so the drop
    // below meets a running cooldown.
    trash_->OnRemoveThemeBox();
    Advance(Minutes(1));
    Drop();
    EXPECT_TRUE(themePanel->IsCooldownLook());
    EXPECT_TRUE(themePanel->timeBox.Get()->activeSelf());
    EXPECT_FALSE(themePanel->btnGem.Get()->interactable());
    // The cooldown is 720 minutes, so one minute after the stamp 11:59:00 is left. The pause of
    // 719 minutes less three seconds then leaves three seconds.
    EXPECT_EQ(themePanel->countDownTxt.Get()->text(), "11:59:00");

    // Most of the wait passes in the background; the panel counts on from the right time.
    PauseFor(Minutes(719) - TimeSpan::FromSeconds(3));
    EXPECT_TRUE(themePanel->IsCooldownLook());
    PlaySeconds(1);
    EXPECT_EQ(themePanel->countDownTxt.Get()->text(), "00:00:02");
    // Two seconds are left at this point, so three more played seconds carry the wait past its
    // end.
    PlaySeconds(3);
    EXPECT_FALSE(themePanel->IsCooldownLook());
    EXPECT_TRUE(themePanel->btnGem.Get()->interactable());
    EXPECT_TRUE(IsTop(confirm)) << "the same popup, never reopened";
    // The click has to work on the popup that was opened during the cooldown, which shows that the
    // button came back to life and not just its look.
    themePanel->OnGemClick();
    EXPECT_EQ(handler.removed, 1);
}

TEST_F(BoosterPopupsTest, TooFewGemsOpenTheShopTabAndSendTheBoxBack) {
    // The amount may be negative: from 100 gems this adds -90 and leaves 10, short of the price of
    // 30.
    wallet_->AddCurrency(CurrencyTypes::Gem, 10 - Gems(), "test");
    Drop();
    themePanel->OnGemClick();
    Settle();
    // A failed payment still ends the drag: the shop tab is requested once and the box goes back.
    // Gems and stamp stay untouched, so a failed try starts no cooldown.
    ASSERT_EQ(tabs.payloads.size(), 1u);
    EXPECT_EQ(tabs.payloads[0].tabIndex, 2);
    EXPECT_EQ(handler.returned, 1);
    EXPECT_EQ(handler.removed, 0);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(trash_->Save()->lastDeleteBoxTime, 0);
    EXPECT_FALSE(Shown(confirm));
}

TEST_F(BoosterPopupsTest, UnderTheUpgradeRemovalIsFreeIgnoresTheCooldownAndRestartsIt) {
    // A 60 minute upgrade and a cooldown stamped now both still run five minutes later, so the
    // case decides which of them wins.
    RewardUtils::ClaimReward(RewardData("TrashBin", RewardTypes::Time, 60), "shop", false);
    trash_->OnRemoveThemeBox();
    Advance(Minutes(5));
    Drop();
    EXPECT_FALSE(Shown(themePanel->btnGem));
    EXPECT_TRUE(Shown(themePanel->btnConfirm));
    EXPECT_TRUE(Shown(themePanel->btnNo));
    EXPECT_FALSE(themePanel->IsCooldownLook());
    themePanel->OnConfirmClick();
    Settle();
    EXPECT_EQ(handler.removed, 1);
    EXPECT_EQ(Gems(), 100);
    // The first stamp is five minutes old by now, so equality with the present time proves that
    // the free removal wrote a new one.
    EXPECT_EQ(trash_->Save()->lastDeleteBoxTime, TimeUtils::NowTicks());
}

// Three closings in a row on one popup. The box goes back in the first two checks, and what
// differs is whether the upgrade offer follows.
TEST_F(BoosterPopupsTest, ClosingTheThemePanelOffersTheUpgradeUnlessItIsInfinite) {
    Drop();
    themePanel->OnCloseClick();
    Settle();
    EXPECT_EQ(handler.returned, 1);
    ASSERT_TRUE(IsTop(offer));
    // No upgrade has been claimed yet, so the remaining time reads zero.
    EXPECT_EQ(offer->remainTimeTxt.Get()->text(), "00:00:00");
    // Raised by hand in place of a purchase; the offer closes on the event alone.
    EventDispatcher::RaiseEvent(nullptr, EventList::IAP::ON_BUY_SUCCESS);
    Settle();
    EXPECT_FALSE(Shown(offer)) << "a purchase closes the offer";

    // A player with the infinite upgrade has nothing left to buy, so the box goes back without an
    // offer.
    RewardUtils::ClaimReward(RewardData("TrashBin", RewardTypes::Infinite, 0), "shop", false);
    Drop();
    themePanel->OnCloseClick();
    Settle();
    EXPECT_EQ(handler.returned, 2);
    EXPECT_FALSE(Shown(offer));

    // The infinite upgrade from the step before would hold the offer back too, so it is switched
    // off together with the feature flag.
    game->isHaveTrashBinUpgrade = false;
    trash_->SetActiveTrashUpgrade(false, true);
    Drop();
    themePanel->OnCloseClick();
    Settle();
    EXPECT_FALSE(Shown(offer)) << "no offer while the feature is off";
}

TEST_F(BoosterPopupsTest, TheOfferFollowsARunningUpgrade) {
    RewardUtils::ClaimReward(RewardData("TrashBin", RewardTypes::Time, 90), "shop", false);
    ui->ShowPopup<PopupTrashBinUpgrade>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Settle();
    // The text is written by the second updates, not on opening. Settle() brings none, so it still
    // reads zero although 90 minutes are running.
    EXPECT_EQ(offer->remainTimeTxt.Get()->text(), "00:00:00");
    // The first second writes the real time, 90 minutes less one second, which is 1:29:59 in
    // whatever layout the formatter gives.
    PlaySeconds(1);
    EXPECT_EQ(offer->remainTimeTxt.Get()->text(),
              TimeUtils::FormatTimeSpanWithDays(Minutes(90) - TimeSpan::FromSeconds(1)));
}

TEST_F(BoosterPopupsTest, AnythingButAThemeBoxIsThrownAwayFreeWithoutAStamp) {
    // The fake keeps this setting for both drops below, so Confirm and No are each tried on the
    // same kind of item.
    handler.themeBox = false;
    Drop();
    EXPECT_FALSE(Shown(themePanel));
    EXPECT_TRUE(Shown(otherPanel));
    otherPanel->OnConfirmClick();
    Settle();
    EXPECT_EQ(handler.removed, 1);
    EXPECT_EQ(Gems(), 100);
    // Zero means that no removal was ever stamped, so throwing such an item away does not delay
    // the next theme box.
    EXPECT_EQ(trash_->Save()->lastDeleteBoxTime, 0);
    Drop();
    otherPanel->OnNoClick();
    Settle();
    EXPECT_EQ(handler.returned, 1);
    // Unlike closing the theme panel, refusing here brings up no upgrade offer.
    EXPECT_FALSE(Shown(offer));
}

TEST_F(BoosterPopupsTest, TheFreezeOfferNamesTheSpeedAndShowsTheDefaultProductOnly) {
    auto* popup = layer()->GetPopup<PopupBuyFreezeBooster>();
    ASSERT_NE(popup, nullptr);
    ui->ShowPopup<PopupBuyFreezeBooster>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Settle();
    // The 2 comes from boostFreezeSpeed in the fixture's config, so the text follows the
    // configured speed.
    EXPECT_EQ(popup->guideTxt.Get()->text(), "Unfreeze 2x Faster");
    ASSERT_EQ(popup->iapList.size(), 2u);
    EXPECT_TRUE(Shown(popup->iapList[0].Get()));
    EXPECT_FALSE(Shown(popup->iapList[1].Get()));

    // A granted purchase of any of its products closes the offer.
    IAPProductUI* product = popup->iapList[0].Get();
    // Calls the product's success handler directly, with its own position, so no store is needed
    // to reach the closing path.
    product->OnSuccess(true, product->productPosition);
    Settle();
    EXPECT_FALSE(Shown(popup));
}

// A helper button on the in-game screen, as a helper's button subclass would place it.
class HelperButtonTest : public BoosterPopupsTest {
  protected:
    void SetUp() override {
        BoosterPopupsTest::SetUp();
        // These counters registered once when they were built, before SetUp(). The tests expect a
        // count of one per event, so registering again must not double it.
        pauses.Listen();
        resumes.Listen();
        auto* screen = ui->GetScreen<ScreenInGame>();
        ASSERT_NE(screen, nullptr);
        eng::GameObject& object = app().scene().CreateGameObjectWith<eng::RectTransform>(
            "BtnHelper", &screen->transform());
        // Makes an empty child of the button object; the tests read its own active flag to tell
        // which look is on.
        auto group = [&](const char* name) {
            eng::GameObject& child =
                app().scene().CreateGameObjectWith<eng::RectTransform>(name, &object.transform());
            return eng::WeakRef<eng::GameObject>(&child);
        };
        // The groups and the text are assigned before the screen is switched on below, so the
        // button has its references when it wakes.
        button = &object.AddComponent<BaseButtonHelper>();
        button->groupLocked = group("Locked");
        button->groupUnlocked = group("Unlocked");
        button->groupEmpty = group("Empty");
        button->groupNumber = group("Number");
        eng::GameObject& count =
            app().scene().CreateGameObjectWith<eng::RectTransform>("Count", &object.transform());
        button->txtCountRemaining = eng::WeakRef<eng::Text>(&count.AddComponent<eng::Text>());
        // The in-game screen is on, so the button wakes and listens.
        screen->gameObject().SetActive(true);
        app().RunFrame(kFrame);
        buy = layer()->GetPopup<KYV::PopupBuyHelper>();
        ASSERT_NE(buy, nullptr);
        // Above the configured unlock level of 3, so the tests start from an unlocked button
        // unless they set another level.
        Pool::Get<PlayerSecret>()->level = 5;
    }
    bool GroupShown(const eng::WeakRef<eng::GameObject>& group) const {
        return group.Get()->activeSelf();
    }
    std::string CountText() const { return button->txtCountRemaining.Get()->text(); }
    int Coins() const { return wallet_->GetCurrency(CurrencyTypes::Coin); }

    BaseButtonHelper* button = nullptr;
    KYV::PopupBuyHelper* buy = nullptr;
    Count pauses{EventList::GamePlay::PAUSE_GAME};
    Count resumes{EventList::GamePlay::RESUME_GAME};
};

// One row holds a level and a count, then the state and the group flags expected from them. The
// flags are compared with each group's own active flag, so in the Locked row empty and number are
// expected on although the button is in neither state.
struct ButtonStateCase {
    int level;
    int count;
    HelperStates state;
    bool locked, unlocked, empty, number;
};

class HelperButtonStateTest : public HelperButtonTest,
                              public ::testing::WithParamInterface<ButtonStateCase> {};

TEST_P(HelperButtonStateTest, RefreshShowsTheLookOfTheLevelAndTheCount) {
    const ButtonStateCase c = GetParam();
    // Level and count are both in place before Refresh(), which picks the state from the two
    // together.
    Pool::Get<PlayerSecret>()->level = c.level;
    helpers_->SetHelper(HelperTypes::None, c.count);
    button->Refresh();
    EXPECT_EQ(button->helperState(), c.state);
    EXPECT_EQ(GroupShown(button->groupLocked), c.locked);
    EXPECT_EQ(GroupShown(button->groupUnlocked), c.unlocked);
    EXPECT_EQ(GroupShown(button->groupEmpty), c.empty);
    EXPECT_EQ(GroupShown(button->groupNumber), c.number);
    // The text is the raw count in all the rows, -2 included, and also while the button is locked.
    EXPECT_EQ(CountText(), std::to_string(c.count));
}

// The rows sit around the unlock level of 3: level 2 is locked even with four helpers, and level 3
// is already unlocked. A count of zero or below gives Empty, a positive one Number.
INSTANTIATE_TEST_SUITE_P(
    States, HelperButtonStateTest,
    ::testing::Values(ButtonStateCase{2, 4, HelperStates::Locked, true, false, true, true},
                      ButtonStateCase{3, 0, HelperStates::Empty, false, true, true, false},
                      ButtonStateCase{3, -2, HelperStates::Empty, false, true, true, false},
                      ButtonStateCase{9, 4, HelperStates::Number, false, true, false, true}),
    [](const ::testing::TestParamInfo<ButtonStateCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so the count goes
        // through NamePart: a plain -2 would bring in a minus sign.
        return "Level" + std::to_string(info.param.level) + "Count" +
               eng::test::NamePart(info.param.count);
    });

TEST_F(HelperButtonTest, ACountChangeShowsTheNumberOrForNoneTheEmptyLook) {
    button->Refresh();
    // Refresh() is not called again after this, so the new look has to come from the button
    // hearing the count change.
    helpers_->AddHelper(HelperTypes::None, 2);
    EXPECT_EQ(button->helperState(), HelperStates::Number);
    EXPECT_EQ(CountText(), "2");
    helpers_->SetHelper(HelperTypes::None, 0);
    EXPECT_EQ(button->helperState(), HelperStates::Empty);
    EXPECT_TRUE(GroupShown(button->groupEmpty));
    EXPECT_EQ(CountText(), "0");
}

TEST_F(HelperButtonTest, ATapInNumberUsesOneAndReportsIt) {
    helpers_->AddHelper(HelperTypes::None, 2);
    button->Refresh();
    button->OnBtnHelperClick();
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 1);
    // The tap takes one from the stock of two and moves on to PrePlay, although the remaining one
    // would otherwise mean Number.
    EXPECT_EQ(button->helperState(), HelperStates::PrePlay);
    EXPECT_EQ(CountText(), "1");
    ASSERT_EQ(analytics_->Named("use_item").size(), 1u);
    const auto clicks = analytics_->Named("click_btn");
    ASSERT_EQ(clicks.size(), 1u);
    // The position is the helper type's name followed by _helper.
    EXPECT_EQ(std::get<std::string>(*clicks[0].Find("position")), "None_helper");
}

TEST_F(HelperButtonTest, AUseTheStockCannotPayForStopsThere) {
    button->Refresh();
    button->ChangeState(HelperStates::Number);  // a stale look over an empty stock
    button->OnBtnHelperClick();
    EXPECT_EQ(button->helperState(), HelperStates::Number);
    // The refused use leaves no trace: no report is sent, the stock does not go below zero, and
    // the forced state is neither advanced nor corrected.
    EXPECT_TRUE(analytics_->Named("use_item").empty());
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 0);
}

TEST_F(HelperButtonTest, AnEmptyButtonOpensThePurchaseWhichSellsAPackForCoins) {
    wallet_->AddCurrency(CurrencyTypes::Coin, 250 - Coins(), "test");
    button->Refresh();
    button->OnBtnHelperClick();
    Settle();
    ASSERT_TRUE(IsTop(buy));
    // Opening the purchase pauses the game, and closing it after the sale has to resume it, so the
    // two counts end up equal.
    EXPECT_EQ(pauses.count, 1);
    // Pack size, price and title come from the fixture's helper config: three helpers for 100
    // coins, named Helper.
    EXPECT_EQ(buy->txtAmount.Get()->text(), "x3");
    EXPECT_EQ(buy->txtValue.Get()->text(), "BUY<br>100 <sprite=0>");
    EXPECT_EQ(buy->txtTitle.Get()->text(), "Helper");

    EXPECT_EQ(buy->OnBuyClick(), HelperBuyResult::Bought);
    Settle();
    // 250 coins less 100, for a pack of three on top of an empty stock.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 3);
    EXPECT_EQ(button->helperState(), HelperStates::Number);
    EXPECT_FALSE(Shown(buy));
    EXPECT_EQ(resumes.count, 1);
}

TEST_F(HelperButtonTest, TooFewCoinsKeepThePurchaseOpenAndOpenTheShop) {
    wallet_->AddCurrency(CurrencyTypes::Coin, 40 - Coins(), "test");
    // Built after SetUp(), so the registration in its constructor is enough.
    Count shop(EventList::UI::SHOW_SHOP_IAP_INGAME);
    button->Refresh();
    button->OnBtnHelperClick();
    Settle();
    // 40 coins do not cover the price of 100. Nothing is taken, and the popup stays on top so the
    // player can try again after the shop.
    EXPECT_EQ(buy->OnBuyClick(), HelperBuyResult::NotEnoughCoins);
    Settle();
    EXPECT_EQ(shop.count, 1);
    EXPECT_EQ(Coins(), 40);
    EXPECT_TRUE(IsTop(buy));
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

class FreezeGroupTest : public BoosterPopupsTest {
  protected:
    // Builds the view by hand and wakes it last, because ForceInitAwake needs the icons and texts
    // to be assigned already.
    void SetUp() override {
        BoosterPopupsTest::SetUp();
        eng::GameObject& object = Child("FreezeBoosterGroup", nullptr);
        view = &object.AddComponent<FreezeBoosterGroupUI>();
        view->iconAdd = eng::WeakRef<eng::GameObject>(&Child("IconAdd", &object));
        view->txtSpeedUp = eng::WeakRef<eng::GameObject>(&Child("SpeedUp", &object));
        view->txtOff = eng::WeakRef<eng::GameObject>(&Child("Off", &object));
        view->infiniteIcon = eng::WeakRef<eng::GameObject>(&Child("Infinite", &object));
        eng::GameObject& container = Child("Countdown", &object);
        view->countDownContainer = eng::WeakRef<eng::GameObject>(&container);
        view->textCountdown = eng::WeakRef<eng::Text>(&container.AddComponent<eng::Text>());
        view->ForceInitAwake({});
    }
    // A null parent puts the object at the top of the scene, as is done for the view itself.
    eng::GameObject& Child(const char* name, eng::GameObject* parent) {
        return app().scene().CreateGameObjectWith<eng::RectTransform>(
            name, parent != nullptr ? &parent->transform() : nullptr);
    }
    static bool On(const eng::WeakRef<eng::GameObject>& object) {
        return object.Get()->activeSelf();
    }
    FreezeBoosterGroupUI* view = nullptr;
};

TEST_F(FreezeGroupTest, TheViewSwitchesBetweenOffCountdownAndInfinite) {
    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 30), "shop", false);
    EXPECT_TRUE(On(view->countDownContainer));
    EXPECT_TRUE(On(view->txtSpeedUp));
    EXPECT_FALSE(On(view->txtOff));
    EXPECT_TRUE(On(view->iconAdd));
    EXPECT_FALSE(On(view->infiniteIcon));
    // The claim writes the text at once, without waiting for the first second to pass.
    EXPECT_EQ(view->textCountdown.Get()->text(), "30:00");
    PlaySeconds(1);
    EXPECT_EQ(view->textCountdown.Get()->text(), "29:59");

    view->OnAddClick();
    Settle();
    EXPECT_TRUE(IsTop(layer()->GetPopup<PopupBuyFreezeBooster>()));
    const auto clicks = analytics_->Named("click_btn");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*clicks[0].Find("position")), "freeze_bar");

    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Infinite, 0), "shop", false);
    EXPECT_TRUE(On(view->infiniteIcon));
    EXPECT_FALSE(On(view->iconAdd));
    EXPECT_FALSE(On(view->countDownContainer));
    view->OnAddClick();
    // The infinite booster turns the add button into a no-op, so the count stays at the one click
    // made before.
    EXPECT_EQ(analytics_->Named("click_btn").size(), 1u) << "nothing to add to for ever";
}

TEST_F(FreezeGroupTest, TheViewIsShownAfterLoadingOnlyWithTheFeatureOn) {
    // Off comes first on purpose: the second round then proves that a hidden view still hears the
    // event and can come back.
    for (bool enabled : {false, true}) {
        game->enableFreezeBooster = enabled;
        EventDispatcher::RaiseEvent(nullptr, EventList::Service::CLOSE_LOADING_SCREEN);
        EXPECT_EQ(view->gameObject().activeSelf(), enabled);
    }
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// The offer is driven by a saved counter. Nine freezes raise it to 9 and return false; the tenth
// opens the popup, returns true and sets the counter back to zero.
TEST_F(BoosterPopupsTest, EveryTenthFreezeWithoutTheBoosterOffersIt) {
    game->enableFreezeBooster = true;
    auto* popup = layer()->GetPopup<PopupBuyFreezeBooster>();
    for (int freeze = 1; freeze <= 9; ++freeze) {
        EXPECT_FALSE(CountFreezeForBoosterOffer());
    }
    EXPECT_EQ(Pool::Get<PlayerSecret>()->freezedTime, 9);
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(CountFreezeForBoosterOffer());
    Settle();
    EXPECT_TRUE(IsTop(popup));
    EXPECT_EQ(Pool::Get<PlayerSecret>()->freezedTime, 0);

    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 30), "shop", false);
    // Twelve is more than a full round of ten, so an offer or a changed counter would show if
    // freezes under the booster were counted.
    for (int freeze = 0; freeze < 12; ++freeze) {
        EXPECT_FALSE(CountFreezeForBoosterOffer());
    }
    EXPECT_EQ(Pool::Get<PlayerSecret>()->freezedTime, 0) << "freezes under the booster";
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// The backdrop, the close button and the back button all reach Close().
TEST_F(BoosterPopupsTest, ClosingThePopupAnyWaySendsTheDraggedObjectBack) {
    Drop();
    confirm->Close();
    Settle();
    EXPECT_EQ(handler.returned, 1);
    EXPECT_TRUE(IsTop(offer)) << "closed as the theme panel's close button";
    // The offer has to be gone before the second half, which checks that no offer appears.
    offer->Close();
    Settle();

    // The other panel's way of closing returns the item as well, making two returns in all, but
    // leads to no offer.
    handler.themeBox = false;
    Drop();
    confirm->Close();
    Settle();
    EXPECT_EQ(handler.returned, 2);
    EXPECT_EQ(handler.removed, 0);
    EXPECT_FALSE(Shown(confirm));
    EXPECT_FALSE(Shown(offer));
}

}  // namespace
}  // namespace kyv::test
