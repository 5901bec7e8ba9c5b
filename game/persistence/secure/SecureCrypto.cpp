/*
 * Wraps OpenSSL's key derivation, digest and AES-256-CBC, and adds a strict Base64 codec of its
 * own. The functions share no mutable state. Encryption reports failure as an empty result, while
 * both decoders return nullopt, so an empty plain text or empty Base64 stays distinct from bad
 * input.
 */
#include "game/persistence/secure/SecureCrypto.h"

#include "engine/core/PlainText.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace KYV::crypto {
namespace {

// A character's position is its 6-bit value; encoding indexes this text and decoding builds its
// reverse table from it, so the two cannot drift apart.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Lets the unique_ptr release the context on every return path, including the failed ones.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The marks are negative so that one test, value >= 0, tells them from the data values 0 to 63.
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kSpace = -2;
constexpr std::int8_t kPad = -3;

}  // namespace

// The result depends on the password, the salt and the iteration count, so all three must be
// repeated exactly to get the same bytes again.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
    Bytes out(length);
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                           out.data());
    return out;
}

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    // Only the size bytes written are turned into text: 16 for MD5, hence 32 hex digits.
    return eng::HexLower(digest.data(), size);
}

// OpenSSL reads 32 bytes of key and 16 of iv whatever the spans' lengths, so the caller must
// supply that many.
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::string_view plain) {
    CipherContext context(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes: 5 plain bytes become 16, and 16 become 32. Even an empty text
    // gives 16, which is why an empty result can only mean failure.
    Bytes out(plain.size() + 16);
    int written = 0;
    int finalWritten = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        return {};
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::optional<std::string> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                            std::span<const std::uint8_t> iv,
                                            std::span<const std::uint8_t> cipher) {
    // Padded CBC output is a whole number of 16-byte blocks and at least one, so other lengths are
    // refused before OpenSSL is called.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    std::string out(cipher.size() + 16, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_DecryptUpdate(context.get(), buffer, &written, cipher.data(),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), buffer + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Sized once and written in place: the player data's entry is tens of kilobytes.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    const std::uint8_t* in = bytes.data();
    const std::uint8_t* const whole = in + bytes.size() / 3 * 3;
    for (; in != whole; in += 3, out += 4) {
        const std::uint32_t group = (in[0] << 16) | (in[1] << 8) | in[2];
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        out[2] = kAlphabet[(group >> 6) & 63];
        out[3] = kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() % 3;
    if (rest > 0) {
        // A single byte 0x4D gives the values 19 and 16, so the text is "TQ==".
        std::uint32_t group = in[0] << 16;
        if (rest == 2) {
            group |= in[1] << 8;
        }
        out[0] = kAlphabet[(group >> 18) & 63];
        out[1] = kAlphabet[(group >> 12) & 63];
        if (rest == 2) {
            out[2] = kAlphabet[(group >> 6) & 63];
        }
    }
    return text;
}

// Whitespace is skipped anywhere, but the padding must be present and exact: "TQ==" decodes to one
// byte, while "TQ" is refused.
std::optional<Bytes> Base64Decode(std::string_view text) {
    static constexpr std::array<std::int8_t, 256> kTable = [] {
        std::array<std::int8_t, 256> table{};
        table.fill(kInvalid);
        for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
            table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
        }
        for (char c : {' ', '\t', '\r', '\n'}) {
            table[static_cast<unsigned char>(c)] = kSpace;
        }
        table['='] = kPad;
        return table;
    }();
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    std::size_t dataChars = 0;
    std::size_t padding = 0;
    for (char c : text) {
        const std::int8_t value = kTable[static_cast<unsigned char>(c)];
        if (value >= 0) {
            // Padding ends the data, so a second encoded text appended after it is refused.
            if (padding > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
            if (++dataChars % 4 == 0) {
                out.push_back(static_cast<std::uint8_t>(group >> 16));
                out.push_back(static_cast<std::uint8_t>(group >> 8));
                out.push_back(static_cast<std::uint8_t>(group));
                group = 0;
            }
        } else if (value == kPad) {
            ++padding;
        } else if (value != kSpace) {
            return std::nullopt;
        }
    }
    const std::size_t rest = dataChars % 4;
    // A lone last character carries 6 bits, too few for a byte, so a rest of 1 is never valid.
    if (padding > 2 || (dataChars + padding) % 4 != 0 || (rest == 1) ||
        (padding > 0 && rest + padding != 4)) {
        return std::nullopt;
    }
    // The unused low bits of a final partial group must be zero, as in canonical text.
    if (rest == 2) {
        // Two characters hold 12 bits, of which 8 are data. "TQ==" leaves the low four at zero,
        // while "TR==" leaves 0001 and is refused, so one byte sequence has one spelling apart
        // from whitespace.
        if ((group & 0x0F) != 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (rest == 3) {
        // Three characters hold 18 bits, of which 16 are data: "TWE=" gives 79236, whose low two
        // bits are zero, and yields the bytes 77 and 97.
        if ((group & 0x03) != 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

}  // namespace KYV::crypto
