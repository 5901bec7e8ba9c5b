#pragma once

#include <memory>
#include <string>

#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class SkeletonData;
}  // namespace eng

namespace kyv {

class SkeletalGraphicWrapper;

// The generated skeleton of a popup's title and decoration: "start" pops the part in once,
// "loop" and "idle" pulse it gently.
std::shared_ptr<eng::SkeletonData> IntroSkeleton();

// Gives `object` a skeletal graphic of IntroSkeleton (on real time, as popups run while the
// game is paused) and the wrapper the popups play it through.
SkeletalGraphicWrapper& AddIntroSkeleton(eng::GameObject& object);

// Pops a popup's title and decoration in: both cleared, `titleAnim` once on the title and
// `decorAnim` once on the decoration, followed (when `decorLoop` is given) by `decorLoop`
// looping. A missing part is skipped.
void PlayPopupIntro(SkeletalGraphicWrapper* title,
                    const eng::WeakRef<SkeletalGraphicWrapper>& decor, const std::string& titleAnim,
                    const std::string& decorAnim, const std::string& decorLoop);

}  // namespace kyv
