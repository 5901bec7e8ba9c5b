#include "engine/input/InputScript.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>

namespace eng {

void InputScript::At(std::int64_t frame, InputAction action) {
    Entry entry{frame, nextOrder_++, action};
    // Keep the list ordered by frame, then by insertion.
    auto it = std::upper_bound(
        entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
            return a.frame < b.frame || (a.frame == b.frame && a.order < b.order);
        });
    entries_.insert(it, entry);
}

void InputScript::PointerDownAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerDown, position, pointerId, KeyCode::None});
}

void InputScript::PointerMoveAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerMove, position, pointerId, KeyCode::None});
}

void InputScript::PointerUpAt(std::int64_t frame, Vec2 position, int pointerId) {
    At(frame, {InputAction::Kind::PointerUp, position, pointerId, KeyCode::None});
}

void InputScript::KeyAt(std::int64_t frame, KeyCode key) {
    At(frame, {InputAction::Kind::KeyTap, {}, 0, key});
}

void InputScript::DragAt(std::int64_t frame, Vec2 from, Vec2 to, int moveFrames, int pointerId) {
    moveFrames = std::max(1, moveFrames);
    PointerDownAt(frame, from, pointerId);
    for (int i = 1; i <= moveFrames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        PointerMoveAt(frame + i, Vec2::Lerp(from, to, t), pointerId);
    }
    PointerUpAt(frame + moveFrames + 1, to, pointerId);
}

std::vector<InputAction> InputScript::TakeDue(std::int64_t frame) {
    std::vector<InputAction> due;
    auto end = std::find_if(entries_.begin(), entries_.end(),
                            [frame](const Entry& e) { return e.frame > frame; });
    for (auto it = entries_.begin(); it != end; ++it) {
        due.push_back(it->action);
    }
    entries_.erase(entries_.begin(), end);
    return due;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error != nullptr) {
            *error = fmt::format("Input script line {}: {}", lineNumber, why);
        }
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::int64_t frame = 0;
        std::string verb;
        if (!(words >> frame)) {
            std::string rest;
            if (std::istringstream(line) >> rest) {
                return fail("expected a frame number");
            }
            continue;  // blank line
        }
        if (frame < 0 || !(words >> verb)) {
            return fail("expected a frame number and an action");
        }
        auto readPoint = [&](Vec2& p) { return static_cast<bool>(words >> p.x >> p.y); };
        if (verb == "down" || verb == "move" || verb == "up" || verb == "hover") {
            Vec2 p;
            if (!readPoint(p)) {
                return fail("expected x and y after '" + verb + "'");
            }
            int id = 0;
            if (!(words >> id)) {
                id = 0;
            }
            InputAction::Kind kind = verb == "down"   ? InputAction::Kind::PointerDown
                                     : verb == "move" ? InputAction::Kind::PointerMove
                                     : verb == "up"   ? InputAction::Kind::PointerUp
                                                      : InputAction::Kind::Hover;
            script.At(frame, {kind, p, id, KeyCode::None});
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            std::string name;
            words >> name;
            std::optional<KeyCode> key = KeyCodeFromName(name);
            if (!key) {
                return fail("unknown key '" + name + "'");
            }
            InputAction::Kind kind = verb == "key"       ? InputAction::Kind::KeyTap
                                     : verb == "keydown" ? InputAction::Kind::KeyDown
                                                         : InputAction::Kind::KeyUp;
            script.At(frame, {kind, {}, 0, *key});
        } else if (verb == "drag") {
            Vec2 from;
            Vec2 to;
            int moves = 0;
            if (!readPoint(from) || !readPoint(to) || !(words >> moves) || moves < 1) {
                return fail("expected x0 y0 x1 y1 and a frame count after 'drag'");
            }
            script.DragAt(frame, from, to, moves);
        } else {
            return fail("unknown action '" + verb + "'");
        }
    }
    return script;
}

}  // namespace eng
