/*
 * Answers string, boolean and integer reads from store_ under the prefixed key. Each read logs
 * that key, then catches whatever the store throws and returns the caller's default, so a failed
 * read does not stop the import.
 */
#include "game/persistence/import/FlutterIOSPref.h"

#include <cctype>

namespace KYV {
namespace {

// Text made only of whitespace gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower() is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

std::string FlutterIOSPref::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string fullKey = PrefixedKey(key);
    eng::Log::Error(fullKey);
    try {
        return store_.GetString(fullKey, defaultValue);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("IOSPrefs.GetString failed: ") + error.what());
        return defaultValue;
    }
}

bool FlutterIOSPref::GetBool(const std::string& key, bool defaultValue) {
    const std::string fullKey = PrefixedKey(key);
    eng::Log::Error(fullKey);
    try {
        // Booleans are read as text, ignoring case and outer spaces, so " True " counts as true.
        // An absent key gives empty text, which matches neither word and falls through to the
        // default.
        const std::string text = Lower(Trimmed(store_.GetString(fullKey, "")));
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
        return defaultValue;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("FlutterIOSPref.GetBool failed: ") + error.what());
        return defaultValue;
    }
}

int FlutterIOSPref::GetInt(const std::string& key, int defaultValue) {
    const std::string fullKey = PrefixedKey(key);
    eng::Log::Error(fullKey);
    try {
        return store_.GetInt(fullKey, defaultValue);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("FlutterIOSPref.GetInt failed: ") + error.what());
        return defaultValue;
    }
}

}  // namespace KYV
