/*
 * Animates a hint hand in two ways: MoveAToB drags it from one point to another, and PointingAt or
 * SetActivePointing makes it tap in place. Both run as endless sequences, so each entry point
 * calls StopTweens first, and Hide ends them. The drag moves and scales the object's own
 * transform, while the tap moves `handTrans` inside it.
 */
#include "game/ui/animation/HintHand.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/PooledObjectId.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

namespace {

// Speed is in world units per second; the other constants are durations in seconds.
constexpr float kMoveSpeed = 5.0f;
constexpr float kMinMove = 0.7f;
constexpr float kMaxMove = 1.2f;
constexpr float kRestAtEnd = 0.3f;
constexpr float kShrink = 0.4f;
constexpr float kPauseHidden = 0.7f;
constexpr float kPress = 0.4f;

}  // namespace

float HintHand::MoveDuration(eng::Vec3 posA, eng::Vec3 posB) {
    const float distance = std::hypot(posB.x - posA.x, posB.y - posA.y);
    // Short and long moves are kept readable: distance 2 would take 0.4 s and gets 0.7, distance 5
    // takes 1.0, and distance 10 would take 2.0 and gets 1.2. Depth is ignored.
    return std::clamp(distance / kMoveSpeed, kMinMove, kMaxMove);
}

void HintHand::StopTweens() {
    auto& tweens = eng::TweenManager::Of(scene());
    tweens.KillTarget(this);
    tweens.KillTarget(&transform());
    if (handTrans != nullptr) {
        tweens.KillTarget(handTrans);
    }
}

void HintHand::MoveAToB(eng::Vec3 posA, eng::Vec3 posB) {
    StopTweens();
    gameObject().SetActive(true);
    eng::Transform& t = transform();
    t.SetPosition(posA);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (handTrans != nullptr) {
        // An interrupted tap may have left the inner hand off its origin.
        handTrans->SetLocalPosition({});
    }
    eng::WeakRef<HintHand> self(this);
    auto restart = [self, posA] {
        if (self) {
            self->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            self->transform().SetPosition(posA);
        }
    };
    // One round over distance 5 takes 1.0 + 0.3 + 0.4 + 0.7 = 2.4 seconds. The restart comes after
    // the shrink and the pause, so the jump back to `posA` happens while the hand is scaled to
    // nothing.
    eng::TweenManager::Of(scene())
        .NewSequence()
        .Append(eng::MoveTo(t, posB, MoveDuration(posA, posB)).SetEase(eng::Ease::Linear))
        .AppendInterval(kRestAtEnd)
        .Append(eng::ScaleTo(t, 0.0f, kShrink).SetEase(eng::Ease::InBack))
        .AppendInterval(kPauseHidden)
        .AppendCallback(restart)
        .SetLoops(-1)
        .SetTarget(this);
}

void HintHand::PointingAt(eng::Vec3 pointingPos) {
    StopTweens();
    gameObject().SetActive(true);
    transform().SetPosition(pointingPos);
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    StartPointing();
}

// Starts the tap where the hand already is; unlike PointingAt, it changes neither position, scale
// nor active state.
void HintHand::SetActivePointing() {
    StopTweens();
    StartPointing();
}

void HintHand::StartPointing() {
    if (handTrans == nullptr) {
        return;
    }
    handTrans->SetLocalPosition({});
    // Without a `releasePointingTrans` both ends of the tap are the origin, so the hand stays
    // still. Otherwise it goes there and back in 0.8 seconds.
    const eng::Vec3 pressed =
        releasePointingTrans != nullptr ? releasePointingTrans->localPosition() : eng::Vec3{};
    eng::TweenManager::Of(scene())
        .NewSequence()
        .Append(eng::LocalMoveTo(*handTrans, pressed, kPress).SetEase(eng::Ease::Linear))
        .Append(eng::LocalMoveTo(*handTrans, {}, kPress).SetEase(eng::Ease::Linear))
        .SetLoops(-1)
        .SetTarget(this);
}

void HintHand::Hide() {
    StopTweens();
    // A pooled hand (the board's) goes back to its pool; one placed for good in a view (the
    // sticker page's, the tutorial overlay's) is switched off.
    ::Pools* pools = Pools();
    if (pools != nullptr && GetComponent<PooledObjectId>() != nullptr) {
        pools->DeSpawn(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

bool HintHand::IsVisible() const {
    return gameObject().activeSelf();
}

}  // namespace kyv
