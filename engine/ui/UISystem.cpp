/*
 * Brings canvases up to date in one step and flattens them into drawable groups in another. Layout
 * marks pile up between passes; UpdateCanvases first places the root canvases, which may add
 * marks, and then lays out what is marked. Collecting changes no canvas and triggers no update, so
 * it must follow UpdateCanvases to see current positions. It walks each root canvas depth first,
 * carrying alpha, raycast blocking and clip down to the graphics. Flags guard against re-entry,
 * since a layout or a hit test can call back into this system.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/text/TextSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// What an object inherits from its ancestors. It is passed by value, so changes made for one child
// never reach its siblings. `group` is an index and not a pointer because the group vector may
// reallocate while the walk adds groups.
struct WalkState {
    int group = 0;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip{};
};

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, never a negative one. For example {0, 0,
    // 100, 50} and {80, 20, 100, 100} give {80, 20, 20, 30}.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around the rectangle's corners on screen. For a rotated mask it is larger than
// the mask itself, so the clip lets through content in the box's corners.
Rect ScreenBox(const RectTransform& rt, const Canvas& root) {
    auto corners = rt.GetWorldCorners();
    Vec3 first = root.WorldToScreenPoint(corners[0]);
    Vec2 lo = first.xy();
    Vec2 hi = first.xy();
    for (const Vec3& c : corners) {
        Vec3 s = root.WorldToScreenPoint(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

// Fills the caller's vector from the front, with `used_` counting the valid groups. The vector may
// hold stale groups at its end until the collector is destroyed, so read it only after that.
class GroupCollector {
  public:
    // Fills `groups` anew; groups (and their element lists) already there are reused.
    GroupCollector(const SortingLayers& layers, std::vector<UISortGroup>& groups)
        : layers_(layers), groups_(groups) {}
    // Cuts off what a longer earlier collection left: with 5 groups held and 3 used, the last 2
    // go.
    ~GroupCollector() { groups_.resize(used_); }

    void CollectRoot(Canvas& root) {
        WalkState state;
        state.group = NewGroup(root, root);
        // The root's group exists already; `true` stops the walk from opening a second one for the
        // same canvas.
        Walk(root.gameObject(), root, state, true);
    }

  private:
    // Layer and order come from the canvas itself, camera and scale from its root. Every field has
    // to be set here, because a reused slot still holds the values of an earlier collection. A
    // field added to UISortGroup needs a line here too.
    int NewGroup(Canvas& canvas, Canvas& root) {
        if (used_ == groups_.size()) {
            groups_.emplace_back();
        }
        UISortGroup& g = groups_[used_];
        g.elements.clear();
        g.canvas = &canvas;
        g.rootCanvas = &root;
        g.camera = root.eventCamera();
        g.sortingLayer = layers_.IndexOf(canvas.sortingLayerName());
        g.sortingOrder = canvas.sortingOrder();
        g.sequence = static_cast<int>(used_);
        g.pixelScale = root.scaleFactor();
        return static_cast<int>(used_++);
    }

    // Adds an object's own graphics before visiting its children, which puts children on top. An
    // inactive object drops its whole subtree.
    void Walk(GameObject& object, Canvas& root, WalkState state, bool isRoot) {
        if (!object.activeInHierarchy()) {
            return;
        }
        // One pass over the components, by the roles they marked when made: the first
        // live canvas, mask and rectangle mask, every canvas group and every graphic.
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (c->IsDestroyed()) {
                continue;
            }
            if (c->HasRole(Component::kRoleUiCanvas) && canvas == nullptr) {
                canvas = static_cast<Canvas*>(c);
                if (!isRoot && canvas->enabled() && canvas->overrideSorting()) {
                    // From here on the object's graphics and its descendants go into the new
                    // group. Later siblings return to the parent's group, as their copy of the
                    // state still has the old index.
                    state.group = NewGroup(*canvas, root);
                }
            } else if (c->HasRole(Component::kRoleUiCanvasGroup) && c->enabled()) {
                const auto* g = static_cast<const CanvasGroup*>(c);
                // An ignoring group replaces what was inherited, others combine with it: an alpha
                // of 0.5 under 0.5 gives 0.25, but stays 0.5 when the parents are ignored.
                // Likewise one group that does not block turns blocking off for everything below
                // it, until a group ignores its parents.
                if (g->ignoreParentGroups()) {
                    state.alpha = g->alpha();
                    state.blocks = g->blocksRaycasts();
                } else {
                    state.alpha *= g->alpha();
                    state.blocks = state.blocks && g->blocksRaycasts();
                }
            } else if (c->HasRole(Component::kRoleUiMask) && mask == nullptr) {
                mask = static_cast<Mask*>(c);
            } else if (c->HasRole(Component::kRoleUiRectMask) && rectMask == nullptr) {
                rectMask = static_cast<RectMask2D*>(c);
            }
        }
        bool masking = (mask && mask->enabled());
        // A second pass, since a canvas or canvas group listed after a graphic on the same object
        // must still apply to it.
        for (const auto& component : object.components()) {
            if (!component->HasRole(Component::kRoleUiGraphic) || component->IsDestroyed() ||
                !component->enabled()) {
                continue;
            }
            auto* graphic = static_cast<Graphic*>(component.get());
            UIDrawElement e;
            e.graphic = graphic;
            e.alpha = state.alpha;
            e.blocksRaycasts = state.blocks;
            e.visible = !(masking && !mask->showMaskGraphic());
            // The clip is still that of the ancestors: an object's own mask is added only after
            // this loop, so it cuts the children and not the mask's own image.
            e.clipped = state.clipped;
            e.clip = state.clip;
            groups_[static_cast<std::size_t>(state.group)].elements.push_back(e);
        }
        if (masking || (rectMask && rectMask->enabled())) {
            if (auto* rt = RectTransform::Of(&object.transform())) {
                Rect box = ScreenBox(*rt, root);
                // Nested masks can only narrow the clip. The first one has nothing to intersect
                // with, since the default clip is an empty rectangle.
                state.clip = state.clipped ? Intersect(state.clip, box) : box;
                state.clipped = true;
            }
        }
        for (Transform* child : object.transform().children()) {
            Walk(child->gameObject(), root, state, false);
        }
    }

    const SortingLayers& layers_;
    std::vector<UISortGroup>& groups_;
    std::size_t used_ = 0;
};

}  // namespace

UISystem::UISystem(Scene& scene)
    : SceneSystem(scene), raycaster_(std::make_unique<GraphicRaycaster>(*this)) {
    // Made now so that nothing adds systems while the scene runs its systems.
    scene.GetOrAddSystem<SortingLayers>();
    scene.GetOrAddSystem<TextSystem>();
    RegisterRaycaster();
}

UISystem::~UISystem() {
    // While the scene tears down its systems it no longer finds them.
    if (registeredWith_ != nullptr && scene().GetSystem<EventSystem>() == registeredWith_) {
        registeredWith_->RemoveRaycaster(*raycaster_);
    }
}

// Safe to repeat: the comparison keeps the raycaster from being added twice to the same event
// system. PollInput and Render both call it, so an event system created after this one is picked
// up within a frame.
void UISystem::RegisterRaycaster() {
    EventSystem* events = scene().GetSystem<EventSystem>();
    if (events != nullptr && events != registeredWith_) {
        events->AddRaycaster(*raycaster_);
        registeredWith_ = events;
    }
}

void UISystem::PollInput() {
    RegisterRaycaster();
}

void UISystem::Render() {
    RegisterRaycaster();
    // With a renderer the canvases are brought up to date right before drawing.
    if (scene().GetSystem<Renderer>() == nullptr) {
        UpdateCanvases();
    }
}

void UISystem::FindRootCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : scene().EnabledComponents<Canvas>()) {
        // UpdateCanvases dereferences rectTransform() of these roots without a test and relies on
        // this filter.
        if (c->rectTransform() != nullptr && c->isRootCanvas()) {
            roots.push_back(c);
        }
    }
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    FindRootCanvases(roots);
    return roots;
}

// The list keeps the order of marking and the id set rejects duplicates. Both must be filled and
// emptied together: an id left behind would block its root from ever being queued again.
void UISystem::MarkLayoutRootDirty(RectTransform& root) {
    if (rebuildingLayout_) {
        return;
    }
    // Building a screen marks thousands of roots before a pass runs: the queue is searched
    // by id, not walked.
    if (!dirtyLayoutIds_.insert(root.InstanceId()).second) {
        return;
    }
    dirtyLayoutRoots_.emplace_back(root);
}

// Skipped roots are not put back in the queue, so one that is inactive now has to be marked again
// to be laid out later.
void UISystem::RebuildLayouts(std::vector<WeakRef<RectTransform>>& roots,
                              LayoutRebuilder& rebuilder) {
    // Restores the former value rather than false: a pass nested inside a layout must leave the
    // flag set for the outer one, or the rest of the outer layout would queue its own writes.
    struct Rebuilding {
        bool& flag;
        bool previous;
        explicit Rebuilding(bool& f) : flag(f), previous(f) { flag = true; }
        ~Rebuilding() { flag = previous; }
    } rebuilding(rebuildingLayout_);
    // A rebuild covers the whole subtree, so a root below another active one would be laid out
    // twice. With a panel and a list inside it both marked, only the panel is rebuilt. The
    // identity test keeps a root from covering itself.
    auto coveredByAnother = [&](const RectTransform& rt) {
        for (const WeakRef<RectTransform>& other : roots) {
            RectTransform* o = other.Get();
            if (o != nullptr && o != &rt && rt.IsChildOf(*o) &&
                o->gameObject().activeInHierarchy()) {
                return true;
            }
        }
        return false;
    };
    for (const WeakRef<RectTransform>& entry : roots) {
        // Resolved and tested at its turn, because an earlier rebuild may have destroyed or
        // deactivated it.
        RectTransform* rt = entry.Get();
        if (rt == nullptr || !rt->gameObject().activeInHierarchy() || coveredByAnother(*rt)) {
            continue;
        }
        rebuilder.Rebuild(*rt);
        ++layoutStats_.rebuilds;
    }
}

void UISystem::UpdateCanvases() {
    // The outer pass is still iterating over `roots_` or `rebuildingRoots_`, and refilling them
    // here would break its loops. This branch adds to the rebuild count, but not to the passes
    // with work, and leaves the sprite check to the outer pass.
    if (updatingCanvases_) {
        // Asked again from inside a pass (a hit test, say): run on buffers of its own.
        std::vector<Canvas*> roots;
        FindRootCanvases(roots);
        for (Canvas* root : roots) {
            root->UpdateRootPlacement();
            root->rectTransform()->ForceUpdateRectTransforms();
        }
        if (!dirtyLayoutRoots_.empty()) {
            std::vector<WeakRef<RectTransform>> marked;
            marked.swap(dirtyLayoutRoots_);
            dirtyLayoutIds_.clear();
            LayoutRebuilder rebuilder;
            RebuildLayouts(marked, rebuilder);
        }
        return;
    }
    // Clears the flag on every way out, the early return below included. Plain false is enough, as
    // only the outermost call gets here.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(updatingCanvases_);
    // A copy: placing and laying out may switch canvases on or off.
    FindRootCanvases(roots_);
    // New inline sprites change what the texts that show them measure.
    TextSystem* text = scene().GetSystem<TextSystem>();
    // Without a text system the stored version stands in, so nothing counts as changed. A step
    // from version 3 to 4 marks every root once; the next pass compares 4 with 4.
    const unsigned spritesVersion =
        text != nullptr ? text->engine().inlineSprites().version() : inlineSpritesVersion_;
    const bool spritesChanged = spritesVersion != inlineSpritesVersion_;
    inlineSpritesVersion_ = spritesVersion;
    // Placing a root from the screen marks its layout when its size or scale changed.
    for (Canvas* root : roots_) {
        root->UpdateRootPlacement();
        root->rectTransform()->ForceUpdateRectTransforms();
        if (spritesChanged) {
            MarkLayoutRootDirty(*root->rectTransform());
        }
    }
    // Tested only after placement, so marks made by a resized screen are handled in this same
    // pass.
    if (dirtyLayoutRoots_.empty()) {
        return;
    }
    ++layoutStats_.passesWithWork;
    // The pass runs on its own list; the layouts' own writes mark nothing.
    rebuildingRoots_.clear();
    // The swap hands the emptied vector back as the new queue, so both keep their storage from
    // frame to frame. Clearing first matters: old entries would otherwise come back as marks.
    rebuildingRoots_.swap(dirtyLayoutRoots_);
    dirtyLayoutIds_.clear();
    RebuildLayouts(rebuildingRoots_, layoutRebuilder_);
    rebuildingRoots_.clear();
}

std::vector<UISortGroup> UISystem::CollectSortGroups() const {
    std::vector<UISortGroup> groups;
    CollectSortGroupsInto(groups);
    return groups;
}

void UISystem::CollectSortGroupsInto(std::vector<UISortGroup>& groups) const {
    const SortingLayers* layers = scene().GetSystem<SortingLayers>();
    // The constructor adds SortingLayers to the scene, which is why the pointer is used without a
    // test.
    GroupCollector collector(*layers, groups);
    // Collecting only reads the canvases, so the list is walked as it stands.
    for (Canvas* c : scene().EnabledComponents<Canvas>()) {
        // Nested canvases are left out here because the walk from their root reaches them;
        // starting from them too would collect their elements twice.
        if (c->rectTransform() != nullptr && c->isRootCanvas()) {
            collector.CollectRoot(*c);
        }
    }
}

}  // namespace eng
