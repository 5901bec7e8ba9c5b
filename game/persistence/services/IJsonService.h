#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/json/Json.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace KYV {

// The JSON service through which all saved data passes: records to JSON text and back in
// the records' default form (their field lists).
class IJsonService {
  public:
    virtual ~IJsonService() = default;

    // A module record is written in its record form (its fields, then its "Key"), the
    // same text as its GetValue.
    template <typename T>
    std::string ToJson(const T& obj) const {
        if constexpr (std::derived_from<T, kyv::BaseModuleSaveData>) {
            return WriteText(kyv::ModuleRecordJson(obj));
        } else {
            return WriteText(kyv::json::ToValue(obj));
        }
    }

    // A T read from the text, starting from its defaults; nothing for empty text or null,
    // and nothing (with a logged error) for text that is malformed or does not fit a T.
    template <typename T>
    std::optional<T> FromJson(std::string_view json) const {
        return std::move(TryFromJson<T>(json).value);
    }

    // As FromJson, also telling why nothing came back (empty when there was simply no
    // value). The failure is logged all the same.
    template <typename T>
    kyv::json::ReadOutcome<T> TryFromJson(std::string_view json) const {
        kyv::json::ReadOutcome<kyv::json::Json> parsed = Parse(json);
        if (!parsed.value) {
            return {std::nullopt, std::move(parsed.error)};
        }
        kyv::json::ReadOutcome<T> outcome = kyv::json::TryFromValue<T>(*parsed.value);
        if (outcome.Failed()) {
            ReportReadFailure(outcome.error);
        }
        return outcome;
    }

    // The text as the generic JSON value; nothing for empty or malformed text (logged).
    std::optional<kyv::json::Json> ToJObject(std::string_view json) const {
        return std::move(Parse(json).value);
    }

  protected:
    virtual std::string WriteText(const kyv::json::Json& value) const = 0;
    // Parses the text; a malformed text is reported before returning.
    virtual kyv::json::ReadOutcome<kyv::json::Json> Parse(std::string_view json) const = 0;
    virtual void ReportReadFailure(const std::string& error) const = 0;
};

}  // namespace KYV
