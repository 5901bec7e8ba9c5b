/*
 * Holds a timeline of input actions, built by calls or parsed from text, and hands them out frame
 * by frame. The adding methods all end in At, which only appends and notes whether frame order was
 * broken; TakeDue and NextFrame sort the unplayed part first if needed. Load checks and reads a
 * file, then passes its text to Parse, which checks each line against the bounds before adding to
 * a new script. Text coordinates are flipped to screen pixels during parsing, so stored positions
 * use the engine's origin.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace eng {

// The upper edges are exclusive: in a window 800 wide, x 799.5 is inside and x 800 is outside.
bool ScriptWindow::Contains(Vec2 windowPoint) const {
    return windowPoint.x >= 0.0f && windowPoint.y >= 0.0f &&
           windowPoint.x < static_cast<float>(width) && windowPoint.y < static_cast<float>(height);
}

Vec2 ScriptWindow::ToScreen(Vec2 windowPoint) const {
    return {windowPoint.x, static_cast<float>(height) - windowPoint.y};
}

// The same flip as ToScreen, which is its own inverse: with height 600, y 100 becomes 500 and 500
// becomes 100 again.
Vec2 ScriptWindow::FromScreen(Vec2 screenPoint) const {
    return {screenPoint.x, static_cast<float>(height) - screenPoint.y};
}

void InputScript::At(std::int64_t frame, InputAction action) {
    // While the list is sorted its last entry has the highest frame, so comparing with that one is
    // enough. The first test skips the check when nothing is waiting to be played, and also keeps
    // back() off an empty list. Once cleared, the flag stays false until SortPending runs.
    if (next_ < entries_.size() && frame < entries_.back().frame) {
        sorted_ = false;
    }
    entries_.push_back({frame, action});
}

void InputScript::PointerDownAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerDown, position, pointerId, KeyCode::None, {}});
}

void InputScript::PointerMoveAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerMove, position, pointerId, KeyCode::None, {}});
}

void InputScript::PointerUpAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerUp, position, pointerId, KeyCode::None, {}});
}

void InputScript::KeyAt(std::int64_t frame, KeyCode key) {
    At(frame, {InputAction::Kind::KeyTap, {}, 0, key, {}});
}

void InputScript::TextAt(std::int64_t frame, std::string text) {
    InputAction action;
    action.kind = InputAction::Kind::Text;
    action.text = std::move(text);
    At(frame, std::move(action));
}

void InputScript::DragAt(std::int64_t frame, Vec2 from, Vec2 to, int moveFrames, int pointerId) {
    // At least one move also keeps the division below from dividing by zero.
    moveFrames = std::clamp(moveFrames, 1, kMaxDragMoves);
    PointerDownAt(frame, from, pointerId);
    for (int i = 1; i <= moveFrames; ++i) {
        // Counting from 1 makes the last t exactly 1, so the drag ends on the target. With frame
        // 10 and 4 moves, the press is at 10, the moves at 11 to 14 with t 0.25, 0.5, 0.75 and 1,
        // and the release at 15.
        float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        PointerMoveAt(frame + i, Vec2::Lerp(from, to, t), pointerId);
    }
    PointerUpAt(frame + moveFrames + 1, to, pointerId);
}

// Sorts from next_ onwards only. Entries already played stay in front, so next_ keeps its meaning
// and an action added late for a past frame cannot slip in behind it.
void InputScript::SortPending() {
    if (sorted_) {
        return;
    }
    // Stable, so actions of one frame keep the order they were added in.
    std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    sorted_ = true;
}

std::vector<InputAction> InputScript::TakeDue(std::int64_t frame) {
    SortPending();
    std::vector<InputAction> due;
    // The test is "at or before", so actions of a frame that was never asked for come out with the
    // next call instead of being lost.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        due.push_back(entries_[next_].action);
        ++next_;
    }
    // Counted apart from next_, because next_ returns to 0 when the list is emptied below.
    played_ += due.size();
    // The storage is emptied only once everything has been played. Both values must be reset
    // together, since size() is their difference.
    if (next_ == entries_.size()) {
        entries_.clear();
        next_ = 0;
    }
    return due;
}

// Not const, because the earliest entry is known only after the pending part is sorted.
std::optional<std::int64_t> InputScript::NextFrame() {
    SortPending();
    if (next_ >= entries_.size()) {
        return std::nullopt;
    }
    return entries_[next_].frame;
}

namespace {

bool IsPointerAction(InputAction::Kind kind) {
    return kind == InputAction::Kind::PointerDown || kind == InputAction::Kind::PointerMove ||
           kind == InputAction::Kind::PointerUp || kind == InputAction::Kind::Hover;
}

// The frame number at the start of a line: nothing when the line does not start with a
// whole number; a number past kMaxFrame (or too large for 64 bits) reads as kMaxFrame + 1.
std::optional<std::int64_t> ReadFrame(std::istringstream& words) {
    std::string token;
    if (!(words >> token)) {
        return std::nullopt;
    }
    std::int64_t frame = 0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    auto [end, ec] = std::from_chars(first, last, frame);
    // The sign decides which side the value overflowed on. A huge negative number becomes -1,
    // which Parse refuses as it does any negative frame.
    if (ec == std::errc::result_out_of_range) {
        return token.front() == '-' ? -1 : InputScript::kMaxFrame + 1;
    }
    // The whole word must be used up, so "12x" is not read as frame 12.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, ScriptWindow window,
                                              std::string* error) {
    InputScript script;
    std::size_t lineNumber = 0;
    // Captures lineNumber by reference, so a message names the line being read at the moment of
    // failure.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error != nullptr) {
            *error = fmt::format("Input script line {}: {}", lineNumber, why);
        }
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) {
        return fail(fmt::format("the script is larger than {} bytes", kMaxFileBytes));
    }
    // Asked before actions are added, so a script over the bound stops before it grows past it.
    auto fits = [&](std::size_t more) { return script.size() + more <= kMaxActions; };
    const std::string tooMany = fmt::format("the script holds more than {} actions", kMaxActions);
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // The last line may lack a newline. lineStart then becomes text.size() + 1, which ends the
        // loop.
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        std::string line(text.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        ++lineNumber;
        if (lineNumber > kMaxLines) {
            return fail(fmt::format("the script has more than {} lines", kMaxLines));
        }
        // Comments are cut before anything is parsed, so the characters of a 'text' action cannot
        // contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::optional<std::int64_t> frame = ReadFrame(words);
        if (!frame) {
            std::string rest;
            // ReadFrame gives nothing both for a blank line and for a line starting with another
            // word. Reading the line afresh tells them apart: only a line with a word on it is an
            // error.
            if (std::istringstream(line) >> rest) {
                return fail("expected a frame number");
            }
            continue;  // blank line
        }
        std::string verb;
        if (*frame < 0 || !(words >> verb)) {
            return fail("expected a frame number and an action");
        }
        if (*frame > kMaxFrame) {
            return fail(fmt::format("frame numbers go up to {}", kMaxFrame));
        }
        // Read in window pixels, kept in screen pixels.
        auto readPoint = [&](Vec2& p) {
            Vec2 windowPoint;
            // Both coordinates must parse before the output is written. For a window 600 high, "10
            // 100" is stored as (10, 500).
            if (!(words >> windowPoint.x >> windowPoint.y)) {
                return false;
            }
            p = window.ToScreen(windowPoint);
            return true;
        };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "hover") {
            Vec2 p;
            if (!readPoint(p)) {
                return fail("expected x and y after '" + verb + "'");
            }
            int id = 0;
            // The id is optional. It is set back to 0 because a failed read of a number too large
            // for int leaves the largest int in it.
            if (!(words >> id)) {
                id = 0;
            }
            if (!fits(1)) {
                return fail(tooMany);
            }
            InputAction::Kind kind = verb == "down"   ? InputAction::Kind::PointerDown
                                     : verb == "move" ? InputAction::Kind::PointerMove
                                     : verb == "up"   ? InputAction::Kind::PointerUp
                                                      : InputAction::Kind::Hover;
            script.At(*frame, {kind, p, id, KeyCode::None, {}});
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            std::string name;
            // With no name on the line, name stays empty and goes through the same lookup.
            words >> name;
            std::optional<KeyCode> key = KeyCodeFromName(name);
            if (!key) {
                return fail("unknown key '" + name + "'");
            }
            if (!fits(1)) {
                return fail(tooMany);
            }
            InputAction::Kind kind = verb == "key"       ? InputAction::Kind::KeyTap
                                     : verb == "keydown" ? InputAction::Kind::KeyDown
                                                         : InputAction::Kind::KeyUp;
            script.At(*frame, {kind, {}, 0, *key, {}});
        } else if (verb == "drag") {
            Vec2 from;
            Vec2 to;
            // Read wider than int so that the bound is checked before the value is narrowed for
            // DragAt.
            long long moves = 0;
            if (!readPoint(from) || !readPoint(to) || !(words >> moves) || moves < 1) {
                return fail("expected x0 y0 x1 y1 and a frame count after 'drag'");
            }
            if (moves > kMaxDragMoves) {
                return fail(fmt::format("a drag moves for at most {} frames", kMaxDragMoves));
            }
            // A drag expands to its moves plus one press and one release, so 10 moves need room
            // for 12 actions.
            if (!fits(static_cast<std::size_t>(moves) + 2)) {
                return fail(tooMany);
            }
            script.DragAt(*frame, from, to, static_cast<int>(moves));
        } else if (verb == "text") {
            std::string text;
            std::getline(words, text);
            // Removes just the space that separates the verb from its text. Further leading spaces
            // are part of what is typed.
            if (!text.empty() && text.front() == ' ') {
                text.erase(0, 1);
            }
            if (text.empty() || text.size() > kMaxTextBytes) {
                return fail(
                    fmt::format("expected 1 to {} bytes of text after 'text'", kMaxTextBytes));
            }
            // The cast matters where char is signed: the bytes of non-ASCII UTF-8 characters would
            // be negative there and be refused as control characters.
            if (std::any_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                return fail("control characters in 'text'");
            }
            if (!fits(1)) {
                return fail(tooMany);
            }
            script.TextAt(*frame, std::move(text));
        } else {
            return fail("unknown action '" + verb + "'");
        }
    }
    bool anyPointer = false;
    bool anyInside = false;
    // One pointer position inside the window is enough, and each step of an expanded drag counts.
    // Positions are flipped back because Contains expects window pixels.
    for (const Entry& entry : script.entries_) {
        if (IsPointerAction(entry.action.kind)) {
            anyPointer = true;
            anyInside = anyInside || window.Contains(window.FromScreen(entry.action.position));
        }
    }
    if (anyPointer && !anyInside) {
        if (error != nullptr) {
            *error = fmt::format(
                "every pointer action of the script falls outside the {0}x{1} window (x and y "
                "are the pixels of a screenshot of the run: x from 0 to {2} left to right, y "
                "from 0 to {3} top to bottom)",
                window.width, window.height, window.width - 1, window.height - 1);
        }
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, ScriptWindow window,
                                             std::string* error) {
    // Unlike the helper in Parse, this one adds no line number. Parse's own message already
    // carries it and is wrapped with the file name at the end.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    // The type is checked before the file is opened, since opening or reading something like a
    // pipe could block.
    if (ec || !std::filesystem::exists(status)) {
        return fail(fmt::format("Cannot read the input script {}", file.string()));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fail(fmt::format("The input script {} is not a regular file", file.string()));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail(fmt::format("Cannot read the input script {}", file.string()));
    }
    // Read one byte past the bound, so a file that grows while it is read is refused too.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, which is the normal case. gcount() tells how many bytes
    // arrived, and the zero padding after them is dropped.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        return fail(fmt::format("The input script {} is larger than {} bytes", file.string(),
                                kMaxFileBytes));
    }
    std::string parseError;
    auto script = Parse(text, window, &parseError);
    if (!script) {
        return fail(fmt::format("Input script {}: {}", file.string(), parseError));
    }
    return script;
}

}  // namespace eng
