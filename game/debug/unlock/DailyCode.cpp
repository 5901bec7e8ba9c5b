/*
 * Derives a six-digit code from a day number and an offset, without keeping any state.
 */
#include "game/debug/unlock/DailyCode.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/Clock.h"

namespace kyv {

std::string DailyCode::ForDay(std::int64_t daysSinceEpoch, std::int64_t offset) {
    const std::int64_t hours = daysSinceEpoch * 24;
    // Going through unsigned types makes negative sums wrap: day 1 with offset -25 gives -1, seed
    // 4294967295. A draw of 3000042 becomes "000042".
    std::mt19937 generator(static_cast<std::uint32_t>(static_cast<std::uint64_t>(hours + offset)));
    return fmt::format("{:06}", generator() % 1'000'000u);
}

std::string DailyCode::ForUtcTicks(std::int64_t utcTicks, std::int64_t offset) {
    return ForDay(eng::FloorDays(utcTicks - eng::kUnixEpochTicks), offset);
}

std::string DailyCode::Today(std::int64_t offset) {
    return ForUtcTicks(eng::Clock::UtcNowTicks(), offset);
}

}  // namespace kyv
