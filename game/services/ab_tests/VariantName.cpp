/*
 * Splits variant names on underscores and reads their second and third parts as integers,
 * returning none instead of failing on malformed text.
 */
#include "game/services/ab_tests/VariantName.h"

#include <charconv>

namespace KYV {
namespace {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // Parsing must reach the end of the text, so "12a" is refused, as is a number too large for
    // int.
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> VariantName::Date() const {
    return parts.size() >= 2 ? WholeNumber(parts[1]) : std::nullopt;
}

std::optional<int> VariantName::Version() const {
    if (parts.size() < 3 || parts[2].empty()) {
        return std::nullopt;
    }
    // "v3" gives 3, while a lone "v" leaves empty text and so none.
    return WholeNumber(std::string_view(parts[2]).substr(1));
}

VariantName ParseVariantName(std::string_view name) {
    VariantName parsed;
    std::size_t from = 0;
    while (true) {
        const std::size_t split = name.find('_', from);
        // At the last part `split` is npos and substr stops at the end of the name. Even an empty
        // name yields one empty part.
        parsed.parts.emplace_back(name.substr(from, split - from));
        if (split == std::string_view::npos) {
            return parsed;
        }
        from = split + 1;
    }
}

}  // namespace KYV
