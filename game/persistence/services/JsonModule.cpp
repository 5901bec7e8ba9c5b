/*
 * Backs the templates of IJsonService with text writing and parsing; parse failures go through the
 * same ReportReadFailure hook that TryFromJson uses when a parsed value does not fit its type.
 */
#include "game/persistence/services/JsonModule.h"

namespace KYV {

std::string JsonModule::WriteText(const kyv::json::Json& value) const {
    return kyv::json::Dump(value);
}

kyv::json::ReadOutcome<kyv::json::Json> JsonModule::Parse(std::string_view json) const {
    kyv::json::ReadOutcome<kyv::json::Json> parsed = kyv::json::ParseText(json);
    if (parsed.Failed()) {
        ReportReadFailure(parsed.error);
    }
    return parsed;
}

void JsonModule::ReportReadFailure(const std::string& error) const {
    kyv::json::LogReadFailure(error);
}

}  // namespace KYV
