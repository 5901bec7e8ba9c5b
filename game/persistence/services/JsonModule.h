#pragma once

#include "game/persistence/services/IJsonService.h"

namespace KYV {

// The one JSON service: compact text in the records' default form; failed reads are logged
// at error level as "FromJson failed: {reason}".
class JsonModule : public IJsonService {
  protected:
    std::string WriteText(const kyv::json::Json& value) const override;
    kyv::json::ReadOutcome<kyv::json::Json> Parse(std::string_view json) const override;
    void ReportReadFailure(const std::string& error) const override;
};

}  // namespace KYV
