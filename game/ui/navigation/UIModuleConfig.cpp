/*
 * Reads the grid pattern reference after the base module settings and exposes that same reference
 * to configuration visitors.
 */
#include "game/ui/navigation/UIModuleConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void UIModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.ReadRef("gridPatternConfig", gridPatternConfig);
}

void UIModuleConfig::VisitConfigs(ConfigVisitor& visitor) const {
    visitor.Field(gridPatternConfig);
}

}  // namespace kyv
