#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

template <typename Getter>
float LayoutProperty(const RectTransform& rect, Getter&& get, float fallback) {
    const GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) {
        return fallback;
    }
    float value = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (element == nullptr) {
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

// One object of a layout pass with its layout components.
struct LayoutNode {
    std::vector<ILayoutElement*> elements;
    // Self-sizing controllers first, then those that place children.
    std::vector<ILayoutController*> controllers;
};

void Collect(RectTransform& rect, std::vector<LayoutNode>& out, bool& anyController) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    LayoutNode node;
    std::size_t selfCount = 0;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            node.elements.push_back(e);
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) {
            if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) {
                node.controllers.insert(
                    node.controllers.begin() + static_cast<std::ptrdiff_t>(selfCount++),
                    controller);
            } else {
                node.controllers.push_back(controller);
            }
        }
    }
    anyController = anyController || !node.controllers.empty();
    if (!node.elements.empty() || !node.controllers.empty()) {
        out.push_back(std::move(node));
    }
    for (Transform* child : rect.children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            Collect(*rt, out, anyController);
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
    std::vector<LayoutNode> nodes;
    bool anyController = false;
    Collect(root, nodes, anyController);
    if (!anyController) {
        return;
    }
    // Sizes bottom-up, then placement top-down; widths before heights.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) {
            e->CalculateLayoutInputHorizontal();
        }
    }
    for (const LayoutNode& node : nodes) {
        for (ILayoutController* c : node.controllers) {
            c->SetLayoutHorizontal();
        }
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) {
            e->CalculateLayoutInputVertical();
        }
    }
    for (const LayoutNode& node : nodes) {
        for (ILayoutController* c : node.controllers) {
            c->SetLayoutVertical();
        }
    }
}

}  // namespace eng
