#pragma once

namespace eng {
class GameObject;
class Prefab;
class Transform;
}  // namespace eng

namespace kyv {

// The sticker book's road to the object pool: pieces come from the game's pool module and go
// back to it; without the module (a view tested alone) they are made and destroyed.
namespace StickerPool {

eng::GameObject& Spawn(const eng::Prefab& prefab, eng::Transform* parent);
template <typename T>
T* Spawn(const eng::Prefab& prefab, eng::Transform* parent);
void DeSpawn(eng::GameObject& instance);

}  // namespace StickerPool

}  // namespace kyv

#include "engine/scene/GameObject.h"

template <typename T>
T* kyv::StickerPool::Spawn(const eng::Prefab& prefab, eng::Transform* parent) {
    return Spawn(prefab, parent).template GetComponent<T>();
}
