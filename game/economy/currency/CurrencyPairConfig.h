#pragma once

#include "game/core/events/shared/CurrencyPair.h"

namespace kyv {

class ConfigReader;

// Reads a currency pair member of a configuration, {"type": n, "value": n, "position":
// "..."} (a refill price, for example); missing parts keep their defaults.
void ReadCurrencyPair(const ConfigReader& reader, const char* key, CurrencyPair& out);

}  // namespace kyv
