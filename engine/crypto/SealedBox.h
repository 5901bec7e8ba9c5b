#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Public-key sealing of a text (libsodium's sealed boxes: an ephemeral X25519 key per box,
// XSalsa20-Poly1305). Whoever holds only the public key can seal but never open, so a program
// that seals reports for its developers carries no key that reads them. Keys and boxes travel
// as standard Base64 with padding.
class SealedBox {
  public:
    struct KeyPair {
        std::string publicKey;  // Base64
        std::string secretKey;  // Base64
    };

    // A new key pair (for tools and tests: the game itself only seals).
    static KeyPair MakeKeyPair();
    // The sealed text as Base64; nothing when the public key is not a Base64 key of the
    // right size.
    static std::optional<std::string> Seal(std::string_view plain, std::string_view publicKey);
    // The text of a Base64 box; nothing when the keys do not open it (or are malformed).
    static std::optional<std::string> Open(std::string_view sealed, std::string_view publicKey,
                                           std::string_view secretKey);
    // `bytes` bytes (16 to 64) of an unkeyed BLAKE2b hash of `text`, as lower-case
    // hexadecimal: a stable name for a value that must not be shown itself.
    static std::string HashHex(std::string_view text, std::size_t bytes);
};

}  // namespace eng
