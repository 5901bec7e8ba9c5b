#pragma once

#include <cstdint>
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
class InputScript {
  public:
    void At(std::int64_t frame, InputAction action);
    void PointerDownAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerMoveAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void PointerUpAt(std::int64_t frame, Vec2 position, int pointerId = 0);
    void KeyAt(std::int64_t frame, KeyCode key);
    // Down at `frame`, then `moveFrames` evenly spaced moves one frame apart ending at `to`,
    // then up at `to` in the frame after the last move.
    void DragAt(std::int64_t frame, Vec2 from, Vec2 to, int moveFrames, int pointerId = 0);

    // Removes and returns the actions due at or before `frame`, in order.
    std::vector<InputAction> TakeDue(std::int64_t frame);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // Parses the text form; on a bad line returns nothing and sets `error` to a message
    // naming the line.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);

  private:
    struct Entry {
        std::int64_t frame;
        std::uint64_t order;
        InputAction action;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
