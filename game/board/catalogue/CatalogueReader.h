#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentLoader.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/catalogue/RemoteCollectionConfig.h"

namespace kyv {

// Reads the catalogue's records from their JSON form through eng::JsonFieldReader. Pictures
// are read through the content loader; missing members keep their defaults and unknown ones
// are ignored; a member of the wrong type refuses its record (logged with the reason).
class CatalogueReader {
  public:
    CatalogueReader() = delete;

    // Lets `loader` load theme records and sticker sets by address.
    static void RegisterDecoders(eng::ContentLoader& loader,
                                 const std::shared_ptr<eng::ContentLoader>& shared);

    // Nothing when the record is refused.
    static std::shared_ptr<LevelDataSO> ReadLevelData(
        const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader);
    // A sticker set with its pictures; nothing, with `error` set, when a picture is missing.
    static std::shared_ptr<MergeDataSO> ReadMergeData(const nlohmann::json& json,
                                                      eng::ContentLoader& loader,
                                                      std::string& error);
    // The catalogue: its theme records inline, both play orders as lists of theme ids.
    static std::shared_ptr<CollectionConfig> ReadCollectionConfig(
        const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader);
    static std::shared_ptr<RemoteCollectionConfig> ReadRemoteCollectionConfig(
        const nlohmann::json& json);
};

}  // namespace kyv
