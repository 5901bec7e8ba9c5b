/*
 * Checks a UI panel that follows a board object, with world positions turned into canvas positions
 * and the panel hidden when it would stick out of its field. The fixture makes the numbers easy to
 * follow by hand: one canvas unit is one pixel and one world unit is 40 pixels. Init supplies the
 * cameras and StartFollow the object, its vertical offset and whether to show at all. Visibility
 * is decided inside StartFollow, while tracking and the pop-in need frames.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

// An overlay canvas in screen pixels on a 540x960 screen, a board camera of size 12 (40
// pixels to a unit), and a 100x100 panel following a board object across the whole screen.
class FollowWorldSpaceUITest : public test::ProcessStateTest {
  protected:
    eng::Application app;
    eng::Camera* camera = nullptr;
    FollowWorldSpaceUI* follower = nullptr;
    eng::GameObject* target = nullptr;

    void SetUp() override {
        test::ProcessStateTest::SetUp();
        eng::Screen::SetSize(540, 960);
        app.scene().AddSystem<eng::UISystem>();
        eng::RectTransform& root = Element("Canvas", nullptr);
        root.gameObject().AddComponent<eng::Canvas>();
        // Constant pixel size keeps canvas units equal to screen pixels; a scaling mode could
        // change the numbers expected below.
        root.gameObject().AddComponent<eng::CanvasScaler>().SetUiScaleMode(
            eng::CanvasScaler::ScaleMode::ConstantPixelSize);
        eng::RectTransform& field = Element("field", &root);
        field.SetSizeDelta({540.0f, 960.0f});
        eng::RectTransform& panel = Element("panel", &field);
        eng::RectTransform& dialog = Element("dialog", &panel);
        dialog.SetSizeDelta({100.0f, 100.0f});
        // Lays out the canvas by hand, as no frame has run yet and some tests ask about visibility
        // before one does.
        app.scene().GetSystem<eng::UISystem>()->UpdateCanvases();

        eng::GameObject& cam = app.scene().CreateGameObject("camera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(12.0f);

        follower = &panel.gameObject().AddComponent<FollowWorldSpaceUI>();
        follower->followFieldRect = &field;
        follower->rectTransform = &panel;
        follower->dialogRect = &dialog;
        target = &app.scene().CreateGameObject("target");
    }

    eng::RectTransform& Element(const char* name, eng::Transform* parent) {
        eng::GameObject& go = app.scene().CreateGameObjectWith<eng::RectTransform>(name, parent);
        return static_cast<eng::RectTransform&>(go.transform());
    }

    // Switches the panel on first, since an earlier call may have hidden it, and then lets
    // StartFollow decide. No frame runs, so the answer comes from that call alone.
    bool ShownAt(eng::Vec3 world) {
        target->transform().SetPosition(world);
        follower->gameObject().SetActive(true);
        follower->StartFollow(true, &target->transform(), 0.0f);
        return follower->gameObject().activeSelf();
    }
};

TEST_F(FollowWorldSpaceUITest, PanelStickingOutLeftRightOrTopIsHiddenButNotAtTheBottom) {
    follower->Init(camera, nullptr);
    EXPECT_TRUE(ShownAt({0.0f, 0.0f, 0.0f}));
    // 6.5 units are 260 pixels, and half the panel adds 50: 310 lies past the field's half width
    // of 270.
    EXPECT_FALSE(ShownAt({6.5f, 0.0f, 0.0f}));   // right edge
    EXPECT_FALSE(ShownAt({-6.5f, 0.0f, 0.0f}));  // left edge
    // 11 units are 440 pixels, plus 50 makes 490, past the half height of 480.
    EXPECT_FALSE(ShownAt({0.0f, 11.0f, 0.0f}));  // top edge
    // Here the panel reaches down to -460 - 50 = -510, also past the edge, and yet it stays shown.
    EXPECT_TRUE(ShownAt({0.0f, -11.5f, 0.0f}));  // bottom: no test
    follower->StartFollow(false, &target->transform(), 0.0f);
    EXPECT_FALSE(follower->gameObject().activeSelf());
}

TEST_F(FollowWorldSpaceUITest, PanelTracksTheObjectWithItsOffsetEveryFrame) {
    follower->Init(camera, nullptr);
    ASSERT_TRUE(ShownAt({1.0f, 2.0f, 0.0f}));
    // A second StartFollow replaces the offset of 0 that ShownAt passed with one world unit
    // upwards.
    follower->StartFollow(true, &target->transform(), 1.0f);
    target->transform().SetPosition({2.0f, -3.0f, 0.0f});
    app.RunFrames(1);
    const eng::Vec3 p = follower->rectTransform->localPosition();
    EXPECT_NEAR(p.x, 80.0f, 0.5f);   // 2 units at 40 px
    EXPECT_NEAR(p.y, -80.0f, 0.5f);  // (-3 + 1) units
    // The pop-in is a scale animation, so full size is checked only after further frames.
    app.RunFrames(40);
    EXPECT_NEAR(follower->dialogRect->localScale().x, 1.0f, 1e-3f);  // popped in
}

TEST_F(FollowWorldSpaceUITest, WithoutCamerasThePanelDoesNotMove) {
    follower->rectTransform->SetLocalPosition({7.0f, 7.0f, 0.0f});
    // Init was never called in this test, so the follower has no camera to convert with and must
    // leave the panel where it was put.
    follower->StartFollow(true, &target->transform(), 0.0f);
    target->transform().SetPosition({3.0f, 3.0f, 0.0f});
    app.RunFrames(2);
    EXPECT_EQ(follower->rectTransform->localPosition(), (eng::Vec3{7.0f, 7.0f, 0.0f}));
}

}  // namespace
}  // namespace kyv
