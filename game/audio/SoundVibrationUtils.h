#pragma once

#include <string>
#include <vector>

namespace kyv {

// The id lists the editor's pickers offer, in declaration order.
class SoundVibrationUtils {
  public:
    static std::vector<std::string> GetAudioEvents();
    static std::vector<std::string> GetVibrationEvents();
};

}  // namespace kyv
