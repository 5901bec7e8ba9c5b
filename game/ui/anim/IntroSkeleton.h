#pragma once

#include <memory>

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

}  // namespace kyv
