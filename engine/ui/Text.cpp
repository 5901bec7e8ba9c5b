/*
 * Lays out a label's text, draws it into a texture and emits one quad that shows it. Setters that
 * affect the measured size go through SetMeasured, which marks the layout dirty, while
 * PopulateMesh pulls the result through CurrentLayout. That function compares every input with the
 * ones kept in current_ and lays out again when one differs. Each new layout raises layoutStamp_,
 * which tells PopulateMesh that its texture is out of date. Layout results are in pixels, while
 * the rectangle, the wrap width and size() are in canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/TextSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Setting an equal value returns early, so code may set the same text each frame without causing a
// layout rebuild.
template <typename T>
void Text::SetMeasured(T& field, T value) {
    if (field == value) {
        return;
    }
    field = std::move(value);
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    SetMeasured(text_, std::move(text));
}

void Text::SetFontSize(float size) {
    // Zero, negative and NaN sizes all fail the test and become 1, so the layout always gets a
    // positive size.
    SetMeasured(fontSize_, size > 0 ? size : 1.0f);
}

void Text::SetFontStyle(FontStyle style) {
    SetMeasured(fontStyle_, style);
}

void Text::SetHorizontalOverflow(HorizontalWrap wrap) {
    SetMeasured(horizontalWrap_, wrap);
}

void Text::SetRichText(bool value) {
    SetMeasured(richText_, value);
}

void Text::SetSpriteAsset(std::shared_ptr<const InlineSpriteRegistry> asset) {
    // Shared pointers compare by address, so a different set with equal icons still counts as a
    // change.
    SetMeasured(spriteAsset_, std::move(asset));
}

void Text::SetLineSpacing(float spacing) {
    SetMeasured(lineSpacing_, spacing);
}

void Text::SetVerticalOverflow(VerticalWrap wrap) {
    SetMeasured(verticalWrap_, wrap);
}

void Text::SetResizeTextForBestFit(bool value) {
    SetMeasured(bestFit_, value);
}

void Text::SetResizeTextMinSize(float size) {
    SetMeasured(bestFitMin_, size);
}

void Text::SetResizeTextMaxSize(float size) {
    SetMeasured(bestFitMax_, size);
}

void Text::OnEnable() {
    SetLayoutDirty();
}

void Text::OnDisable() {
    SetLayoutDirty();
}

TextEngine& Text::Engine() const {
    return scene().GetOrAddSystem<TextSystem>().engine();
}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextLayoutParams Text::Params(float size, float pixelScale, float wrapWidth) const {
    TextLayoutParams p;
    p.fontSize = size;
    p.pixelScale = pixelScale;
    p.style = fontStyle_;
    p.richText = richText_;
    p.wrapWidth = wrapWidth;
    p.lineSpacing = lineSpacing_;
    p.align = HorizontalAlignOf(alignment_);
    // A borrowed pointer: spriteAsset_ keeps the set alive while the engine lays out with these
    // parameters.
    p.sprites = spriteAsset_.get();
    return p;
}

const TextLayoutResult& Text::CurrentLayout(float pixelScale) {
    RectTransform* rt = rectTransform();
    Vec2 rectSize = rt ? rt->rect().size() : Vec2{};
    // A wrap width of 0 means no wrapping, so an empty rectangle must not pass its width of 0 on
    // as it is.
    float wrap = horizontalWrap_ == HorizontalWrap::Wrap ? std::max(rectSize.x, 0.0f) : 0.0f;
    if (horizontalWrap_ == HorizontalWrap::Wrap && wrap <= 0.0f) {
        wrap = 0.001f;  // a zero-width rectangle wraps at every break
    }
    TextEngine& engine = Engine();
    TextLayoutParams params = Params(fontSize_, pixelScale, wrap);
    unsigned spritesVersion = engine.inlineSprites().version();
    LayoutCache& c = current_;
    // The rectangle's size is part of the key even without best fit, because truncation depends on
    // its height. The sprite version covers icons that change while the text stays the same.
    if (c.valid && c.text == text_ && c.params == params && c.rectSize == rectSize &&
        c.bestFit == bestFit_ && c.bestFitMin == bestFitMin_ && c.bestFitMax == bestFitMax_ &&
        c.verticalWrap == verticalWrap_ && c.spritesVersion == spritesVersion) {
        return c.result;
    }
    c.valid = true;
    c.text = text_;
    c.params = params;
    c.rectSize = rectSize;
    c.bestFit = bestFit_;
    c.bestFitMin = bestFitMin_;
    c.bestFitMax = bestFitMax_;
    c.verticalWrap = verticalWrap_;
    c.spritesVersion = spritesVersion;
    ++layoutStamp_;

    // The 0.01 absorbs rounding in the measured size. Width is tested just for Overflow, since
    // Wrap already lays out against the rectangle's width.
    auto fits = [&](const TextLayoutResult& r) {
        Vec2 s = r.size();
        return s.y <= rectSize.y + 0.01f &&
               (horizontalWrap_ == HorizontalWrap::Wrap || s.x <= rectSize.x + 0.01f);
    };
    if (bestFit_) {
        // The largest whole size in [min, max] that fits; the minimum when none does.
        int lo = std::max(1, static_cast<int>(std::ceil(bestFitMin_)));
        // Limits round inwards to whole sizes: 10.5 to 72.9 searches 11 to 72. A maximum below the
        // minimum is raised to it, so the loop does not run and the minimum is used.
        int hi = std::max(lo, static_cast<int>(std::floor(bestFitMax_)));
        TextLayoutParams p = params;
        p.fontSize = static_cast<float>(lo);
        TextLayoutResult best = engine.Layout(text_, p);
        float bestSize = static_cast<float>(lo);
        while (lo < hi) {
            // Rounding up makes the search end: with lo 10 and hi 11, mid is 11, while rounding
            // down would give 10 and lo would never move. From 10 to 72 the first try is 41; if
            // that is too big, the next is 25. The search relies on larger sizes not fitting once
            // a smaller one fails.
            int mid = (lo + hi + 1) / 2;
            p.fontSize = static_cast<float>(mid);
            TextLayoutResult r = engine.Layout(text_, p);
            if (fits(r)) {
                best = std::move(r);
                bestSize = static_cast<float>(mid);
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        c.result = std::move(best);
        c.usedSize = bestSize;
    } else {
        c.result = engine.Layout(text_, params);
        c.usedSize = fontSize_;
    }
    if (verticalWrap_ == VerticalWrap::Truncate && c.result.height > rectSize.y * pixelScale) {
        // Keep the lines whose bottom fits.
        float limit = rectSize.y * pixelScale;
        // A run's bottom is estimated as its baseline plus a quarter of its pixel size. With a
        // height of 50 at scale 2 the limit is 100: a run of 72 pixels with its baseline at 80
        // ends at 98 and stays, one at 90 ends at 108 and goes.
        auto& runs = c.result.runs;
        float maxBottom = 0.0f;
        runs.erase(std::remove_if(runs.begin(), runs.end(),
                                  [&](const TextLayoutRun& r) {
                                      float bottom = r.baseline + r.pixelSize * 0.25f;
                                      return bottom > limit + 0.5f;
                                  }),
                   runs.end());
        for (const auto& r : runs) {
            maxBottom = std::max(maxBottom, r.baseline + r.pixelSize * 0.25f);
        }
        // The height shrinks to the runs that are left, or to 0 with none, because PopulateMesh
        // aligns the block by it.
        c.result.height = std::min(c.result.height, std::max(maxBottom, 0.0f));
    }
    return c.result;
}

const TextLayoutResult& Text::layout() {
    // The reference points into current_, which the next layout with other inputs overwrites, so
    // copy the result to keep it.
    return CurrentLayout(PixelScale());
}

float Text::renderedFontSize() {
    // Called for its side effect: it brings usedSize up to date before it is read.
    CurrentLayout(PixelScale());
    return current_.usedSize;
}

Vec2 Text::renderedSize() {
    return CurrentLayout(PixelScale()).size();
}

Vec2 Text::GetPreferredValues(const std::string& text, float width) {
    return Engine().Measure(text, Params(fontSize_, PixelScale(), width));
}

Vec2 Text::GetPreferredValues() {
    return {preferredWidth(), preferredHeight()};
}

float Text::preferredWidth() const {
    TextEngine& engine = Engine();
    TextLayoutParams params = Params(fontSize_, PixelScale(), 0.0f);
    unsigned spritesVersion = engine.inlineSprites().version();
    // This layout has a cache of its own so that it and the wrapped one do not evict each other.
    // The rectangle is not in the key, since an unwrapped width does not depend on it.
    if (!preferred_.valid || preferred_.text != text_ || !(preferred_.params == params) ||
        preferred_.spritesVersion != spritesVersion) {
        preferred_.valid = true;
        preferred_.text = text_;
        preferred_.params = params;
        preferred_.spritesVersion = spritesVersion;
        preferred_.result = engine.Layout(text_, params);
    }
    return preferred_.result.size().x;
}

float Text::preferredHeight() const {
    // The height when wrapped at the current width (the layout pass sets widths first).
    auto* self = const_cast<Text*>(this);
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    float wrap = horizontalWrap_ == HorizontalWrap::Wrap ? std::max(width, 0.001f) : 0.0f;
    // With best fit the height is that of the text at the size chosen for the present rectangle,
    // so it follows the rectangle's height as well as its width.
    if (bestFit_) {
        return self->CurrentLayout(PixelScale()).size().y;
    }
    TextLayoutParams params = Params(fontSize_, PixelScale(), wrap);
    if (current_.valid && current_.text == text_ && current_.params == params && !bestFit_) {
        return current_.result.size().y;
    }
    return Engine().Measure(text_, params).y;
}

void Text::PopulateMesh(Mesh2D& mesh, const UIRenderContext& context) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr || text_.empty()) {
        return;
    }
    float scale = context.pixelScale > 0 ? context.pixelScale : PixelScale();
    const TextLayoutResult& lay = CurrentLayout(scale);
    if (lay.runs.empty()) {
        return;
    }
    // The alpha is left out of the rasterized colour and goes into the vertex colour, so fading a
    // label does not rasterize it again.
    Color rgb = color().WithAlpha(1.0f);
    if (context.drawPixels) {
        if (!texture_ || texturedStamp_ != layoutStamp_ || !(texturedColor_ == rgb)) {
            texture_ = Engine().Rasterize(lay, rgb, std::move(texture_));
            texturedStamp_ = layoutStamp_;
            texturedColor_ = rgb;
        }
    }
    Rect r = rt->rect();
    Vec2 block = lay.size();
    Vec2 a = AnchorFraction(alignment_);
    float x = r.x + (r.width - block.x) * a.x;
    // The y axis points up and top is the block's upper edge. For a rectangle from 0 to 100, a
    // block 40 high and a fraction of 0.5, top is 40 + 30 = 70 and the block spans 30 to 70.
    float top = r.y + block.y + (r.height - block.y) * a.y;
    // Whole pixels keep the glyphs sharp.
    x = std::round(x * scale) / scale;
    top = std::round(top * scale) / scale;
    float tw = texture_ ? static_cast<float>(texture_->width()) : lay.width + 2;
    float th = texture_ ? static_cast<float>(texture_->height()) : lay.height + 1;
    mesh.texture = context.drawPixels ? texture_ : nullptr;
    // The label's colour is in the pixels; the vertex colour adds the state tint and alpha.
    Color t = tint();
    Color vertex{t.r, t.g, t.b, color().a * t.a};
    // Dividing by scale turns pixels into canvas units, so 200 texels at scale 2 cover 100 units.
    // The quad hangs down from top, so extra rows in the texture do not shift the text.
    mesh.AddQuad({x, top - th / scale, tw / scale, th / scale}, {0, 0}, {1, 1}, vertex);
}

}  // namespace eng
