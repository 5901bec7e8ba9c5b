#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace kyv {

class ConfigTypes;
class EffectGroup;
class ModuleTypes;

// The sorting order of the effect layer: over every screen group and popup of the Global
// layer, so flying icons are never hidden behind a popup.
inline constexpr int kEffectLayerSortingOrder = 290;
// The burst radius of the game's fly, in canvas units of the 1080×1920 frame.
inline constexpr float kEffectBurstRadius = 140.0f;
// The sound a coin fly plays when its first icon lands.
inline constexpr const char* kCoinFlySoundId = "Audio.COIN_FLY";

// Adds the effect layer to the UI module's object tree `uiRoot` (in its frame when it has
// one): a canvas over the Global layer that lets pointers through, holding the currency
// fly's group with one generated icon template per currency.
EffectGroup& AddEffectLayer(eng::Scene& scene, eng::GameObject& uiRoot);

// The floating-text module and its configuration.
void RegisterEffectsTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
