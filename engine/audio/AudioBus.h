#pragma once

#include <string_view>

namespace eng {

// The mixer's groups. Every source plays into Music or Effects (or straight into Master);
// the Master group scales everything.
enum class AudioBus { Master, Music, Effects };

constexpr std::string_view AudioBusName(AudioBus bus) {
    switch (bus) {
        case AudioBus::Master:
            return "Master";
        case AudioBus::Music:
            return "Music";
        case AudioBus::Effects:
            return "Effects";
    }
    return "Master";
}

}  // namespace eng
