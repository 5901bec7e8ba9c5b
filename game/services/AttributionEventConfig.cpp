#include "game/services/AttributionEventConfig.h"

#include "game/core/config/ConfigReader.h"

namespace KYV {

void AttributionEventConfig::Read(const kyv::ConfigReader& reader) {
    reader.Read("listPlayLevel", listPlayLevel);
    reader.Read("listPlayLevelFirstTime", listPlayLevelFirstTime);
    reader.Read("listInter", listInter);
}

}  // namespace KYV
