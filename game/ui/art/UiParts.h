#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kyv::uiparts {

// The small building steps every generated screen and popup uses.

// A UI object (with a rect transform) under `parent`.
eng::RectTransform& UiObject(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             bool active = true);
// A UI object that fills its parent.
eng::RectTransform& Stretched(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                              bool active = true);
// A picture that takes no pointer hits: nine-sliced panels, or icons keeping their aspect.
eng::Image& AddImage(eng::RectTransform& rect, std::shared_ptr<eng::Sprite> sprite,
                     eng::Color color, bool sliced);

}  // namespace kyv::uiparts
