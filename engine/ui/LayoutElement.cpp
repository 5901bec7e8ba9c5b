#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool IsLive(const ILayoutElement* element) {
    const auto* component = dynamic_cast<const Component*>(element);
    return component != nullptr && component->enabled() && !component->IsDestroyed();
}

template <typename Getter>
float LayoutProperty(const RectTransform& rect, Getter&& get, float fallback) {
    const GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) {
        return fallback;
    }
    float value = fallback;
    int bestPriority = INT_MIN;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        if (!IsLive(element)) {
            continue;
        }
        float v = get(*element);
        if (v < 0.0f) {
            continue;
        }
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            value = v;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

void CollectPreOrder(RectTransform& rect, std::vector<RectTransform*>& out) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    out.push_back(&rect);
    for (Transform* child : rect.children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            CollectPreOrder(*rt, out);
        }
    }
}

template <typename T>
std::vector<T*> LiveComponents(const GameObject& object) {
    std::vector<T*> out;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

void RunControllers(const std::vector<RectTransform*>& objects, bool horizontal) {
    for (RectTransform* rt : objects) {
        auto controllers = LiveComponents<ILayoutController>(rt->gameObject());
        // Self-sizing controllers first, then those that place children.
        std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) {
            return dynamic_cast<ILayoutSelfController*>(c) != nullptr;
        });
        for (ILayoutController* c : controllers) {
            horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
        }
    }
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0
                          ? LayoutProperty(
                                rect, [](ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                          : LayoutProperty(
                                rect, [](ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    for (ILayoutIgnorer* ignorer : LiveComponents<ILayoutIgnorer>(rect.gameObject())) {
        if (ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<RectTransform*> objects;
    CollectPreOrder(root, objects);
    bool any = false;
    for (RectTransform* rt : objects) {
        if (!LiveComponents<ILayoutController>(rt->gameObject()).empty()) {
            any = true;
            break;
        }
    }
    if (!any) {
        return;
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (ILayoutElement* e : LiveComponents<ILayoutElement>((*it)->gameObject())) {
            e->CalculateLayoutInputHorizontal();
        }
    }
    RunControllers(objects, true);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (ILayoutElement* e : LiveComponents<ILayoutElement>((*it)->gameObject())) {
            e->CalculateLayoutInputVertical();
        }
    }
    RunControllers(objects, false);
}

}  // namespace eng
