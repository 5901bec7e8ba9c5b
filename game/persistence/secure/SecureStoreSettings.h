#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace KYV {

// The three build settings of the secure store. They are fixed for the product: entries
// written under one set can only be found and read with the same set. They come from the
// settings file and are never logged.
struct SecureStoreSettings {
    // Derives the salt of the entry names: 32 lowercase hexadecimal digits.
    std::string keyNamePassword;
    // Derives the cipher key and initialisation vector: 32 lowercase hexadecimal digits.
    std::string cipherPassword;
    // The derivation salt.
    std::array<std::uint8_t, 8> salt{};

    // Names of the values in the settings file. The salt is written as 16 hexadecimal
    // digits (its 8 bytes).
    static constexpr const char* kKeyNamePasswordSetting = "secureStoreKeyNamePassword";
    static constexpr const char* kCipherPasswordSetting = "secureStorePassword";
    static constexpr const char* kSaltSetting = "secureStoreSalt";

    // A setting's text by name, or nothing when it is absent.
    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    // The values as read by `lookup`. A missing or malformed value is logged by name,
    // never by value, and gives nothing.
    static std::optional<SecureStoreSettings> FromValues(const Lookup& lookup);
    // The values of the loaded settings file.
    static std::optional<SecureStoreSettings> FromSettings();
};

}  // namespace KYV
