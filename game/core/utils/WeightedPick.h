#pragma once

#include <cstddef>
#include <span>

namespace kyv {

// A weighted pick: r := roll(sum of the weights), then the first index whose running sum
// of weights exceeds r; 0 when none does (no weights, or r at or past the sum). `roll`
// draws r from the caller's random source.
template <typename Roll>
int WeightedPick(std::span<const float> weights, Roll&& roll) {
    float sum = 0.0f;
    for (float weight : weights) {
        sum += weight;
    }
    const float r = roll(sum);
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > r) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace kyv
