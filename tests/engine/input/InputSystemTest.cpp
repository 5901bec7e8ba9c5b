/*
 * Checks how injected pointer and key events turn into the state that the static Input functions
 * report for a frame. Injected events wait until the next frame, which applies them in order.
 * Pressed and released flags last for that one frame, while held state and the pointer position
 * carry on, so the tests alternate between injecting and running frames.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

struct InputScene {
    Application app;
    // Built from app, so it has to stay declared after it.
    InputSystem& input = app.scene().AddSystem<InputSystem>();
    InputScene() { input.SetPlatformPumpEnabled(false); }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
};

TEST(InputSystem, PointerGoesDownIsHeldAndComesUpOverThreeFrames) {
    InputScene s;
    s.input.InjectPointerDown({100.0f, 200.0f});
    s.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vec3{100.0f, 200.0f, 0.0f}));

    s.input.InjectPointerMove({110.0f, 190.0f});
    s.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the last position: (110 - 100, 190 - 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10.0f, -10.0f}));

    s.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    s.input.InjectPointerUp({120.0f, 190.0f});
    s.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1) << "an ended touch stays for its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    s.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The position of the release stays after the touch has gone.
    EXPECT_EQ(Input::mousePosition(), (Vec3{120.0f, 190.0f, 0.0f}));
}

TEST(InputSystem, AQuickTapInOneFrameIsBothDownAndUp) {
    InputScene s;
    s.input.InjectPointerDown({10.0f, 10.0f});
    s.input.InjectPointerUp({10.0f, 10.0f});
    s.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Held is the state at the end of the frame, by which time the finger is up; both changes are
    // still reported.
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(s.input.pointerEvents().size(), 2u);
    EXPECT_EQ(s.input.pointerEvents()[0].type, PointerInputEvent::Type::Down);
    EXPECT_EQ(s.input.pointerEvents()[1].type, PointerInputEvent::Type::Up);
}

TEST(InputSystem, WithMultiTouchOffASecondFingerIsIgnoredUntilTheFirstLifts) {
    InputScene s;
    Input::SetMultiTouchEnabled(false);
    s.input.InjectPointerDown({10.0f, 10.0f}, 0);
    s.input.InjectPointerDown({50.0f, 50.0f}, 1);
    s.input.InjectPointerMove({60.0f, 60.0f}, 1);
    s.Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(s.input.pointerEvents().size(), 1u);
    // This finger's press was ignored, so its release is dropped too and finger 0 gives the one
    // event.
    s.input.InjectPointerUp({60.0f, 60.0f}, 1);
    s.input.InjectPointerUp({10.0f, 10.0f}, 0);
    s.Frame();
    EXPECT_EQ(s.input.pointerEvents().size(), 1u) << "only the first finger's release";
    s.input.InjectPointerDown({70.0f, 70.0f}, 1);
    s.Frame();
    EXPECT_EQ(Input::touchCount(), 1) << "the first finger is gone: a new one counts";

    Input::SetMultiTouchEnabled(true);
    // Finger 1 is still down from the frame before, so this makes two touches; finger 0 comes
    // first in the list though it was pressed later.
    s.input.InjectPointerDown({80.0f, 80.0f}, 0);
    s.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "touches in order of id";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST(InputSystem, KeysAndTheBackKey) {
    InputScene s;
    // One call gives a full stroke: down in the next frame, up in the one after.
    s.input.InjectKey(KeyCode::Escape);
    s.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    s.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    s.input.InjectKeyDown(KeyCode::A);
    s.Frame();
    // The second frame ends the down flag but not the hold, which lasts until InjectKeyUp.
    s.Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    s.input.InjectKeyUp(KeyCode::A);
    s.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST(InputSystem, WithoutAnInputSystemNothingIsPressed) {
    // When other tests ran earlier in the same process, their scenes are destroyed by now, so this
    // also needs the active system to be cleared along with its scene.
    EXPECT_EQ(InputSystem::Active(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace eng
