#pragma once

#include <memory>
#include <string>

#include "engine/render/SpriteCache.h"
#include "engine/scene/Prefab.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// The bomb's generated pictures: the bomb with its fuse, the defuser's plate and its fill
// bar, and the soft dot its effects' particles are drawn with. Each is drawn once per art set.
class BombArt {
  public:
    static constexpr float kPixelsPerUnit = 100.0f;
    // Radius of the bomb's body (its collider), and the defuser's size, in world units.
    static constexpr float kBombRadius = 0.7f;
    static constexpr float kDefuserWidth = 1.4f;
    static constexpr float kDefuserHeight = 0.7f;

    std::shared_ptr<eng::Sprite> Body();
    std::shared_ptr<eng::Sprite> DefuserPlate();
    std::shared_ptr<eng::Sprite> DefuserFill();
    std::shared_ptr<eng::Sprite> Particle();

  private:
    eng::SpriteCache cache_;
};

// The templates of a bomb and the effects it takes from the pool: the defuser (a board
// object with its progress text, fill and splash), the fuse fire and the defuse smoke (each
// following the fuse point), and the blast.
struct BombTemplates {
    eng::Prefab defuser;
    eng::Prefab fire;
    eng::Prefab smoke;
    eng::Prefab explosion;
};

std::shared_ptr<BombTemplates> MakeBombTemplates(std::shared_ptr<BombArt> art);

// The template of a bomb: a dynamic body with a circle collider, its picture, the countdown
// label and the fuse point, wired to the Bomb component on the root together with the
// effect and defuser templates (which the template keeps alive).
eng::Prefab BombTemplate(std::shared_ptr<BombArt> art = std::make_shared<BombArt>());

// The name the template is registered under.
inline constexpr const char* kBombPrefab = "Bomb";

}  // namespace kyv
