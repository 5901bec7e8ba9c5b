#pragma once

#include <string_view>

namespace KYV {

// Whether `address` may be handed to the desktop's URL opener as the privacy page: an
// https address with a host and no blank or control character (a crafted value cannot
// become a local file, another scheme or a second argument).
bool IsOpenablePrivacyAddress(std::string_view address);

}  // namespace KYV
