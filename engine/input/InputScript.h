#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace eng {

// The window a script's text is written for, in pixels.
struct ScriptWindow {
    int width = 0;
    int height = 0;

    // Whether a point in window pixels (origin top-left) lies on the window.
    bool Contains(Vec2 windowPoint) const;
    // A point in window pixels (origin top-left, y down) as the engine's screen pixels
    // (origin bottom-left, y up).
    Vec2 ToScreen(Vec2 windowPoint) const;
    Vec2 FromScreen(Vec2 screenPoint) const;
};

// One scripted input step.
struct InputAction {
    enum class Kind { PointerDown, PointerMove, PointerUp, Hover, KeyDown, KeyUp, KeyTap, Text };
    Kind kind = Kind::PointerDown;
    Vec2 position{};
    int pointerId = 0;
    KeyCode key = KeyCode::None;
    // The characters typed (UTF-8), for Text.
    std::string text;
};

// "At frame N do X": input that a headless run or a test plays back like a player. Frame
// numbers are those of Time::frameCount() (the first frame is 1); actions due in a frame
// are applied, in the order they were added, when that frame polls its input.
//
// Text form, one action per line ('#' starts a comment). Its x and y are the pixel
// coordinates of the window as a screenshot of the same run shows it: origin at the
// top-left, y growing downwards. They are turned into the engine's screen pixels (origin at
// the bottom-left, as the SDL pump delivers them) once, as the text is parsed.
//
//   <frame> down <x> <y> [pointerId]
//   <frame> move <x> <y> [pointerId]
//   <frame> up <x> <y> [pointerId]
//   <frame> hover <x> <y>
//   <frame> key <KeyName>            (pressed in that frame, released in the next)
//   <frame> keydown <KeyName>
//   <frame> keyup <KeyName>
//   <frame> drag <x0> <y0> <x1> <y1> <frames>   (down, <frames> moves, up)
//   <frame> text <characters>        (typed in that frame: the rest of the line after one space)
//
// A script file comes from outside the program, so its size, its line count, its frame
// numbers, a drag's move count and the number of actions it expands to are bounded; a
// script past a bound is refused whole, and so is a script that has pointer actions but
// none of them inside the window (a script written for another window size, or with y
// counted from the bottom, would otherwise play without effect). Adding actions and playing them
// back cost time linear in the number of actions, whatever order the lines come in.
class InputScript {
  public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxLines = 100'000;
    static constexpr std::int64_t kMaxFrame = 10'000'000;
    static constexpr int kMaxDragMoves = 10'000;
    static constexpr std::size_t kMaxActions = 1'000'000;
    static constexpr std::size_t kMaxTextBytes = 256;

    void At(std::int64_t frame, InputAction action);
    void PointerDownAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerMoveAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerUpAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void KeyAt(std::int64_t frame, KeyCode key);
    void TextAt(std::int64_t frame, std::string text);
    // Down at `frame`, then `moveFrames` evenly spaced moves one frame apart ending at `to`,
    // then up at `to` in the frame after the last move. `moveFrames` is kept within
    // [1, kMaxDragMoves].
    void DragAt(std::int64_t frame, Vec2 from, Vec2 to, int moveFrames, int pointerId = 0);

    // Removes and returns the actions due at or before `frame`, in order.
    std::vector<InputAction> TakeDue(std::int64_t frame);
    bool empty() const { return size() == 0; }
    // Actions not played yet.
    std::size_t size() const { return entries_.size() - next_; }
    // Actions played so far.
    std::size_t played() const { return played_; }
    // The frame of the next action to play, if any is left.
    std::optional<std::int64_t> NextFrame();

    // Parses the text form written for `window`; on a bad line, a script past a bound or a
    // script whose pointer actions all fall outside the window, returns nothing and sets
    // `error` to a message (naming the line where there is one).
    static std::optional<InputScript> Parse(std::string_view text, ScriptWindow window,
                                            std::string* error = nullptr);
    // Reads and parses a script file. Anything but a regular file (a folder, a device such
    // as /dev/zero) and a file over kMaxFileBytes are refused without being read whole.
    static std::optional<InputScript> Load(const std::filesystem::path& file, ScriptWindow window,
                                           std::string* error = nullptr);

  private:
    struct Entry {
        std::int64_t frame;
        InputAction action;
    };
    void SortPending();

    // Actions in the order they were added; entries before `next_` have been played. The
    // part not yet played is put in frame order (stably) once, before the next playback.
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
    std::size_t played_ = 0;
    bool sorted_ = true;
};

}  // namespace eng
