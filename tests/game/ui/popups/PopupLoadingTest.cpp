#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/ui/popups/PopupLoading.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

// The real game tree's loading popup, shown as the module provider shows it, with a count
// of the close events and of the hide action's runs.
class PopupLoadingTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Build();
        popup = ui->GetScreen<PopupLoading>();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(ui->LoadingPopup(), static_cast<ILoadingPopup*>(popup));
        EventDispatcher::RegisterListener(this, EventList::UI::ON_POPUP_LOADING_CLOSE,
                                          EventDispatcher::Callback([this] { ++closeEvents; }));
        ui->SetLoadingPopupOnHidden([this] { ++hideRuns; });
    }

    float Fill() const { return popup->imgFill.Get()->fillAmount(); }

    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    PopupLoading* popup = nullptr;
    int closeEvents = 0;
    int hideRuns = 0;
};

constexpr float kTimeout = 5.0f;
constexpr float kFillTime = kTimeout + PopupLoading::BUFFER_DURATION;

TEST_F(PopupLoadingTest, WithoutAnswerClosesWhenTheBarIsFull) {
    popup->ShowLoading(kFillTime);
    EXPECT_TRUE(popup->IsLoadingShowing());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Frames(1);  // the fill starts one frame after the show
    Seconds(kFillTime / 2.0f);
    EXPECT_NEAR(Fill(), 0.5f, 0.02f);
    Seconds(kFillTime / 2.0f - 0.1f);
    EXPECT_EQ(hideRuns, 0);
    EXPECT_LT(Fill(), 1.0f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(hideRuns, 1);
    EXPECT_EQ(closeEvents, 0) << "raised only when the close animation has ended";
    Seconds(0.3f);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_FALSE(popup->IsLoadingShowing());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(hideRuns, 1);
}

TEST_F(PopupLoadingTest, EarlyAnswerClosesAtOnceAndTheFullBarAsksNothingMore) {
    popup->ShowLoading(kFillTime);
    Frames(1);
    Seconds(1.0f);
    ui->DismissLoadingPopup();
    EXPECT_EQ(hideRuns, 1);
    Seconds(0.3f);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    Seconds(kFillTime);
    ui->DismissLoadingPopup();  // a second close finds the popup closed
    Frames(20);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(hideRuns, 1);
}

// A remote answer before the fill has started (in the very frame of the show, or one frame
// later, before the one-frame hook): the fill must not stop the running close.
TEST_F(PopupLoadingTest, AnswerInTheFirstFrameStillCloses) {
    for (int framesBeforeAnswer : {0, 1}) {
        SCOPED_TRACE(framesBeforeAnswer);
        closeEvents = 0;
        hideRuns = 0;
        popup->ShowLoading(kFillTime);
        Frames(framesBeforeAnswer);
        ui->DismissLoadingPopup();
        Seconds(0.5f);
        EXPECT_EQ(closeEvents, 1);
        EXPECT_EQ(hideRuns, 1);
        EXPECT_FALSE(popup->IsLoadingShowing());
        Seconds(kFillTime + 1.0f);
        EXPECT_EQ(closeEvents, 1);
    }
}

TEST_F(PopupLoadingTest, FillTimeOfZeroClosesOnTheNextFrames) {
    popup->ShowLoading(0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(closeEvents, 1);
}

}  // namespace
}  // namespace kyv::test
