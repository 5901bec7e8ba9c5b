/*
 * Checks conversions between world points and canvas points, and the test whether the pointer is
 * over a UI element. A shared scene fixes the screen, camera and canvas scale, so each expected
 * value follows from 96 pixels per world unit and 2 canvas units per pixel. Pointer tests inject a
 * position and run a frame before they query, since the query reads what the event system knows. A
 * second scene adds a physics piece and a background canvas to check that UI hidden behind the
 * piece does not count.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/input/DetectClickOnUI.h"
#include "game/core/transform/TransformUtils.h"

namespace kyv {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kUILayer = 5;

// A 540 x 960 screen with a world camera showing 10 units of height (96 pixels per unit,
// the world origin at the screen's centre) and an overlay canvas of 1080 x 1920 reference
// units at scale 0.5, with input, pointer events, physics and the UI.
struct WorldAndUIScene {
    // Declared first because the scene reference and the input system are both taken from it
    // during construction.
    eng::Application app;
    eng::Scene& scene;
    eng::InputSystem& input;
    eng::Camera* camera = nullptr;
    eng::RectTransform* root = nullptr;
    eng::Canvas* canvas = nullptr;

    WorldAndUIScene() : scene(app.scene()), input(scene.AddSystem<eng::InputSystem>()) {
        eng::Screen::SetSize(540, 960);
        // Layer names are shared by the whole process, so the destructor resets them and the next
        // test starts from the defaults.
        eng::LayerMask::SetLayerName(kGroundLayer, "Ground");
        // Pointer positions come from the Inject calls in the tests, so events from the platform
        // are kept out.
        input.SetPlatformPumpEnabled(false);
        scene.AddSystem<eng::EventSystem>();
        scene.AddSystem<eng::PhysicsWorld2D>();
        scene.AddSystem<eng::UISystem>();
        eng::GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<eng::Camera>();
        // This is half the visible height: 2 x 5 = 10 units over 960 pixels gives the 96 pixels
        // per unit.
        camera->SetOrthographicSize(5.0f);

        eng::GameObject& canvasObject = scene.CreateGameObjectWith<eng::RectTransform>("Canvas");
        root = static_cast<eng::RectTransform*>(&canvasObject.transform());
        canvas = &canvasObject.AddComponent<eng::Canvas>();
        canvasObject.AddComponent<eng::CanvasScaler>();
        // Runs one frame before any test body, so that the conversions find a canvas that is
        // already scaled to the screen.
        Frame();
    }
    ~WorldAndUIScene() { eng::LayerMask::ResetNames(); }

    // Position and size are in canvas units from the centre of the canvas. At scale 0.5, x = 400
    // lands at pixel 270 + 200 = 470. The canvases are updated at once, so a test can use the
    // element without running a frame.
    eng::Image& Box(const std::string& name, eng::Vec2 position, eng::Vec2 size, int layer) {
        eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>(name, root);
        object.SetLayer(layer);
        auto& rt = static_cast<eng::RectTransform&>(object.transform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        eng::Image& image = object.AddComponent<eng::Image>();
        scene.GetSystem<eng::UISystem>()->UpdateCanvases();
        return image;
    }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
};

// The last argument is null because an overlay canvas is drawn without a camera of its own. The
// world camera is needed only to get from the world point to the screen.
TEST(TransformUtils, WorldPointToACanvasLocalPoint) {
    WorldAndUIScene s;
    // (1, 2) lies 96 and 192 pixels from the centre: 192 and 384 canvas units.
    const eng::Vec2 local =
        TransformUtils::GetLocalAnchorPos({1.0f, 2.0f, 0.0f}, *s.root, *s.camera, nullptr);
    EXPECT_NEAR(local.x, 192.0f, 1e-3f);
    EXPECT_NEAR(local.y, 384.0f, 1e-3f);
}

// The reverse of the test above with the same pair of points. The depth is left unchecked.
TEST(TransformUtils, UIPointToAWorldPoint) {
    WorldAndUIScene s;
    eng::Image& image = s.Box("marker", {192.0f, 384.0f}, {10.0f, 10.0f}, kUILayer);
    const eng::Vec3 world =
        TransformUtils::GetWorldFromUI(image.transform().position(), *s.root, *s.camera, nullptr);
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
}

TEST(TransformUtils, UIElementOverGroundGivesTheGroundPoint) {
    WorldAndUIScene s;
    eng::GameObject& ground = s.scene.CreateGameObject("ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({1.0f, 2.0f, 0.0f});
    // The box spans 0 to 2 in x and 1 to 3 in y, with the world point under the UI element at its
    // centre.
    ground.AddComponent<eng::BoxCollider2D>().SetSize({2.0f, 2.0f});
    // Keeps the default layer, so that a hit on it would show that the layer filter is not
    // applied.
    eng::GameObject& wall = s.scene.CreateGameObject("not ground");
    wall.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    wall.AddComponent<eng::BoxCollider2D>().SetSize({2.0f, 2.0f});
    // No frame runs between placing the colliders and the query, so their positions are handed to
    // the physics world by hand.
    eng::Physics2D::SyncTransforms();

    eng::Image& over = s.Box("over ground", {192.0f, 384.0f}, {10.0f, 10.0f}, kUILayer);
    const eng::Vec3 hit = TransformUtils::GetWorldPositionFromUI(over, nullptr, *s.camera);
    EXPECT_NEAR(hit.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.y, 2.0f, 1e-4f);

    // Over the other collider: it is not on the ground layer.
    eng::Image& elsewhere = s.Box("over wall", {-576.0f, 0.0f}, {10.0f, 10.0f}, kUILayer);
    eng::LogCapture log;
    // The element lies at -576 x 0.5 = -288 pixels, or -3 world units, which is the wall's centre.
    // A miss returns the zero vector, which could also be a point on the ground, so the log entry
    // is what tells the two apart.
    EXPECT_EQ(TransformUtils::GetWorldPositionFromUI(elsewhere, nullptr, *s.camera), eng::Vec3());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No ground intersection found!"));
}

TEST(TransformUtils, MatchUIToWorldBoundsSizesTheRectangleInCanvasUnits) {
    WorldAndUIScene s;
    eng::Image& image = s.Box("frame", {0.0f, 0.0f}, {10.0f, 10.0f}, kUILayer);
    auto& rt = static_cast<eng::RectTransform&>(image.transform());
    // With both anchors at one point the size does not depend on the parent's, and the check at
    // the end shows that the anchors are left as they were.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    TransformUtils::MatchUIToWorldBounds(rt, {2.0f, 4.0f}, *s.camera, *s.canvas);
    // 2 x 4 world units are 192 x 384 pixels, at scale 0.5 that many canvas units x 2.
    EXPECT_NEAR(rt.rect().width, 384.0f, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 768.0f, 1e-3f);
    EXPECT_EQ(rt.anchorMin(), eng::Vec2(0.5f, 0.5f));
}

// The button covers pixels 220 to 320 in x and the decoration 420 to 520. The three hovers hit the
// button, the decoration, and nothing.
TEST(DetectClickOnUI, OnlyElementsOnTheUILayerCount) {
    WorldAndUIScene s;
    s.Box("button", {0.0f, 0.0f}, {200.0f, 200.0f}, kUILayer);
    s.Box("decoration", {400.0f, 0.0f}, {200.0f, 200.0f}, 0);

    s.input.InjectHover({270.0f, 480.0f});
    // The injected hover is taken in by the frame, so a query made before it would still see the
    // old pointer position.
    s.Frame();
    EXPECT_TRUE(DetectClickOnUI::IsPointerOverUIElement());

    s.input.InjectHover({470.0f, 480.0f});  // over the decoration only
    s.Frame();
    // The decoration is hit, so the false below comes from its layer and not from an empty result.
    EXPECT_FALSE(DetectClickOnUI::GetEventSystemRaycastResults().empty());
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement());

    s.input.InjectHover({20.0f, 20.0f});
    s.Frame();
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement());
}

TEST(DetectClickOnUI, AnElementBelowTheTopOneCountsToo) {
    WorldAndUIScene s;
    s.Box("panel", {0.0f, 0.0f}, {400.0f, 400.0f}, kUILayer);
    // Added after the panel and therefore drawn above it. The answer comes from the whole list of
    // hits, not just from its first entry.
    s.Box("overlay", {0.0f, 0.0f}, {100.0f, 100.0f}, 0);
    s.input.InjectPointerDown({270.0f, 480.0f});
    s.Frame();
    EXPECT_TRUE(DetectClickOnUI::IsPointerOverUIElement());
}

// A board: a full-screen background canvas drawn by the board camera behind a physics piece
// at the centre, and an overlay popup over the piece's right half.
struct BoardUnderUIScene : WorldAndUIScene {
    eng::GameObject* piece = nullptr;
    eng::RectTransform* backgroundRoot = nullptr;

    BoardUnderUIScene() {
        // Makes colliders seen by this camera take part in pointer hits, so the piece can hide UI
        // that lies behind it. The base constructor has already created the camera.
        camera->gameObject().AddComponent<eng::Physics2DRaycaster>();
        eng::GameObject& background =
            scene.CreateGameObjectWith<eng::RectTransform>("BackgroundCanvas");
        background.SetLayer(kUILayer);
        backgroundRoot = static_cast<eng::RectTransform*>(&background.transform());
        auto& backgroundCanvas = background.AddComponent<eng::Canvas>();
        backgroundCanvas.SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
        backgroundCanvas.SetWorldCamera(camera);
        // Measured from the camera at z -10, so the canvas lies at z 40.
        backgroundCanvas.SetPlaneDistance(50.0f);  // behind the board at z 0
        background.AddComponent<eng::CanvasScaler>();
        eng::GameObject& picture =
            scene.CreateGameObjectWith<eng::RectTransform>("background", backgroundRoot);
        picture.SetLayer(kUILayer);
        static_cast<eng::RectTransform&>(picture.transform()).StretchToParent();
        picture.AddComponent<eng::Image>();

        piece = &scene.CreateGameObject("piece");
        piece->transform().SetPosition({0.0f, 0.0f, 0.0f});
        // 2 units are 192 pixels, so the piece covers 174 to 366 in x and 384 to 576 in y.
        piece->AddComponent<eng::BoxCollider2D>().SetSize({2.0f, 2.0f});
        eng::Physics2D::SyncTransforms();
        Frame();
    }
    void HoverAt(eng::Vec2 screen) {
        input.InjectHover(screen);
        Frame();
    }
};

TEST(DetectClickOnUI, ABackgroundCanvasBehindAPieceDoesNotCount) {
    BoardUnderUIScene s;
    const eng::Vec2 onPiece{270.0f, 480.0f};
    s.HoverAt(onPiece);
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement());
    // The background is hidden by the piece: the results end with the piece.
    std::vector<eng::PointerHit> results = DetectClickOnUI::GetEventSystemRaycastResults();
    // The list must have one entry before front() is used, hence the assertion that stops the
    // test.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().object, s.piece);
    // The overload with a list judges the hits it is given, without asking the event system again.
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement(results));
    EXPECT_FALSE(eng::EventSystem::current()->IsPointerOverUIElement(onPiece));

    // Beside the piece the background takes the pointer.
    const eng::Vec2 besideThePiece{270.0f, 800.0f};
    s.HoverAt(besideThePiece);
    EXPECT_TRUE(DetectClickOnUI::IsPointerOverUIElement());
    EXPECT_TRUE(eng::EventSystem::current()->IsPointerOverUIElement(besideThePiece));
}

TEST(DetectClickOnUI, APopupAboveThePieceCounts) {
    BoardUnderUIScene s;
    s.Box("popup", {0.0f, 0.0f}, {600.0f, 600.0f}, kUILayer);
    s.HoverAt({270.0f, 480.0f});
    EXPECT_TRUE(DetectClickOnUI::IsPointerOverUIElement());
    std::vector<eng::PointerHit> results = DetectClickOnUI::GetEventSystemRaycastResults();
    // The popup comes first and the piece second. The background behind the piece is cut off
    // again, so the popup alone makes the answer true.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results.front().object->name(), "popup");
    EXPECT_EQ(results.back().object, s.piece);

    // A decoration off the UI layer above the piece takes the pointer but is not the UI.
    BoardUnderUIScene t;
    t.Box("decoration", {0.0f, 0.0f}, {600.0f, 600.0f}, 0);
    // The first scene is still alive and its popup would give true, so the query below must go to
    // the event system of the newer scene.
    t.HoverAt({270.0f, 480.0f});
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement());
}

// No scene is built here, so this also relies on the scenes of earlier tests having taken their
// event systems with them.
TEST(DetectClickOnUI, WithoutAnEventSystemNothingIsHit) {
    EXPECT_TRUE(DetectClickOnUI::GetEventSystemRaycastResults().empty());
    EXPECT_FALSE(DetectClickOnUI::IsPointerOverUIElement());
}

}  // namespace
}  // namespace kyv
