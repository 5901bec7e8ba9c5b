#include "game/core/json/JsonText.h"

#include "engine/log/Log.h"

namespace kyv::json {

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

ReadOutcome<Json> ParseText(std::string_view text) {
    ReadOutcome<Json> outcome;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return outcome;
    }
    try {
        outcome.value = Json::parse(text);
    } catch (const Json::exception& error) {
        outcome.error = error.what();
    }
    return outcome;
}

void LogReadFailure(const std::string& error) {
    eng::Log::Error("FromJson failed: " + error);
}

}  // namespace kyv::json
