#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/input/PointerTestScene.h"

namespace eng {
namespace {

using test::PointerLog;
using test::PointerScene;
using Log = std::vector<std::string>;
using Rgb = std::array<int, 3>;

// The board as the game shows it: a screen-space camera canvas with a full-screen
// background behind the board, a physics piece that can be dragged drawn over it by
// sorting, and an overlay popup above everything that covers the piece's right side. Drawn
// by the SDL software renderer, so what the pointer takes can be compared with the pixels.
struct BoardWithPopup {
    BoardWithPopup() {
        renderer = &s.scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(540, 960));

        GameObject& back = s.scene.CreateGameObjectWith<RectTransform>("background canvas");
        backCanvas = &back.AddComponent<Canvas>();
        backCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        backCanvas->SetWorldCamera(s.camera);
        backCanvas->SetPlaneDistance(50.0f);
        background = &FullScreenImage("background", back.transform(), {0.1f, 0.1f, 0.5f, 1});
        s.Logged(*background);

        piece = &s.Box("piece", {0.0f, 0.0f}, {2.0f, 2.0f});
        PixelCanvas pixels(10, 10, Color::White());
        pieceSprite = &piece->AddComponent<SpriteRenderer>();
        pieceSprite->SetSprite(pixels.ToSprite("piece", 5.0f));  // 2 units square
        pieceSprite->SetColor({0.9f, 0.1f, 0.1f, 1});
        pieceSprite->SetSortingOrder(5);
        s.Logged(*piece);

        GameObject& top = s.scene.CreateGameObjectWith<RectTransform>("popup canvas");
        top.AddComponent<Canvas>();  // an overlay, in screen pixels
        GameObject& panel = s.scene.CreateGameObjectWith<RectTransform>("popup", &top.transform());
        auto& rt = static_cast<RectTransform&>(panel.transform());
        rt.SetSizeDelta({96.0f, 96.0f});
        rt.SetAnchoredPosition({96.0f, 0.0f});  // over x 0.5 .. 1.5 of the board
        panel.AddComponent<Image>().SetColor({0.1f, 0.8f, 0.1f, 1});
        popup = &panel;
        s.Logged(*popup);
        s.Frame();
    }

    GameObject& FullScreenImage(const std::string& name, Transform& parent, Color color) {
        GameObject& go = s.scene.CreateGameObjectWith<RectTransform>(name, &parent);
        static_cast<RectTransform&>(go.transform()).SetAnchors({0, 0}, {1, 1});
        static_cast<RectTransform&>(go.transform()).SetSizeDelta({0, 0});
        go.AddComponent<Image>().SetColor(color);
        return go;
    }

