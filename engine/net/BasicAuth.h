#pragma once

#include <string>
#include <string_view>

namespace eng {

// The standard Base64 alphabet with padding (RFC 4648).
std::string Base64Encode(std::string_view bytes);

// The value of an "Authorization" header for HTTP Basic authentication (RFC 7617):
// "Basic " + Base64(user + ":" + password).
std::string BasicAuthorization(std::string_view user, std::string_view password);

// Whether `given` is the secret `expected`, compared without stopping at the first
// difference so that the time taken does not tell how much of a guess was right. An empty
// secret matches nothing.
bool SameSecret(std::string_view given, std::string_view expected);

}  // namespace eng
