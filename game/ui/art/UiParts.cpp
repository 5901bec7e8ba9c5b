/*
 * Builds UI objects in code, one small step at a time. UiObject makes the rect-transform object,
 * Stretched and PlacedAt lay it out, and the Add functions put a picture, button or text on a rect
 * that already exists. AddText is the exception among those: it makes its own child object first.
 * The functions keep no state; the references they return point at objects and components made in
 * the scene.
 */
#include "game/ui/art/UiParts.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace kyv::uiparts {

eng::RectTransform& UiObject(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             bool active) {
    eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>(name, parent);
    object.SetActive(active);
    // The cast holds because the object was created with a RectTransform as its transform just
    // above.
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
    // A sliced picture is meant to stretch to its rect, so the aspect is kept only for the
    // unsliced kind.
    if (sliced) {
        image.SetType(eng::Image::Type::Sliced);
    } else {
        image.SetPreserveAspect(true);
    }
    image.SetRaycastTarget(false);
    return image;
}

eng::Button& AddButton(eng::RectTransform& rect, std::shared_ptr<eng::Sprite> sprite,
                       eng::Color color) {
    // AddImage turns pointer hits off, so they are turned back on here; without that the button's
    // picture would not take the pointer.
    AddImage(rect, std::move(sprite), color, true).SetRaycastTarget(true);
    auto& button = rect.gameObject().AddComponent<eng::Button>();
    button.SetTransition(eng::Selectable::Transition::Scale);
    return button;
}

eng::RectTransform& Placed(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                           eng::Vec2 size, eng::Vec2 position, eng::Vec2 anchor) {
    // Size, position and anchor share one type, so the compiler won't notice if this reordering
    // goes wrong: PlacedAt takes the anchor first.
    return PlacedAt(scene, name, parent, anchor, size, position);
}

eng::RectTransform& PlacedAt(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position, bool active) {
    eng::RectTransform& rect = UiObject(scene, name, parent, active);
    // Both anchors sit on one point, so the size delta below is the object's own size rather than
    // a margin around its parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Transform* FindByName(eng::Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) {
        return &from;
    }
    // Each child's whole subtree is searched before the next sibling, so a deep match under the
    // first child wins over a direct second child of that name.
    for (eng::Transform* child : from.children()) {
        if (eng::Transform* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

eng::Text& AddLabel(eng::RectTransform& rect, const std::string& content, float size,
                    eng::Color color, eng::TextAnchor anchor) {
    auto& text = rect.gameObject().AddComponent<eng::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(anchor);
    text.SetFontStyle(eng::FontStyle::Bold);
    text.SetRaycastTarget(false);
    return text;
}

eng::Text& AddText(eng::Scene& scene, eng::Transform* parent, const std::string& content,
                   float size, eng::Color color, bool bold) {
    eng::Text& text = AddLabel(Stretched(scene, "Text", parent), content, size, color);
    // Replaces the bold style that AddLabel has just set, so this must come after it.
    text.SetFontStyle(bold ? eng::FontStyle::Bold : eng::FontStyle::Normal);
    text.SetRichText(true);
    return text;
}

}  // namespace kyv::uiparts
