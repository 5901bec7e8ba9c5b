/*
 * Lets data set the members of Game by name. One static table pairs each name with a member
 * pointer whose variant type records whether the member is a bool, an int or a float. Set looks
 * the name up, then visits the pointer to check the JSON value against that type before writing. A
 * refused value leaves the game object unchanged.
 */
#include "game/core/config/GameFields.h"

#include <limits>

#include "engine/log/Log.h"

namespace kyv {

// The key is the member's own spelling, so renaming a member also renames the key that presets and
// other data must use.
#define MJ_GAME_FIELD(name) \
    Field {                 \
#name, &Game::name  \
    }

// The level time stamps and monetizeConfig are not in the table, so Set reports them as unknown. A
// new flag can be set from data only after it gets a line here.
const std::vector<GameFields::Field>& GameFields::All() {
    static const std::vector<Field> fields = {
        MJ_GAME_FIELD(isDebugReset),
        MJ_GAME_FIELD(emptyData),
        MJ_GAME_FIELD(abVersion),
        MJ_GAME_FIELD(timeDelayFullAds),
        MJ_GAME_FIELD(levelVersion),
        MJ_GAME_FIELD(enableSpawnGiftBubble),
        MJ_GAME_FIELD(enableClickSticker),
        MJ_GAME_FIELD(enableFreeze),
        MJ_GAME_FIELD(enableZoomInSticker),
        MJ_GAME_FIELD(isHavePiggyBank),
        MJ_GAME_FIELD(isHaveLevelChest),
        MJ_GAME_FIELD(isHaveLevelChestV2),
        MJ_GAME_FIELD(isHaveStarChest),
        MJ_GAME_FIELD(isHaveGamePass),
        MJ_GAME_FIELD(increaseFreezeTime),
        MJ_GAME_FIELD(reduceGiftBubble),
        MJ_GAME_FIELD(enableRewardAdsEnergy),
        MJ_GAME_FIELD(enableEffectFreeze),
        MJ_GAME_FIELD(enableFreezeBooster),
        MJ_GAME_FIELD(enableStickerScroll),
        MJ_GAME_FIELD(enableUnFreeze),
        MJ_GAME_FIELD(spawnDataV2),
        MJ_GAME_FIELD(enableLootBox),
        MJ_GAME_FIELD(themeOrderV2),
        MJ_GAME_FIELD(enableRewardAdsSticker),
        MJ_GAME_FIELD(enableSuperCharge),
        MJ_GAME_FIELD(isHaveBomb),
        MJ_GAME_FIELD(isOptimizeiOS),
        MJ_GAME_FIELD(isHaveTrashBinUpgrade),
        MJ_GAME_FIELD(moreQuickUnFreeze),
    };
    return fields;
}

#undef MJ_GAME_FIELD

// Matching is exact, including letter case. The pointer leads into the static table and stays
// valid for the rest of the run.
const GameFields::Field* GameFields::Find(std::string_view name) {
    for (const Field& field : All()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

bool GameFields::Set(Game& game, std::string_view name, const nlohmann::json& value) {
    const Field* field = Find(name);
    if (field == nullptr) {
        eng::Log::ErrorF("Game has no field {}", name);
        return false;
    }
    bool set = std::visit(
        [&](auto member) -> bool {
            using Value = std::remove_reference_t<decltype(game.*member)>;
            // The kinds are strict: a bool takes true or false, but not 1 or "true".
            if constexpr (std::is_same_v<Value, bool>) {
                if (!value.is_boolean()) {
                    return false;
                }
                game.*member = value.get<bool>();
            } else if constexpr (std::is_same_v<Value, int>) {
                // The range is tested on 64 bits before narrowing, so 3000000000 is refused rather
                // than wrapped. A value written 5.0 is stored as floating point and is refused
                // too.
                if (!value.is_number_integer() ||
                    value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    return false;
                }
                game.*member = value.get<int>();
            } else {
                if (!value.is_number()) {
                    return false;
                }
                game.*member = value.get<float>();
            }
            return true;
        },
        field->member);
    if (!set) {
        eng::Log::ErrorF("Game.{} cannot take the value {}", name, value.dump());
    }
    return set;
}

}  // namespace kyv
