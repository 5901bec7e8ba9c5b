/*
 * Picks random indexes on the engine's global source, and clamps or rounds numbers. Both ratio
 * overloads share one template, which draws a point on the summed ratios and falls back to a
 * uniform pick. Seeding here also affects other users of the engine's source.
 */
#include "game/core/utils/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"

namespace kyv {
namespace {

template <typename T>
int PickByRatio(std::span<const T> ratio, int itemLength) {
    // Integer ratios are summed in 64 bits so that large tables cannot overflow.
    using Sum = std::conditional_t<std::is_integral_v<T>, std::int64_t, float>;
    if (!ratio.empty()) {
        Sum total{};
        for (T value : ratio) {
            total += value;
        }
        float r = eng::Random::Range(0.0f, static_cast<float>(total));
        Sum running{};
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            // Without this skip a draw of exactly 0 would pick a leading zero ratio, since 0 <= 0.
            if (ratio[i] <= T{}) {
                continue;
            }
            running += ratio[i];
            // Ratios 2, 0, 3 with r = 2.5: the sum 2 is too small, the zero is skipped, and 5
            // gives index 2.
            if (r <= static_cast<float>(running)) {
                return static_cast<int>(i);
            }
        }
    }
    return eng::Random::RangeExclusive(0, itemLength);
}

}  // namespace

void MathHelper::SetRandomSeed(int seed) {
    eng::Random::Seed(static_cast<std::uint32_t>(seed));
}

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
    return PickByRatio(ratio, itemLength);
}

int MathHelper::GetRandomIndexByList(std::span<const int> listUsed, int itemCount) {
    std::vector<int> free;
    for (int i = 0; i < itemCount; ++i) {
        // Duplicates and out-of-range entries in the used list have no effect, since just the
        // candidates below itemCount are looked up.
        if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        eng::Log::ErrorF("MathHelper.GetRandomIndexByList: no free index among {}", itemCount);
        return -1;
    }
    return free[static_cast<std::size_t>(
        eng::Random::RangeExclusive(0, static_cast<int>(free.size())))];
}

int MathHelper::ClampInt(int value, int min, int max) {
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    return value;
}

int MathHelper::RoundCeilToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    // A double holds every float exactly, so the test for one half below is exact.
    double value = f;
    double floor = std::floor(value);
    double rounded = 0.0;
    if (value - floor == 0.5) {
        bool floorIsEven = std::fmod(floor, 2.0) == 0.0;
        // -2.5 has the odd floor -3 and goes up to -2; -3.5 has the even floor -4 and stays there.
        rounded = (value > 0.0 || !floorIsEven) ? floor + 1.0 : floor;
    } else {
        rounded = std::round(value);
    }
    // Both limits come before the cast, because converting an out-of-range double to int is
    // undefined; infinities saturate here too.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

int MathHelper::RoundCeilToIntGreaterZero(float f) {
    int rounded = RoundCeilToInt(f);
    // A result of 0 alone is replaced: 0.3 gives 1, while -3.0 stays -3.
    return rounded == 0 ? 1 : rounded;
}

}  // namespace kyv
