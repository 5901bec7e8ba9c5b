#include "engine/ui/list/ListScroller.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollInertia.h"
#include "engine/ui/list/RecyclingListView.h"

namespace eng {

void ListScroller::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    velocity_ = 0.0f;
    if (RecyclingListView* view = list.Get()) {
        view->StopJump();
    }
}

void ListScroller::OnBeginDrag(PointerEventData& /*data*/) {
    dragging_ = true;
    velocity_ = 0.0f;
    draggedThisFrame_ = 0.0f;
}

void ListScroller::OnDrag(PointerEventData& data) {
    if (!dragging_) {
        return;
    }
    const float along = AlongList(data);
    draggedThisFrame_ += along;
    ScrollBy(along);
}

void ListScroller::OnEndDrag(PointerEventData& /*data*/) {
    dragging_ = false;
}

void ListScroller::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

float ListScroller::AlongList(const PointerEventData& data) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    RecyclingListView* view = list.Get();
    if (rect == nullptr || view == nullptr) {
        return 0.0f;
    }
    Vec2 now{};
    Vec2 before{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                  data.pressEventCamera, now) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position - data.delta,
                                                                  data.pressEventCamera, before)) {
        return 0.0f;
    }
    // A vertical list's content goes up as its scroll position grows; a horizontal one's left.
    return view->direction == ListScrollDirection::Vertical ? now.y - before.y : before.x - now.x;
}

void ListScroller::ScrollBy(float amount) {
    if (RecyclingListView* view = list.Get(); view != nullptr && amount != 0.0f) {
        view->SetScrollPosition(view->ScrollPosition() + amount);
    }
}

void ListScroller::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        if (dt > 0.0f) {
            // The speed of the last frames, so that a flick carries on after the release.
            const float frameSpeed = draggedThisFrame_ / dt;
            velocity_ = velocity_ * 0.5f + frameSpeed * 0.5f;
        }
        draggedThisFrame_ = 0.0f;
    } else if (velocity_ != 0.0f && dt > 0.0f) {
        RecyclingListView* view = list.Get();
        const float before = view != nullptr ? view->ScrollPosition() : 0.0f;
        ScrollBy(velocity_ * dt);
        velocity_ = InertiaStep(velocity_, decelerationRate, dt);
        // At either end of the list the glide has nowhere to go.
        if (view == nullptr || view->ScrollPosition() == before) {
            velocity_ = 0.0f;
        }
    }
    auto* input = scene().GetSystem<InputSystem>();
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (input == nullptr || rect == nullptr) {
        return;
    }
    const float notches = input->mouseScrollDelta().y;
    if (notches != 0.0f && RectTransformUtility::RectangleContainsScreenPoint(
                               *rect, input->mousePosition(), nullptr)) {
        velocity_ = 0.0f;
        // A wheel turned away from the player (up) shows what is above: the list goes back.
        ScrollBy(-notches * wheelStep);
    }
}

}  // namespace eng
