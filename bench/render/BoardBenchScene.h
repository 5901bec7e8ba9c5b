/*
 * Builds a fixed, repeatable scene for benchmarks: the constructor adds a renderer and camera,
 * paints three small pictures, places the stickers, builds the UI canvas and popups, then renders
 * one frame. Nothing is random, so equal arguments request the same layout. Callers then work
 * through the accessors, which hand out the renderer, the labels and the element count. The scene
 * passed in must outlive this object, which keeps a reference to it and plain pointers to things
 * created in it, and removes none of them when destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench {

// A frame of the game's size on a 540×960 screen: a board of 300 stickers, a UI of 200
// elements (panels, icons in rows, 50 text labels) and, when asked, a stack of popups over
// it all. The benchmarks of drawing and of allocations share it.
class BoardBenchScene {
  public:
    // `window` null draws nothing (the headless renderer). With `atlas` the stickers and the
    // panel picture share one texture.
    BoardBenchScene(eng::Scene& scene, eng::Window* window, int popups = 0, bool atlas = false)
        : scene_(scene) {
        using namespace eng;
        // A static setting that this class does not restore, so the size stays in force after the
        // object is gone.
        Screen::SetSize(540, 960);
        if (window != nullptr) {
            renderer_ = &scene.AddSystem<Renderer>(std::make_unique<SdlRenderBackend>(*window));
        } else {
            renderer_ = &scene.AddSystem<Renderer>(std::make_unique<NullRenderBackend>());
        }
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(12);

        // The pictures are painted in code, so the scene needs no image files.
        PixelCanvas art(64, 64);
        art.FillCircle({32, 32}, 30,
                       Paint::Radial({24, 24}, 40, Color::White(), {0.6f, 0.6f, 0.9f, 1}));
        sticker_ = art.ToSprite("piece", 64.0f);
        PixelCanvas otherArt(64, 64);
        otherArt.FillRoundedRect({4, 4, 56, 56}, 12, Paint::Solid({0.9f, 0.5f, 0.3f, 1}));
        otherSticker_ = otherArt.ToSprite("piece-b", 64.0f);
        PixelCanvas panelArt(48, 48);
        panelArt.FillRoundedRect({0, 0, 48, 48}, 16, Paint::Solid(Color::White()));
        panel_ = panelArt.ToSprite("panel");
        // The 16 pixel border matches the corner radius, leaving a 16 pixel middle (48 - 16 - 16).
        // Sliced images can then stretch to any panel size without distorting the round corners.
        panel_->SetBorder({16, 16, 16, 16});
        // Packing has to come before any sprite is assigned below, since components are given
        // whichever sprite these members hold at that moment. Results are read back by index, so
        // the list order and the three assignments must match.
        if (atlas) {
            auto packed = SpriteAtlas::Pack({sticker_, otherSticker_, panel_}, "board");
            sticker_ = packed[0];
            otherSticker_ = packed[1];
            panel_ = packed[2];
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& go = scene.CreateGameObject("piece");
            // 15 columns by 20 rows: i = 299 is column 14, row 19, at about (5.9, 7.1).
            go.transform().SetPosition({-6.0f + (i % 15) * 0.85f, -10.0f + (i / 15) * 0.9f, 0});
            // 13 and 90 share no factor, so 90 consecutive stickers get 90 different whole-degree
            // angles; i = 7 gives 91 % 90 = 1.
            go.transform().SetLocalRotationZ(static_cast<float>(i * 13 % 90));
            auto& r = go.AddComponent<SpriteRenderer>();
            r.SetSprite(i % 3 == 0 ? otherSticker_ : sticker_);
            // As 3 and 7 share no factor, each of the seven sorting orders holds both pictures.
            r.SetSortingOrder(i % 7);
        }

        GameObject& root = scene.CreateGameObjectWith<RectTransform>("canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        // 10 panels, each with 4 rows holding 10 icons and 5 labels: 10 × (1 + 4 + 15) = 200.
        for (int p = 0; p < 10; ++p) {
            GameObject& box = Rect("panel", root);
            auto& rt = static_cast<RectTransform&>(box.transform());
            rt.SetSizeDelta({500, 360});
            // Two columns of five with gaps of 20: centres are 520 apart for a width of 500, and
            // 380 apart for a height of 360. Heights run from 760 down to -760.
            rt.SetAnchoredPosition({(p % 2 == 0 ? -260.0f : 260.0f), 760.0f - (p / 2) * 380.0f});
            Image& bg = box.AddComponent<Image>();
            bg.SetSprite(panel_);
            bg.SetType(Image::Type::Sliced);
            auto& column = box.AddComponent<VerticalLayoutGroup>();
            // Rows are created without a size; the column gives them their width and height.
            column.SetChildControlWidth(true);
            column.SetChildControlHeight(true);
            column.SetChildForceExpandWidth(true);
            column.SetChildForceExpandHeight(true);
            ++elementCount_;
            for (int row = 0; row < 4; ++row) {
                GameObject& line = Rect("row", box);
                line.AddComponent<HorizontalLayoutGroup>().SetSpacing(6);
                ++elementCount_;
                for (int k = 0; k < (row < 3 ? 4 : 3); ++k) {
                    GameObject& cell = Rect("cell", line);
                    static_cast<RectTransform&>(cell.transform()).SetSizeDelta({100, 70});
                    // Rows 0 and 1 hold four icons each, row 2 two labels then two icons, row 3
                    // three labels: 10 icons and 5 labels.
                    if (row == 3 || (row == 2 && k < 2)) {
                        // Texts are not unique: in panel 3, rows 2 and 3 both produce "Label 30"
                        // and "Label 31".
                        AddLabel(cell, "Label " + std::to_string(p * 10 + k) + " <sprite=0>");
                    } else {
                        cell.AddComponent<Image>().SetSprite(sticker_);
                    }
                    ++elementCount_;
                }
            }
        }
        for (int i = 0; i < popups; ++i) {
            AddPopup(i);
        }
        // Comes last so that this first frame covers the finished scene, and its cost falls in
        // construction, not in a caller's timed loop.
        renderer_->Render();
    }

    eng::Renderer& renderer() const { return *renderer_; }
    // The 50 board labels come first, then three per popup: title, "Claim", "Later". The pointers
    // are not const, so a caller can change the texts.
    const std::vector<eng::Text*>& labels() const { return labels_; }
    // 200 for the board plus 19 per popup. Canvas roots and the popups' grid and button row are
    // left out.
    int elementCount() const { return elementCount_; }

  private:
    // Everything made here has a RectTransform, which is what makes the unchecked static_casts on
    // transform() valid.
    eng::GameObject& Rect(const char* name, eng::GameObject& parent) {
        return scene_.CreateGameObjectWith<eng::RectTransform>(name, &parent.transform());
    }

    // Records the label but does not count it; callers add to elementCount_ themselves.
    void AddLabel(eng::GameObject& cell, const std::string& text) {
        eng::Text& t = cell.AddComponent<eng::Text>();
        t.SetFontSize(34);
        t.SetText(text);
        labels_.push_back(&t);
    }

    // A popup on its own canvas above the last: a dimmer over the whole screen, a panel with
    // a title, a grid of twelve rewards and two buttons with labels.
    void AddPopup(int index) {
        using namespace eng;
        GameObject& root = scene_.CreateGameObjectWith<RectTransform>("popup");
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetSortingOrder(10 + index);
        root.AddComponent<CanvasScaler>();
        root.AddComponent<CanvasGroup>();
        GameObject& dim = Rect("dim", root);
        auto& dimRect = static_cast<RectTransform&>(dim.transform());
        // Opposite corner anchors with a zero size delta make the dimmer follow its parent's size.
        dimRect.SetAnchors({0, 0}, {1, 1});
        dimRect.SetSizeDelta({0, 0});
        Image& dimImage = dim.AddComponent<Image>();
        dimImage.SetColor({0, 0, 0, 0.4f});
        ++elementCount_;
        GameObject& box = Rect("window", root);
        auto& boxRect = static_cast<RectTransform&>(box.transform());
        // Each popup is smaller than the one beneath: index 3 is 400 by 510. The height reaches
        // zero at index 20, so more than 20 popups would need another formula.
        boxRect.SetSizeDelta({460.0f - index * 20.0f, 600.0f - index * 30.0f});
        Image& bg = box.AddComponent<Image>();
        bg.SetSprite(panel_);
        bg.SetType(Image::Type::Sliced);
        auto& column = box.AddComponent<VerticalLayoutGroup>();
        column.SetPadding({20, 20, 20, 20});
        column.SetSpacing(10);
        column.SetChildControlWidth(true);
        column.SetChildControlHeight(true);
        column.SetChildForceExpandWidth(true);
        ++elementCount_;
        AddLabel(Rect("title", box), "Reward " + std::to_string(index));
        ++elementCount_;
        GameObject& grid = Rect("grid", box);
        auto& cells = grid.AddComponent<GridLayoutGroup>();
        cells.SetCellSize({90, 90});
        cells.SetSpacing({8, 8});
        cells.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // Twelve rewards in four columns make three rows, 384 wide (4 × 90 + 3 × 8), within the
        // 420 the first popup has inside its padding.
        cells.SetConstraintCount(4);
        for (int k = 0; k < 12; ++k) {
            Rect("reward", grid).AddComponent<Image>().SetSprite(k % 2 ? sticker_ : otherSticker_);
            ++elementCount_;
        }
        GameObject& buttons = Rect("buttons", box);
        buttons.AddComponent<HorizontalLayoutGroup>().SetSpacing(12);
        for (int k = 0; k < 2; ++k) {
            GameObject& button = Rect("button", buttons);
            static_cast<RectTransform&>(button.transform()).SetSizeDelta({180, 80});
            Image& face = button.AddComponent<Image>();
            face.SetSprite(panel_);
            face.SetType(Image::Type::Sliced);
            GameObject& label = Rect("label", button);
            AddLabel(label, k == 0 ? "Claim" : "Later");
            // One for the button face and one for its label.
            elementCount_ += 2;
        }
    }

    eng::Scene& scene_;
    eng::Renderer* renderer_ = nullptr;
    std::shared_ptr<eng::Sprite> sticker_;
    std::shared_ptr<eng::Sprite> otherSticker_;
    std::shared_ptr<eng::Sprite> panel_;
    std::vector<eng::Text*> labels_;
    int elementCount_ = 0;
};

}  // namespace bench
