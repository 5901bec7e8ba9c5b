#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextAnchor.h"
#include "engine/render/text/TextEngine.h"
#include "engine/scene/Component.h"

namespace eng {

// Text drawn in the world at its object's transform, sorted like sprites. `fontSize` is the
// em height in world units; `anchor` says which point of the text block sits on the
// object's position. Lines wrap at `maxWidth` world units when it is positive.
class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    float maxWidth() const { return maxWidth_; }
    void SetMaxWidth(float width) { maxWidth_ = width; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Size of the text block in local units.
    Vec2 preferredSize();
    // Geometry in local units, drawn at `pixelsPerUnit` screen pixels per local unit.
    void BuildMesh(Mesh2D& mesh, float pixelsPerUnit, bool drawPixels);

  private:
    TextEngine& Engine();
    TextLayoutParams Params(float pixelsPerUnit) const;

    std::string text_;
    float fontSize_ = 0.5f;
    Color color_ = Color::White();
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
    float maxWidth_ = 0.0f;
    float lineSpacing_ = 1.0f;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;

    // The last layout and drawing, redone only when something they depend on changed.
    std::string cachedText_;
    TextLayoutParams cachedParams_{};
    unsigned cachedSpritesVersion_ = 0;
    bool hasLayout_ = false;
    bool redraw_ = true;
    TextLayoutResult layout_;
    Color cachedColor_{};
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
