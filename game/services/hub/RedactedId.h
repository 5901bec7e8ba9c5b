#pragma once

#include <string>
#include <string_view>

namespace KYV {

// How an identifier (advertising id, pseudonymous analytics id, a service key or token)
// appears in the log: never in the clear, only as a short fingerprint that tells two ids
// apart ("id#1a2b3c4d"), or "(none)" for an empty one.
std::string RedactedId(std::string_view id);

}  // namespace KYV
