#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/json/Dictionary.h"
#include "game/core/json/JsonText.h"

namespace KYV {

// The reader of the earlier app's saved values, as the one-time import and the debug menu
// use it. Keys are given without the earlier app's "flutter." prefix; the reader adds it.
// Every read that fails is logged and gives its default.
class IFlutterPrefs {
  public:
    static constexpr const char* PREFIX_KEY = "flutter.";

    // Whether the earlier app's data is there to be imported.
    enum class SourceState {
        // Nothing is stored: a fresh install, every read gives its default.
        Absent,
        Readable,
        // Something is stored that cannot be read (damaged, cut short, not of the form).
        Unreadable,
    };
    struct SourceCheck {
        SourceState state = SourceState::Absent;
        // Why an unreadable source cannot be read.
        std::string error;
    };

    virtual ~IFlutterPrefs() = default;

    // Looks at the source as a whole (opening it when it is not open yet), without logging.
    virtual SourceCheck CheckSource() = 0;

    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    // The stored 64-bit integer cut to its low 32 bits.
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual bool Contains(const std::string& key) = 0;
    // Every stored entry: its full key (with prefix) and its value as text.
    virtual kyv::json::Dictionary<std::string> GetAll() = 0;

    // The stored text read as JSON into a T. Empty or blank text, null, or a failed read
    // (logged) give `defaultValue`.
    template <typename T>
    T GetObject(const std::string& key, T defaultValue) {
        const std::optional<std::string> text = GetObjectText(key);
        if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
            return defaultValue;
        }
        kyv::json::ReadOutcome<T> outcome = kyv::json::TryFromJsonText<T>(*text);
        if (outcome.Failed()) {
            ReportObjectFailure(outcome.error);
            return defaultValue;
        }
        return outcome.value ? std::move(*outcome.value) : std::move(defaultValue);
    }

  protected:
    // The stored text for GetObject (the key is logged first); nothing when absent or on a
    // failure, which the reader has logged.
    virtual std::optional<std::string> GetObjectText(const std::string& key) = 0;
    // Logs a failed JSON read of GetObject.
    virtual void ReportObjectFailure(const std::string& error) = 0;
};

}  // namespace KYV
