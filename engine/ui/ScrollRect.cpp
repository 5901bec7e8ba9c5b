/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. A drag records
 * where pointer and content started and places the content from those. LateUpdate measures the
 * speed while dragging, then glides or springs the content after release and reports changes to
 * listeners. Both bounds are kept in the viewport's local space; CalculateOffset only reads them,
 * so UpdateBounds must run first and again after each move.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/app/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollInertia.h"

namespace eng {
namespace {

float Axis(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(Vec3 v, int a) {
    return a == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int a, float value) {
    (a == 0 ? v.x : v.y) = value;
}

// Resistance grows with the distance and the result approaches viewSize: 100 past the edge of a
// view of 400 gives (1 - 1 / 1.1375) * 400, about 48. The sign follows the input.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0.0f;
    float s = overStretching >= 0 ? 1.0f : -1.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * s;
}

// Critically damped spring towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or passed the target from either side: it lands exactly there and
    // the speed becomes zero, so the spring does not swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = WeakRef<RectTransform>(content);
}

RectTransform* ScrollRect::viewport() const {
    if (hasViewport_) {
        // A viewport that is gone falls back to this object's own rectangle, as if none had been
        // set.
        if (RectTransform* v = viewport_.Get()) {
            return v;
        }
    }
    return RectTransform::Of(&transform());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = WeakRef<RectTransform>(viewport);
    hasViewport_ = viewport != nullptr;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (view == nullptr) {
        return;
    }
    Rect vr = view->rect();
    viewBounds_ = Bounds::FromMinMax({vr.x, vr.y, 0}, {vr.x + vr.width, vr.y + vr.height, 0});
    if (content == nullptr) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    auto corners = content->GetWorldCorners();
    Vec3 first = view->InverseTransformPoint(corners[0]);
    // Starts at the first corner, not the origin, which would otherwise be counted as part of the
    // content.
    Bounds b{Vec3{first.x, first.y, 0}, {}};
    for (const Vec3& c : corners) {
        Vec3 p = view->InverseTransformPoint(c);
        b.Encapsulate({p.x, p.y, 0});
    }
    // Content smaller than the view counts as the view's size, kept at its pivot.
    Vec3 size = b.size();
    Vec3 center = b.center;
    Vec2 pivot = content->pivot();
    // Growing about the pivot keeps that side still. With a view of 400, content of 300 and a
    // pivot of 1, the centre drops by 100 * 0.5 = 50, so the upper edge stays at centre + 150.
    Vec3 excess = viewBounds_.size() - size;
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {center, size * 0.5f};
}

// Returns the correction that closes a gap between content and view after a move by `delta`. For a
// view from 0 to 400 and content from -20 to 980, a delta of 50 puts the left edge at 30, so the
// offset is -30. Gaps within 0.001 are ignored as rounding.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    Vec3 min = contentBounds_.min();
    Vec3 max = contentBounds_.max();
    if (horizontal_) {
        float lo = min.x + delta.x;
        float hi = max.x + delta.x;
        float maxOffset = viewBounds_.max().x - hi;
        float minOffset = viewBounds_.min().x - lo;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        float lo = min.y + delta.y;
        float hi = max.y + delta.y;
        float maxOffset = viewBounds_.max().y - hi;
        float minOffset = viewBounds_.min().y - lo;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    Vec2 current = content->anchoredPosition();
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnPointerDown(PointerEventData& /*data*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!isActiveAndEnabled() || view == nullptr || content == nullptr) {
        return;
    }
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, data.position, data.pressEventCamera, pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewport();
    RectTransform* content = content_.Get();
    if (!dragging_ || view == nullptr || content == nullptr) {
        return;
    }
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                  data.pressEventCamera, local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so movement lost to
    // clamping returns when the pointer comes back.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has already put the content at the edge; this lets it out again by the damped
    // distance, so a pull of 100 past a view of 400 shows about 48.
    if (movementType_ == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a) {
            if (Axis(offset, a) != 0.0f) {
                SetAxis(
                    position, a,
                    Axis(position, a) - RubberDelta(Axis(offset, a), Axis(viewBounds_.size(), a)));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{})) && dt > 0) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(velocity_, a);
            // The spring acts only on an axis that is out of range. Inside the range an elastic
            // view glides like the others and may run past the edge, where the spring takes over
            // its speed.
            if (movementType_ == MovementType::Elastic && Axis(offset, a) != 0.0f) {
                float p = Axis(position, a);
                SetAxis(position, a, SmoothDamp(p, p + Axis(offset, a), v, elasticity_, dt));
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
            } else if (inertia_) {
                v = InertiaStep(v, decelerationRate_, dt);
                SetAxis(position, a, Axis(position, a) + v * dt);
            } else {
                v = 0.0f;
            }
            SetAxis(velocity_, a, v);
        }
        // Also brings back content that a change of size left out of range, even with no speed.
        if (movementType_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Must come before prevPosition_ is overwritten below. Blending smooths uneven pointer
        // movement: at a dt of 0.02 the new speed counts for 20%, and from 0.1 upwards it replaces
        // the old one.
        Vec2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    Vec2 now = content->anchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(now == prevPosition_)) {
        // The first pass only records the state. `now` was read before the listeners run, so a
        // move made by one of them shows up as a change in the next frame.
        if (hasPrev_) {
            onValueChanged_.Invoke(normalizedPosition());
        }
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

// 0 means the left or bottom edges meet, 1 the right or top ones. Content 1000 wide starting 150
// before a view of 400 gives 150 / 600 = 0.25. With nothing to scroll the result is just 0 or 1,
// which avoids dividing by zero.
float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    float contentSize = Axis(contentBounds_.size(), axis);
    float viewSize = Axis(viewBounds_.size(), axis);
    float contentMin = Axis(contentBounds_.min(), axis);
    float viewMin = Axis(viewBounds_.min(), axis);
    if (contentSize <= viewSize + 1e-4f) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vec2 ScrollRect::normalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

// The inverse of NormalizedOnAxis: 0.25 with 600 hidden puts the content's lower edge 150 before
// the view's. The value is not clamped, and the axis moves even when scrolling along it is turned
// off.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    float targetMin = Axis(viewBounds_.min(), axis) - value * hidden;
    float delta = targetMin - Axis(contentBounds_.min(), axis);
    if (std::fabs(delta) > 0.001f) {
        Vec2 anchored = content->anchoredPosition();
        SetAxis(anchored, axis, Axis(anchored, axis) + delta);
        content->SetAnchoredPosition(anchored);
        UpdateBounds();
    }
    // Stops a glide on both axes, which would otherwise carry the content away from the position
    // just set.
    velocity_ = {};
}

}  // namespace eng
