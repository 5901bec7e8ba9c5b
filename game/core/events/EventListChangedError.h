#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kyv {

// Thrown out of a raise when a handler added or removed a listener of the very list that
// the raise was walking; the listeners after that handler were not called.
class EventListChangedError : public std::runtime_error {
  public:
    EventListChangedError(std::string_view eventName, bool typed);

    const std::string& EventName() const { return eventName_; }
    // True for the list of listeners with a payload, false for those without.
    bool Typed() const { return typed_; }

  private:
    std::string eventName_;
    bool typed_;
};

}  // namespace kyv
