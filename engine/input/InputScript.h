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

// One scripted input step.
struct InputAction {
    enum class Kind { PointerDown, PointerMove, PointerUp, Hover, KeyDown, KeyUp, KeyTap };
    Kind kind = Kind::PointerDown;
    Vec2 position{};
    int pointerId = 0;
    KeyCode key = KeyCode::None;
};

// "At frame N do X": input that a headless run or a test plays back like a player. Frame
// numbers are those of Time::frameCount() (the first frame is 1); actions due in a frame
// are applied, in the order they were added, when that frame polls its input.
//
// Text form, one action per line ('#' starts a comment):
//   <frame> down <x> <y> [pointerId]
//   <frame> move <x> <y> [pointerId]
//   <frame> up <x> <y> [pointerId]
//   <frame> hover <x> <y>
//   <frame> key <KeyName>            (pressed in that frame, released in the next)
//   <frame> keydown <KeyName>
//   <frame> keyup <KeyName>
//   <frame> drag <x0> <y0> <x1> <y1> <frames>   (down, <frames> moves, up)
//
// A script file comes from outside the program, so its size, its line count, its frame
// numbers, a drag's move count and the number of actions it expands to are bounded; a
// script past a bound is refused whole. Adding actions and playing them back cost time
// linear in the number of actions, whatever order the lines come in.
class InputScript {
  public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxLines = 100'000;
    static constexpr std::int64_t kMaxFrame = 10'000'000;
    static constexpr int kMaxDragMoves = 10'000;
    static constexpr std::size_t kMaxActions = 1'000'000;

    void At(std::int64_t frame, InputAction action);
    void PointerDownAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerMoveAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerUpAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void KeyAt(std::int64_t frame, KeyCode key);
    // Down at `frame`, then `moveFrames` evenly spaced moves one frame apart ending at `to`,
    // then up at `to` in the frame after the last move. `moveFrames` is kept within
    // [1, kMaxDragMoves].
    void DragAt(std::int64_t frame, Vec2 from, Vec2 to, int moveFrames, int pointerId = 0);

    // Removes and returns the actions due at or before `frame`, in order.
    std::vector<InputAction> TakeDue(std::int64_t frame);
    bool empty() const { return size() == 0; }
    std::size_t size() const { return entries_.size() - next_; }

    // Parses the text form; on a bad line, or a script past a bound, returns nothing and
    // sets `error` to a message naming the line.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    // Reads and parses a script file. Anything but a regular file (a folder, a device such
    // as /dev/zero) and a file over kMaxFileBytes are refused without being read whole.
    static std::optional<InputScript> Load(const std::filesystem::path& file,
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
    bool sorted_ = true;
};

}  // namespace eng
