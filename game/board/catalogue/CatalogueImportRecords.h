#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetReference.h"
#include "engine/render/Sprite.h"
#include "game/core/config/BaseConfig.h"
#include "game/core/config/BaseSO.h"

namespace kyv {

// Record shapes for importing a catalogue from a table. The running game neither reads nor
// writes them; they keep the table's columns in one place for the authoring tools.
struct SpawnSpecial {
    int position = 0;
    std::vector<std::string> item;
};

struct LevelJson {
    int order = 0;
    std::string id;
    int object_count = 0;
    int collection_ava_id = 0;
    float scale = 1.0f;
    std::string display_name;
    int unlock_collection = 0;
    float cooldown_spawn = 0.0f;
    float cooldown_time = 0.0f;
    int freeze_level_up = 0;
    float cooldown_time_level_up = 0.0f;
    int freeze_level_up_2 = 0;
    float cooldown_time_level_up_2 = 0.0f;
    std::vector<SpawnSpecial> spawn_special;
};

struct LevelListWrapper {
    std::vector<LevelJson> levels;
};

class CollectionRawDataConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(CollectionRawDataConfig, "_KYV.CollectionRawDataConfig")

    std::vector<LevelJson> collectionList;
};

// Asset types without run-time readers.
class StickerDataSO : public BaseSO {
  public:
    eng::AssetReference<eng::Sprite> whiteBg;
    eng::AssetReference<eng::Sprite> colorBg;
    eng::AssetReference<eng::Sprite> previewBg;
};

class BaseItemDataSO : public BaseSO {};

}  // namespace kyv
