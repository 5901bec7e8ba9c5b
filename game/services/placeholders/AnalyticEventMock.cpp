/*
 * Writes analytics events and user properties to the log, turning typed parameters into JSON text
 * on the way. Both logging methods obey one disable flag, while the static ParamsJson works
 * without it.
 */
#include "game/services/placeholders/AnalyticEventMock.h"

#include <type_traits>
#include <variant>

#include "engine/log/Log.h"
#include "game/core/json/Json.h"
#include "game/core/json/ScalarCodec.h"

namespace KYV {

std::string AnalyticEventMock::ParamsJson(const AnalyticParams* param) {
    if (param == nullptr) {
        return "null";
    }
    kyv::json::Json object = kyv::json::Json::object();
    for (const auto& [key, value] : *param) {
        object[key] = std::visit(
            [](const auto& item) -> kyv::json::Json {
                using T = std::decay_t<decltype(item)>;
                // The lambda names its return type because std::visit needs one result type for
                // every alternative. Floats go through WriteFloat; the others convert implicitly,
                // so a type added to the variant must convert to Json or this stops compiling.
                if constexpr (std::is_same_v<T, float>) {
                    return kyv::json::WriteFloat(item);
                } else {
                    return item;
                }
            },
            value);
    }
    return object.dump();
}

void AnalyticEventMock::PushEvent(const std::string& eventName, float /*value*/,
                                  const AnalyticParams* param) {
    // Tested before the message is built, so a disabled module does no JSON work.
    if (isDisable_) {
        return;
    }
    eng::Log::Info("AnalyticMockEvent " + eventName + ": " + ParamsJson(param));
}

void AnalyticEventMock::SetUserProperty(const std::string& name, const std::string& property) {
    if (isDisable_) {
        return;
    }
    eng::Log::Info("AnalyticMock SetUserProperty: " + name + "; " + property);
}

}  // namespace KYV
