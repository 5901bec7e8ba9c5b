#pragma once

#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/json/JsonText.h"

namespace KYV {

// The earlier app's iOS values, which its iOS build kept in the engine's own preference
// store under "flutter." + key. Each read logs the full key at error level first; failures
// are logged and give the default. Nothing in the game calls it.
class FlutterIOSPref {
  public:
    static constexpr const char* PREFIX_KEY = "flutter.";

    explicit FlutterIOSPref(eng::PreferenceStore& store) : store_(store) {}

    static std::string PrefixedKey(const std::string& key) { return PREFIX_KEY + key; }

    std::string GetString(const std::string& key, const std::string& defaultValue);
    // The stored text parsed as a boolean ("true"/"false", any letter case); else the default.
    bool GetBool(const std::string& key, bool defaultValue);
    int GetInt(const std::string& key, int defaultValue);
    // The stored text read as JSON into a T; empty text, null or a failed read give the
    // default.
    template <typename T>
    T GetObject(const std::string& key, T defaultValue) {
        const std::string fullKey = PrefixedKey(key);
        eng::Log::Error(fullKey);
        try {
            const std::string text = store_.GetString(fullKey, "");
            if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
                return defaultValue;
            }
            kyv::json::ReadOutcome<T> outcome = kyv::json::TryFromJsonText<T>(text);
            if (outcome.Failed()) {
                eng::Log::Error("FlutterIOSPref.GetObject failed: " + outcome.error);
                return defaultValue;
            }
            return outcome.value ? std::move(*outcome.value) : std::move(defaultValue);
        } catch (const std::exception& error) {
            eng::Log::Error(std::string("FlutterIOSPref.GetObject failed: ") + error.what());
            return defaultValue;
        }
    }

  private:
    eng::PreferenceStore& store_;
};

}  // namespace KYV
