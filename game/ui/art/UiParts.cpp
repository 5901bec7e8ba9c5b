#include "game/ui/art/UiParts.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace kyv::uiparts {

eng::RectTransform& UiObject(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             bool active) {
    eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>(name, parent);
    object.SetActive(active);
    return static_cast<eng::RectTransform&>(object.transform());
}

eng::RectTransform& Stretched(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                              bool active) {
    eng::RectTransform& rect = UiObject(scene, name, parent, active);
    rect.StretchToParent();
    return rect;
}

eng::Image& AddImage(eng::RectTransform& rect, std::shared_ptr<eng::Sprite> sprite,
                     eng::Color color, bool sliced) {
    auto& image = rect.gameObject().AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    if (sliced) {
        image.SetType(eng::Image::Type::Sliced);
    } else {
        image.SetPreserveAspect(true);
    }
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace kyv::uiparts
