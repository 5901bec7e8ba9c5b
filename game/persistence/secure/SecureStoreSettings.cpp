/*
 * Builds the secure store's settings from three named text values, or gives nothing if one is
 * absent or malformed. FromSettings supplies a lookup over the loaded settings, and FromValues
 * reads, checks and decodes through the lookup it is given. The two passwords stay as hexadecimal
 * text; only the salt becomes bytes.
 */
#include "game/persistence/secure/SecureStoreSettings.h"

#include "engine/log/Log.h"
#include "game/core/config/Settings.h"

namespace KYV {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Uppercase A to F also ends here, so IsLowerHex refuses it.
    return -1;
}

bool IsLowerHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits) {
        return false;
    }
    for (char c : text) {
        if (HexDigit(c) < 0) {
            return false;
        }
    }
    return true;
}

// The setting's text, or nothing (logged by name) when it is missing or not of the form.
std::optional<std::string> ReadHex(const SecureStoreSettings::Lookup& lookup, const char* name,
                                   std::size_t digits) {
    std::optional<std::string> value = lookup(name);
    if (!value || !IsLowerHex(*value, digits)) {
        eng::Log::AlertF(
            eng::LogLevel::Error,
            "Secure store setting {} is missing or is not {} lowercase hexadecimal digits", name,
            digits);
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<SecureStoreSettings> SecureStoreSettings::FromValues(const Lookup& lookup) {
    // All three are read before the test below, so one call logs every bad setting, not just the
    // first.
    const auto keyName = ReadHex(lookup, kKeyNamePasswordSetting, 32);
    const auto cipher = ReadHex(lookup, kCipherPasswordSetting, 32);
    const auto salt = ReadHex(lookup, kSaltSetting, 16);
    if (!keyName || !cipher || !salt) {
        return std::nullopt;
    }
    SecureStoreSettings result;
    result.keyNamePassword = *keyName;
    result.cipherPassword = *cipher;
    // ReadHex has ensured 16 valid digits, so the index stops at 15 and HexDigit cannot give -1;
    // the pair "a3" becomes 10 * 16 + 3 = 163.
    for (std::size_t i = 0; i < result.salt.size(); ++i) {
        result.salt[i] =
            static_cast<std::uint8_t>(HexDigit((*salt)[2 * i]) * 16 + HexDigit((*salt)[2 * i + 1]));
    }
    return result;
}

std::optional<SecureStoreSettings> SecureStoreSettings::FromSettings() {
    return FromValues([](std::string_view name) -> std::optional<std::string> {
        if (!kyv::Settings::Has(name)) {
            return std::nullopt;
        }
        return kyv::Settings::GetString(name);
    });
}

}  // namespace KYV
