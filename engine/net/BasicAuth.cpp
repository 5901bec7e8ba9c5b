/*
 * Builds HTTP Basic credentials and compares secrets. BasicAuthorization joins user and password
 * and passes the pair through Base64Encode, while SameSecret works alone on raw strings.
 */
#include "engine/net/BasicAuth.h"

#include <cstdint>

namespace eng {

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps inputs under two bytes
    // from wrapping round.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left and the missing bits count as zero: "Ma" gives TWE= and "M"
        // gives TQ==.
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string BasicAuthorization(std::string_view user, std::string_view password) {
    std::string pair(user);
    // A reader splits at the first colon, so the user name must not contain one.
    pair += ':';
    pair += password;
    return "Basic " + Base64Encode(pair);
}

bool SameSecret(std::string_view given, std::string_view expected) {
    if (expected.empty() || given.size() != expected.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // XOR gives 0 only for equal bytes, and OR keeps a difference once found.
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    return difference == 0;
}

}  // namespace eng
