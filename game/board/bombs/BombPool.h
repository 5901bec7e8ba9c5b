#pragma once

namespace eng {
class GameObject;
class Prefab;
class Scene;
}  // namespace eng

namespace kyv {

// Pooled instances of the bomb's templates: through the pool module when there is one,
// else made and destroyed directly.
struct BombPool {
    static eng::GameObject* Take(eng::Scene& scene, const eng::Prefab* prefab);
    static void Return(eng::GameObject& object);
};

}  // namespace kyv
