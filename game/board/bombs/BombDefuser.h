#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/board/items/BaseItem.h"

namespace eng {
class ParticleSystem;
class TextMesh;
}  // namespace eng

namespace kyv {

class Bomb;
class SpriteRendererFill;

// The board object beside a bomb that shows its defuse progress: "current/full" and a fill
// of current / full, with a splash on every counted merge.
class BombDefuser : public BaseItem {
  public:
    eng::TextMesh* defuseProcessTxt = nullptr;
    SpriteRendererFill* defuseFill = nullptr;
    std::vector<eng::ParticleSystem*> splashParticles;

    // Drops the defuser on the board like every board object and shows the progress.
    void Setup(Bomb& bomb, int currentDefuse, int fullDefuse);
    void UpdateDefuseProcess(int currentDefuse, int fullDefuse);
    // Restarts the splash (each stopped, then played).
    void PlayParticle();

    Bomb* OwnerBomb() const { return _bomb.Get(); }
    const eng::Vec3& DefaultScale() const { return _defaultScale; }
    // "{0}/{1}" of the progress.
    static std::string ProgressText(int currentDefuse, int fullDefuse);

  protected:
    void InitAwake() override;

  private:
    eng::WeakRef<Bomb> _bomb;
    eng::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
};

}  // namespace kyv
