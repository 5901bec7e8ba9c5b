#pragma once

#include <memory>
#include <string>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextAnchor.h"
#include "engine/render/text/TextEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

// A text label: rich text (see ParseRichText, "<sprite=0>" draws the coin inline) laid out
// in its rectangle with DejaVu Sans. `fontSize` is in canvas units; the glyphs are drawn at
// the canvas's pixel scale, so they stay sharp on any screen. With best fit the size
// shrinks (down to the minimum) until the text fits the rectangle. Layout and drawing are
// cached and redone only when the text, its style or its rectangle changes; a change of what
// the text measures marks its layout for rebuild.
class Text : public Graphic, public ILayoutElement {
  public:
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalWrap horizontalOverflow() const { return horizontalWrap_; }
    void SetHorizontalOverflow(HorizontalWrap wrap);
    // Truncate drops the lines that do not fit the rectangle's height.
    VerticalWrap verticalOverflow() const { return verticalWrap_; }
    void SetVerticalOverflow(VerticalWrap wrap);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    // The icons its "<sprite=N>" tags draw (a sprite set of its own); none: the engine's.
    void SetSpriteAsset(std::shared_ptr<const InlineSpriteRegistry> asset);
    const std::shared_ptr<const InlineSpriteRegistry>& spriteAsset() const { return spriteAsset_; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    float resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(float size);
    float resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(float size);

    // The size used at the last layout (differs from fontSize with best fit).
    float renderedFontSize();
    // Size of the laid-out block in canvas units, as it fits the rectangle now.
    Vec2 renderedSize();
    // Size the text wants: unwrapped width, and height when wrapped at the current width.
    Vec2 GetPreferredValues();
    // Size `text` would take in this label's style, wrapped at `width` (0: unwrapped).
    Vec2 GetPreferredValues(const std::string& text, float width);
    // The current layout (pixels at the canvas's scale).
    const TextLayoutResult& layout();

    void PopulateMesh(Mesh2D& mesh, const UIRenderContext& context) override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Sets a value that the preferred size depends on, marking the layout when it changed.
    template <typename T>
    void SetMeasured(T& field, T value);

    TextEngine& Engine() const;
    float PixelScale() const;
    TextLayoutParams Params(float size, float pixelScale, float wrapWidth) const;
    // Lays out for the current rectangle (and best fit), cached.
    const TextLayoutResult& CurrentLayout(float pixelScale);

    std::string text_;
    float fontSize_ = 36.0f;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontalWrap_ = HorizontalWrap::Wrap;
    VerticalWrap verticalWrap_ = VerticalWrap::Overflow;
    bool richText_ = true;
    std::shared_ptr<const InlineSpriteRegistry> spriteAsset_;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    float bestFitMin_ = 10.0f;
    float bestFitMax_ = 72.0f;

    struct LayoutCache {
        bool valid = false;
        std::string text;
        TextLayoutParams params;
        Vec2 rectSize{};
        bool bestFit = false;
        float bestFitMin = 0, bestFitMax = 0;
        VerticalWrap verticalWrap = VerticalWrap::Overflow;
        unsigned spritesVersion = 0;
        float usedSize = 0;
        TextLayoutResult result;
    };
    LayoutCache current_;
    // Unwrapped measure for the preferred width.
    mutable LayoutCache preferred_;
    std::shared_ptr<Texture> texture_;
    std::uint64_t texturedStamp_ = 0;
    std::uint64_t layoutStamp_ = 0;
    Color texturedColor_{};
};

}  // namespace eng
