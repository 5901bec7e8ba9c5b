#pragma once

#include <string>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// One remote configuration key: its name, its value in test mode and its in-app default
// (all texts).
class RemoteConfigData : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(RemoteConfigData, "_KYV.RemoteConfigData")

    std::string keyName;
    std::string testValue;
    std::string defaultValue;

    void Read(const ConfigReader& reader) override;

    // `defaultValue` converted: bool from "True"/"False" in any letter case, int from a
    // decimal integer, float from a decimal number, text unchanged. A failed conversion
    // logs the error and gives false, 0 or empty text.
    template <typename T>
    T GetDefault() const;

    // The same conversions for any text.
    static bool ToBool(const std::string& text, bool& out);
    static bool ToInt(const std::string& text, int& out);
    static bool ToFloat(const std::string& text, float& out);

  private:
    void LogFailedConversion(const char* kind) const;
};

template <>
bool RemoteConfigData::GetDefault<bool>() const;
template <>
int RemoteConfigData::GetDefault<int>() const;
template <>
float RemoteConfigData::GetDefault<float>() const;
template <>
std::string RemoteConfigData::GetDefault<std::string>() const;

}  // namespace kyv
