#include "game/persistence/secure/SecureStoreSettings.h"

#include "engine/log/Log.h"

namespace KYV {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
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

// The text member `name`, or nothing (logged) when it is missing or not of the form.
std::optional<std::string> ReadHex(const kyv::json::Json& section, const char* name,
                                   std::size_t digits) {
    const auto found = section.find(name);
    if (found == section.end() || !found->is_string() ||
        !IsLowerHex(found->get_ref<const std::string&>(), digits)) {
        eng::Log::ErrorF(
            "Secure store setting {}.{} is missing or is not {} lowercase hexadecimal "
            "digits",
            SecureStoreSettings::kSettingsSection, name, digits);
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

std::optional<SecureStoreSettings> SecureStoreSettings::FromSettings(
    const kyv::json::Json& settings) {
    const auto section = settings.is_object() ? settings.find(kSettingsSection) : settings.end();
    if (!settings.is_object() || section == settings.end() || !section->is_object()) {
        eng::Log::ErrorF("Secure store settings ({}) are missing", kSettingsSection);
        return std::nullopt;
    }
    const auto keyName = ReadHex(*section, "keyNamePassword", 32);
    const auto cipher = ReadHex(*section, "cipherPassword", 32);
    const auto salt = ReadHex(*section, "salt", 16);
    if (!keyName || !cipher || !salt) {
        return std::nullopt;
    }
    SecureStoreSettings result;
    result.keyNamePassword = *keyName;
    result.cipherPassword = *cipher;
    for (std::size_t i = 0; i < result.salt.size(); ++i) {
        result.salt[i] =
            static_cast<std::uint8_t>(HexDigit((*salt)[2 * i]) * 16 + HexDigit((*salt)[2 * i + 1]));
    }
    return result;
}

}  // namespace KYV
