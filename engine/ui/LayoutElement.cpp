/*
 * Reads the sizes that an object's components offer and runs the layout of a subtree. A change
 * goes through MarkLayoutForRebuild, which climbs to the layout root and hands it to the UI
 * system; the passes themselves happen in Rebuild. Rebuild first flattens the active subtree into
 * three lists with parents ahead of children, then walks them backwards to calculate and forwards
 * to place. The lists hold raw pointers, so the collected components must stay alive until the
 * last pass ends.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

// Negative offers are dropped before priority is looked at, so an unset value does not hide a
// component of lower priority. Of the rest the highest priority wins, and a tie takes the larger
// value: 50 at priority 1 beats 80 at priority 0, but with both at priority 1 the result is 80.
template <typename Getter>
float LayoutProperty(const RectTransform& rect, Getter&& get, float fallback) {
    const GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) {
        return fallback;
    }
    float value = fallback;
    // Starting this low lets an offer with a negative priority still replace the fallback.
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

// An active object with an enabled layout group: a controller that places its children.
bool IsLayoutGroup(const RectTransform& rect) {
    const GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy() || rect.IsDestroyed()) {
        return false;
    }
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        // A controller that sizes only its own object does not count: its parent chain has no
        // children to place again, so the climb in FindLayoutRoot stops there.
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get());
            controller != nullptr && dynamic_cast<ILayoutSelfController*>(controller) == nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Does nothing on an object whose transform is not a RectTransform, since such an object has no
// place in a layout.
void LayoutElement::SetLayoutDirty() {
    if (auto* rt = RectTransform::Of(&transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void LayoutElement::OnEnable() {
    SetLayoutDirty();
}

// The sizes offered here drop out of LayoutProperty once the component is disabled, so the
// surrounding layout has to run again.
void LayoutElement::OnDisable() {
    SetLayoutDirty();
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// An element that offers only a minimum of 100 reads as preferred 0 here and comes out as 100.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0
                          ? LayoutProperty(
                                rect, [](ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                          : LayoutProperty(
                                rect, [](ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

// With no offer the result is 0, which gives the element no share of the spare space.
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// One enabled ignorer is enough, whatever its priority. The object's active state is not looked
// at, so callers test that themselves.
bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    for (const auto& c : rect.gameObject().components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
            ignorer != nullptr && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

// Adds the object before its children, which is what lets Rebuild go top-down by walking forwards
// and bottom-up by walking backwards. An inactive object cuts off its whole subtree.
void LayoutRebuilder::Collect(RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    Node node;
    node.firstElement = elements_.size();
    node.firstController = controllers_.size();
    std::size_t selfCount = 0;
    for (const auto& c : rect.gameObject().components()) {
        if (!c->enabled() || c->IsDestroyed()) {
            continue;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            elements_.push_back(e);
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) {
            if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) {
                // Self-sizing controllers go in ahead of the others of this node, in component
                // order, so the object has its own size before it divides that among children.
                // With a group at index 5, a self-sizing controller found later takes 5 and the
                // group moves to 6. Earlier nodes keep their ranges because the insertion never
                // lands before firstController.
                controllers_.insert(controllers_.begin() + static_cast<std::ptrdiff_t>(
                                                               node.firstController + selfCount++),
                                    controller);
            } else {
                controllers_.push_back(controller);
            }
        }
    }
    node.elementEnd = elements_.size();
    node.controllerEnd = controllers_.size();
    // Objects with nothing to calculate or place get no node, but their children are still visited
    // below.
    if (node.elementEnd != node.firstElement || node.controllerEnd != node.firstController) {
        nodes_.push_back(node);
    }
    // The recursion comes after both ranges are closed; otherwise entries of the children would
    // fall inside them.
    for (Transform* child : rect.children()) {
        if (auto* rt = RectTransform::Of(child)) {
            Collect(*rt);
        }
    }
}

// Starts at `root` as given, without climbing to the layout root, and finishes before it returns.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    LayoutRebuilder rebuilder;
    rebuilder.Rebuild(root);
}

// A group's size can depend on its children, so a change may spread upwards through each group in
// turn. For a rect in group A, inside group B, inside a plain panel, the result is B.
RectTransform& LayoutRebuilder::FindLayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.parentRect(); parent != nullptr && IsLayoutGroup(*parent);
         parent = parent->parentRect()) {
        root = parent;
    }
    return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.IsDestroyed()) {
        return;
    }
    UISystem* ui = rect.scene().GetSystem<UISystem>();
    if (ui == nullptr) {
        return;  // without a UI system nothing lays out on its own
    }
    ui->MarkLayoutRootDirty(FindLayoutRoot(rect));
}

// Clearing the vectors keeps their capacity, so a reused rebuilder seldom needs to allocate.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    nodes_.clear();
    elements_.clear();
    controllers_.clear();
    Collect(root);
    // Without a controller nobody would use the calculated sizes, so the passes are skipped.
    if (controllers_.empty()) {
        return;
    }
    // Sizes bottom-up, then placement top-down; widths before heights.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        // Children come first because a group adds up the sizes its children offer.
        for (std::size_t i = it->firstElement; i < it->elementEnd; ++i) {
            elements_[i]->CalculateLayoutInputHorizontal();
        }
    }
    for (const Node& node : nodes_) {
        // A parent has to set the width of a child before that child shares it out among its own
        // children.
        for (std::size_t i = node.firstController; i < node.controllerEnd; ++i) {
            controllers_[i]->SetLayoutHorizontal();
        }
    }
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        // Widths are final by now, and some heights depend on them: a grid with free columns
        // counts its rows from its width.
        for (std::size_t i = it->firstElement; i < it->elementEnd; ++i) {
            elements_[i]->CalculateLayoutInputVertical();
        }
    }
    for (const Node& node : nodes_) {
        for (std::size_t i = node.firstController; i < node.controllerEnd; ++i) {
            controllers_[i]->SetLayoutVertical();
        }
    }
}

}  // namespace eng
