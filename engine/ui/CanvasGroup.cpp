#include "engine/ui/CanvasGroup.h"

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Calls `visit` for each enabled group from the object upwards until one ignores its
// parents; `visit` returns false to stop early.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        // In place and by role, not through GetComponents: selectables ask every frame.
        for (const auto& component : t->gameObject().components()) {
            if (!component->HasRole(Component::kRoleUiCanvasGroup) || component->IsDestroyed() ||
                !component->enabled()) {
                continue;
            }
            auto* group = static_cast<CanvasGroup*>(component.get());
            if (!visit(*group) || group->ignoreParentGroups()) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
}

float CanvasGroup::AlphaFor(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = result && g.interactable();
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = result && g.blocksRaycasts();
        return result;
    });
    return result;
}

}  // namespace eng
