/*
 * Draws the bomb and its defuser from the real template into an offscreen frame and reads pixels
 * back to see that pictures and labels appear. A first frame is captured as the baseline, then the
 * texts and the fill are changed and a second frame is compared with it. No simulation runs
 * between the two captures, so differences come from those changes and not from movement.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombTemplate.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A 200×200 offscreen frame seen by a camera 4 units tall: 50 pixels a unit, the origin in
// the middle, over a pink backdrop no picture of the bomb uses.
class BombTemplateTest : public test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // Matches the size of the offscreen target below, and the pixel arithmetic in At relies on
        // both being 200.
        eng::Screen::SetSize(200, 200);
        scene.AddSystem<eng::PhysicsWorld2D>();
        renderer =
            &scene.AddSystem<eng::Renderer>(eng::SdlRenderBackend::CreateOffscreen(200, 200));
        eng::GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.SetOrthographicSize(2);
        camera.SetBackgroundColor(eng::Color::FromRgba8(255, 0, 255, 255));
    }
    void TearDown() override {
        // The screen size is shared by the whole process, so it is put back for the tests that
        // follow.
        eng::Screen::SetSize(540, 960);
        ProcessStateTest::TearDown();
    }
    std::vector<std::uint8_t> Frame() {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        EXPECT_EQ(w, 200);
        return rgba;
    }
    // Turns a world point into a pixel. Rows count downwards, so y is subtracted: (-0.45, 0.4)
    // gives column 77 and row 80, which starts at byte (80 * 200 + 77) * 4 = 64308. The point must
    // lie inside the frame, between -2 and 2 on both axes.
    static Rgba At(const std::vector<std::uint8_t>& rgba, float x, float y) {
        const int px = static_cast<int>(100 + x * 50);
        const int py = static_cast<int>(100 - y * 50);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * 200 + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static bool IsBackdrop(Rgba pixel) {
        return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
    }
    // Pixels that differ between two frames inside a box around a world point.
    static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                       float x, float y, float half) {
        int changed = 0;
        // A step of 0.02 units is one pixel at 50 pixels a unit, so a half size of 0.25 looks at
        // about 25 samples a side.
        for (float dy = -half; dy <= half; dy += 0.02f) {
            for (float dx = -half; dx <= half; dx += 0.02f) {
                changed += At(a, x + dx, y + dy) != At(b, x + dx, y + dy) ? 1 : 0;
            }
        }
        return changed;
    }

    eng::Scene scene;
    // Owned by the scene as one of its systems.
    eng::Renderer* renderer = nullptr;
};

TEST_F(BombTemplateTest, TheBombAndItsDefuserDrawTheirPicturesAndLabels) {
    eng::Prefab prefab = BombTemplate();
    eng::GameObject& bombObject = eng::Instantiate(scene, prefab);
    auto* bomb = bombObject.GetComponent<Bomb>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->countDownTxt, nullptr);
    ASSERT_NE(bomb->firePos, nullptr);
    ASSERT_NE(bomb->bombDefuser, nullptr);
    ASSERT_NE(bomb->fireParticle, nullptr);
    ASSERT_NE(bomb->defuseSmokeParticle, nullptr);
    ASSERT_NE(bomb->explosionParticle, nullptr);
    bombObject.transform().SetPosition({-0.9f, 0.6f, 0.0f});

    // The defuser is a prefab held by the bomb, so it has to be instantiated separately.
    eng::GameObject& defuserObject = eng::Instantiate(scene, *bomb->bombDefuser);
    auto* defuser = defuserObject.GetComponent<BombDefuser>();
    ASSERT_NE(defuser, nullptr);
    ASSERT_NE(defuser->defuseFill, nullptr);
    ASSERT_EQ(defuser->splashParticles.size(), 1u);
    defuserObject.transform().SetPosition({0.9f, -1.0f, 0.0f});
    // Sets the progress to 0 of 3 before the baseline, so that the later 2 of 3 changes both the
    // text and the fill.
    defuser->UpdateDefuseProcess(0, 3);

    const std::vector<std::uint8_t> blank = Frame();
    // The body is dark, the defuser's plate light.
    const Rgba body = At(blank, -0.45f, 0.4f);
    EXPECT_FALSE(IsBackdrop(body));
    // The three channels average below 140. The backdrop adds up to 510, so it would fail this
    // limit of 420 as well as the plate's minimum of 600.
    EXPECT_LT(body[0] + body[1] + body[2], 3 * 140);
    const Rgba plate = At(blank, 0.3f, -0.85f);
    EXPECT_FALSE(IsBackdrop(plate));
    EXPECT_GT(plate[0] + plate[1] + plate[2], 3 * 200);

    bomb->countDownTxt->SetText("12");
    defuser->UpdateDefuseProcess(2, 3);
    const std::vector<std::uint8_t> shown = Frame();
    // The box surrounds the label's place on the bomb. More than ten changed samples are asked
    // for, so a stray pixel does not count as a drawn label.
    EXPECT_GT(Changed(blank, shown, -0.98f, 0.5f, 0.25f), 10) << "the countdown label draws";
    EXPECT_GT(Changed(blank, shown, 0.9f, -0.92f, 0.3f), 10) << "the progress and fill draw";
    // Leaves a picture in the test's temporary directory to look at by eye, and the write itself
    // must succeed.
    EXPECT_TRUE(renderer->WriteScreenshot(::testing::TempDir() + "bomb_template.png"));
}

}  // namespace
}  // namespace kyv
