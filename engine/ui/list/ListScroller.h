#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class RecyclingListView;
class RectTransform;

// Scrolls a recycling list by the player's hand: a drag anywhere on this object's rectangle
// (cells included, their drags come up to it) moves the list with the pointer, and a release
// lets it glide on and slow down; the mouse wheel over the rectangle scrolls by steps. The
// list keeps itself within its ends.
class ListScroller : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    WeakRef<RecyclingListView> list;
    // List units one wheel notch scrolls.
    float wheelStep = 160.0f;
    // How much of its speed a gliding list keeps after one second.
    float decelerationRate = 0.135f;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    bool isDragging() const { return dragging_; }
    float velocity() const { return velocity_; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    // How far along the list (in its units) a pointer move of `delta` pixels at `position` is.
    float AlongList(const PointerEventData& data) const;
    void ScrollBy(float amount);

    bool dragging_ = false;
    float velocity_ = 0.0f;
    float draggedThisFrame_ = 0.0f;
};

}  // namespace eng
