/*
 * Reads both template configurations by member name; the visitor is shown the same reference that
 * reading fills, even when it is empty.
 */
#include "game/core/config/GameConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void EmptyConfig::Read(const ConfigReader& reader) {
    reader.Read("configData", configData);
}

void GameConfig::Read(const ConfigReader& reader) {
    reader.ReadRef("emptyConfig", emptyConfig);
}

void GameConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.Field(emptyConfig);
}

}  // namespace kyv
