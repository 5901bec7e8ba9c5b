/*
 * Wraps libsodium's sealed boxes and generic hash for callers that hold text. Keys and boxes are
 * decoded from Base64 into byte vectors, checked for size, handed to libsodium and encoded again
 * on the way out. Bad input or a failed library start gives an empty result, not an exception.
 */
#include "engine/crypto/SealedBox.h"

#include <sodium.h>

#include <vector>

#include "engine/log/Log.h"

namespace eng {
namespace {

using Bytes = std::vector<unsigned char>;

// The static local runs sodium_init once; a failure is remembered for the rest of the process.
bool Ready() {
    // sodium_init answers 0 the first time and 1 afterwards; -1 is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string ToBase64(const Bytes& bytes) {
    // The length counts the terminating zero: a 32-byte key needs 44 characters, so 45 here.
    const std::size_t length =
        sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(length, '\0');
    sodium_bin2base64(text.data(), length, bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(length - 1);  // the terminating zero
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    // Room for the decoded bytes, rounded up: 44 characters give 36 bytes, of which a key fills
    // 32.
    Bytes bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    // No characters to ignore and no end pointer are passed, so a line break or trailing text
    // makes the decoding fail.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

std::optional<Bytes> Key(std::string_view text, std::size_t size) {
    std::optional<Bytes> key = FromBase64(text);
    // libsodium takes keys as bare pointers and reads a fixed number of bytes, so a shorter key
    // must stop here.
    if (!key || key->size() != size) {
        return std::nullopt;
    }
    return key;
}

}  // namespace

SealedBox::KeyPair SealedBox::MakeKeyPair() {
    if (!Ready()) {
        return {};
    }
    Bytes publicKey(crypto_box_PUBLICKEYBYTES);
    Bytes secretKey(crypto_box_SECRETKEYBYTES);
    crypto_box_keypair(publicKey.data(), secretKey.data());
    KeyPair pair{ToBase64(publicKey), ToBase64(secretKey)};
    sodium_memzero(secretKey.data(), secretKey.size());
    return pair;
}

std::optional<std::string> SealedBox::Seal(std::string_view plain, std::string_view publicKey) {
    const std::optional<Bytes> key = Key(publicKey, crypto_box_PUBLICKEYBYTES);
    if (!Ready() || !key) {
        return std::nullopt;
    }
    Bytes sealed(plain.size() + crypto_box_SEALBYTES);
    if (crypto_box_seal(sealed.data(), reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), key->data()) != 0) {
        Log::Error("Sealing failed");
        return std::nullopt;
    }
    return ToBase64(sealed);
}

std::optional<std::string> SealedBox::Open(std::string_view sealed, std::string_view publicKey,
                                           std::string_view secretKey) {
    const std::optional<Bytes> box = FromBase64(sealed);
    const std::optional<Bytes> pub = Key(publicKey, crypto_box_PUBLICKEYBYTES);
    std::optional<Bytes> secret = Key(secretKey, crypto_box_SECRETKEYBYTES);
    // The size test guards the unsigned subtraction below, which would wrap for a shorter box. A
    // box of exactly crypto_box_SEALBYTES can hold only empty text.
    if (!Ready() || !box || !pub || !secret || box->size() < crypto_box_SEALBYTES) {
        return std::nullopt;
    }
    std::string plain(box->size() - crypto_box_SEALBYTES, '\0');
    const bool opened =
        crypto_box_seal_open(reinterpret_cast<unsigned char*>(plain.data()), box->data(),
                             box->size(), pub->data(), secret->data()) == 0;
    // Wiped before the result is looked at, so both outcomes clear the decoded key.
    sodium_memzero(secret->data(), secret->size());
    if (!opened) {
        return std::nullopt;
    }
    return plain;
}

std::string SealedBox::HashHex(std::string_view text, std::size_t bytes) {
    if (!Ready() || bytes < crypto_generichash_BYTES_MIN || bytes > crypto_generichash_BYTES_MAX) {
        return {};
    }
    Bytes hash(bytes);
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr,
                       0);
    // Two digits a byte and the terminating zero: 16 bytes take 33 characters, cut to 32 below.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    hex.resize(bytes * 2);
    return hex;
}

}  // namespace eng
