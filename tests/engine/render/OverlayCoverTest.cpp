#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A 100×100 screen with one overlay canvas: a label and a red box in the middle, and above
// them a full-screen blue image (the cover) that each case shapes, and a small green badge
// above the cover in the top-left corner.
struct CoverScene {
    CoverScene() {
        Screen::SetSize(100, 100);
        renderer = &scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(100, 100));
        GameObject& canvasObject = scene.CreateGameObjectWith<RectTransform>("canvas");
        canvasObject.AddComponent<Canvas>();
        canvas = &canvasObject;
        label = &Child("label", {60, 20}, {0, 20}).AddComponent<Text>();
        label->SetFontSize(16);
        label->SetText("12");
        Child("red", {20, 20}, {0, 0}).AddComponent<Image>().SetColor({1, 0, 0, 1});
        coverObject = &Child("cover", {100, 100}, {0, 0});
        cover = &coverObject->AddComponent<Image>();
        cover->SetColor({0, 0, 1, 1});
        Child("badge", {10, 10}, {-40, 40}).AddComponent<Image>().SetColor({0, 1, 0, 1});
    }
    ~CoverScene() { Screen::SetSize(540, 960); }

    GameObject& Child(const std::string& name, Vec2 size, Vec2 at, GameObject* parent = nullptr) {
        GameObject& go = scene.CreateGameObjectWith<RectTransform>(
            name, &(parent != nullptr ? *parent : *canvas).transform());
        auto& rect = static_cast<RectTransform&>(go.transform());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return go;
    }
    // The frame's pixels, drawn anew.
    std::vector<std::uint8_t> Frame() {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        return rgba;
    }
    static Rgba At(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 100 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Scene scene;
    Renderer* renderer = nullptr;
    GameObject* canvas = nullptr;
    Text* label = nullptr;
    GameObject* coverObject = nullptr;
    Image* cover = nullptr;
};

const Rgba kBlue{0, 0, 255, 255};
const Rgba kGreen{0, 255, 0, 255};

std::shared_ptr<Sprite> BlueSprite(std::uint8_t cornerAlpha) {
    PixelCanvas pixels(10, 10, Color{0, 0, 1, 1});
    std::shared_ptr<Sprite> sprite = pixels.ToSprite("cover", 10.0f);
    sprite->texture()->SetPixel(9, 9, {0, 0, 255, cornerAlpha});
    return sprite;
}

// What lies under an opaque full-screen element is not built at all (its text is not laid
// out into pixels), and the frame is the same as when it was drawn and painted over.
TEST(RendererOverlayCover, WhatAnOpaqueFullScreenElementHidesIsNotDrawnAndTheFrameIsTheSame) {
    CoverScene s;
    s.cover->SetSprite(BlueSprite(255));
    const std::vector<std::uint8_t> covered = s.Frame();
    EXPECT_EQ(s.renderer->stats().uiElementsCovered, 2);
    EXPECT_EQ(s.renderer->stats().uiElements, 2);  // the cover and the badge above it
    EXPECT_EQ(s.renderer->stats().textRasterizations, 0u);
    EXPECT_EQ(CoverScene::At(covered, 50, 50), kBlue);
    EXPECT_EQ(CoverScene::At(covered, 50, 30), kBlue);
    EXPECT_EQ(CoverScene::At(covered, 10, 10), kGreen);

    // The same picture as when everything beneath is drawn and painted over: a cover whose
    // bottom-right texel is not quite opaque is not taken for one, and away from that
    // corner it paints the same pixels.
    s.cover->SetSprite(BlueSprite(254));
    const std::vector<std::uint8_t> drawnBeneath = s.Frame();
    EXPECT_EQ(s.renderer->stats().uiElementsCovered, 0);
    EXPECT_EQ(s.renderer->stats().textRasterizations, 1u);
    for (int y = 0; y < 100; y += 7) {
        for (int x = 0; x < 100; x += 7) {
            if (x >= 90 && y >= 90) {
                continue;
            }
            EXPECT_EQ(CoverScene::At(covered, x, y), CoverScene::At(drawnBeneath, x, y))
                << x << "," << y;
        }
    }

    // Once the cover goes, what it hid is drawn again.
    s.coverObject->SetActive(false);
    s.Frame();
    EXPECT_EQ(s.renderer->stats().uiElementsCovered, 0);
    EXPECT_EQ(s.renderer->stats().uiElements, 3);
}

// Anything that lets a pixel of what is beneath show through, or leaves a pixel of the
// screen uncovered, keeps everything beneath drawn.
TEST(RendererOverlayCover, AnElementThatLetsAnythingThroughHidesNothing) {
    struct Case {
        const char* name;
        std::function<void(CoverScene&)> shape;
    };
    const std::vector<Case> cases = {
        {"translucent colour",
         [](CoverScene& s) {
             s.cover->SetColor({0, 0, 1, 0.99f});
         }},
        {"a picture with one see-through pixel",
         [](CoverScene& s) { s.cover->SetSprite(BlueSprite(0)); }},
        {"one pixel short of the screen",
         [](CoverScene& s) {
             static_cast<RectTransform&>(s.coverObject->transform()).SetSizeDelta({99, 100});
         }},
        {"moved off the edge",
         [](CoverScene& s) {
             static_cast<RectTransform&>(s.coverObject->transform()).SetAnchoredPosition({0, 2});
         }},
        {"turned", [](CoverScene& s) { s.coverObject->transform().SetLocalRotationZ(10.0f); }},
        {"clipped by a mask smaller than the screen",
         [](CoverScene& s) {
             GameObject& view = s.Child("view", {90, 90}, {0, 0});
             view.AddComponent<RectMask2D>();
             view.transform().SetSiblingIndex(s.coverObject->transform().GetSiblingIndex());
             s.coverObject->transform().SetParent(&view.transform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverScene s;
        c.shape(s);
        s.Frame();
        EXPECT_EQ(s.renderer->stats().uiElementsCovered, 0);
        EXPECT_EQ(s.renderer->stats().textRasterizations, 1u);
    }
}

TEST(TextureOpacity, APictureIsOpaqueUntilOnePixelLetsThroughAndAgainWhenItIsFilled) {
    Texture texture(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 255));
    EXPECT_TRUE(texture.IsOpaque());
    texture.SetPixel(2, 1, {10, 20, 30, 128});
    EXPECT_FALSE(texture.IsOpaque());
    texture.SetPixel(2, 1, {10, 20, 30, 255});
    EXPECT_TRUE(texture.IsOpaque());
    texture.SetPixels(std::vector<std::uint8_t>(3 * 2 * 4, 0));
    EXPECT_FALSE(texture.IsOpaque());
}

}  // namespace
}  // namespace eng
