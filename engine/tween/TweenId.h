#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace eng {

// The tag of a tween: a text or a whole number, or nothing. Tweens with equal ids can be
// killed, completed or paused together.
class TweenId {
  public:
    TweenId() = default;
    TweenId(const char* text) : value_(std::string(text == nullptr ? "" : text)) {}
    TweenId(std::string text) : value_(std::move(text)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) TweenId(I number)
        : value_(static_cast<std::int64_t>(number)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsNumber() const { return std::holds_alternative<std::int64_t>(value_); }
    // The text, or the number in decimals, or "" when unset.
    std::string ToString() const {
        if (const auto* text = std::get_if<std::string>(&value_)) {
            return *text;
        }
        if (const auto* number = std::get_if<std::int64_t>(&value_)) {
            return std::to_string(*number);
        }
        return {};
    }

    bool operator==(const TweenId&) const = default;

  private:
    std::variant<std::monostate, std::string, std::int64_t> value_;
};

}  // namespace eng
