/*
 * Checks the life of the toast: it is hidden once its group is located, then fades in, rises and
 * grows when asked for, and hides itself after its time. The fixture builds the toast with its
 * canvas group and label under a toast group, and the tests reach it through the pool as the game
 * does. Requests made while it is visible are ignored.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/registry/Pool.h"
#include "game/ui/legacy/Toasts.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

constexpr float kFrame = 0.05f;

class ToastTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::GameObject& groupObject = app.scene().CreateGameObject("ToastGroup");
        eng::GameObject& toastObject =
            app.scene().CreateGameObject("ToastNotify", &groupObject.transform());
        group = &toastObject.AddComponent<eng::CanvasGroup>();
        eng::GameObject& label = app.scene().CreateGameObject("Text", &toastObject.transform());
        text = &label.AddComponent<eng::Text>();
        // The canvas group and the label exist before the toast component is added, and the group
        // is located last, when the toast is complete.
        toast = &toastObject.AddComponent<KYV::ToastNotify>();
        groups = &groupObject.AddComponent<KYV::ToastGroup>();
        groups->LocateGroup();  // as the controller host does at start-up
    }
    void Seconds(float seconds) {
        app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }
    // The hub's road when no rewarded advertisement is loaded.
    static void AdsNotReady() { Pool::Get<KYV::ToastGroup>()->Notify()->ShowAdsNotReady(); }

    eng::Application app;
    eng::CanvasGroup* group = nullptr;
    eng::Text* text = nullptr;
    KYV::ToastNotify* toast = nullptr;
    KYV::ToastGroup* groups = nullptr;
};

TEST_F(ToastTest, AdsNotReadyFadesInRisesGrowsAndHidesAfterItsTime) {
    EXPECT_FALSE(toast->gameObject().activeSelf()) << "hidden when the group is located";
    AdsNotReady();
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(text->text(), "The ads is not ready");
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // After 11 frames the fade and the rise of one unit are over while the scale is still on its
    // way to 1.1.
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(toast->transform().position().y, 1.0f);
    EXPECT_LT(toast->transform().localScale().x, 1.1f);
    // This brings the total to 1.15 s, with the toast still up. Two more frames make 1.25 s, so
    // its time ends between the two.
    Seconds(0.6f);
    EXPECT_TRUE(toast->IsShowing());
    Seconds(0.1f);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(toast->transform().localScale().x, 1.1f);
}

TEST_F(ToastTest, RequestWhileShowingIsDropped) {
    AdsNotReady();
    Seconds(0.8f);
    toast->Show();  // dropped: the running toast is not restarted
    // In total 1.25 s have passed since the first request. A toast restarted at 0.8 s would have
    // run for just 0.45 s and would still be showing.
    Seconds(0.45f);
    EXPECT_FALSE(toast->IsShowing());
    AdsNotReady();  // once hidden, a new request shows again, from the scale left at 1.1
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_FLOAT_EQ(toast->transform().localScale().x, 1.1f);
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(toast->transform().localScale().x, 1.1f);
    EXPECT_FALSE(toast->IsShowing());
}

}  // namespace
}  // namespace kyv::test
