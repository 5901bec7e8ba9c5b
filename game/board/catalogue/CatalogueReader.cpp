#include "game/board/catalogue/CatalogueReader.h"

#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {

namespace {

template <typename T>
void Take(const nlohmann::json& json, const char* key, T& out) {
    if (!json.is_object()) {
        return;
    }
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return;
    }
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        eng::Log::ErrorF("Catalogue: member {} has the wrong kind", key);
    }
}

template <typename T>
void TakeRef(const nlohmann::json& json, const char* key, eng::AssetReference<T>& out) {
    Take(json, key, out.address);
}

// The pictures of a sticker set's items, loaded in one batch so that they are decoded side
// by side. Each item names four.
class ItemPictures {
  public:
    // Notes the picture named under `key`, to be put in `slot` by Load.
    void Add(const nlohmann::json& entry, const char* key, std::shared_ptr<eng::Sprite>& slot) {
        std::string address;
        Take(entry, key, address);
        if (!address.empty()) {
            addresses_.push_back(std::move(address));
            slots_.push_back(&slot);
        }
    }
    // Loads every noted picture into its slot; `error` gets the first failure.
    void Load(eng::ContentLoader& loader, std::string& error) {
        std::vector<std::shared_ptr<eng::Sprite>> sprites =
            loader.LoadSpritesNow(addresses_, error);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            *slots_[i] = std::move(sprites[i]);
        }
    }

  private:
    std::vector<std::string> addresses_;
    std::vector<std::shared_ptr<eng::Sprite>*> slots_;
};

}  // namespace

int RemoteThemeData::GetRealOrder() const {
    return Pool::Get<Game>()->themeOrderV2 ? themeOrderV2 : themeOrder;
}

std::shared_ptr<LevelDataSO> CatalogueReader::ReadLevelData(
    const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader) {
    auto theme = std::make_shared<LevelDataSO>();
    Take(json, "id", theme->id);
    TakeRef(json, "mergeReference", theme->mergeReference);
    Take(json, "order", theme->order);
    Take(json, "orderV2", theme->orderV2);
    Take(json, "displayName", theme->displayName);
    TakeRef(json, "whiteBg", theme->whiteBg);
    TakeRef(json, "colorBg", theme->colorBg);
    TakeRef(json, "previewBg", theme->previewBg);
    theme->SetContentLoader(loader);
    return theme;
}

std::shared_ptr<MergeDataSO> CatalogueReader::ReadMergeData(const nlohmann::json& json,
                                                            eng::ContentLoader& loader,
                                                            std::string& error) {
    if (!json.is_object()) {
        error = "a sticker set is not an object";
        return nullptr;
    }
    auto set = std::make_shared<MergeDataSO>();
    Take(json, "id", set->id);
    Take(json, "spawnData", set->spawnData);
    Take(json, "objectCount", set->objectCount);
    Take(json, "collectionAvaId", set->collectionAvaId);
    Take(json, "scale", set->scale);
    if (auto items = json.find("itemDataList"); items != json.end() && items->is_array()) {
        ItemPictures pictures;
        for (const auto& entry : *items) {
            auto item = std::make_shared<ItemDataSO>();
            Take(entry, "id", item->id);
            pictures.Add(entry, "whiteSprite", item->whiteSprite);
            pictures.Add(entry, "blackSprite", item->blackSprite);
            pictures.Add(entry, "defaultSprite", item->defaultSprite);
            pictures.Add(entry, "outlineSprite", item->outlineSprite);
            set->itemDataList.push_back(item);
        }
        pictures.Load(loader, error);
    }
    if (!error.empty()) {
        return nullptr;
    }
    if (auto slots = json.find("stickerPositions"); slots != json.end() && slots->is_array()) {
        for (const auto& entry : *slots) {
            StickerPlacementData slot;
            Take(entry, "name", slot.name);
            Take(entry, "x", slot.x);
            Take(entry, "y", slot.y);
            Take(entry, "width", slot.width);
            Take(entry, "height", slot.height);
            set->stickerPositions.push_back(slot);
        }
    }
    return set;
}

std::shared_ptr<CollectionConfig> CatalogueReader::ReadCollectionConfig(
    const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader) {
    auto config = std::make_shared<CollectionConfig>();
    std::map<std::string, std::shared_ptr<LevelDataSO>> byId;
    if (auto levels = json.find("levelDataList"); levels != json.end() && levels->is_array()) {
        for (const auto& entry : *levels) {
            auto theme = ReadLevelData(entry, loader);
            byId[theme->id] = theme;
            config->levelDataList.push_back(theme);
        }
    }
    auto orderList = [&](const char* key, std::vector<std::shared_ptr<LevelDataSO>>& out) {
        std::vector<std::string> ids;
        Take(json, key, ids);
        for (const std::string& id : ids) {
            if (auto found = byId.find(id); found != byId.end()) {
                out.push_back(found->second);
            } else {
                eng::Log::ErrorF("Catalogue: {} names an unknown theme {}", key, id);
            }
        }
    };
    orderList("orderedThemeList", config->orderedThemeList);
    orderList("orderedThemeListV2", config->orderedThemeListV2);
    return config;
}

std::shared_ptr<RemoteCollectionConfig> CatalogueReader::ReadRemoteCollectionConfig(
    const nlohmann::json& json) {
    auto config = std::make_shared<RemoteCollectionConfig>();
    std::vector<std::string> references;
    Take(json, "remoteReferenceList", references);
    for (std::string& address : references) {
        config->remoteReferenceList.push_back({std::move(address)});
    }
    if (auto list = json.find("remoteThemeList"); list != json.end() && list->is_array()) {
        for (const auto& entry : *list) {
            RemoteThemeData theme;
            Take(entry, "themeId", theme.themeId);
            Take(entry, "themeOrder", theme.themeOrder);
            Take(entry, "themeOrderV2", theme.themeOrderV2);
            TakeRef(entry, "remoteReference", theme.remoteReference);
            Take(entry, "pack", theme.pack);
            Take(entry, "hash", theme.hash);
            Take(entry, "size", theme.size);
            config->remoteThemeList.push_back(theme);
        }
    }
    return config;
}

void CatalogueReader::RegisterDecoders(eng::ContentLoader& loader,
                                       const std::shared_ptr<eng::ContentLoader>& shared) {
    std::weak_ptr<eng::ContentLoader> weak = shared;
    loader.RegisterDecoder<MergeDataSO>([](const std::string& address,
                                           const std::vector<std::uint8_t>& bytes,
                                           eng::ContentLoader& self, std::string& error) {
        nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (json.is_discarded()) {
            error = "unreadable sticker set " + address;
            return std::shared_ptr<MergeDataSO>();
        }
        return ReadMergeData(json, self, error);
    });
    loader.RegisterDecoder<LevelDataSO>([weak](const std::string& address,
                                               const std::vector<std::uint8_t>& bytes,
                                               eng::ContentLoader&, std::string& error) {
        nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!json.is_object()) {
            error = "unreadable theme record " + address;
            return std::shared_ptr<LevelDataSO>();
        }
        return ReadLevelData(json, weak.lock());
    });
}

}  // namespace kyv
