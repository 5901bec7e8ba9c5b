/*
 * Declares a view that moves its content in answer to pointer-down and drag events, with a
 * LateUpdate override for per-frame work. The inline setters for its settings just store a value,
 * so calling one moves nothing by itself. Content and viewport are held by weak references, so the
 * view does not own them and content() can return null. Both directions share one per-axis
 * function, with axis 0 for horizontal and 1 for vertical.
 */
#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIEvent.h"

namespace eng {

// The header needs RectTransform just as a pointer and a WeakRef argument; code that calls its
// members must include its header.
class RectTransform;

// Scrolls a content rectangle inside a viewport (its own rectangle unless set) by
// dragging: elastic or clamped at the ends, with inertia after release. Positions are
// the content's anchored position (the content is a child of the viewport);
// `normalizedPosition` is 0 at the left/bottom end and 1 at the right/top end.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    // Stored without a range check, as is the deceleration rate, so keeping both usable is up to
    // the caller.
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    // Clears the speed but leaves dragging_ alone, so a drag in progress is not ended by it.
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    // Returned by reference so that listeners are added to the component's own event, which lives
    // as long as the component.
    UIEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedOnAxis(int axis);

    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    // Kept beside the weak reference because a null reference alone cannot tell a viewport that
    // was never set from one since destroyed.
    bool hasViewport_ = false;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Bounds viewBounds_{};
    Bounds contentBounds_{};
    Bounds prevViewBounds_{};
    Bounds prevContentBounds_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
    UIEvent<Vec2> onValueChanged_;
};

}  // namespace eng
