/*
 * Presents a bomb's merge progress on its board object. Setup ties the defuser to its bomb, writes
 * the first progress and clears the scaling left from earlier use; UpdateDefuseProcess then
 * refreshes the text and fill by itself, while PlayParticle handles only the splash.
 */
#include "game/board/bombs/BombDefuser.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/effects/SpriteRendererFill.h"

namespace kyv {

void BombDefuser::InitAwake() {
    BaseItem::InitAwake();
    // Remembers the scale found at awake so that Setup can restore it.
    _defaultScale = transform().localScale();
}

void BombDefuser::Setup(Bomb& bomb, int currentDefuse, int fullDefuse) {
    _bomb = eng::WeakRef<Bomb>(bomb);
    BaseItem::Setup();
    UpdateDefuseProcess(currentDefuse, fullDefuse);
    // Tweens stop before the reset, or a running one would overwrite the restored scale.
    eng::KillTweens(transform());
    transform().SetLocalScale(_defaultScale);
}

std::string BombDefuser::ProgressText(int currentDefuse, int fullDefuse) {
    return std::to_string(currentDefuse) + "/" + std::to_string(fullDefuse);
}

void BombDefuser::UpdateDefuseProcess(int currentDefuse, int fullDefuse) {
    if (defuseProcessTxt != nullptr) {
        defuseProcessTxt->SetText(ProgressText(currentDefuse, fullDefuse));
    }
    if (defuseFill != nullptr) {
        // Keeps the divisor at 1 or more. 1 of 4 fills 0.25.
        const int full = std::max(1, fullDefuse);
        defuseFill->SetFill(static_cast<float>(currentDefuse) / static_cast<float>(full));
    }
}

void BombDefuser::PlayParticle() {
    for (eng::ParticleSystem* particle : splashParticles) {
        if (particle != nullptr) {
            particle->Stop();
            particle->Play();
        }
    }
}

}  // namespace kyv
