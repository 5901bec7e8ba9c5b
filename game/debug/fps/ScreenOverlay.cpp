#include "game/debug/fps/ScreenOverlay.h"

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kyv::ScreenOverlay {

eng::GameObject& AddCanvas(eng::Component& owner, const char* name, int sortingOrder) {
    eng::GameObject& root =
        owner.scene().CreateGameObjectWith<eng::RectTransform>(name, &owner.transform());
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    return root;
}

template <typename Graphic>
Graphic& AddPart(eng::GameObject& canvas, const char* name, eng::Color color) {
    eng::GameObject& object =
        canvas.scene().CreateGameObjectWith<eng::RectTransform>(name, &canvas.transform());
    auto& part = object.AddComponent<Graphic>();
    part.SetColor(color);
    part.SetRaycastTarget(false);
    return part;
}

template eng::Image& AddPart<eng::Image>(eng::GameObject&, const char*, eng::Color);
template eng::Text& AddPart<eng::Text>(eng::GameObject&, const char*, eng::Color);

void Place(eng::Component& part, float x, float yFromTop, float width, float height) {
    auto& rect = static_cast<eng::RectTransform&>(part.transform());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, static_cast<float>(eng::Screen::height()) - yFromTop - height});
}

}  // namespace kyv::ScreenOverlay
