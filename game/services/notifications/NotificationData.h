#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyv_modules {

enum class NotificationTimeType { Second = 0, Hour = 1, Day = 2 };

// A preset notification of the asset; kept with the asset, read by nothing.
struct NotificationInfo {
    std::string message;
    float time = 0.0f;
    NotificationTimeType timeType = NotificationTimeType::Second;
};

// The notification texts: the energy (and test) texts, the 08:00 texts and the 21:00 texts,
// each drawn at random from its list.
class NotificationData {
  public:
    static constexpr const char* kResourceName = "NotificationData";

    std::vector<std::string> listMgs;
    std::vector<std::string> listMgs8AM;
    std::vector<std::string> listMgs9PM;
    std::vector<NotificationInfo> listInfo;

    // The built-in resource "NotificationData.json"; nothing (logged) when it is missing or
    // not a JSON object. A list that is absent or holds something other than texts is empty.
    static std::shared_ptr<NotificationData> LoadBuiltIn();
    static std::shared_ptr<NotificationData> FromJsonText(const std::string& text);

    // One text of each list, drawn by the engine's random source; empty text for an empty
    // list.
    std::string RandomMessageEnergy() const;
    std::string RandomMessage8AM() const;
    std::string RandomMessage9PM() const;
};

}  // namespace kyv_modules
