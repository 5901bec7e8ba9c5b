#pragma once

#include <stdexcept>
#include <string>

namespace kyv::json {

// A JSON value that does not fit the record it is read into. Thrown inside the reader and
// caught at its entry points, which log it and give "nothing".
class JsonReadError : public std::runtime_error {
  public:
    JsonReadError(const std::string& path, const std::string& problem)
        : std::runtime_error("at " + path + ": " + problem) {}
};

}  // namespace kyv::json
