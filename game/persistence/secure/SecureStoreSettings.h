#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/json/Json.h"

namespace KYV {

// The three build settings of the secure store. They are fixed for the product: entries
// written under one set can only be found and read with the same set. They are read from
// the settings file and never logged.
struct SecureStoreSettings {
    // Derives the salt of the entry names: 32 lowercase hexadecimal digits.
    std::string keyNamePassword;
    // Derives the cipher key and initialisation vector: 32 lowercase hexadecimal digits.
    std::string cipherPassword;
    // The derivation salt.
    std::array<std::uint8_t, 8> salt{};

    // Name of the settings object holding the values.
    static constexpr const char* kSettingsSection = "secureStore";

    // Reads the values from the settings' "secureStore" object: "keyNamePassword" and
    // "cipherPassword" (32 lowercase hexadecimal digits each) and "salt" (16 hexadecimal
    // digits, the 8 bytes). A missing or malformed value is logged by name, never by value,
    // and gives nothing.
    static std::optional<SecureStoreSettings> FromSettings(const kyv::json::Json& settings);
};

}  // namespace KYV
