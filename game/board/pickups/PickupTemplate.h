#pragma once

namespace eng {
class GameObject;
class PrefabLibrary;
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

// The template names the kinds' `specialItemPrefab` and the prefab configuration's
// `choosingSpecialPrefab` give.
inline constexpr const char* kSpecialItemPrefab = "SpecialItem";
inline constexpr const char* kChoosingSpecialPrefab = "ChoosingSpecial";

// A special item as the board pools it: its picture on a child, a dynamic body with a
// circle collider, the bubble (its own collider, the see-through picture and the payout
// label) on a child shown only in the bubble state, and the hidden flight trail. The board
// sets its board and calls Setup.
eng::GameObject& BuildSpecialItem(eng::Scene& scene, eng::Transform* parent);
// The selection marker: a ring that follows the tapped item.
eng::GameObject& BuildChoosingSpecialMarker(eng::Scene& scene, eng::Transform* parent);
// Adds both templates under their names.
void AddSpecialItemPrefabs(eng::PrefabLibrary& prefabs);

}  // namespace kyv
