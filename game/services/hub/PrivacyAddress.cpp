/*
 * Tests an address by its exact lower-case scheme, then byte by byte, then by the first character
 * after the scheme.
 */
#include "game/services/hub/PrivacyAddress.h"

namespace KYV {

bool IsOpenablePrivacyAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (address.size() <= kScheme.size() || address.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            return false;
        }
    }
    const std::string_view rest = address.substr(kScheme.size());
    return rest.front() != '/' && rest.front() != '@' && rest.front() != ':';
}

}  // namespace KYV
