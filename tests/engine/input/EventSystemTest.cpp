/*
 * Feeds pointer input into a small scene and compares the text log of what its objects received,
 * in order. Injected events wait until the next Frame delivers them, and each Logged object adds
 * lines such as "box down" to the shared log. ScreenOf turns world positions into screen pixels,
 * while drag distances are given in pixels directly. The last test builds its scene by hand,
 * because it depends on the raycaster being added before the event system.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PointerTestScene.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

using test::PointerScene;
using Log = std::vector<std::string>;

TEST(EventSystem, ATapPressesReleasesAndClicksTheObjectUnderIt) {
    PointerScene s;
    s.Logged(s.Box("box", {0.0f, 0.0f}));
    s.Box("other", {3.0f, 0.0f});
    s.input.InjectPointerDown(s.ScreenOf({0.1f, 0.1f}));
    s.Frame();
    s.input.InjectPointerUp(s.ScreenOf({0.2f, 0.1f}));
    s.Frame();
    // After the release the pointer no longer counts as being over the box, so the exit follows
    // the click without any move.
    EXPECT_EQ(s.log, (Log{"box enter", "box down", "box up", "box click", "box exit"}));
}

TEST(EventSystem, EventsGoToTheNearestAncestorWithTheHandler) {
    PointerScene s;
    GameObject& parent = s.scene.CreateGameObject("parent");
    s.Logged(parent);
    // The child has no log of its own, so the lines below all come from its parent. Press and
    // release are injected together and are both handled in one frame, in order.
    s.Box("child", {0.0f, 0.0f}, {1.0f, 1.0f}, &parent.transform());
    s.input.InjectPointerDown(s.ScreenOf({0.0f, 0.0f}));
    s.input.InjectPointerUp(s.ScreenOf({0.0f, 0.0f}));
    s.Frame();
    EXPECT_EQ(s.log,
              (Log{"parent enter", "parent down", "parent up", "parent click", "parent exit"}));
}

TEST(EventSystem, ADragBeginsPastTheThresholdAndReleasingElsewhereIsNoClick) {
    PointerScene s;
    s.events.SetPixelDragThreshold(20);
    s.Logged(s.Box("box", {0.0f, 0.0f}));
    Vec2 start = s.ScreenOf({0.0f, 0.0f});
    s.input.InjectPointerDown(start);
    s.Frame();
    s.input.InjectPointerMove(start + Vec2{10.0f, 0.0f});  // within the threshold
    s.Frame();
    EXPECT_FALSE(s.events.IsPointerDragging(0));
    // 25 pixels from the press point passes the threshold of 20; begin-drag and the first drag are
    // both sent for this one move.
    s.input.InjectPointerMove(start + Vec2{25.0f, 0.0f});
    s.Frame();
    EXPECT_TRUE(s.events.IsPointerDragging(0));
    s.input.InjectPointerMove(start + Vec2{200.0f, 0.0f});  // off the box
    s.Frame();
    s.input.InjectPointerUp(start + Vec2{200.0f, 0.0f});
    s.Frame();
    // The box took the press, so it still gets the drag and the release after the pointer has left
    // it. There is no click, and end-drag comes after up.
    EXPECT_EQ(s.log, (Log{"box enter", "box down", "box begin-drag", "box drag", "box exit",
                          "box drag", "box up", "box end-drag"}));
}

// An object that is both tapped and dragged (a theme box) must never see both: a press
// that passed the drag threshold is a drag, wherever it is released.
TEST(EventSystem, ADragReleasedOverItsOwnObjectIsNoClick) {
    PointerScene s;
    s.events.SetPixelDragThreshold(20);
    s.Logged(s.Box("box", {0.0f, 0.0f}, {4.0f, 4.0f}));
    const Vec2 start = s.ScreenOf({0.0f, 0.0f});
    struct Case {
        const char* name;
        float moveBy;
        Log expected;
    };
    const Case cases[] = {
        {"moved within the threshold: a tap",
         10.0f,
         {"box enter", "box down", "box up", "box click", "box exit"}},
        {"moved past the threshold and back: a drag",
         30.0f,
         {"box enter", "box down", "box begin-drag", "box drag", "box drag", "box up",
          "box end-drag", "box exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.log.clear();
        s.input.InjectPointerDown(start);
        s.Frame();
        s.input.InjectPointerMove(start + Vec2{c.moveBy, 0.0f});
        s.Frame();
        // The same limit as the threshold set above. Only the second case takes this step, which
        // gives its second "box drag"; coming back to 2 pixels from the press does not undo the
        // drag.
        if (c.moveBy > 20.0f) {
            s.input.InjectPointerMove(start + Vec2{2.0f, 0.0f});  // back over the press point
            s.Frame();
        }
        s.input.InjectPointerUp(start + Vec2{2.0f, 0.0f});
        s.Frame();
        EXPECT_EQ(s.log, c.expected);
    }
}

TEST(EventSystem, MovingBetweenObjectsExitsOneAndEntersTheOther) {
    PointerScene s;
    GameObject& a = s.Box("a", {-1.0f, 0.0f});
    s.Logged(a);
    s.Logged(s.Box("b", {1.0f, 0.0f}));
    s.input.InjectHover(s.ScreenOf({-1.0f, 0.0f}));
    s.Frame();
    s.input.InjectHover(s.ScreenOf({1.0f, 0.0f}));
    s.Frame();
    s.input.InjectHover(s.ScreenOf({3.0f, 0.0f}));
    s.Frame();
    // The old object is exited before the new one is entered.
    EXPECT_EQ(s.log, (Log{"a enter", "a exit", "b enter", "b exit"}));
}

// Moving between two children of one parent leaves the parent entered; leaving both
// exits the child first, then the parent. The same moves again give the same events (the
// lists the walk keeps between moves start empty each time).
TEST(EventSystem, MovingWithinAParentKeepsItEnteredAndExitsFromTheDeepestUp) {
    PointerScene s;
    GameObject& parent = s.scene.CreateGameObject("parent");
    s.Logged(parent);
    s.Logged(s.Box("a", {-1.0f, 0.0f}, {1.0f, 1.0f}, &parent.transform()));
    s.Logged(s.Box("b", {1.0f, 0.0f}, {1.0f, 1.0f}, &parent.transform()));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        s.log.clear();
        s.input.InjectHover(s.ScreenOf({-1.0f, 0.0f}));
        s.Frame();
        s.input.InjectHover(s.ScreenOf({1.0f, 0.0f}));
        s.Frame();
        // Leaves both children, so the second round starts with nothing entered, as the first did.
        s.input.InjectHover(s.ScreenOf({3.0f, 0.0f}));
        s.Frame();
        // Entering also runs from the deepest object up: a, then its parent. The step from a to b
        // adds no line for the parent.
        EXPECT_EQ(s.log,
                  (Log{"a enter", "parent enter", "a exit", "b enter", "b exit", "parent exit"}));
    }
}

// More takers on one object than the event road keeps on its stack: every one is called,
// and one switched off by an earlier taker's handler is skipped.
TEST(EventSystem, EveryTakerOnAnObjectHearsTheEventUnlessSwitchedOffMeanwhile) {
    PointerScene s;
    GameObject& box = s.Box("box", {0.0f, 0.0f});
    std::vector<test::PointerLog*> takers;
    for (int i = 0; i < 6; ++i) {
        takers.push_back(&s.Logged(box));
    }
    const Vec2 at = s.ScreenOf({0.0f, 0.0f});
    s.input.InjectPointerDown(at);
    s.Frame();
    // All six hear the enter before any hears the down: one event is finished on every taker
    // before the next one starts.
    Log expected(6, "box enter");
    expected.insert(expected.end(), 6, "box down");
    EXPECT_EQ(s.log, expected);

    s.input.InjectPointerUp(at);
    s.Frame();
    s.log.clear();
    // The second taker switches off the sixth, which has not been reached yet, so 6 - 1 = 5 downs
    // remain.
    takers[1]->onDown = [&](PointerEventData&) { takers[5]->SetEnabled(false); };
    s.input.InjectPointerDown(at);
    s.Frame();
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "box down"), 5);
}

// A stand-in for the UI's raycaster: a screen rectangle in front of the world.
class FakeUiRaycaster : public IPointerRaycaster {
  public:
    FakeUiRaycaster(GameObject& target, Rect area) : target_(target), area_(area) {}
    int Priority() const override { return 100; }
    bool IsUserInterface() const override { return true; }
    std::optional<PointerHit> Raycast(Vec2 p) override {
        if (!area_.Contains(p)) {
            return std::nullopt;
        }
        return PointerHit{&target_, {}, nullptr};
    }

  private:
    GameObject& target_;
    Rect area_;
};

TEST(EventSystem, TheUserInterfaceTakesThePointerBeforeTheWorld) {
    PointerScene s;
    s.Logged(s.Box("piece", {0.0f, 0.0f}, {4.0f, 4.0f}));
    GameObject& button = s.scene.CreateGameObject("button");
    s.Logged(button);
    Vec2 center = s.ScreenOf({0.0f, 0.0f});
    // A square of 20 pixels around the centre, in front of the piece: the centre is inside, a
    // point 50 pixels to the right is not.
    FakeUiRaycaster ui(button, {center.x - 10.0f, center.y - 10.0f, 20.0f, 20.0f});
    s.events.AddRaycaster(ui);

    EXPECT_TRUE(s.events.IsPointerOverUIElement(center));
    EXPECT_FALSE(s.events.IsPointerOverUIElement(center + Vec2{50.0f, 0.0f}));
    s.input.InjectPointerDown(center);
    s.input.InjectPointerUp(center);
    s.Frame();
    EXPECT_EQ(s.log,
              (Log{"button enter", "button down", "button up", "button click", "button exit"}));
    s.input.InjectHover(center);
    s.Frame();
    EXPECT_TRUE(s.events.IsPointerOverUIElement()) << "at the primary pointer";
    // ui is declared after s and so is destroyed first; it has to leave the event system before
    // the test ends. The piece is still under this point, but it does not count as user interface.
    s.events.RemoveRaycaster(ui);
    EXPECT_FALSE(s.events.IsPointerOverUIElement(center));
}

TEST(EventSystem, DestroyingTheObjectWhilePressedEndsItsEventsSafely) {
    PointerScene s;
    GameObject& box = s.Box("box", {0.0f, 0.0f});
    auto& log = s.Logged(box);
    // The box goes away inside its own down handler, together with the log component on it. The
    // lines already written survive because they are kept in the scene fixture.
    log.onDown = [&](PointerEventData&) { s.scene.DestroyImmediate(box); };
    Vec2 at = s.ScreenOf({0.0f, 0.0f});
    s.input.InjectPointerDown(at);
    s.input.InjectPointerMove(at + Vec2{50.0f, 0.0f});
    s.Frame();
    s.input.InjectPointerMove(at + Vec2{80.0f, 0.0f});
    s.input.InjectPointerUp(at + Vec2{80.0f, 0.0f});
    s.Frame();
    // With the pressed object gone, the later moves and the release add no line, not even an up or
    // an exit.
    EXPECT_EQ(s.log, (Log{"box enter", "box down"}));
}

TEST(EventSystem, PointsOutsideTheCameraViewportHitNothingAndASwitchedOffSystemSendsNothing) {
    PointerScene s;
    s.Logged(s.Box("box", {0.0f, 0.0f}));
    s.camera->SetViewport({0.5f, 0.0f, 0.5f, 1.0f});  // the right half of the screen only
    // On a screen 540 pixels wide the right half starts at x = 270, so a tap at 100 is outside the
    // camera's view.
    s.input.InjectPointerDown({100.0f, 480.0f});
    s.input.InjectPointerUp({100.0f, 480.0f});
    s.Frame();
    EXPECT_TRUE(s.log.empty());

    // The full viewport comes back first, so that the box can be hit again and the empty log below
    // is due to the disabled system alone.
    s.camera->SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
    s.events.SetEnabled(false);
    s.input.InjectPointerDown(s.ScreenOf({0.0f, 0.0f}));
    s.input.InjectPointerUp(s.ScreenOf({0.0f, 0.0f}));
    s.Frame();
    EXPECT_TRUE(s.log.empty());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(EventSystem, RaycastersEnabledBeforeTheEventSystemAreTakenOver) {
    Application app;
    Scene& scene = app.scene();
    scene.AddSystem<PhysicsWorld2D>();
    GameObject& cam = scene.CreateGameObject("camera");
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<Camera>();
    auto& raycaster = cam.AddComponent<Physics2DRaycaster>();
    GameObject& box = scene.CreateGameObject("box");
    box.AddComponent<BoxCollider2D>();

    auto& events = scene.AddSystem<EventSystem>();
    ASSERT_EQ(events.raycasters().size(), 1u);
    EXPECT_EQ(events.raycasters()[0], &raycaster);
    ASSERT_NE(scene.GetSystem<InputSystem>(), nullptr) << "made for it";
    // The middle of a 540x960 screen, where the camera sees the world origin and so the box.
    std::optional<EventSystem::RaycastResult> hit = events.Raycast({270.0f, 480.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->hit.object, &box);
    raycaster.SetEnabled(false);
    EXPECT_TRUE(events.raycasters().empty());
}

}  // namespace
}  // namespace eng
