#include "game/core/utils/NumberText.h"

#include <fmt/format.h>

namespace kyv::number_text {

std::string Pad2(std::int64_t value) {
    if (value < 0) {
        // Through unsigned so that the smallest value has a magnitude too.
        std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
        return fmt::format("-{:02}", magnitude);
    }
    return fmt::format("{:02}", value);
}

}  // namespace kyv::number_text
