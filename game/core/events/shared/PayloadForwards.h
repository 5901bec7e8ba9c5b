#pragma once

// Types of other subsystems that event payloads refer to without looking inside. The
// payloads hold them by non-owning pointer: configuration assets and their rows live in
// the configuration registry, run-time records in their module, scene objects in the scene.

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace kyv {

// Configuration assets.
class EnergyModuleConfig;
class LifeModuleConfig;
class IAPProductData;
class PiggyBankTierData;

// Configuration rows and saved records.
struct GamePassRewardData;
struct GamePassRewardState;
struct LevelChestRewardData;
struct StarChestRewardData;
struct LootBoxConfig;

// Run-time record of one shop product.
class IAPProduct;

// One sticker of the sticker book's bar and its slot on the picture.
struct Sticker;

// Game pass tracks; stored as their numbers.
enum class GamePassTiers : int;

}  // namespace kyv
