/*
 * Drives lookup, listing, reading and visiting of the remote keys from one static table of names
 * and member pointers, so the four agree on the set and its order. Reading fills the entries from
 * the asset; the list is then built from them on first request and kept.
 */
#include "game/core/config/RemoteConfigResource.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

// The member's spelling is also its key in the asset, so renaming a member changes what the asset
// must contain.
#define MJ_REMOTE_FIELD(name)              \
    Field {                                \
#name, &RemoteConfigResource::name \
    }

const std::vector<RemoteConfigResource::Field>& RemoteConfigResource::Fields() {
    static const std::vector<Field> fields = {
        MJ_REMOTE_FIELD(abConfig),
        MJ_REMOTE_FIELD(timeDelayFullAds),
        MJ_REMOTE_FIELD(levelEnableShowFullAds),
        MJ_REMOTE_FIELD(isHavePiggyBank),
        MJ_REMOTE_FIELD(isHaveLevelChest),
        MJ_REMOTE_FIELD(isHaveLevelChestV2),
        MJ_REMOTE_FIELD(isHaveStarChest),
        MJ_REMOTE_FIELD(isHaveGamePass),
        MJ_REMOTE_FIELD(monetizeConfig),
        MJ_REMOTE_FIELD(increaseFreezeTime),
        MJ_REMOTE_FIELD(reduceGiftBubble),
        MJ_REMOTE_FIELD(enableRewardAdsEnergy),
        MJ_REMOTE_FIELD(enableEffectFreeze),
        MJ_REMOTE_FIELD(enableFreezeBooster),
        MJ_REMOTE_FIELD(enableStickerScroll),
        MJ_REMOTE_FIELD(enableUnFreeze),
        MJ_REMOTE_FIELD(spawnDataV2),
        MJ_REMOTE_FIELD(enableLootBox),
        MJ_REMOTE_FIELD(themeOrderV2),
        MJ_REMOTE_FIELD(enableRewardAdsSticker),
        MJ_REMOTE_FIELD(enableSuperCharge),
        MJ_REMOTE_FIELD(isHaveBomb),
        MJ_REMOTE_FIELD(isOptimizeiOS),
        MJ_REMOTE_FIELD(isHaveTrashBinUpgrade),
        MJ_REMOTE_FIELD(moreQuickUnFreeze),
    };
    return fields;
}

#undef MJ_REMOTE_FIELD

// A null result means either an unknown name or an entry that is not set. The pointer does not own
// the entry, which lives only as long as something still holds it.
const RemoteConfigData* RemoteConfigResource::FindEntry(std::string_view fieldName) const {
    for (const Field& field : Fields()) {
        if (fieldName == field.name) {
            return (this->*field.member).get();
        }
    }
    return nullptr;
}

const std::vector<RemoteConfigResource::Entry>& RemoteConfigResource::GetAllListConfigData(
    bool isNeedClear) {
    if (isNeedClear) {
        m_ListData.clear();
    }
    // Unset entries are added as empty pointers, so the list is not empty once built and later
    // calls skip this step. It holds copies of the pointers: after entries are replaced, the old
    // ones are returned until a call with isNeedClear.
    if (m_ListData.empty()) {
        for (const Field& field : Fields()) {
            m_ListData.push_back(this->*field.member);
        }
    }
    return m_ListData;
}

void RemoteConfigResource::Read(const ConfigReader& reader) {
    for (const Field& field : Fields()) {
        // An absent member leaves its entry as it was; one that resolves to another class empties
        // it, because the cast in ReadRef gives null.
        reader.ReadRef(field.name, this->*field.member);
    }
}

void RemoteConfigResource::VisitConfigs(ConfigVisitor& visitor) const {
    for (const Field& field : Fields()) {
        visitor.Field(this->*field.member);
    }
}

}  // namespace kyv
