#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/json/Json.h"
#include "game/core/json/ReadContext.h"
#include "game/core/utils/DateTime.h"

namespace kyv::json {

// The scalar forms of the saved data. Readers are lenient where the game's JSON library
// is: booleans and numbers may come as text ("12", "true"), numbers and booleans read into
// strings as their text, and integral floats (3.0) read into integers. Text is always parsed
// in the invariant form ('.' decimal point), whatever the process locale.

// An integer within [min, max]; a fraction or a value out of range fails.
std::int64_t ReadInteger(const Json& value, ReadContext& context, std::int64_t min,
                         std::int64_t max);
double ReadNumber(const Json& value, ReadContext& context);
// A number narrowed to float; a finite value beyond the float range reads as the infinity of
// its sign, as the game's JSON library converts it.
float ReadFloat(const Json& value, ReadContext& context);
bool ReadBool(const Json& value, ReadContext& context);
// JSON null reads as empty text.
std::string ReadString(const Json& value, ReadContext& context);

// Floats are written in their shortest round-trip decimal form (0.1f as 0.1, not as the
// nearest double's digits). Non-finite values are written as the texts "NaN", "Infinity"
// and "-Infinity" and read back from them, so a stray NaN cannot make a save unreadable.
Json WriteFloat(float value);
Json WriteDouble(double value);

// Date-times are ISO 8601 text in round-trip form: "2024-05-01T13:45:10.25" (a fraction
// only when there is one). Read back: text without a zone, or ending in "Z", keeps its
// clock reading; text with a numeric offset is converted to the local clock.
std::string WriteDateTime(DateTime value);
DateTime ReadDateTime(const Json& value, ReadContext& context);

// The member under `key`: an exact match first, else a member whose name equals it ignoring
// ASCII letter case (the last one when a name repeats). Null when absent or when `object` is
// not an object.
const Json* FindMember(const Json& object, std::string_view key);

// A short description of a JSON value for error texts ("string \"abc\"", "array").
std::string Describe(const Json& value);

}  // namespace kyv::json
