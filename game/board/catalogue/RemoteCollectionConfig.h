#pragma once

#include <string>
#include <vector>

#include "engine/content/AssetReference.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/core/config/BaseConfig.h"

namespace kyv {

// One downloadable theme: where it sorts and the address of its theme record. `pack`, `hash`
// and `size` name the content pack that carries it.
struct RemoteThemeData {
    std::string themeId;
    int themeOrder = 0;
    int themeOrderV2 = 0;
    eng::AssetReference<LevelDataSO> remoteReference;
    std::string pack;
    std::string hash;
    long long size = 0;

    // themeOrderV2 when Game.themeOrderV2 is set, else themeOrder.
    int GetRealOrder() const;
};

// The list of downloadable themes.
class RemoteCollectionConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(RemoteCollectionConfig, "_KYV.RemoteCollectionConfig")

    std::vector<eng::AssetReference<LevelDataSO>> remoteReferenceList;
    std::vector<RemoteThemeData> remoteThemeList;
};

}  // namespace kyv
