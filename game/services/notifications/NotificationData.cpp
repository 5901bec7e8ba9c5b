/*
 * Turns the notification asset into lists of texts and draws random messages from them.
 * LoadBuiltIn reads the resource and leaves the parsing to FromJsonText, which tolerates missing
 * lists but not a root that is no object. A null result reaches NotificationBehaviour, which then
 * schedules nothing.
 */
#include "game/services/notifications/NotificationData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/core/resources/BuiltInResources.h"
#include "game/core/utils/RandomUtils.h"

namespace kyv_modules {
namespace {

// Keeps the strings of a list in their order and skips other entries: ["a", 5, "b"] gives "a" and
// "b".
std::vector<std::string> Texts(const nlohmann::json& object, const char* key) {
    std::vector<std::string> texts;
    const auto list = object.find(key);
    if (list == object.end() || !list->is_array()) {
        return texts;
    }
    for (const nlohmann::json& entry : *list) {
        if (entry.is_string()) {
            texts.push_back(entry.get<std::string>());
        }
    }
    return texts;
}

std::string Pick(const std::vector<std::string>& list) {
    // The empty list is answered here, so Sample is handed at least one text to choose from.
    return list.empty() ? std::string() : kyv::RandomUtils::Sample(list);
}

}  // namespace

std::shared_ptr<NotificationData> NotificationData::FromJsonText(const std::string& text) {
    // Parsing does not throw; broken text gives a value that is not an object. So "[]" returns
    // null, while "{}" returns data with empty lists.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return nullptr;
    }
    auto data = std::make_shared<NotificationData>();
    data->listMgs = Texts(json, "listMgs");
    data->listMgs8AM = Texts(json, "listMgs8AM");
    data->listMgs9PM = Texts(json, "listMgs9PM");
    if (const auto infos = json.find("listInfo"); infos != json.end() && infos->is_array()) {
        for (const nlohmann::json& entry : *infos) {
            if (!entry.is_object()) {
                continue;
            }
            NotificationInfo info;
            info.message = entry.value("message", std::string());
            info.time = entry.value("time", 0.0f);
            // An absent key counts as 0, which is Second; a stored 1 becomes Hour.
            info.timeType = static_cast<NotificationTimeType>(entry.value("timeType", 0));
            data->listInfo.push_back(std::move(info));
        }
    }
    return data;
}

std::shared_ptr<NotificationData> NotificationData::LoadBuiltIn() {
    const auto file = kyv::BuiltInResources::Resolve(kResourceName, ".json");
    std::ifstream in;
    if (file) {
        in.open(*file, std::ios::binary);
    }
    if (!in) {
        eng::Log::Error("Notification texts are missing: " + std::string(kResourceName));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::shared_ptr<NotificationData> data = FromJsonText(text.str());
    if (!data) {
        eng::Log::Error("Notification texts are not a JSON object: " + std::string(kResourceName));
    }
    return data;
}

// Each call draws anew, so a caller that needs the same text twice must keep the result.
std::string NotificationData::RandomMessageEnergy() const {
    return Pick(listMgs);
}
std::string NotificationData::RandomMessage8AM() const {
    return Pick(listMgs8AM);
}
std::string NotificationData::RandomMessage9PM() const {
    return Pick(listMgs9PM);
}

}  // namespace kyv_modules