    // The colour drawn at a screen point (origin bottom-left).
    Rgb PixelAt(Vec2 screen) {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        int x = static_cast<int>(screen.x);
        int y = h - 1 - static_cast<int>(screen.y);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static Rgb Rgb8(Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    // The colour of the object that takes the pointer at the point.
    Rgb ColorOfWinner(Vec2 screen) {
        std::optional<EventSystem::RaycastResult> top = s.events.Raycast(screen);
        if (!top) {
            return {-1, -1, -1};
        }
        if (auto* sprite = top->hit.object->GetComponent<SpriteRenderer>()) {
            return Rgb8(sprite->color());
        }
        return Rgb8(top->hit.object->GetComponent<Image>()->color());
    }

    void Tap(Vec2 at) {
        s.input.InjectPointerDown(at);
        s.input.InjectPointerUp(at);
        s.Frame();
    }

    PointerScene s;
    Renderer* renderer = nullptr;
    Canvas* backCanvas = nullptr;
    GameObject* background = nullptr;
    GameObject* piece = nullptr;
    SpriteRenderer* pieceSprite = nullptr;
    GameObject* popup = nullptr;
};

TEST(PointerRanking, WhatIsDrawnOnTopTakesThePointer) {
    BoardWithPopup b;
    const Vec2 onPiece = b.s.ScreenOf({-0.5f, 0.0f});
    const Vec2 onPopupOverPiece = b.s.ScreenOf({0.75f, 0.0f});
    const Vec2 onPopupOnly = b.s.ScreenOf({1.3f, 0.0f});
    const Vec2 onBackgroundOnly = b.s.ScreenOf({-2.0f, 3.0f});

    // A press and drag on the piece go to the piece, not to the background behind it; the
    // drag is no click.
    b.s.input.InjectPointerDown(onPiece);
    b.s.Frame();
    b.s.input.InjectPointerMove(onPiece + Vec2{30.0f, 0.0f});
    b.s.Frame();
    b.s.input.InjectPointerUp(onPiece + Vec2{30.0f, 0.0f});
    b.s.Frame();
    EXPECT_EQ(b.s.log, (Log{"piece enter", "piece down", "piece begin-drag", "piece drag",
                            "piece up", "piece end-drag", "piece exit"}));
    EXPECT_FALSE(b.s.events.IsPointerOverUIElement(onPiece));

    // The popup lies over the piece: it takes the press there.
    b.s.log.clear();
    b.Tap(onPopupOverPiece);
    EXPECT_EQ(b.s.log, (Log{"popup enter", "popup down", "popup up", "popup click", "popup exit"}));
    EXPECT_TRUE(b.s.events.IsPointerOverUIElement(onPopupOverPiece));

    // Where nothing lies over it, the background takes the press.
    b.s.log.clear();
    b.Tap(onBackgroundOnly);
    EXPECT_EQ(b.s.log, (Log{"background enter", "background down", "background up",
                            "background click", "background exit"}));
    EXPECT_TRUE(b.s.events.IsPointerOverUIElement(onBackgroundOnly));

    // The winner at each point is what the renderer shows there.
    for (Vec2 at : {onPiece, onPopupOverPiece, onPopupOnly, onBackgroundOnly}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
        EXPECT_EQ(b.ColorOfWinner(at), b.PixelAt(at));
    }
    std::vector<EventSystem::RaycastResult> all = b.s.events.RaycastAll(onPiece);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].hit.object, b.piece);
    EXPECT_EQ(all[1].hit.object, b.background);
}

TEST(PointerRanking, SortingDecidesBetweenTheBoardAndACameraCanvas) {
    BoardWithPopup b;
    const Vec2 onPiece = b.s.ScreenOf({-0.5f, 0.0f});
    struct Case {
        const char* name;
        int canvasOrder;
        int pieceOrder;
        float planeDistance;
        bool pieceOnTop;
    };
    // Sorting order first; at equal orders the one nearer the camera (the camera sits at
    // z -10, the piece at z 0, the canvas `planeDistance` in front of the camera).
    const Case cases[] = {
        {"canvas above by order", 6, 5, 50.0f, false},
        {"piece above by order", 4, 5, 1.0f, true},
        {"equal orders, canvas farther", 5, 5, 50.0f, true},
        {"equal orders, canvas nearer", 5, 5, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.backCanvas->SetSortingOrder(c.canvasOrder);
        b.backCanvas->SetPlaneDistance(c.planeDistance);
        b.pieceSprite->SetSortingOrder(c.pieceOrder);
        b.s.Frame();
        std::optional<EventSystem::RaycastResult> top = b.s.events.Raycast(onPiece);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->hit.object, c.pieceOnTop ? b.piece : b.background);
        EXPECT_EQ(b.s.events.IsPointerOverUIElement(onPiece), !c.pieceOnTop);
        EXPECT_EQ(b.ColorOfWinner(onPiece), b.PixelAt(onPiece));
    }
    // The popup stays above a piece of any order.
    b.pieceSprite->SetSortingOrder(32000);
    EXPECT_EQ(b.s.events.Raycast(b.s.ScreenOf({0.75f, 0.0f}))->hit.object, b.popup);
}

}  // namespace
}  // namespace eng
