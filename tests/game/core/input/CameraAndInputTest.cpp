/*
 * Checks the sizes that CameraHelper derives from an orthographic camera and the screen, then the
 * pointer positions that InputHelper reports. CameraHelper and the screen size are static state,
 * so each camera test sets its own main camera, and the fixture restores the screen. The input
 * tests inject events into an application's input system, run one frame so that they take effect,
 * and then query the helper.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/camera/CameraHelper.h"
#include "game/core/input/InputHelper.h"
#include "tests/support/CaseNames.h"

namespace kyv {
namespace {

// Input sizes and the results expected from them: height is twice the orthographic size, and width
// is height times screen width over screen height. Size 5 on 1080 x 1920 gives height 10 and width
// 10 * 1080 / 1920 = 5.625.
struct CameraCase {
    float orthographicSize;
    int screenWidth;
    int screenHeight;
    float height;
    float halfHeight;
    float width;
    float halfWidth;
};

class CameraHelperTest : public ::testing::TestWithParam<CameraCase> {
  protected:
    // The screen size outlives the fixture, so it goes back to 540 x 960, the size the input tests
    // rely on for their centre point.
    ~CameraHelperTest() override { eng::Screen::SetSize(540, 960); }
    eng::Scene scene;
};

TEST_P(CameraHelperTest, SizesFollowTheOrthographicSizeAndAspect) {
    const CameraCase c = GetParam();
    // Set before the camera is handed over, since the expected widths depend on this aspect.
    eng::Screen::SetSize(c.screenWidth, c.screenHeight);
    auto& camera = scene.CreateGameObject("Main Camera").AddComponent<eng::Camera>();
    camera.SetOrthographicSize(c.orthographicSize);

    CameraHelper::SetMainCam(&camera);

    EXPECT_EQ(CameraHelper::MainCam(), &camera);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHeight(), c.height);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfHeight(), c.halfHeight);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamWidth(), c.width);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfWidth(), c.halfWidth);
    // These two take the camera as an argument and must agree with the values kept for the main
    // one.
    EXPECT_FLOAT_EQ(CameraHelper::GetCamHeight(camera), c.height);
    EXPECT_FLOAT_EQ(CameraHelper::GetCamWidth(camera), c.width);
}

// Covers a 1:2 portrait, a 9:16 portrait and a square screen, where width equals height.
INSTANTIATE_TEST_SUITE_P(Cases, CameraHelperTest,
                         ::testing::Values(CameraCase{12.0f, 540, 1080, 24.0f, 12.0f, 12.0f, 6.0f},
                                           CameraCase{5.0f, 1080, 1920, 10.0f, 5.0f, 5.625f,
                                                      2.8125f},
                                           CameraCase{8.0f, 1000, 1000, 16.0f, 8.0f, 16.0f, 8.0f}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // float goes through NamePart first.
                             return "Size" + eng::test::NamePart(info.param.orthographicSize) +
                                    "On" + std::to_string(info.param.screenWidth) + "By" +
                                    std::to_string(info.param.screenHeight);
                         });

TEST(CameraHelper, ForgetsADestroyedCameraAndRefusesNone) {
    eng::Scene scene;
    eng::GameObject& object = scene.CreateGameObject("Main Camera");
    auto& camera = object.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(3.0f);
    CameraHelper::SetMainCam(&camera);

    eng::LogCapture log;
    // Null is refused with an error, and the earlier camera stays in place along with its sizes.
    CameraHelper::SetMainCam(nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CameraHelper.SetMainCam: no camera"));
    EXPECT_EQ(CameraHelper::MainCam(), &camera);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfHeight(), 3.0f);

    scene.DestroyImmediate(object);
    // Destroying the object makes the main camera read as null rather than dangle, yet the last
    // half height of 3 can still be read.
    EXPECT_EQ(CameraHelper::MainCam(), nullptr);
    EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfHeight(), 3.0f);
}

// An application with input and a camera of 10 units of height over a 540 x 960 screen.
struct InputScene {
    // Must be declared before input: members are initialised in declaration order, and input
    // refers to a system created inside this application's scene.
    eng::Application app;
    eng::InputSystem& input;
    eng::Camera* camera = nullptr;

    InputScene() : input(app.scene().AddSystem<eng::InputSystem>()) {
        input.SetPlatformPumpEnabled(false);
        eng::GameObject& object = app.scene().CreateGameObject("camera");
        // With x and y at zero, the middle of the screen maps to the world origin in those axes.
        object.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(5.0f);
    }
};

TEST(InputHelper, ReadsThePressedPointerAndTheHoveringMouse) {
    InputScene s;
    s.input.InjectHover({100.0f, 200.0f});
    s.app.RunFrame(1.0f / 60.0f);
    // Hovering moves the reported position without counting as a press.
    EXPECT_FALSE(InputHelper::IsClickDown());
    EXPECT_EQ(InputHelper::GetClickScreenPos(), eng::Vec3(100.0f, 200.0f, 0.0f));

    // Half of 540 x 960, the screen centre, hence world x and y near 0 below. The tolerance leaves
    // room for rounding in the conversion.
    s.input.InjectPointerDown({270.0f, 480.0f});
    s.app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(InputHelper::IsClickDown());
    EXPECT_EQ(InputHelper::GetClickScreenPos(), eng::Vec3(270.0f, 480.0f, 0.0f));
    const eng::Vec3 world = InputHelper::GetClickWorldPos(*s.camera);
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.y, 0.0f, 1e-4f);
}

TEST(InputHelper, TheFirstTouchWins) {
    InputScene s;
    // Enabled before the touches are injected, so that two pointers can be down in the same frame.
    s.input.SetMultiTouchEnabled(true);
    s.input.InjectPointerDown({10.0f, 20.0f}, 1);
    s.input.InjectPointerDown({300.0f, 400.0f}, 2);
    s.app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(InputHelper::GetClickScreenPos(), eng::Vec3(10.0f, 20.0f, 0.0f));
}

}  // namespace
}  // namespace kyv
