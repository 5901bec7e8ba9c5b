#pragma once

#include <stdexcept>
#include <string>

namespace kyv {

// A configuration asked for by type that is neither registered nor found among the assets.
class ConfigNotFoundError : public std::runtime_error {
  public:
    explicit ConfigNotFoundError(const std::string& typeName)
        : std::runtime_error("Could not locate config: " + typeName) {}
};

}  // namespace kyv
