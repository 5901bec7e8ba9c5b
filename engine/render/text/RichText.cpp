/*
 * Turns a label's string into a flat list of tokens, each carrying the complete style in force
 * where it stands. ParseRichText scans for bracketed tags, while ParseState holds the open styles
 * and the tokens made so far. Literal text before a tag has to be flushed before ApplyTag runs,
 * because a token copies the current style at the moment it is added. A tag that ApplyTag refuses
 * is rolled back and stays in the text. StripRichText runs the same parser and keeps just the text
 * and the breaks.
 */
#include "engine/render/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// Takes off one pair of matching quotes; a lone or mismatched quote stays and makes the later
// number or colour parse fail.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

std::optional<float> ParseFloat(std::string_view s) {
    // strtof needs a terminated string, which a view does not promise, hence the copy.
    std::string text(Trim(s));
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // The whole text must be used up, so "12" parses but "12abc" is refused.
    if (end == text.c_str() || *end != '\0') {
        return std::nullopt;
    }
    return v;
}

// Takes a minus sign but no plus sign, as from_chars does. Overflow and trailing characters both
// give nullopt.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bold and italic are nesting counters, while sizes and colours are stacks whose top entry wins.
// Closing an inner tag therefore brings back the outer style.
struct ParseState {
    std::vector<RichTextToken> tokens;
    int bold = 0;
    int italic = 0;
    std::vector<RichTextStyle> sizes;  // only the size fields are used
    std::vector<Color> colors;

    RichTextStyle Current() const {
        RichTextStyle s;
        s.bold = bold > 0;
        s.italic = italic > 0;
        // The innermost size replaces the outer ones instead of multiplying with them: 50% inside
        // 200% gives half the label's size, not the full size.
        if (!sizes.empty()) {
            s.size = sizes.back().size;
            s.sizeScale = sizes.back().sizeScale;
            s.sizeOffset = sizes.back().sizeOffset;
        }
        if (!colors.empty()) {
            s.color = colors.back();
        }
        return s;
    }

    void AddText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        RichTextStyle style = Current();
        // Text that continues in an unchanged style joins the previous token, so "a<b></b>c" ends
        // up as the single token "ac".
        if (!tokens.empty() && tokens.back().kind == RichTextToken::Kind::Text &&
            tokens.back().style == style) {
            tokens.back().text += text;
            return;
        }
        tokens.push_back({RichTextToken::Kind::Text, std::string(text), -1, style});
    }

    // Applies one tag; false when it is not one we understand.
    bool ApplyTag(std::string_view inner) {
        std::string_view body = Trim(inner);
        if (body.empty()) {
            return false;
        }
        bool closing = body.front() == '/';
        if (closing) {
            body.remove_prefix(1);
        }
        std::string_view name = body;
        std::string_view value;
        auto eq = body.find('=');
        auto space = body.find(' ');
        // Whichever of '=' and space comes first ends the name. "size=20" splits at the '=', while
        // "sprite index=3" splits at the space and leaves "index=3" as the value.
        if (eq != std::string_view::npos && (space == std::string_view::npos || eq < space)) {
            name = Trim(body.substr(0, eq));
            value = Unquote(body.substr(eq + 1));
        } else if (space != std::string_view::npos) {
            name = Trim(body.substr(0, space));
            value = Trim(body.substr(space + 1));
        }
        std::string tag = Lower(name);
        if (closing) {
            // A closing tag with a value, such as "</size=3>", is refused and stays visible as
            // text.
            if (!value.empty()) {
                return false;
            }
            if (tag == "b") {
                // Stops at zero, so a stray "</b>" is swallowed without cancelling the next "<b>".
                bold = std::max(0, bold - 1);
            } else if (tag == "i") {
                italic = std::max(0, italic - 1);
            } else if (tag == "size") {
                if (!sizes.empty())
                    sizes.pop_back();
            } else if (tag == "color") {
                if (!colors.empty())
                    colors.pop_back();
            } else {
                return false;
            }
            return true;
        }
        // A value after a plain tag, as in "<b x>", matches no branch and falls through to the
        // final false.
        if (tag == "b" && value.empty()) {
            ++bold;
            return true;
        }
        if (tag == "i" && value.empty()) {
            ++italic;
            return true;
        }
        if (tag == "br" && value.empty()) {
            tokens.push_back({RichTextToken::Kind::LineBreak, {}, -1, Current()});
            return true;
        }
        if (tag == "size") {
            return ApplySize(value);
        }
        if (tag == "color") {
            auto c = ParseRichTextColor(value);
            if (!c) {
                return false;
            }
            colors.push_back(*c);
            return true;
        }
        if (tag == "sprite") {
            std::string_view v = value;
            // After the split at the space, the value may still be a pair. Only "index" is
            // accepted as its key, and its number may be quoted.
            if (v.find('=') != std::string_view::npos) {
                // "<sprite index=N>"
                auto ieq = v.find('=');
                if (ieq == std::string_view::npos || Lower(Trim(v.substr(0, ieq))) != "index") {
                    return false;
                }
                v = Unquote(v.substr(ieq + 1));
            }
            auto index = ParseInt(v);
            if (!index || *index < 0) {
                return false;
            }
            tokens.push_back({RichTextToken::Kind::Sprite, {}, *index, Current()});
            return true;
        }
        return false;
    }

    // Pushes a fresh entry with one field set: "50%" gives scale 0.5, "+4" gives offset 4, and
    // "24" or "24px" gives size 24. On failure nothing is pushed, so the size stack stays in step
    // with the tags accepted.
    bool ApplySize(std::string_view value) {
        RichTextStyle s;
        value = Trim(value);
        if (value.empty()) {
            return false;
        }
        // The percent sign is tested before the leading sign, so "+50%" is a scale of 0.5 and not
        // an offset.
        if (value.back() == '%') {
            auto pct = ParseFloat(value.substr(0, value.size() - 1));
            if (!pct || *pct < 0)
                return false;
            s.sizeScale = *pct / 100.0f;
        } else if (value.front() == '+' || value.front() == '-') {
            auto offset = ParseFloat(value);
            if (!offset)
                return false;
            s.sizeOffset = *offset;
        } else {
            std::string_view number = value;
            if (number.size() > 2 && Lower(number.substr(number.size() - 2)) == "px") {
                number.remove_suffix(2);
            }
            auto abs = ParseFloat(number);
            // A negative absolute size would read as "not set" in RichTextStyle::Resolve, so none
            // may be stored.
            if (!abs || *abs < 0)
                return false;
            s.size = *abs;
        }
        sizes.push_back(s);
        return true;
    }
};

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    value = Trim(value);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checking every digit first means that the lambdas below never compute with the -1
        // HexDigit returns for other characters.
        for (char c : hex) {
            if (HexDigit(c) < 0)
                return std::nullopt;
        }
        auto byteAt = [&](std::size_t i) { return HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]); };
        // Multiplying by 17 repeats the digit: 'f' gives 255 and '8' gives 136, the same as "88"
        // in the long form.
        auto nibbleAt = [&](std::size_t i) { return HexDigit(hex[i]) * 17; };
        switch (hex.size()) {
            case 3:
                return Color::FromRgba8(nibbleAt(0), nibbleAt(1), nibbleAt(2));
            case 4:
                return Color::FromRgba8(nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3));
            case 6:
                return Color::FromRgba8(byteAt(0), byteAt(2), byteAt(4));
            case 8:
                return Color::FromRgba8(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
            default:
                return std::nullopt;
        }
    }
    std::string name = Lower(value);
    struct Named {
        const char* name;
        Color color;
    };
    // Built once, on the first call that gets as far as a colour name. The names are in lower case
    // because they are compared with the lowered value.
    static const Named kNames[] = {
        {"black", Color::FromRgba8(0, 0, 0)},      {"white", Color::FromRgba8(255, 255, 255)},
        {"red", Color::FromRgba8(255, 0, 0)},      {"green", Color::FromRgba8(0, 255, 0)},
        {"blue", Color::FromRgba8(0, 0, 255)},     {"yellow", Color::FromRgba8(255, 255, 0)},
        {"orange", Color::FromRgba8(255, 128, 0)}, {"purple", Color::FromRgba8(160, 32, 240)},
        {"grey", Color::FromRgba8(128, 128, 128)}, {"gray", Color::FromRgba8(128, 128, 128)},
    };
    for (const auto& n : kNames) {
        if (name == n.name) {
            return n.color;
        }
    }
    return std::nullopt;
}

