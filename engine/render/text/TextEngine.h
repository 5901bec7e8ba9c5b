#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/render/text/TextLayout.h"

namespace eng {

// Work counters of the text engine (benchmarks report the share text takes).
struct TextEngineStats {
    std::uint64_t layouts = 0;
    std::uint64_t rasterizations = 0;
    double layoutSeconds = 0.0;
    double rasterSeconds = 0.0;
};

// Fonts, inline icons, layout and drawing of text into pixels. Scene texts reach it through
// TextSystem; tools use one directly (the pixel canvas draws text with it).
class TextEngine {
  public:
    TextEngine();
    explicit TextEngine(std::filesystem::path fontDirectory);

    FontLibrary& fonts() { return fonts_; }
    InlineSpriteRegistry& inlineSprites() { return sprites_; }
    const InlineSpriteRegistry& inlineSprites() const { return sprites_; }

    TextLayoutResult Layout(std::string_view text, const TextLayoutParams& params);
    // Size of the laid-out text in the label's units.
    Vec2 Measure(std::string_view text, const TextLayoutParams& params);
    // Draws a laid-out block: glyphs without a colour tag take `baseColor` (its alpha is
    // ignored: renderers apply a label's alpha when drawing), icons keep their own colours.
    // nullptr when there is nothing to draw. With `reuse` the pixels go into that texture
    // (a label redrawing its text keeps one texture).
    std::shared_ptr<Texture> Rasterize(const TextLayoutResult& layout, Color baseColor,
                                       std::shared_ptr<Texture> reuse = nullptr);

    const TextEngineStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

  private:
    FontLibrary fonts_;
    InlineSpriteRegistry sprites_;
    TextEngineStats stats_;
};

}  // namespace eng
