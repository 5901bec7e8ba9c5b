#pragma once

#include <string>

#include "engine/app/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng::test {

// A scene with one overlay canvas on a 540×960 screen. With the default scaler the canvas
// is 1080×1920 reference units at scale 0.5; `pixelCanvas` makes units equal pixels.
struct UIScene {
    explicit UIScene(bool pixelCanvas = false) {
        Screen::SetSize(540, 960);
        scene.AddSystem<UISystem>();
        root = &Element("Canvas", nullptr);
        canvas = &root->gameObject().AddComponent<Canvas>();
        scaler = &root->gameObject().AddComponent<CanvasScaler>();
        if (pixelCanvas) {
            scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        }
        Update();
    }
    ~UIScene() { Screen::SetSize(540, 960); }

    RectTransform& Element(const std::string& name, Transform* parent) {
        GameObject& go = scene.CreateGameObjectWith<RectTransform>(name, parent);
        return static_cast<RectTransform&>(go.transform());
    }
    RectTransform& Element(const std::string& name) { return Element(name, root); }

    // An image of `size` centred at `position` (canvas units from the parent's centre).
    Image& Box(const std::string& name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
        RectTransform& rt = Element(name, parent ? parent : root);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt.gameObject().AddComponent<Image>();
    }
    Button& ButtonAt(const std::string& name, Vec2 position, Vec2 size,
                     Transform* parent = nullptr) {
        Image& image = Box(name, position, size, parent);
        return image.gameObject().AddComponent<Button>();
    }

    void Update() { scene.GetSystem<UISystem>()->UpdateCanvases(); }

    Scene scene;
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace eng::test
