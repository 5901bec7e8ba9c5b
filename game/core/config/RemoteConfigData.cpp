/*
 * Holds one remote key as text and converts that text on demand. The static converters report
 * success and write their output only then, so a caller's value survives a failure. The typed
 * defaults build on them and replace a failed conversion with a logged zero value.
 */
#include "game/core/config/RemoteConfigData.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {
void RemoteConfigData::Read(const ConfigReader& reader) {
    reader.Read("keyName", keyName);
    reader.Read("testValue", testValue);
    reader.Read("defaultValue", defaultValue);
}

bool RemoteConfigData::ToBool(const std::string& text, bool& out) {
    // Trimming and lowering make " TRUE " count as true; "1" and "yes" are not accepted.
    const std::string word = eng::ToLowerAscii(eng::TrimView(text));
    if (word == "true" || word == "false") {
        out = word == "true";
        return true;
    }
    return false;
}

bool RemoteConfigData::ToInt(const std::string& text, int& out) {
    const std::string number = eng::Trim(text);
    if (number.empty()) {
        return false;
    }
    // The C conversion sets errno on overflow but does not reset it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(number.c_str(), &end, 10);
    // The whole text must be used: "42x" stops at the x and fails. "3000000000" fits long long but
    // not int, so the range test refuses it.
    if (errno != 0 || end != number.c_str() + number.size() ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool RemoteConfigData::ToFloat(const std::string& text, float& out) {
    const std::string number = eng::Trim(text);
    if (number.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(number.c_str(), &end);
    // A result outside the float range, such as "1e50", sets errno and is refused, as is trailing
    // text such as "1.5s".
    if (errno != 0 || end != number.c_str() + number.size()) {
        return false;
    }
    out = value;
    return true;
}

void RemoteConfigData::LogFailedConversion(const char* kind) const {
    eng::Log::ErrorF("Remote config {}: default \"{}\" is not a valid {}", keyName, defaultValue,
                     kind);
}

// A false result can mean either a stored "false" or a failed conversion; only the log tells them
// apart.
template <>
bool RemoteConfigData::GetDefault<bool>() const {
    bool value = false;
    if (!ToBool(defaultValue, value)) {
        LogFailedConversion("bool");
        return false;
    }
    return value;
}

template <>
int RemoteConfigData::GetDefault<int>() const {
    int value = 0;
    if (!ToInt(defaultValue, value)) {
        LogFailedConversion("int");
        return 0;
    }
    return value;
}

template <>
float RemoteConfigData::GetDefault<float>() const {
    float value = 0.0f;
    if (!ToFloat(defaultValue, value)) {
        LogFailedConversion("float");
        return 0.0f;
    }
    return value;
}

template <>
std::string RemoteConfigData::GetDefault<std::string>() const {
    return defaultValue;
}

}  // namespace kyv
