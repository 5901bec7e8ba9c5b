/*
 * Builds a small procedural skeleton for popups and plays its parts through
 * SkeletalGraphicWrapper. AddIntroSkeleton sets up an object with it, and PlayPopupIntro later
 * starts the title and decoration together, chaining the decoration's loop through the wrapper's
 * completion action.
 */
#include "game/ui/anim/IntroSkeleton.h"

#include "engine/anim/SkeletalRig.h"
#include "engine/anim/SkeletonData.h"
#include "engine/scene/GameObject.h"
#include "game/ui/anim/SkeletalWrapper.h"

namespace kyv {

std::shared_ptr<eng::SkeletonData> IntroSkeleton() {
    auto data = std::make_shared<eng::SkeletonData>("popup_intro");
    data->AddAnimation({"start", 0.45f, eng::ProceduralMotion::PopIn, 0.12f, {}});
    data->AddAnimation({"loop", 1.4f, eng::ProceduralMotion::Pulse, 0.04f, {}});
    data->AddAnimation({"idle", 1.4f, eng::ProceduralMotion::Pulse, 0.04f, {}});
    return data;
}

SkeletalGraphicWrapper& AddIntroSkeleton(eng::GameObject& object) {
    // The graphic goes on before the wrapper, because the wrapper's InitAwake subscribes to the
    // runtime only when it finds one.
    object.AddComponent<eng::SkeletalGraphic>(IntroSkeleton()).unscaledTime = true;
    return object.AddComponent<SkeletalGraphicWrapper>();
}

void PlayPopupIntro(SkeletalGraphicWrapper* title,
                    const eng::WeakRef<SkeletalGraphicWrapper>& decor, const std::string& titleAnim,
                    const std::string& decorAnim, const std::string& decorLoop) {
    SkeletalGraphicWrapper* decoration = decor.Get();
    for (SkeletalGraphicWrapper* skeleton : {title, decoration}) {
        if (skeleton != nullptr) {
            skeleton->ClearAnimation();
        }
    }
    if (title != nullptr) {
        title->SetAnimation(titleAnim, false);
    }
    if (decoration == nullptr) {
        return;
    }
    if (decorLoop.empty()) {
        decoration->SetAnimation(decorAnim, false);
        return;
    }
    // The loop waits for the wrapper's completion notice of `decorAnim`. The weak reference covers
    // a popup destroyed in between.
    decoration->SetAnimation(decorAnim, false, {}, [decor, decorLoop] {
        if (SkeletalGraphicWrapper* again = decor.Get()) {
            again->SetAnimation(decorLoop, true);
        }
    });
}

}  // namespace kyv
