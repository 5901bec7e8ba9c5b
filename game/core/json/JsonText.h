#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/json/Json.h"
#include "game/core/json/JsonCodec.h"
#include "game/core/json/JsonReadError.h"

namespace kyv::json {

// The result of reading JSON: a value, or nothing. `error` says why when the text was
// malformed or did not fit; it is empty when there simply was no value (empty text, null).
template <typename T>
struct ReadOutcome {
    std::optional<T> value;
    std::string error;

    bool Failed() const { return !error.empty(); }
};

// Compact JSON text. Invalid UTF-8 in strings is replaced (U+FFFD) instead of failing.
std::string Dump(const Json& value);

// Parses JSON text. Empty or blank text gives no value and no error; text nesting deeper
// than kMaxNestingDepth gives the error and no value.
ReadOutcome<Json> ParseText(std::string_view text);

// Logs a failed read at error level: "FromJson failed: {reason}".
void LogReadFailure(const std::string& error);

template <typename T>
Json ToValue(const T& value) {
    return Codec<T>::Write(value);
}

template <typename T>
std::string ToJsonText(const T& value) {
    return Dump(ToValue(value));
}

// Reads a T, starting from its defaults. Null gives no value; JSON that does not fit gives
// no value and the error, never a partly read T.
template <typename T>
ReadOutcome<T> TryFromValue(const Json& json) {
    ReadOutcome<T> outcome;
    if (json.is_null()) {
        return outcome;
    }
    try {
        T value{};
        ReadContext context;
        Codec<T>::Read(json, value, context);
        outcome.value = std::move(value);
    } catch (const JsonReadError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

template <typename T>
ReadOutcome<T> TryFromJsonText(std::string_view text) {
    ReadOutcome<Json> parsed = ParseText(text);
    if (!parsed.value) {
        return {std::nullopt, std::move(parsed.error)};
    }
    return TryFromValue<T>(*parsed.value);
}

// As TryFromJsonText, logging a failure.
template <typename T>
std::optional<T> FromJsonText(std::string_view text) {
    ReadOutcome<T> outcome = TryFromJsonText<T>(text);
    if (outcome.Failed()) {
        LogReadFailure(outcome.error);
    }
    return std::move(outcome.value);
}

}  // namespace kyv::json
