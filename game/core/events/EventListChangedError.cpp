/*
 * Formats the message once, in the base class, from the event name and the list kind, and keeps
 * its own copy of the name, so the error may outlive the caller's string.
 */
#include "game/core/events/EventListChangedError.h"

#include <fmt/format.h>

namespace kyv {

EventListChangedError::EventListChangedError(std::string_view eventName, bool typed)
    : std::runtime_error(fmt::format(
          "The {} listener list of event \"{}\" was changed during its own raise; the raise "
          "stopped after the handler that changed it",
          typed ? "typed" : "untyped", eventName)),
      eventName_(eventName),
      typed_(typed) {}

}  // namespace kyv
