/*
 * Tests the short-cuts that tween UI values such as alpha, anchored position, size, fill and
 * colour. Most cases create tweens on one shared panel, call Start() and then Step() to drive the
 * tween manager by hand, and compare the values with the linear midpoint or the end. The last case
 * runs whole application frames instead, because it needs objects to be destroyed while their
 * tweens run.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace eng {
namespace {

// Members are initialised in declaration order, and the later ones depend on it: the manager and
// the panel need the scene, and the components need the panel.
class UITweensTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    // Advances by zero time after the tweens are made, so that the first Step() counts in full
    // towards their duration.
    void Start() { tweens.Advance(0.0f, 0.0f); }
    void Step(float seconds) { tweens.Advance(seconds, seconds); }

    Scene scene;
    TweenManager& tweens = TweenManager::Of(scene);
    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("panel");
    RectTransform& rect = static_cast<RectTransform&>(panel.transform());
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& image = panel.AddComponent<Image>();
};

TEST_F(UITweensTest, EachShortCutMovesItsValueFromWhereItIsToTheEnd) {
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({100, 50});
    image.SetColor({1, 0, 0, 0.8f});
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.0f);
    group.SetAlpha(1.0f);

    FadeTo(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    AnchorPosTo(rect, {30, 60}, 1.0f).SetEase(Ease::Linear);
    SizeDeltaTo(rect, {200, 150}, 1.0f).SetEase(Ease::Linear);
    FillAmountTo(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Start();
    // Half of a one-second linear tween gives the midpoint: x goes from 10 to 30 and reads 20,
    // width goes from 100 to 200 and reads 150.
    Step(0.5f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, 40.0f, 1e-3f);
    EXPECT_NEAR(rect.sizeDelta().x, 150.0f, 1e-3f);
    EXPECT_NEAR(rect.sizeDelta().y, 100.0f, 1e-3f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    // The total is now 1.1 s, past the end, so the values must stop exactly at their targets and
    // not overshoot.
    Step(0.6f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{30, 60}));
    EXPECT_EQ(rect.sizeDelta(), (Vec2{200, 150}));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UITweensTest, AxisMovesAndFadesLeaveTheOtherParts) {
    rect.SetAnchoredPosition({10, 20});
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    AnchorPosYTo(rect, 250.0f, 1.0f).SetEase(Ease::Linear);
    FadeTo(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Start();
    Step(0.5f);
    rect.SetAnchoredPosition({77, rect.anchoredPosition().y});  // moved by someone else
    image.SetColor({0.9f, 0.9f, 0.9f, image.color().a});
    // The x of 77 and the grey colour were written in mid-tween. They survive because the running
    // tweens write just y and alpha.
    Step(0.6f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{77, 250}));
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    EXPECT_FLOAT_EQ(image.color().r, 0.9f) << "a fade keeps the colour it finds";

    AnchorPosXTo(rect, -5.0f, 0.5f);
    ColorTo(image, {0, 1, 0, 1}, 0.5f);
    Start();
    Step(1.0f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{-5, 250}));
    EXPECT_EQ(image.color(), (Color{0, 1, 0, 1}));
}

TEST_F(UITweensTest, KillAndCompleteFindTheTweensByTheirElement) {
    Text& label = scene.CreateGameObjectWith<RectTransform>("label").AddComponent<Text>();
    label.SetColor({1, 1, 1, 1});
    FadeTo(group, 0.0f, 1.0f);
    FillAmountTo(image, 0.25f, 1.0f);
    FadeTo(label, 0.0f, 1.0f);
    AnchorPosTo(rect, {5, 5}, 1.0f);
    Start();
    Step(0.1f);
    // Group, image and rect sit on the same panel, yet each call reports one tween, so the lookup
    // goes by component and not by game object.
    EXPECT_EQ(CompleteTweens(group), 1);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(KillTweens(image), 1);
    EXPECT_GT(image.fillAmount(), 0.25f) << "killed where it was";
    EXPECT_EQ(KillTweens(label), 1);
    EXPECT_EQ(KillTweens(rect), 1);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST(UITweensLifetime, ADestroyedElementStopsItsTweensSafely) {
    Time::Reset();
    Application app;
    Scene& scene = app.scene();
    GameObject& popup = scene.CreateGameObjectWith<RectTransform>("popup");
    auto& rect = static_cast<RectTransform&>(popup.transform());
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    GameObject& bar = scene.CreateGameObjectWith<RectTransform>("bar");
    Image& fill = bar.AddComponent<Image>();
    fill.SetFillAmount(0.0f);

    int completed = 0;
    FadeTo(group, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    AnchorPosTo(rect, {0, 500}, 1.0f).OnComplete([&] { ++completed; });
    SizeDeltaTo(rect, {0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tween filling = FillAmountTo(fill, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    app.RunFrames(3, 0.1f);

    // The tweens are 0.3 s or less into their one second here, so none has completed yet.
    scene.Destroy(popup);  // the object and its components
    scene.Destroy(fill);   // only the component; its object stays
    app.RunFrame(0.1f);
    EXPECT_FALSE(filling.IsActive());
    // Two more seconds would be enough for a surviving tween to finish and raise the counter.
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenManager::Of(scene).ActiveTweenCount(), 0u);
    EXPECT_NE(bar.GetComponent<RectTransform>(), nullptr);
    Time::Reset();
}

}  // namespace
}  // namespace eng
