#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::test {

// A mono clip of `seconds` at 1 kHz holding a quiet square wave: cheap, never silent.
inline AudioClipPtr TestClip(const std::string& name, float seconds, int rate = 1000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate + 0.5f));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 4) % 2 == 0 ? 0.25f : -0.25f;
    }
    return AudioClip::FromSamples(name, std::move(samples), 1, rate);
}

}  // namespace eng::test
