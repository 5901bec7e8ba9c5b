/*
 * Drives buttons, toggles and a scroll rect through real scenes and checks what listeners, tints
 * and positions come out. Each test builds its own UIScene, sets up the controls, and then sends
 * input either through UIPointer at screen positions or by calling the control directly. Screen
 * positions depend on layout, so the tests that aim at them run a scene update first. Time is
 * shared static state, so the test that changes it resets it before it ends.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/app/Time.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIPointer.h"

namespace eng {
namespace {

using test::UIScene;

// A listener target that is no component. The binding is made from its address, so a Counter has
// to stay in place for as long as clicks can reach it.
struct Counter {
    int count = 0;
    void Hit() { ++count; }
};

TEST(ButtonListeners, AddRemoveAndReplace) {
    UIScene s(true);
    Button& b = s.ButtonAt("b", {0, 0}, {100, 100});
    Counter a;
    Counter other;
    int lambdaHits = 0;
    b.onClick().AddListener({&a, &Counter::Hit});
    auto id = b.onClick().AddListener([&] { ++lambdaHits; });
    b.onClick().AddListener({&other, &Counter::Hit});
    // The first click goes through the pointer path, while later ones call Press directly. Both
    // have to reach the same listeners.
    ASSERT_TRUE(UIPointer::Click(b));
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(other.count, 1);
    EXPECT_EQ(lambdaHits, 1);

    // A member listener is removed by building it again; a closure by its id.
    EXPECT_TRUE(b.onClick().RemoveListener({&a, &Counter::Hit}));
    EXPECT_TRUE(b.onClick().RemoveListener(id));
    // The id was used up by the line above, so removing it again reports false instead of touching
    // another listener.
    EXPECT_FALSE(b.onClick().RemoveListener(id));
    b.Press();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(lambdaHits, 1);
    // Only this listener is left, so the press takes it from 1 to 2 while the two removed ones
    // stay at 1.
    EXPECT_EQ(other.count, 2);

    // Binding one action replaces every earlier listener, so wiring twice never doubles.
    b.onClick().SetListener({&a, &Counter::Hit});
    // Were the second call to add instead of replace, the next press would count twice and leave
    // a.count at 3 rather than 2.
    b.onClick().SetListener({&a, &Counter::Hit});
    b.Press();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(other.count, 2);
    EXPECT_EQ(b.onClick().listenerCount(), 1);

    // A listener may remove listeners while the click runs.
    b.onClick().RemoveAllListeners();
    // The closure removes itself and then still uses its captures, so the click in progress has to
    // keep it alive until it returns.
    b.onClick().AddListener([&] {
        b.onClick().RemoveAllListeners();
        ++lambdaHits;
    });
    b.onClick().AddListener({&other, &Counter::Hit});
    b.Press();
    EXPECT_EQ(lambdaHits, 2);
    EXPECT_EQ(other.count, 3);  // the running click still reaches it
    b.Press();
    EXPECT_EQ(other.count, 3);
}

// A component counting clicks into a count that outlives it.
class ClickSink : public Component {
  public:
    // Must be set before the first click, since Hit writes through it unchecked. The count lives
    // in the test, so it can still be read once the component is destroyed.
    int* hits = nullptr;
    void Hit() { ++*hits; }
};

TEST(ButtonListeners, ABoundClickReachesItsOwnerOnlyWhileTheOwnerLives) {
    UIScene s(true);
    Button& b = s.ButtonAt("b", {0, 0}, {100, 100});
    int hits = 0;
    GameObject& holder = s.scene.CreateGameObject("Sink");
    auto& sink = holder.AddComponent<ClickSink>();
    sink.hits = &hits;
    BindClick(&b, sink, &ClickSink::Hit);
    BindClick(nullptr, sink, &ClickSink::Hit);  // no button: nothing to bind
    b.Press();
    EXPECT_EQ(hits, 1);

    s.scene.Destroy(holder);
    // Destroy alone leaves the removal pending; the flush carries it out, so the press below runs
    // with the sink really gone.
    s.scene.FlushDestroyed();
    b.Press();
    EXPECT_EQ(hits, 1) << "a click after the owner went reaches nothing";
}

TEST(ButtonStates, TintFollowsPressAndDisabledStates) {
    UIScene s(true);
    Button& b = s.ButtonAt("b", {0, 0}, {100, 100});
    ColorBlock colors;
    // With no fade the tint reaches its colour at once. No frame runs between an event and its
    // check, so a longer fade would still be under way.
    colors.fadeDuration = 0.0f;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    b.SetColors(colors);
    Graphic* g = b.targetGraphic();
    ASSERT_NE(g, nullptr);
    PointerEventData data;
    b.OnPointerDown(data);
    EXPECT_EQ(b.currentState(), Selectable::State::Pressed);
    EXPECT_NEAR(g->tint().r, 0.5f, 1e-4f);
    b.OnPointerUp(data);
    b.OnPointerExit(data);
    EXPECT_NEAR(g->tint().r, 1.0f, 1e-4f);
    b.SetInteractable(false);
    EXPECT_EQ(b.currentState(), Selectable::State::Disabled);
    EXPECT_NEAR(g->tint().a, colors.disabledColor.a, 1e-4f);

    // The scale transition shrinks its target while pressed and restores it after.
    b.SetInteractable(true);
    b.SetTransition(Selectable::Transition::Scale);
    b.SetPressedScale(0.8f);
    b.transform().SetLocalScale({2, 2, 1});
    b.OnPointerDown(data);
    // The pressed scale multiplies the scale the button already had: 2 * 0.8 = 1.6. Release has to
    // bring back 2, not a fixed 1.
    EXPECT_NEAR(b.transform().localScale().x, 1.6f, 1e-4f);
    b.OnPointerUp(data);
    b.OnPointerExit(data);
    EXPECT_NEAR(b.transform().localScale().x, 2.0f, 1e-4f);
}

TEST(Toggles, ClicksFlipAndAGroupKeepsOneOn) {
    UIScene s(true);
    RectTransform& row = s.Element("row");
    row.SetSizeDelta({400, 100});
    // All three toggles are created at the same spot, and the row spreads them out: 3 * 100 plus
    // two gaps of 10 makes 320, which fits in its 400.
    auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(10);
    ToggleGroup& group = row.gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<bool> changes;
    for (int i = 0; i < 3; ++i) {
        Image& img = s.Box("t" + std::to_string(i), {0, 0}, {100, 100}, &row);
        Image& check = s.Box("check", {0, 0}, {50, 50}, &img.transform());
        Toggle& t = img.gameObject().AddComponent<Toggle>();
        t.SetGraphic(&check);
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // Lays out the row before any click, because the click helper takes its screen position from
    // where the toggle is at that moment.
    s.Update();
    auto click = [&](Toggle& t) {
        return UIPointer::ClickAt(
            s.scene, UIPointer::ScreenCenter(static_cast<RectTransform&>(t.transform())));
    };
    click(*toggles[0]);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic()->enabled());
    click(*toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[2]->isOn());
    click(*toggles[2]);  // stays on: the group allows no switch-off
    EXPECT_TRUE(toggles[2]->isOn());
    // Only the first toggle is listened to: true from its own click, false when the group turned
    // it off for the third. The refused switch-off of the third adds nothing here.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    group.SetAllowSwitchOff(true);
    click(*toggles[2]);
    EXPECT_FALSE(group.AnyTogglesOn());
    // Skipping the notification must not hide the toggle from the group, which still has to list
    // it as on.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST(ScrollRects, DraggingMovesTheContentAndItStaysInsideTheView) {
    UIScene s(true);
    RectTransform& view = s.Element("view");
    view.SetSizeDelta({200, 300});
    s.Box("background", {0, 0}, {200, 300}, &view);  // takes the pointer for the list
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    RectTransform& content = s.Element("content", &view);
    // Anchored and pivoted at the top edge, the content has y = 0 at the top of the list, and y
    // grows as it is dragged up. It can travel 900 - 300 = 600.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 900});
    scroll.SetContent(&content);
    s.Update();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-3f);  // at the top

    Vec2 center{270, 480};
    UIPointer::Drag(s.scene, center, center + Vec2{0, 120}, 4);
    EXPECT_NEAR(content.anchoredPosition().y, 120, 0.5f);
    // Normalized position runs from 1 at the top to 0 at the bottom, so 120 of 600 travelled gives
    // 0.8.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 120.0f / 600.0f, 1e-3f);
    // Past the end it stops at the bottom.
    UIPointer::Drag(s.scene, center, center + Vec2{0, 2000}, 4);
    EXPECT_NEAR(content.anchoredPosition().y, 600, 0.5f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition().y, 300, 0.5f);

    // Elastic: pulled past the end it springs back over the following frames.
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    // Starts from y = 300 and pulls down far beyond the top, so y goes negative, which the clamped
    // mode would not allow.
    UIPointer::Drag(s.scene, center, center + Vec2{0, -2000}, 4);
    EXPECT_LT(content.anchoredPosition().y, -10);
    Time::Reset();
    // The late update passes are called by hand, so the frame time is set by hand too: 120 passes
    // of 1/60 give the spring two seconds to settle.
    Time::MutableState().unscaledDeltaTime = 1.0f / 60.0f;
    s.scene.RunStartPass();
    for (int i = 0; i < 120; ++i) {
        s.scene.LateUpdatePass();
    }
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1.0f);
    Time::Reset();
}

}  // namespace
}  // namespace eng
