#pragma once

#include <stdexcept>
#include <string>

namespace kyv {

// An argument outside the values an operation supports; `what()` is the message alone and
// `ParamName()` names the argument.
class ArgumentOutOfRangeError : public std::out_of_range {
  public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace kyv
