/*
 * Moves a hint hand from one point to another again and again until Hide is called. MoveAToB kills
 * the previous loop first, so two loops never pull at the same transform.
 */
#include "game/sticker/tab/StickerHintHand.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace kyv {

void StickerHintHand::MoveAToB(eng::Vec3 from, eng::Vec3 to) {
    loop_.Kill();
    gameObject().SetActive(true);
    transform().SetPosition(from);
    loop_ = eng::TweenManager::Of(gameObject().scene()).NewSequence();
    loop_.SetTarget(static_cast<const void*>(this));
    loop_.AppendInterval(0.3f);
    loop_.Append(eng::MoveTo(transform(), to, 1.2f).SetEase(eng::Ease::InOutSine));
    loop_.AppendInterval(0.4f);
    loop_.AppendCallback([self = eng::WeakRef<StickerHintHand>(this), from] {
        if (StickerHintHand* hand = self.Get()) {
            hand->transform().SetPosition(from);
        }
    });
    // One round takes 0.3 + 1.2 + 0.4 = 1.9 s, and -1 repeats it without end.
    loop_.SetLoops(-1);
}

void StickerHintHand::Hide() {
    loop_.Kill();
    gameObject().SetActive(false);
}

bool StickerHintHand::IsVisible() const {
    return gameObject().activeSelf();
}

}  // namespace kyv
