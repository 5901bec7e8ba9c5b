#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/utils/FisherYates.h"
#include "game/core/utils/SeededRandom.h"
#include "game/core/utils/VectorConcepts.h"

namespace kyv {

// A random source of its own: every pick and shuffle runs on this object's generator.
class RandomPro {
  public:
    RandomPro() = default;
    explicit RandomPro(int seed) : m_RNG(static_cast<std::uint32_t>(seed)) {}

    // [min, max).
    int Range(int min, int max) { return m_RNG.Next(min, max); }
    // [min, max], both ends included.
    int RangeFromTo(int min, int max);
    // min + (max - min) x NextDouble().
    float Range(float min, float max);
    // True with probability one half.
    bool BinaryChoice() { return m_RNG.NextDouble() < 0.5; }

    // Each coordinate 2 x NextDouble() - 1: uniform in the cube around the unit sphere.
    template <Vector3Like V = eng::Vec3>
    V InsideUnitSphere() {
        V point{};
        point.x = static_cast<float>(2.0 * m_RNG.NextDouble() - 1.0);
        point.y = static_cast<float>(2.0 * m_RNG.NextDouble() - 1.0);
        point.z = static_cast<float>(2.0 * m_RNG.NextDouble() - 1.0);
        return point;
    }

    // The element at Range(0, count); an empty list gives a default-made element.
    template <typename List>
    typename List::value_type Sample(const List& list) {
        if (list.empty()) {
            return typename List::value_type{};
        }
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

    template <typename List>
    void Shuffle(List& list) {
        FisherYatesShuffle(list, m_RNG);
    }

    // The first element, in a shuffled order of the indexes, that passes `filter`; none
    // when nothing passes or the list is empty.
    template <typename List, typename Filter>
    std::optional<typename List::value_type> SampleWhere(const List& list, Filter&& filter) {
        m_ListIndex.resize(list.size());
        std::iota(m_ListIndex.begin(), m_ListIndex.end(), 0);
        Shuffle(m_ListIndex);
        for (int index : m_ListIndex) {
            const auto& element = list[static_cast<std::size_t>(index)];
            if (filter(element)) {
                return element;
            }
        }
        return std::nullopt;
    }

    // r := sum x NextDouble(); the first index whose running sum exceeds r, else 0.
    int WeightRandom(std::span<const float> listWeight);

    // The key/weight pair at the index WeightRandom picks over the weights, in the
    // dictionary's enumeration order; none for an empty dictionary.
    template <typename Dict>
    std::optional<std::pair<typename Dict::key_type, typename Dict::mapped_type>> WeightRandom(
        const Dict& dictWeight) {
        if (dictWeight.empty()) {
            return std::nullopt;
        }
        std::vector<float> weights;
        weights.reserve(dictWeight.size());
        for (const auto& entry : dictWeight) {
            weights.push_back(static_cast<float>(entry.second));
        }
        auto it = dictWeight.begin();
        std::advance(it, WeightRandom(weights));
        return std::pair<typename Dict::key_type, typename Dict::mapped_type>(it->first,
                                                                              it->second);
    }

  private:
    SeededRandom m_RNG;
    std::vector<int> m_ListIndex;
};

}  // namespace kyv
