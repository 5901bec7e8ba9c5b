#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

// The style a stretch of rich text is drawn with.
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    // Absolute size in the label's units (negative: the label's size times `sizeScale`).
    float size = -1.0f;
    float sizeScale = 1.0f;
    // Added to the size in the label's units (from "<size=+N>" / "<size=-N>").
    float sizeOffset = 0.0f;
    std::optional<Color> color;

    float Resolve(float baseSize) const {
        return size >= 0.0f ? size : baseSize * sizeScale + sizeOffset;
    }
    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextToken {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;
    int spriteIndex = -1;
    RichTextStyle style;
};

// Splits a label's text into styled stretches. With `richText` the tags <b>, <i>,
// <size=N>, <size=N%>, <size=+N>, <size=-N>, <color=name>, <color=#RGB[A]>,
// <color=#RRGGBB[AA]>, their closing forms, <sprite=N> (also <sprite index=N>) and <br> are
// understood; anything else between angle brackets stays as literal text. "\n" breaks lines.
std::vector<RichTextToken> ParseRichText(std::string_view text, bool richText = true);

// A colour value as rich text writes it: a name (black, white, red, green, blue, yellow,
// orange, purple, grey/gray) or #RGB, #RGBA, #RRGGBB, #RRGGBBAA.
std::optional<Color> ParseRichTextColor(std::string_view value);

// The text without its tags (sprites removed).
std::string StripRichText(std::string_view text);

}  // namespace eng