std::vector<RichTextToken> ParseRichText(std::string_view text, bool richText) {
    ParseState state;
    // Start of the text not yet covered by an accepted tag. It moves only when a tag is accepted.
    std::size_t literalStart = 0;
    // Adds the literal text up to `end`, with a break token for each newline: "a\n\nb" gives text,
    // two breaks, text. It leaves literalStart alone, so the caller has to move it.
    auto flush = [&](std::size_t end) {
        std::string_view chunk = text.substr(literalStart, end - literalStart);
        std::size_t start = 0;
        while (true) {
            auto nl = chunk.find('\n', start);
            if (nl == std::string_view::npos) {
                state.AddText(chunk.substr(start));
                break;
            }
            state.AddText(chunk.substr(start, nl - start));
            state.tokens.push_back({RichTextToken::Kind::LineBreak, {}, -1, state.Current()});
            start = nl + 1;
        }
    };
    if (richText) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                auto close = text.find('>', i + 1);
                if (close != std::string_view::npos) {
                    std::string_view inner = text.substr(i + 1, close - i - 1);
                    // A second '<' before the '>' means the first one was plain text. In "1 < 2
                    // <b>" the scan passes over the first bracket and finds the tag at the second.
                    if (inner.find('<') == std::string_view::npos) {
                        // Styles apply from here on: flush the literal text before the tag.
                        ParseState snapshot = state;
                        flush(i);
                        if (state.ApplyTag(inner)) {
                            i = close + 1;
                            literalStart = i;
                            continue;
                        }
                        // The flush has already added the text before the tag. Without this
                        // restore that text would appear twice, since literalStart still points at
                        // its beginning and a later flush covers it again.
                        state = std::move(snapshot);
                    }
                }
            }
            ++i;
        }
    }
    // Adds the tail after the last accepted tag, or the whole string when rich text is off.
    // Newlines are still split in that case.
    flush(text.size());
    // The explicit move is needed because a member of a local object is not moved by itself on
    // return.
    return std::move(state.tokens);
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& token : ParseRichText(text, true)) {
        if (token.kind == RichTextToken::Kind::Text) {
            out += token.text;
        } else if (token.kind == RichTextToken::Kind::LineBreak) {
            out += '\n';
        }
    }
    return out;
}

}  // namespace eng
