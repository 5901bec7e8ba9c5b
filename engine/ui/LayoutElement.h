#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

class RectTransform;

// Overrides the sizes an element offers to layout groups (values below 0 are not set), or
// takes it out of the layout with `ignoreLayout`. A change marks its layout for rebuild.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
  public:
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Assign(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Assign(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Assign(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Assign(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Assign(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Assign(flexibleHeight_, v); }
    int layoutPriority() const override { return priority_; }
    void SetLayoutPriority(int priority) { Assign(priority_, priority); }
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Assign(ignoreLayout_, value); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <typename T>
    void Assign(T& field, T value) {
        if (!(field == value)) {
            field = value;
            SetLayoutDirty();
        }
    }
    void SetLayoutDirty();

    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

// Reads the sizes an element offers (axis 0 horizontal, 1 vertical).
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when a LayoutElement (or another ignorer) on the object asks to be skipped.
    static bool IsIgnored(const RectTransform& rect);
};

// Runs the layout of a subtree: sizes are gathered bottom-up and set top-down, widths
// before heights (so wrapped texts know their width). Elements that change what they offer
// or where they sit call MarkLayoutForRebuild; the UI system then lays out, once before the
// next draw or hit test, only the layout roots so marked, with a rebuilder of its own whose
// lists are reused from frame to frame. Call ForceRebuildLayoutImmediate to read laid-out
// positions at once.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Asks for the layout that `rect` takes part in to be run again: that of the highest
    // ancestor reached through parents that are layout groups (or `rect` itself).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The rectangle whose layout a change of `rect` calls for.
    static RectTransform& FindLayoutRoot(RectTransform& rect);
    void Rebuild(RectTransform& root);

  private:
    // One object of a layout pass: its ranges in `elements_` and `controllers_`.
    struct Node {
        std::size_t firstElement = 0;
        std::size_t elementEnd = 0;
        std::size_t firstController = 0;
        std::size_t controllerEnd = 0;
    };
    void Collect(RectTransform& rect);

    std::vector<Node> nodes_;
    std::vector<ILayoutElement*> elements_;
    // Per node, self-sizing controllers first, then those that place children.
    std::vector<ILayoutController*> controllers_;
};

}  // namespace eng
