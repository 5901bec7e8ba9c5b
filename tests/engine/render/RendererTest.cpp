/*
 * Runs whole scenes through the Renderer and checks what ends up on top, what is clipped or
 * skipped, and what work the statistics report. Most tests use DrawScene, which draws to an
 * offscreen picture: they place squares, change one property at a time and sample with At, which
 * captures a new frame on each call. Frames that nobody reads are checked by running two identical
 * boards on NullRenderBackend, one counting triangles and one ignoring them. The last tests switch
 * objects off in mid-update and reorder the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

std::shared_ptr<Sprite> Solid() {
    PixelCanvas c(10, 10, Color::White());
    return c.ToSprite("solid", 10.0f);  // one unit square
}

// A 100×100 screen seen by a camera 10 units tall: 10 pixels per unit, origin in the middle.
struct DrawScene {
    DrawScene() {
        // Must equal the size of the offscreen target, because At converts world units at a fixed
        // 10 pixels each.
        Screen::SetSize(100, 100);
        renderer = &scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(100, 100));
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color::Black());
    }
    // The size is static and would otherwise carry over into tests that run later in the same
    // process.
    ~DrawScene() { Screen::SetSize(540, 960); }

    SpriteRenderer& Square(const std::string& name, Vec2 at, Color color, int order = 0) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition({at.x, at.y, 0});
        // Makes the one-unit sprite 4 units wide, so a square reaches 2 units each way from its
        // position.
        go.transform().SetLocalScale({4, 4, 1});
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Solid());
        r.SetColor(color);
        r.SetSortingOrder(order);
        return r;
    }
    // Pixel colour at a world point (y up).
    std::array<std::uint8_t, 4> At(Vec2 world) {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        // Draws the frame again, so statistics read after a call to At belong to that capture.
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        // World (-1.5, 0.5) becomes pixel (35, 45). Samples must lie within the 10×10 units the
        // camera sees, or the index leaves the buffer.
        int x = static_cast<int>(50 + world.x * 10);
        int y = static_cast<int>(50 - world.y * 10);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Owns the objects behind the pointers below and behind the references that Square returns.
    Scene scene;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

using Rgba = std::array<std::uint8_t, 4>;
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

TEST(RendererOrder, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    DrawScene s;
    // Names are listed from back to front.
    s.scene.GetSystem<SortingLayers>()->Set({"Back", "Default", "Front"});
    SpriteRenderer& red = s.Square("red", {0, 0}, {1, 0, 0, 1}, 0);
    // Red spans x from -2 to 2 and blue from -1 to 3, so they overlap at 0.5, while -1.5 shows red
    // alone.
    SpriteRenderer& blue = s.Square("blue", {1, 0}, {0, 0, 1, 1}, 1);
    EXPECT_EQ(s.At({0.5f, 0.5f}), kBlue);
    EXPECT_EQ(s.At({-1.5f, 0.5f}), kRed);
    EXPECT_EQ(s.At({4.5f, 4.5f}), kBlack);
    red.SetSortingOrder(2);
    EXPECT_EQ(s.At({0.5f, 0.5f}), kRed);
    blue.SetSortingLayerName("Front");
    // The layer outranks the order: blue still has order 1 against red's 2, yet wins from the
    // later layer.
    EXPECT_EQ(s.At({0.5f, 0.5f}), kBlue);
    // Same layer and order: the one farther from the camera goes first.
    blue.SetSortingLayerName("Default");
    blue.SetSortingOrder(2);
    // The camera is at z = -10, so red is now 11 away against blue's 10 and is drawn first. At z =
    // -1 it is 9 away and comes out on top.
    red.transform().SetPosition({0, 0, 1});
    EXPECT_EQ(s.At({0.5f, 0.5f}), kBlue);
    red.transform().SetPosition({0, 0, -1});
    EXPECT_EQ(s.At({0.5f, 0.5f}), kRed);
    // Alpha blends over what is below.
    red.SetColor({1, 0, 0, 0.5f});
    Rgba mixed = s.At({0.5f, 0.5f});
    // Half of red over opaque blue gives about 128 red and 127 blue; black would show only if blue
    // had not been drawn first.
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_NEAR(mixed[2], 127, 2);
    EXPECT_EQ(s.renderer->stats().sprites, 2);
}

TEST(RendererOrder, CamerasDrawByDepthAndOverlaysGoOnTop) {
    DrawScene s;
    s.Square("red", {0, 0}, {1, 0, 0, 1});
    GameObject& second = s.scene.CreateGameObject("second");
    second.transform().SetPosition({0, 0, -10});
    Camera& top = second.AddComponent<Camera>();
    top.SetOrthographicSize(5);
    top.SetDepth(5);
    // Without this the second camera would wipe out what the main one drew before it.
    top.SetClearsBackground(false);
    // Bit 8 of the mask stands for layer 8. The two masks are complements, so an object is drawn
    // by exactly one of the cameras.
    top.SetCullingMask(1u << 8);
    s.camera->SetCullingMask(~(1u << 8));
    // The order of -100 would put green beneath red if both were sorted together; camera depth is
    // what decides here.
    SpriteRenderer& green = s.Square("green", {0, 0}, {0, 1, 0, 1}, -100);
    green.gameObject().SetLayer(8);
    EXPECT_EQ(s.At({0.5f, 0.5f}), kGreen);
    top.SetDepth(-5);  // now drawn first, then cleared over by the main camera
    EXPECT_EQ(s.At({0.5f, 0.5f}), kRed);

    GameObject& canvas = s.scene.CreateGameObjectWith<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& box = s.scene.CreateGameObjectWith<RectTransform>("box", &canvas.transform());
    // The box is 20 pixels wide in the middle of the screen, covering pixels 40 to 60. The first
    // sample falls at (55, 45), inside it, and the second at x = 35, outside.
    static_cast<RectTransform&>(box.transform()).SetSizeDelta({20, 20});
    box.AddComponent<Image>().SetColor({0, 0, 1, 1});
    EXPECT_EQ(s.At({0.5f, 0.5f}), kBlue);
    EXPECT_EQ(s.At({-1.5f, 0.5f}), kRed);
}

// A camera clears its own viewport: one over part of the screen leaves the rest as the
// cameras before it drew it, one over all of it clears every pixel.
TEST(RendererOrder, ACameraClearsItsViewportAndNothingElse) {
    DrawScene s;
    s.camera->SetBackgroundColor({1, 0, 0, 1});
    GameObject& second = s.scene.CreateGameObject("second");
    second.transform().SetPosition({0, 0, -10});
    Camera& right = second.AddComponent<Camera>();
    right.SetOrthographicSize(5);
    right.SetDepth(5);
    right.SetBackgroundColor({0, 0, 1, 1});
    // Viewports are fractions of the screen, so this one starts at pixel column 50; the samples
    // fall in columns 25 and 75.
    right.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(s.At({-2.5f, 0.5f}), kRed);
    EXPECT_EQ(s.At({2.5f, 0.5f}), kBlue);
    right.SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(s.At({-2.5f, 0.5f}), kBlue);
    // This is pixel (99, 99), the bottom-right corner, which shows that the clear reaches the last
    // row and column.
    EXPECT_EQ(s.At({4.9f, -4.9f}), kBlue);
    // Viewport y is measured from the bottom, the opposite of picture rows.
    right.SetViewport({0.0f, 0.0f, 1.0f, 0.5f});  // the bottom half
    EXPECT_EQ(s.At({-2.5f, 2.5f}), kRed);
    EXPECT_EQ(s.At({-2.5f, -2.5f}), kBlue);
}

TEST(RendererFills, RadialFillAndMasksShowOnlyTheirPart) {
    DrawScene s;
    SpriteRenderer& clock = s.Square("clock", {0, 0}, {1, 0, 0, 1});
    MaterialPropertyBlock block;
    // The radial fill starts at twelve o'clock and runs clockwise, so of the three quarters
    // sampled only the upper right is red.
    block.SetFloat("_Fill", 0.25f);  // twelve to three o'clock
    clock.SetPropertyBlock(block);
    EXPECT_EQ(s.At({1.0f, 1.0f}), kRed);
    EXPECT_EQ(s.At({-1.0f, 1.0f}), kBlack);
    EXPECT_EQ(s.At({1.0f, -1.0f}), kBlack);

    GameObject& canvas = s.scene.CreateGameObjectWith<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& view = s.scene.CreateGameObjectWith<RectTransform>("view", &canvas.transform());
    static_cast<RectTransform&>(view.transform()).SetSizeDelta({20, 20});
    view.AddComponent<RectMask2D>();
    GameObject& big = s.scene.CreateGameObjectWith<RectTransform>("big", &view.transform());
    // The image covers pixels 10 to 90 and the view only 40 to 60. The second sample, at (75, 75),
    // lies inside the image but outside its parent view, and beyond the red square as well.
    static_cast<RectTransform&>(big.transform()).SetSizeDelta({80, 80});
    big.AddComponent<Image>().SetColor({0, 1, 0, 1});
    EXPECT_EQ(s.At({0.5f, -0.5f}), kGreen);  // inside the 2×2-unit view
    EXPECT_EQ(s.At({2.5f, -2.5f}), kBlack);  // clipped away
}

TEST(RendererText, CachedTextIsNotDrawnAgainUntilItChanges) {
    DrawScene s;
    GameObject& canvas = s.scene.CreateGameObjectWith<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& label = s.scene.CreateGameObjectWith<RectTransform>("label", &canvas.transform());
    static_cast<RectTransform&>(label.transform()).SetSizeDelta({100, 40});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("12");
    GameObject& world = s.scene.CreateGameObject("worldText");
    auto& mesh = world.AddComponent<TextMesh>();
    mesh.SetText("A");
    s.renderer->Render();
    // The first frame draws both texts, the label on the canvas and the one in the world.
    EXPECT_EQ(s.renderer->stats().textRasterizations, 2u);
    s.renderer->Render();
    // The counter covers one frame and does not add up, so an unchanged frame reads zero.
    EXPECT_EQ(s.renderer->stats().textRasterizations, 0u);
    text.SetText("13");
    s.renderer->Render();
    // Only the changed label is drawn again; the world text still comes from the cache.
    EXPECT_EQ(s.renderer->stats().textRasterizations, 1u);
    text.SetColor({1, 0, 0, 0.5f});  // a new colour is drawn again; alpha alone would not be
    s.renderer->Render();
    EXPECT_EQ(s.renderer->stats().textRasterizations, 1u);
    text.SetColor({1, 0, 0, 0.2f});
    s.renderer->Render();
    // Going from 0.5 to 0.2 alpha with the same red reuses the cached picture, so a text can fade
    // without being drawn again in each frame.
    EXPECT_EQ(s.renderer->stats().textRasterizations, 0u);
}

// A frame nobody reads (a headless run without a screenshot) builds no triangles but keeps
// what the game reads of a frame as drawing would: the canvases laid out to the screen and
// each sprite's visibility, frame after frame.
TEST(RendererUnreadFrames, KeepLayoutAndVisibilityWithoutBuildingTriangles) {
    struct Board {
        explicit Board(NullRenderBackend::Triangles triangles) {
            Screen::SetSize(100, 100);
            // The raw pointer is taken before ownership moves to the renderer, because the test
            // reads the backend's counters afterwards.
            auto owned = std::make_unique<NullRenderBackend>(triangles);
            backend = owned.get();
            renderer = &scene.AddSystem<Renderer>(std::move(owned));
            GameObject& cam = scene.CreateGameObject("camera");
            cam.transform().SetPosition({0, 0, -10});
            Camera& camera = cam.AddComponent<Camera>();
            camera.SetOrthographicSize(5);
            // Leaves out layer 8, so the third square is hidden by its layer although it stands in
            // plain view.
            camera.SetCullingMask(~(1u << 8));
            seen = &Square("seen", {0, 0});
            // The camera sees x from -5 to 5, so a square at 40 is well outside.
            outside = &Square("outside", {40, 0});
            unseenLayer = &Square("unseen layer", {0, 0});
            unseenLayer->gameObject().SetLayer(8);
            GameObject& canvas = scene.CreateGameObjectWith<RectTransform>("canvas");
            canvas.AddComponent<Canvas>();
            GameObject& panel =
                scene.CreateGameObjectWith<RectTransform>("panel", &canvas.transform());
            fill = static_cast<RectTransform*>(&panel.transform());
            // The panel's size now depends on the canvas, so it comes out right only if layout has
            // run.
            fill->StretchToParent();
            panel.AddComponent<Image>().SetColor({0, 0, 1, 1});
        }
        ~Board() { Screen::SetSize(540, 960); }
        SpriteRenderer& Square(const std::string& name, Vec2 at) {
            GameObject& go = scene.CreateGameObject(name);
            go.transform().SetPosition({at.x, at.y, 0});
            auto& r = go.AddComponent<SpriteRenderer>();
            r.SetSprite(Solid());
            return r;
        }
        // The expected lists below follow this order: seen, outside, unseen layer.
        std::vector<bool> Visibility() const {
            return {seen->isVisible(), outside->isVisible(), unseenLayer->isVisible()};
        }

        Scene scene;
        NullRenderBackend* backend = nullptr;
        Renderer* renderer = nullptr;
        SpriteRenderer* seen = nullptr;
        SpriteRenderer* outside = nullptr;
        SpriteRenderer* unseenLayer = nullptr;
        RectTransform* fill = nullptr;
    };

    // The reference run: its results are what the board that ignores triangles has to reproduce.
    Board counted(NullRenderBackend::Triangles::Counted);
    counted.renderer->Render();
    const std::vector<bool> drawn = counted.Visibility();
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, false}));
    EXPECT_GT(counted.backend->triangles(), 0);

    Board ignored(NullRenderBackend::Triangles::Ignored);
    ignored.renderer->Render();
    // Visibility has to be worked out even though no triangles are wanted, since game code can ask
    // for it.
    EXPECT_EQ(ignored.Visibility(), drawn);
    EXPECT_EQ(ignored.renderer->stats().sprites, counted.renderer->stats().sprites);
    EXPECT_EQ(ignored.renderer->stats().spritesCulled, counted.renderer->stats().spritesCulled);
    EXPECT_EQ(ignored.fill->rect().width, counted.fill->rect().width);
    EXPECT_EQ(ignored.fill->rect().height, counted.fill->rect().height);
    // Equal sizes alone would also hold if neither board had been laid out.
    EXPECT_GT(ignored.fill->rect().width, 0.0f);
    EXPECT_EQ(ignored.backend->drawCalls(), 0);
    EXPECT_EQ(ignored.backend->triangles(), 0);
    // The frame itself still counts as presented, although nothing was submitted for it.
    EXPECT_EQ(ignored.backend->frames(), 1);

    // The next frame follows what moved.
    ignored.outside->transform().SetPosition({1, 1, 0});
    // One square enters the view and the other leaves it, so the flags must change in both
    // directions and cannot be left over from the first frame.
    ignored.seen->transform().SetPosition({-40, 0, 0});
    ignored.renderer->Render();
    EXPECT_EQ(ignored.Visibility(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ignored.backend->frames(), 2);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Switches sprites off in the ways game code does, from inside the frame's update.
struct SpriteSwitcher : Component {
    // The three targets must be set before the first update, which uses them without checking for
    // null.
    SpriteRenderer* disable = nullptr;
    GameObject* deactivate = nullptr;
    GameObject* destroy = nullptr;

  protected:
    void Update() override {
        disable->SetEnabled(false);
        deactivate->SetActive(false);
        // The test samples before EndOfFramePass, so a sprite passed to Destroy has to vanish from
        // drawing straight away.
        scene().Destroy(*destroy);
    }
};

TEST(RendererLists, WhatIsSwitchedOffDuringTheFrameIsNotDrawnAndComesBackWhenSwitchedOn) {
    DrawScene s;
    SpriteRenderer& red = s.Square("red", {-3, 0}, {1, 0, 0, 1});
    SpriteRenderer& green = s.Square("green", {0, 0}, {0, 1, 0, 1});
    SpriteRenderer& blue = s.Square("blue", {3, 0}, {0, 0, 1, 1});
    s.Square("kept", {0, 3}, {1, 1, 1, 1});
    s.renderer->Render();
    // A first frame with all four squares drawn, so the later ones test removal from lists that
    // have already been used.
    EXPECT_EQ(s.renderer->stats().sprites, 4);

    auto& switcher = s.scene.CreateGameObject("switcher").AddComponent<SpriteSwitcher>();
    switcher.disable = &red;
    switcher.deactivate = &green.gameObject();
    switcher.destroy = &blue.gameObject();
    // The start pass goes before the update pass, as for a component newly added in a running
    // game.
    s.scene.RunStartPass();
    s.scene.UpdatePass();
    EXPECT_EQ(s.At({-3, 0}), kBlack);
    EXPECT_EQ(s.At({0, 0}), kBlack);
    EXPECT_EQ(s.At({3, 0}), kBlack);
    // Only the white square at (0, 3) is left; it begins at y = 1 and so does not touch the
    // samples at y = 0.
    EXPECT_EQ(s.renderer->stats().sprites, 1);
    s.scene.EndOfFramePass();
    // Left on, another update would disable red and green again and follow the pointer to the
    // destroyed object.
    switcher.SetEnabled(false);

    // The destroyed one is gone for good; the others return.
    red.SetEnabled(true);
    green.gameObject().SetActive(true);
    EXPECT_EQ(s.At({-3, 0}), kRed);
    EXPECT_EQ(s.At({0, 0}), kGreen);
    EXPECT_EQ(s.At({3, 0}), kBlack);
    // Red, green and the white square.
    EXPECT_EQ(s.renderer->stats().sprites, 3);

    // A camera switched off draws nothing.
    s.camera->SetEnabled(false);
    // Calls Render directly, since only the statistics matter here and not the pixels.
    s.renderer->Render();
    EXPECT_EQ(s.renderer->stats().cameras, 0);
    EXPECT_EQ(s.renderer->stats().sprites, 0);
}

// With layer, order and depth equal, the later object in the hierarchy is drawn on top,
// also after the hierarchy is reordered.
TEST(RendererLists, TiesAreDrawnInHierarchyOrder) {
    DrawScene s;
    SpriteRenderer& red = s.Square("red", {0, 0}, {1, 0, 0, 1});
    SpriteRenderer& blue = s.Square("blue", {0, 0}, {0, 0, 1, 1});
    // Both squares share position, layer and order, so creation order, which is also sibling
    // order, decides.
    EXPECT_EQ(s.At({0, 0}), kBlue);
    red.transform().SetAsLastSibling();
    EXPECT_EQ(s.At({0, 0}), kRed);
    GameObject& holder = s.scene.CreateGameObject("holder");
    // With the holder first among the roots, its child blue comes before red in the hierarchy,
    // although blue was created later.
    holder.transform().SetSiblingIndex(0);
    blue.transform().SetParent(&holder.transform());
    EXPECT_EQ(s.At({0, 0}), kRed);
    // Moving the parent moves its whole subtree: blue now follows red without its own sibling
    // index having changed.
    holder.transform().SetAsLastSibling();
    EXPECT_EQ(s.At({0, 0}), kBlue);
}

}  // namespace
}  // namespace eng
