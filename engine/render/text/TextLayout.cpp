/*
 * Places a label's text in pixels, in three passes over shared lists. The parsed tokens are first
 * cut into measured pieces, the pieces are then spread over lines, and each line is finally
 * measured and turned into runs with a position and a baseline. Sizes come in as label units and
 * are multiplied by the pixel scale at the start; from there on all widths and heights are pixels.
 * Without fonts the result comes back early, with no runs and fontMissing set.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/RichText.h"

namespace eng {
namespace {

// One unit of line breaking: a word part, a stretch of spaces, an icon (sprite >= 0) or a line
// break. An icon's width includes its side margins.
struct Piece {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int px = 1;
    bool hasColor = false;
    Color color{};
    bool space = false;
    bool lineBreak = false;
    int sprite = -1;
    float spriteHeight = 0.0f;
    float width = 0.0f;
};

// Tags can only add to the base style: a bold label stays bold, and <i> inside it gives
// BoldItalic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldItalic;
    bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldItalic;
    if (b && i)
        return FontStyle::BoldItalic;
    if (b)
        return FontStyle::Bold;
    if (i)
        return FontStyle::Italic;
    return FontStyle::Normal;
}

// Only these two allow a wrap. A no-break space is made of other bytes in UTF-8, so it holds its
// word together.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray continuation byte counts as one, so the scan moves forward even on malformed text.
    return 1;
}

// The colour is compared only when the piece has one of its own. Icons never match and so get a
// run each.
bool SameRunStyle(const TextLayoutRun& run, const Piece& p) {
    return run.spriteIndex < 0 && p.sprite < 0 && run.style == p.style && run.pixelSize == p.px &&
           run.hasColor == p.hasColor && (!p.hasColor || run.color == p.color);
}

}  // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, const InlineSpriteRegistry& sprites,
                            std::string_view text, const TextLayoutParams& params) {
    TextLayoutResult result;
    result.pixelScale = params.pixelScale;
    if (!fonts.available()) {
        result.fontMissing = true;
        return result;
    }
    const float scale = params.pixelScale > 0.0f ? params.pixelScale : 1.0f;
    // At least one pixel, so a tiny label or scale still asks for a valid font size. A size of 14
    // at scale 1.5 gives 21.
    const int basePx = std::max(1, static_cast<int>(std::lround(params.fontSize * scale)));
    // Zero stands for no wrapping, and each wrap test below checks for it.
    const float wrapPx = params.wrapWidth > 0.0f ? params.wrapWidth * scale : 0.0f;

    // 1. Pieces: words, spaces, icons and line breaks, each with its style and width.
    std::vector<Piece> pieces;
    for (const auto& token : ParseRichText(text, params.richText)) {
        Piece proto;
        proto.style = Combine(params.style, token.style.bold, token.style.italic);
        // The tag's size is resolved in label units and scaled afterwards: "+4" on a size of 14 at
        // scale 2 gives 36, not 32.
        proto.px = std::max(
            1, static_cast<int>(std::lround(token.style.Resolve(params.fontSize) * scale)));
        proto.hasColor = token.style.color.has_value();
        proto.color = token.style.color.value_or(Color{});
        if (token.kind == RichTextToken::Kind::LineBreak) {
            Piece p = proto;
            p.lineBreak = true;
            pieces.push_back(std::move(p));
            continue;
        }
        if (token.kind == RichTextToken::Kind::Sprite) {
            Piece p = proto;
            p.sprite = token.spriteIndex;
            p.spriteHeight = static_cast<float>(p.px);
            auto sprite = sprites.Get(token.spriteIndex);
            // An unknown icon, or one without height, is laid out as a square.
            float aspect = 1.0f;
            if (sprite && sprite->rect().height > 0) {
                aspect = sprite->rect().width / sprite->rect().height;
            }
            // Adds a tenth of the size as margin, which placement splits between both sides. A
            // square icon at 20 px takes 22, with 1 px on the left and right.
            p.width = p.spriteHeight * aspect + 0.1f * static_cast<float>(p.px);
            pieces.push_back(std::move(p));
            continue;
        }
        const std::string& s = token.text;
        std::size_t i = 0;
        while (i < s.size()) {
            bool space = IsSpace(s[i]);
            std::size_t j = i;
            // Comparing single bytes cannot cut a character in two, because no byte of a
            // multi-byte UTF-8 sequence equals a space or tab.
            while (j < s.size() && IsSpace(s[j]) == space) {
                ++j;
            }
            Piece p = proto;
            p.space = space;
            p.text = s.substr(i, j - i);
            p.width = static_cast<float>(fonts.MeasureWidth(p.style, p.px, p.text));
            pieces.push_back(std::move(p));
            i = j;
        }
    }

    // 2. Lines. A word is the run of pieces between spaces; lines break before a word that
    // does not fit, and inside a word that fits no line.
    std::vector<std::vector<Piece>> lines(1);
    float x = 0.0f;
    // Tells whether the current line began by wrapping or by an explicit break, which decides what
    // happens to its leading spaces.
    bool wrapped = false;
    auto newLine = [&](bool byWrap) {
        lines.emplace_back();
        x = 0.0f;
        wrapped = byWrap;
    };
    // A line holding only spaces does not count as filled, so wrapping before its first word does
    // not leave a blank line behind.
    auto lineHasInk = [&]() {
        return std::any_of(lines.back().begin(), lines.back().end(),
                           [](const Piece& p) { return !p.space; });
    };
    std::size_t k = 0;
    while (k < pieces.size()) {
        const Piece& p = pieces[k];
        if (p.lineBreak) {
            newLine(false);
            ++k;
            continue;
        }
        if (p.space) {
            // Spaces at the start of a wrapped line are dropped, but after an explicit break they
            // stay, so indentation survives.
            if (!(wrapped && lines.back().empty())) {
                lines.back().push_back(p);
                x += p.width;
            }
            ++k;
            continue;
        }
        // Gathers neighbouring pieces up to the next space or break. A word whose style changes
        // halfway, or one with an icon attached, is thus moved to the next line as a whole.
        std::size_t end = k;
        float wordWidth = 0.0f;
        while (end < pieces.size() && !pieces[end].space && !pieces[end].lineBreak) {
            wordWidth += pieces[end].width;
            ++end;
        }
        if (wrapPx > 0.0f && x + wordWidth > wrapPx && lineHasInk()) {
            // Drop the spaces that ended the line.
            while (!lines.back().empty() && lines.back().back().space) {
                lines.back().pop_back();
            }
            newLine(true);
        }
        if (wrapPx > 0.0f && wordWidth > wrapPx) {
            // Too long for any line: break between characters.
            for (std::size_t w = k; w < end; ++w) {
                const Piece& wp = pieces[w];
                if (wp.sprite >= 0) {
                    // The x > 0 test lets an icon wider than the whole line stand alone on it,
                    // instead of opening one empty line after another.
                    if (x + wp.width > wrapPx && x > 0.0f)
                        newLine(true);
                    lines.back().push_back(wp);
                    x += wp.width;
                    continue;
                }
                std::size_t c = 0;
                while (c < wp.text.size()) {
                    std::size_t len = Utf8Length(static_cast<unsigned char>(wp.text[c]));
                    // Starts with one whole character whether it fits or not, so each chunk makes
                    // progress even when the wrap width is narrower than a glyph.
                    std::size_t take = len;
                    // Grow the chunk while it fits on this line.
                    while (c + take < wp.text.size()) {
                        std::size_t next =
                            Utf8Length(static_cast<unsigned char>(wp.text[c + take]));
                        // Measures the grown chunk as one string, because kerning can make it
                        // differ from the sum of its characters.
                        float cw = static_cast<float>(
                            fonts.MeasureWidth(wp.style, wp.px, wp.text.substr(c, take + next)));
                        if (x + cw > wrapPx)
                            break;
                        take += next;
                    }
                    Piece chunk = wp;
                    chunk.text = wp.text.substr(c, take);
                    chunk.width =
                        static_cast<float>(fonts.MeasureWidth(wp.style, wp.px, chunk.text));
                    if (x + chunk.width > wrapPx && x > 0.0f) {
                        // `c` has not moved, so the same text is tried again with the full width.
                        // As x is now 0, this branch cannot be taken twice in a row.
                        newLine(true);
                        continue;  // measure again on the fresh line
                    }
                    lines.back().push_back(chunk);
                    x += chunk.width;
                    c += take;
                }
            }
        } else {
            for (std::size_t w = k; w < end; ++w) {
                lines.back().push_back(pieces[w]);
                x += pieces[w].width;
            }
        }
        // The gathering loop took at least the piece at k, so this always moves forward.
        k = end;
    }

    // 3. Vertical measures per line and placement.
    FontMetrics baseMetrics = fonts.Metrics(params.style, basePx);
    struct LineBox {
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float height = 0;
    };
    std::vector<LineBox> boxes;
    float blockWidth = 0.0f;
    for (auto& line : lines) {
        LineBox box;
        float lineSkip = 0.0f;
        // Trailing spaces do not count in the line's width, so centred and right-aligned lines are
        // placed by their visible part. They still count for the height.
        std::size_t last = line.size();
        while (last > 0 && line[last - 1].space) {
            --last;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Piece& p = line[i];
            if (i < last) {
                box.width += p.width;
            }
            FontMetrics m = fonts.Metrics(p.style, p.px);
            box.ascent = std::max(box.ascent, static_cast<float>(m.ascent));
            box.descent = std::max(box.descent, static_cast<float>(m.descent));
            lineSkip = std::max(lineSkip, static_cast<float>(m.lineSkip));
            if (p.sprite >= 0) {
                // An icon stands with 85% of its height above the baseline: 17 of 20 px, with 3
                // below. The placement pass uses the same share for spriteTop, so the two must
                // change together.
                box.ascent = std::max(box.ascent, p.spriteHeight * 0.85f);
            }
        }
        // A line with no pieces, such as the one between two newlines, takes its height from the
        // label's base font.
        if (line.empty()) {
            box.ascent = static_cast<float>(baseMetrics.ascent);
            box.descent = static_cast<float>(baseMetrics.descent);
            lineSkip = static_cast<float>(baseMetrics.lineSkip);
        }
        // Keeps the line at least as tall as its contents before the spacing applies. Ascent 15,
        // descent 4 and skip 18 give 19, and a spacing of 1.2 makes it 22.8.
        lineSkip = std::max(lineSkip, box.ascent + box.descent);
        box.height = lineSkip * params.lineSpacing;
        blockWidth = std::max(blockWidth, box.width);
        boxes.push_back(box);
    }

    float y = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const LineBox& box = boxes[li];
        float offset = 0.0f;
        if (params.align == HorizontalTextAlign::Center) {
            // Lines align within the widest line, not within the wrap width: a 60 px line in a 100
            // px block starts at 20.
            offset = (blockWidth - box.width) * 0.5f;
        } else if (params.align == HorizontalTextAlign::Right) {
            offset = blockWidth - box.width;
        }
        float baseline = y + box.ascent;
        float px = offset;
        for (const Piece& p : lines[li]) {
            if (p.sprite >= 0) {
                TextLayoutRun run;
                run.spriteIndex = p.sprite;
                run.x = px + 0.05f * static_cast<float>(p.px);
                // Takes the margin off again, so the icon is drawn at its true aspect ratio.
                run.width = p.width - 0.1f * static_cast<float>(p.px);
                run.spriteHeight = p.spriteHeight;
                run.spriteTop = baseline - p.spriteHeight * 0.85f;
                run.baseline = baseline;
                run.pixelSize = p.px;
                result.runs.push_back(run);
                result.hasSprites = true;
            } else if (!result.runs.empty() && SameRunStyle(result.runs.back(), p) &&
                       result.runs.back().baseline == baseline) {
                // Pieces of equal style on one baseline become a single run, so the rasterizer
                // renders them in one call. The exact float comparison works because pieces of a
                // line share the same baseline value.
                result.runs.back().text += p.text;
                result.runs.back().width += p.width;
            } else if (!p.space || !result.runs.empty()) {
                TextLayoutRun run;
                run.text = p.text;
                run.style = p.style;
                run.pixelSize = p.px;
                run.hasColor = p.hasColor;
                run.color = p.color;
                run.x = px;
                run.baseline = baseline;
                run.width = p.width;
                result.runs.push_back(run);
            }
            // Moves on even for spaces that made no run, so text after leading spaces still starts
            // at the right place.
            px += p.width;
        }
        // The last line ends at its descent, not at a full line skip.
        y += (li + 1 < lines.size()) ? box.height : box.ascent + box.descent;
    }
    result.width = std::ceil(blockWidth);
    result.height = std::ceil(y);
    // At least 1: an empty text has one empty line, and so the base font's height but no runs.
    result.lineCount = static_cast<int>(lines.size());
    return result;
}

}  // namespace eng
