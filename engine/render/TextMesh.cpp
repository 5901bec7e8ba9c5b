/*
 * Turns a string into one textured quad, redoing the costly steps only when their inputs change.
 * BuildMesh first refreshes the layout, then the texture drawn from it, then emits the quad; a new
 * layout sets a flag that stays up until a call with drawPixels rasterizes it. Measuring goes
 * through the same scene-wide engine but leaves these caches alone.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/render/text/TextSystem.h"
#include "engine/scene/Scene.h"

namespace eng {

TextEngine& TextMesh::Engine() {
    return scene().GetOrAddSystem<TextSystem>().engine();
}

TextLayoutParams TextMesh::Params(float pixelsPerUnit) const {
    TextLayoutParams p;
    p.fontSize = fontSize_;
    p.pixelScale = pixelsPerUnit;
    p.style = fontStyle_;
    p.richText = richText_;
    p.wrapWidth = maxWidth_;
    p.lineSpacing = lineSpacing_;
    p.align = HorizontalAlignOf(anchor_);
    return p;
}

Vec2 TextMesh::preferredSize() {
    // Measured at 100 pixels per unit, independent of the camera.
    return Engine().Measure(text_, Params(100.0f));
}

void TextMesh::BuildMesh(Mesh2D& mesh, float pixelsPerUnit, bool drawPixels) {
    mesh.Clear();
    if (text_.empty() || fontSize_ <= 0.0f || pixelsPerUnit <= 0.0f) {
        return;
    }
    TextEngine& engine = Engine();
    // Quantise the scale to whole pixel sizes so that small zoom changes reuse the drawing.
    float px = std::max(1.0f, std::round(fontSize_ * pixelsPerUnit));
    // The scale is derived back from the rounded size: font size 0.5 at 101.3 pixels per unit
    // gives 50.65, so 51 pixels and a scale of 102, and 101.5 gives the same parameters and keeps
    // the layout.
    float scale = px / fontSize_;
    TextLayoutParams params = Params(scale);
    unsigned spritesVersion = engine.inlineSprites().version();
    if (!hasLayout_ || cachedText_ != text_ || !(cachedParams_ == params) ||
        cachedSpritesVersion_ != spritesVersion) {
        layout_ = engine.Layout(text_, params);
        cachedText_ = text_;
        cachedParams_ = params;
        cachedSpritesVersion_ = spritesVersion;
        hasLayout_ = true;
        redraw_ = true;
    }
    // Alpha is left out of the drawn pixels and goes into the quad's vertex colour instead, so
    // fading a text never rasterizes it again.
    Color rgb = color_.WithAlpha(1.0f);
    if (drawPixels && (redraw_ || !texture_ || !(cachedColor_ == rgb))) {
        texture_ = engine.Rasterize(layout_, rgb, std::move(texture_));
        cachedColor_ = rgb;
        redraw_ = false;
    }
    if (layout_.runs.empty()) {
        return;
    }
    Vec2 block = layout_.size();
    Vec2 anchor = AnchorFraction(anchor_);
    Vec2 origin{-anchor.x * block.x, -anchor.y * block.y};
    mesh.texture = texture_;
    float tw = texture_ ? static_cast<float>(texture_->width()) : layout_.width + 2;
    float th = texture_ ? static_cast<float>(texture_->height()) : layout_.height + 1;
    // The texture has a little room beyond the block; keep one texel per pixel.
    Rect quad{origin.x, origin.y + block.y - th / scale, tw / scale, th / scale};
    mesh.AddQuad(quad, {0, 0}, {1, 1}, {1, 1, 1, color_.a});
}

}  // namespace eng
