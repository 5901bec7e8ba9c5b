#include "game/economy/views/FloatingText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace kyv {

void FloatingText::Show(eng::Transform& parent, const std::string& text, eng::Color color,
                        eng::Vec2 position, float fontSize) {
    eng::Scene& scene = parent.gameObject().scene();
    eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>("FlyText", &parent);
    auto& rect = static_cast<eng::RectTransform&>(object.transform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({600, fontSize * 1.6f});
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(eng::TextAnchor::MiddleCenter);
    label.SetFontStyle(eng::FontStyle::Bold);
    label.SetRaycastTarget(false);
    eng::AnchorPosTo(rect, {position.x, position.y + kRise}, kDuration);
    eng::FadeTo(label, 0.0f, kDuration)
        .OnComplete([&scene, weak = eng::WeakRef<eng::GameObject>(&object)] {
            if (eng::GameObject* alive = weak.Get()) {
                scene.Destroy(*alive);
            }
        });
}

}  // namespace kyv
