/*
 * Drives the unlock announcements and the highlight overlay of the assembled game by calling its
 * modules directly, without simulated touches. The fixture launches a board, takes the UI,
 * tutorial and helper modules, and edits the shared configuration and player record that those
 * modules read. A test sets the level and adds entries first, then ShowIngame runs the tutorial's
 * two checks, and only then are popups looked up or their buttons invoked. Frames are run after
 * each such step, so that the popups and the overlay have settled before they are examined. The
 * last test skips the popups and works on the overlay alone.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/boosters/helpers/HelperConfig.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/popups/BaseButtonHelper.h"
#include "game/features/tutorial/HighLightCanvas.h"
#include "game/features/tutorial/PopupUnlockFeature.h"
#include "game/features/tutorial/PopupUnlockHelper.h"
#include "game/features/tutorial/TutorialModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/animation/HintHand.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// Both unlock popups are looked up in this one group, which is why their stacking order can be
// compared.
constexpr auto kGlobal = kyv::ScreenGroupTypes::Global;
// A helper type of the test's own: the game ships none but `None`.
constexpr auto kTestHelper = static_cast<kyv::HelperTypes>(1);

// The unlock announcements in the assembled game, at a level the test sets: a helper of the
// test's own that unlocks there, with its button on the in-game screen, and the features of
// the tutorial configuration.
class TutorialSceneTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        LaunchToBoard(3);
        // A failed ASSERT inside LaunchToBoard only returns from that function, so the failure has
        // to be checked here before the modules are used.
        ASSERT_FALSE(HasFatalFailure());
        ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        tutorial = kyv::ModuleProvider::Get<kyv::TutorialModule>();
        helpers = kyv::ModuleProvider::Get<kyv::HelperModule>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(helpers, nullptr);
        features = kyv::ConfigProvider::Get<kyv::TutorialModuleConfig>();
        // Compares addresses, not contents: entries that a test pushes into `features` reach the
        // module only if both are the same object.
        ASSERT_EQ(features.get(), &tutorial->Config()) << "the module reads the shared asset";
    }

    // Writes the level straight into the pooled record; the board launched in SetUp stays as it
    // is, and the new level counts from the next ShowIngame.
    void AtLevel(int level) { kyv::Pool::Get<kyv::PlayerSecret>()->level = level; }
    // Appends to the shared helper list, so it must run before ShowIngame, and a second call would
    // add a second entry for the same helper type.
    void AddHelperAt(int level) {
        kyv::HelperConfigData data;
        data.helperType = kTestHelper;
        data.levelUnlock = level;
        data.helperDescription = "Clears a row";
        kyv::ConfigProvider::Get<kyv::HelperConfig>()->listHelperDatas.push_back(data);
    }
    kyv::BaseButtonHelper& AddHelperButton() {
        auto* screen = ui->GetScreen<kyv::ScreenInGame>();
        eng::RectTransform& rect = kyv::uiparts::Placed(app_->scene(), "BtnTestHelper",
                                                        &screen->transform(), {160, 160}, {0, 0});
        // The object stays inactive while its parts are added and wired, so that anything run on
        // activation already finds btnHelper and helperType set.
        rect.gameObject().SetActive(false);
        auto& image = rect.gameObject().AddComponent<eng::Image>();
        image.SetRaycastTarget(true);
        auto& button = rect.gameObject().AddComponent<eng::Button>();
        auto& helper = rect.gameObject().AddComponent<kyv::BaseButtonHelper>();
        helper.btnHelper = eng::WeakRef<eng::Button>(&button);
        helper.helperType = kTestHelper;
        rect.gameObject().SetActive(true);
        return helper;
    }
    // What the in-game screen asks of the tutorial before and a frame after it shows.
    void ShowIngame() {
        // The gift check comes first and the popup check a frame later; the 40 frames after that
        // let the popups open.
        tutorial->CheckAddInitialData();
        Frames(1);
        tutorial->CheckShowTutHelperAndFeature();
        Frames(40);
    }
    // Gives null when the group has no controller, when the popup is absent, or when it exists but
    // is inactive in the hierarchy, so a hidden popup counts as not shown.
    template <typename T>
    T* Shown() const {
        kyv::BasePopupController* popups = ui->GetPopupController(kGlobal);
        T* popup = popups != nullptr ? popups->GetPopup<T>() : nullptr;
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    // Presses Continue on whichever popups are open, the feature popup first because it lies on
    // top. With neither open it only runs the frames.
    void CloseAll() {
        if (auto* feature = Shown<kyv::PopupUnlockFeature>()) {
            feature->btnContinue.Get()->onClick().Invoke();
        }
        if (auto* helper = Shown<kyv::PopupUnlockHelper>()) {
            helper->btnContinue.Get()->onClick().Invoke();
        }
        Frames(40);
    }

    kyv::UIModule* ui = nullptr;
    kyv::TutorialModule* tutorial = nullptr;
    kyv::HelperModule* helpers = nullptr;
    std::shared_ptr<kyv::TutorialModuleConfig> features;
};

TEST_F(TutorialSceneTest, AHelperOfTheLevelIsGivenOnceAndAnnouncedUntilItsButtonIsTapped) {
    AtLevel(5);
    AddHelperAt(5);
    kyv::BaseButtonHelper& button = AddHelperButton();
    ShowIngame();
    EXPECT_EQ(helpers->GetHelper(kTestHelper), kyv::TutorialModule::kInitialHelperGift);
    auto* popup = Shown<kyv::PopupUnlockHelper>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtDescription.Get()->text(), "Clears a row");

    // Continue lifts the helper's button above the dark, with the hand on it.
    popup->btnContinue.Get()->onClick().Invoke();
    Frames(40);
    auto* overlay = kyv::Pool::Get<kyv::HighLightCanvas>();
    EXPECT_EQ(overlay->CurrentHighLightUI(), &button.transform());
    EXPECT_TRUE(overlay->handTut.Get()->IsVisible());

    // Leaving and coming back at the level: no second gift, the popup again.
    overlay->RemoveCurrentHighlight();
    ShowIngame();
    // The count is still exactly one gift after the second pass; a repeated gift would have added
    // to it.
    EXPECT_EQ(helpers->GetHelper(kTestHelper), kyv::TutorialModule::kInitialHelperGift);
    ASSERT_NE(Shown<kyv::PopupUnlockHelper>(), nullptr) << "not tapped yet";
    Shown<kyv::PopupUnlockHelper>()->btnContinue.Get()->onClick().Invoke();
    Frames(40);
    // Invokes the helper's own button rather than the popup's Continue: this is the tap that
    // completes the helper's tutorial, while Continue alone left it unfinished above.
    button.btnHelper.Get()->onClick().Invoke();
    Frames(2);
    EXPECT_FALSE(overlay->IsHighlighting()) << "the tap ends the highlight";
    EXPECT_TRUE(helpers->Save()->GetHelperCompletedTutorial(kTestHelper));
    // Any popup still open must be gone first, or the null check below could not tell an old popup
    // from a new one.
    CloseAll();
    ShowIngame();
    EXPECT_EQ(Shown<kyv::PopupUnlockHelper>(), nullptr) << "finished for good";
}

TEST_F(TutorialSceneTest, AHelperOfAnEarlierLevelBringsNeitherGiftNorPopup) {
    // The level must match exactly: at level 6 an unlock at 5 is not made up for. The missing
    // button is not the cause, since the next test gets its helper popup without one.
    AtLevel(6);
    AddHelperAt(5);
    ShowIngame();
    EXPECT_EQ(helpers->GetHelper(kTestHelper), 0);
    EXPECT_EQ(Shown<kyv::PopupUnlockHelper>(), nullptr);
}

TEST_F(TutorialSceneTest, TheFeaturePopupOpensAboveTheHelperPopupForTheFirstEntryOfTheLevel) {
    AtLevel(5);
    AddHelperAt(5);
    // Both entries unlock at level 5 and differ in description, so the text shown tells which one
    // was picked: the earlier in the list.
    features->listUnlockConfigs.push_back({kyv::NewFeatureType::Ice, 5, "", "", "first", ""});
    features->listUnlockConfigs.push_back({kyv::NewFeatureType::Bomb, 5, "", "", "second", "Bomb"});
    ShowIngame();
    auto* helper = Shown<kyv::PopupUnlockHelper>();
    auto* feature = Shown<kyv::PopupUnlockFeature>();
    ASSERT_NE(helper, nullptr) << "neither pauses the other";
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(ui->GetPopupController(kGlobal)->GetTopPopup(), feature);
    EXPECT_EQ(feature->txtDescription.Get()->text(), "first") << "the first entry of the level";
    EXPECT_EQ(feature->txtUnlock.Get()->text(), " Unlocked") << "an empty name keeps the blank";

    CloseAll();
    // Every entry added above unlocks at 5, so at level 4 no feature matches.
    AtLevel(4);
    ShowIngame();
    EXPECT_EQ(Shown<kyv::PopupUnlockFeature>(), nullptr);
}

TEST_F(TutorialSceneTest, AHighlightLiftsAnElementOverTheOverlayAndPutsItBack) {
    auto* overlay = kyv::Pool::Get<kyv::HighLightCanvas>();
    // A known order for the overlay makes the expected one exact: a highlighted canvas is sorted
    // one above it, 50 + 1 = 51.
    overlay->myCanvas.Get()->SetSortingOrder(50);
    auto* screen = ui->GetScreen<kyv::ScreenInGame>();
    eng::RectTransform& own =
        kyv::uiparts::Placed(app_->scene(), "OwnCanvas", &screen->transform(), {100, 100}, {0, 0});
    auto& canvas = own.gameObject().AddComponent<eng::Canvas>();
    // Order 7 without override differs from the highlighted state (51, override on) in both
    // values, so the checks after the removal show that each was put back.
    canvas.SetSortingOrder(7);
    canvas.SetOverrideSorting(false);
    overlay->HighLightUI(own, true, false);
    EXPECT_EQ(canvas.sortingOrder(), 51);
    EXPECT_TRUE(canvas.overrideSorting());
    EXPECT_FALSE(overlay->handTut.Get()->IsVisible());
    overlay->RemoveCurrentHighlight();
    EXPECT_EQ(canvas.sortingOrder(), 7);
    EXPECT_FALSE(canvas.overrideSorting());
    overlay->RemoveCurrentHighlight();  // nothing highlighted: nothing happens

    // An element without a canvas or picture gets both for the highlight, and loses them.
    eng::RectTransform& bare =
        kyv::uiparts::Placed(app_->scene(), "Bare", &screen->transform(), {100, 100}, {0, 200});
    overlay->HighLightUI(bare, true, true, eng::Vec2{10, 0});
    ASSERT_NE(bare.GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(bare.GetComponent<eng::Canvas>()->sortingOrder(), 51);
    EXPECT_NE(bare.GetComponent<eng::Image>(), nullptr);
    EXPECT_TRUE(overlay->handTut.Get()->IsVisible());
    // Passing false as the last flag leaves the hand hidden, as in the first highlight.
    overlay->HighLightUI(own, false, false);  // a new highlight removes the last one first
    // The frame lets the removal of the added canvas and picture take effect before they are
    // looked up.
    Frames(1);
    EXPECT_EQ(bare.GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(bare.GetComponent<eng::Image>(), nullptr);
    // `own` went back to 7 earlier, so 51 here comes from the new highlight.
    EXPECT_EQ(canvas.sortingOrder(), 51);
}

}  // namespace
}  // namespace app
