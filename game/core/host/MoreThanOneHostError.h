#pragma once

#include <stdexcept>

namespace KYV {

// Raised from the host's wake when a scene holds more than one fresh host: the game does
// not boot.
class MoreThanOneHostError : public std::runtime_error {
  public:
    MoreThanOneHostError() : std::runtime_error("More than 1 EventController on Scene") {}
};

}  // namespace KYV
