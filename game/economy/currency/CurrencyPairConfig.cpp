/*
 * Reads a nested currency object through a reader of its own, and logs a value of the wrong kind
 * while keeping the default.
 */
#include "game/economy/currency/CurrencyPairConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void ReadCurrencyPair(const ConfigReader& reader, const char* key, CurrencyPair& out) {
    const nlohmann::json* value = reader.Find(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_object()) {
        reader.LogWrongKind(key);
        return;
    }
    const ConfigReader pair(*value, nullptr, reader.assetName());
    // Starts from the present type, so an absent "type" passes the range check unchanged. A number
    // outside the range keeps that type, yet value and position are still read.
    int type = static_cast<int>(out.type);
    pair.Read("type", type);
    if (type >= 0 && type <= static_cast<int>(CurrencyTypes::FreezeBooster)) {
        out.type = static_cast<CurrencyTypes>(type);
    } else {
        reader.LogWrongKind(key);
    }
    pair.Read("value", out.value);
    pair.Read("position", out.position);
}

}  // namespace kyv
