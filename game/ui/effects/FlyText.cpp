/*
 * Runs one floating message from pop-in to its return to the pool. Set and SetTxtAndColor fill the
 * label and then call Fly, which cancels the run before, resets the object and starts the new
 * tweens. The end of the fade, or a timer of equal length when there is no canvas group, calls
 * ReturnToPool.
 */
#include "game/ui/effects/FlyText.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UITweens.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

const eng::Object* FlyText::Self() const {
    return this;
}

void FlyText::Set(const FlyTextData& data) {
    eng::Text* label = text.Get();
    if (label != nullptr && !data.msg.empty()) {
        label->SetText(data.msg);
    }
    if (eng::RectTransform* rect = rectTransform.Get()) {
        // The layout is rebuilt at once so that the rect fits the new message before it starts to
        // move.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    Fly(0.0f, 0.0f);
}

void FlyText::SetTxtAndColor(const std::string& txt, eng::Color color, float xStartPos,
                             float yStartPos) {
    if (eng::Text* label = text.Get()) {
        label->SetText(txt);
        label->SetColor(color);
    }
    Fly(xStartPos, yStartPos);
}

void FlyText::Fly(float xStartPos, float yStartPos) {
    eng::TweenManager& tweens = eng::TweenManager::Of(scene());
    // This must come first: it also drops the earlier run's pending ReturnToPool, which would
    // otherwise take the restarted message away partway through.
    tweens.KillTarget(Self());

    eng::Transform& node = transform();
    node.SetLocalScale({1.0f, 1.0f, 1.0f});
    node.SetPosition({0.0f, 0.0f, 0.0f});
    eng::RectTransform* rect = rectTransform.Get();
    if (rect != nullptr) {
        // Written after the world position, since both move the object and the later one decides
        // where the rise starts.
        rect->SetAnchoredPosition({xStartPos, yStartPos});
    }
    eng::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) {
        group->SetAlpha(1.0f);
    }

    // The pop-in grows from the current scale, so it has to start at zero.
    node.SetLocalScale({0.0f, 0.0f, 0.0f});
    eng::ScaleTo(node, 1.0f, kScaleInDuration).SetTarget(Self());
    if (rect != nullptr) {
        eng::AnchorPosYTo(*rect, doAnchorYOffset, doAnchorYDuration).SetTarget(Self());
    }
    // With the defaults the fade lasts 2.0 - 0.5 = 1.5 seconds. A rise shorter than the delay
    // gives 0 instead of a negative length.
    const float fade = std::max(0.0f, doAnchorYDuration - kFadeDelay);
    if (group != nullptr) {
        eng::FadeTo(*group, 0.0f, fade).SetDelay(kFadeDelay).SetTarget(Self()).OnComplete([this] {
            ReturnToPool();
        });
    } else {
        tweens.DelayedCall(kFadeDelay + fade, [this] { ReturnToPool(); }).SetTarget(Self());
    }
}

void FlyText::ReturnToPool() {
    // Tweens are stopped before the object is handed back, so none goes on moving it once the pool
    // gives it out again.
    eng::TweenManager::Of(scene()).KillTarget(Self());
    if (::Pools* pools = Pools()) {
        pools->DeSpawn(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace kyv
