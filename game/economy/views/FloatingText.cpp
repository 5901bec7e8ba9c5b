#include "game/economy/views/FloatingText.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace kyv {
namespace {

constexpr const char* kObjectName = "FlyText";

// Marks a text made here. A finished one is switched off and stays under its parent, and
// the next text shown there takes it again: a bar shows one at every change of its value,
// and making the object, its transform and its label anew each time is what cost.
class FloatingTextMark : public eng::Component {};

// A finished text under `parent`, if there is one.
eng::GameObject* IdleTextUnder(eng::Transform& parent) {
    for (eng::Transform* child : parent.children()) {
        eng::GameObject& object = child->gameObject();
        if (!object.activeSelf() && !object.IsDestroyed() &&
            object.GetComponent<FloatingTextMark>() != nullptr &&
            object.GetComponent<eng::Text>() != nullptr) {
            return &object;
        }
    }
    return nullptr;
}

eng::GameObject& MakeText(eng::Transform& parent) {
    eng::Scene& scene = parent.gameObject().scene();
    eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>(kObjectName, &parent);
    auto& rect = static_cast<eng::RectTransform&>(object.transform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    auto& label = object.AddComponent<eng::Text>();
    label.SetAlignment(eng::TextAnchor::MiddleCenter);
    label.SetFontStyle(eng::FontStyle::Bold);
    label.SetRaycastTarget(false);
    object.AddComponent<FloatingTextMark>();
    return object;
}

}  // namespace

void FloatingText::Show(eng::Transform& parent, const std::string& text, eng::Color color,
                        eng::Vec2 position, float fontSize) {
    eng::GameObject* idle = IdleTextUnder(parent);
    eng::GameObject& object = idle != nullptr ? *idle : MakeText(parent);
    if (idle != nullptr) {
        // Drawn above the texts still rising, as a new one would be.
        object.transform().SetAsLastSibling();
        object.SetActive(true);
    }
    auto& rect = static_cast<eng::RectTransform&>(object.transform());
    rect.SetSizeDelta({600, fontSize * 1.6f});
    rect.SetAnchoredPosition(position);
    auto& label = *object.GetComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    eng::AnchorPosTo(rect, {position.x, position.y + kRise}, kDuration);
    eng::FadeTo(label, 0.0f, kDuration).OnComplete([weak = eng::WeakRef<eng::GameObject>(&object)] {
        if (eng::GameObject* alive = weak.Get()) {
            alive->SetActive(false);
        }
    });
}

}  // namespace kyv
