/*
 * Turns JSON into catalogue objects and plugs that reading into the content loader.
 * RegisterDecoders installs two decoders that parse raw bytes and pass the result to ReadMergeData
 * or ReadLevelData; the two config readers take JSON that is already parsed. Each record is filled
 * through a field reader and judged once by Accept after its reads. A bad sticker or slot rejects
 * the whole sticker set, while a bad theme is left out of its list and the others stay.
 */
#include "game/board/catalogue/CatalogueReader.h"

#include <map>
#include <vector>

#include "engine/core/JsonFieldReader.h"
#include "engine/log/Log.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {

namespace {

// Stores the address only and loads nothing, so reading a theme record does not pull in its
// pictures or its sticker set.
template <typename T>
void TakeRef(eng::JsonFieldReader& fields, const char* key, eng::AssetReference<T>& out) {
    fields.Read(key, out.address);
}

// The pictures of a sticker set's items, loaded in one batch so that they are decoded side
// by side. Each item names four.
class ItemPictures {
  public:
    // Notes the picture named under `key`, to be put in `slot` by Load.
    void Add(eng::JsonFieldReader& entry, const char* key, std::shared_ptr<eng::Sprite>& slot) {
        std::string address;
        entry.Read(key, address);
        // Items without an address are skipped in both vectors, which keeps addresses_[i] and
        // slots_[i] describing the same picture. The slot is kept as a raw pointer and must stay
        // valid until Load.
        if (!address.empty()) {
            addresses_.push_back(std::move(address));
            slots_.push_back(&slot);
        }
    }
    // Loads every noted picture into its slot; `error` gets the first failure.
    void Load(eng::ContentLoader& loader, std::string& error) {
        // Results are matched to slots by position, so sprite 5 goes to the slot noted together
        // with address 5. The loop follows the result's size, so a shorter result leaves the
        // remaining slots untouched.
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

// Reads the same Game flag as LevelDataSO::RealOrder, so remote and local themes are ordered by
// the same scheme. Game has to be in the Pool before this is called.
int RemoteThemeData::GetRealOrder() const {
    return Pool::Get<Game>()->themeOrderV2 ? themeOrderV2 : themeOrder;
}

std::shared_ptr<LevelDataSO> CatalogueReader::ReadLevelData(
    const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader) {
    auto theme = std::make_shared<LevelDataSO>();
    eng::JsonFieldReader fields(json, "Catalogue: theme record");
    fields.Read("id", theme->id);
    TakeRef(fields, "mergeReference", theme->mergeReference);
    fields.Read("order", theme->order).Read("orderV2", theme->orderV2);
    fields.Read("displayName", theme->displayName);
    TakeRef(fields, "whiteBg", theme->whiteBg);
    TakeRef(fields, "colorBg", theme->colorBg);
    TakeRef(fields, "previewBg", theme->previewBg);
    // Accept comes after the last read because its verdict covers every field read so far.
    if (!fields.Accept()) {
        return nullptr;
    }
    // The theme needs the loader later, when GetMergeDataAsync fetches its sticker set.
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
    // A sticker set is used whole or not at all: one member of the wrong type refuses it.
    auto refused = [&error](eng::JsonFieldReader& fields) {
        if (fields.Accept()) {
            return false;
        }
        error = "sticker set refused: " + fields.Reason();
        return true;
    };
    auto set = std::make_shared<MergeDataSO>();
    eng::JsonFieldReader fields(json, "Catalogue: sticker set");
    fields.Read("id", set->id)
        .Read("spawnData", set->spawnData)
        .Read("objectCount", set->objectCount)
        .Read("collectionAvaId", set->collectionAvaId)
        .Read("scale", set->scale);
    // Both arrays are fetched before the verdict, so a member of the wrong kind refuses the set
    // before any picture is loaded. The pointers lead into `json`, and a null one means there is
    // nothing to walk.
    const nlohmann::json* items = fields.Array("itemDataList");
    const nlohmann::json* slots = fields.Array("stickerPositions");
    if (refused(fields)) {
        return nullptr;
    }
    if (items != nullptr) {
        ItemPictures pictures;
        for (const auto& entry : *items) {
            auto item = std::make_shared<ItemDataSO>();
            eng::JsonFieldReader itemFields(entry, "Catalogue: sticker");
            itemFields.Read("id", item->id);
            // The noted slots are members of a heap-allocated item that the set keeps by shared
            // pointer, so they stay put while itemDataList grows. A list of 12 items naming four
            // pictures each gives one batch of 48.
            pictures.Add(itemFields, "whiteSprite", item->whiteSprite);
            pictures.Add(itemFields, "blackSprite", item->blackSprite);
            pictures.Add(itemFields, "defaultSprite", item->defaultSprite);
            pictures.Add(itemFields, "outlineSprite", item->outlineSprite);
            if (refused(itemFields)) {
                return nullptr;
            }
            set->itemDataList.push_back(item);
        }
        // Loading waits until every sticker has been accepted, so a refused one costs no picture
        // loads.
        pictures.Load(loader, error);
    }
    // This tests the caller's string, which is not cleared here: it must be empty on entry, or a
    // good set is turned down.
    if (!error.empty()) {
        return nullptr;
    }
    if (slots != nullptr) {
        for (const auto& entry : *slots) {
            StickerPlacementData slot;
            eng::JsonFieldReader slotFields(entry, "Catalogue: sticker slot");
            slotFields.Read("name", slot.name)
                .Read("x", slot.x)
                .Read("y", slot.y)
                .Read("width", slot.width)
                .Read("height", slot.height);
            if (refused(slotFields)) {
                return nullptr;
            }
            set->stickerPositions.push_back(slot);
        }
    }
    return set;
}

std::shared_ptr<CollectionConfig> CatalogueReader::ReadCollectionConfig(
    const nlohmann::json& json, const std::shared_ptr<eng::ContentLoader>& loader) {
    auto config = std::make_shared<CollectionConfig>();
    std::map<std::string, std::shared_ptr<LevelDataSO>> byId;
    eng::JsonFieldReader fields(json, "Catalogue: CollectionConfig.json");
    if (const nlohmann::json* levels = fields.Array("levelDataList")) {
        for (const auto& entry : *levels) {
            if (auto theme = ReadLevelData(entry, loader)) {
                // If two records share an id, the later one answers the order lists, while
                // levelDataList keeps both.
                byId[theme->id] = theme;
                config->levelDataList.push_back(theme);
            }
        }
    }
    auto orderList = [&](const char* key, std::vector<std::shared_ptr<LevelDataSO>>& out) {
        std::vector<std::string> ids;
        fields.Read(key, ids);
        for (const std::string& id : ids) {
            // The order lists share the theme objects of levelDataList instead of copying them. An
            // id whose record was refused is missing from byId too, so ids a, b, c with b refused
            // give the order a, c and one log line.
            if (auto found = byId.find(id); found != byId.end()) {
                out.push_back(found->second);
            } else {
                eng::Log::ErrorF("Catalogue: {} names an unknown theme {}", key, id);
            }
        }
    };
    orderList("orderedThemeList", config->orderedThemeList);
    orderList("orderedThemeListV2", config->orderedThemeListV2);
    // A list of the wrong kind is logged; the themes that could be read are kept.
    fields.Accept();
    return config;
}

std::shared_ptr<RemoteCollectionConfig> CatalogueReader::ReadRemoteCollectionConfig(
    const nlohmann::json& json) {
    auto config = std::make_shared<RemoteCollectionConfig>();
    eng::JsonFieldReader fields(json, "Content: remote theme list");
    std::vector<std::string> references;
    fields.Read("remoteReferenceList", references);
    for (std::string& address : references) {
        config->remoteReferenceList.push_back({std::move(address)});
    }
    if (const nlohmann::json* list = fields.Array("remoteThemeList")) {
        std::size_t index = 0;
        for (const auto& entry : *list) {
            RemoteThemeData theme;
            eng::JsonFieldReader themeFields(entry,
                                             fmt::format("Content: remote theme {}", index++));
            themeFields.Read("themeId", theme.themeId)
                .Read("themeOrder", theme.themeOrder)
                .Read("themeOrderV2", theme.themeOrderV2);
            TakeRef(themeFields, "remoteReference", theme.remoteReference);
            themeFields.Read("pack", theme.pack).Read("hash", theme.hash).Read("size", theme.size);
            // A refused entry is dropped alone and the rest of the list is still read.
            if (themeFields.Accept()) {
                config->remoteThemeList.push_back(theme);
            }
        }
    }
    fields.Accept();
    return config;
}

void CatalogueReader::RegisterDecoders(eng::ContentLoader& loader,
                                       const std::shared_ptr<eng::ContentLoader>& shared) {
    // The decoder is stored in `loader`. If `shared` is that same loader, capturing it strongly
    // would make the loader keep itself alive, so only a weak reference is captured.
    std::weak_ptr<eng::ContentLoader> weak = shared;
    loader.RegisterDecoder<MergeDataSO>([](const std::string& address,
                                           const std::vector<std::uint8_t>& bytes,
                                           eng::ContentLoader& self, std::string& error) {
        // The last argument turns exceptions off: malformed text gives a discarded value, tested
        // next. Valid JSON that is not an object passes that test and is turned away by
        // ReadMergeData.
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
        // A discarded value is not an object either, so one test covers both malformed text and
        // the wrong kind of JSON.
        if (!json.is_object()) {
            error = "unreadable theme record " + address;
            return std::shared_ptr<LevelDataSO>();
        }
        // If the shared loader is already gone, the record is still read, but its later sticker
        // set request fails for want of a loader.
        auto theme = ReadLevelData(json, weak.lock());
        if (!theme) {
            error = "refused theme record " + address;
        }
        return theme;
    });
}

}  // namespace kyv
