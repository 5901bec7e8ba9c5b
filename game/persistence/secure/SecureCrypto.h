#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KYV::crypto {

using Bytes = std::vector<std::uint8_t>;

// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes of the derived stream.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length);

// The MD5 digest of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// AES-256 in CBC mode with PKCS#7 padding. Decryption gives nothing for input that is not
// a whole number of blocks or whose padding is wrong.
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::string_view plain);
std::optional<std::string> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv,
                                            std::span<const std::uint8_t> cipher);

// Standard Base64 with '=' padding and no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict decoding: whitespace is skipped; any other character outside the alphabet, a
// length that is not a multiple of four, or misplaced padding gives nothing.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace KYV::crypto
