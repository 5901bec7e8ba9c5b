/*
 * Zooms the theme picture in and out with tweens and lets the player pan it inside the visible
 * area. StartZoomIn blocks dragging until its sequence ends, while CompleteZoomOut and Dismiss
 * block it again before they scale back. A pan starts in OnBeginDrag, which records where the
 * pointer and the content were; OnDrag then adds the pointer's travel to that start and clamps the
 * result to PanLimit. Zooming and panning write the same position and scale, so running tweens are
 * stopped before new ones start.
 */
#include "game/sticker/tab/ThemeDragHandle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"
#include "game/sticker/tab/TabSticker.h"

namespace kyv {

eng::Vec3 ThemeDragHandle::DefaultScale() const {
    return Game()->enableZoomInSticker ? eng::Vec3{0.9f, 0.9f, 0.9f} : eng::Vec3{1.0f, 1.0f, 1.0f};
}

float ThemeDragHandle::ZoomInScale() const {
    eng::RectTransform* picture = fitRect.Get();
    eng::RectTransform* area = dragArea.Get();
    if (picture == nullptr || area == nullptr) {
        return zoomInScale;
    }
    const eng::Rect size = picture->rect();
    const eng::Rect visible = area->rect();
    if (size.width <= 0.0f || size.height <= 0.0f || visible.width <= 0.0f ||
        visible.height <= 0.0f) {
        return zoomInScale;
    }
    // The tighter axis decides: an 800 x 500 picture in a 1000 x 800 area gives min(1.25, 1.6) =
    // 1.25, which is below the default 1.55 and so becomes the zoom.
    const float fit = std::min(visible.width / size.width, visible.height / size.height);
    return std::min(zoomInScale, fit);
}

void ThemeDragHandle::StopTweens() {
    // The zoom sequence is keyed by this object's address, so the pointer must be formed just as
    // in StartZoomIn: with several base classes, a base pointer can hold a different address.
    // Tweens on the content itself are stopped separately below.
    eng::TweenManager::Of(gameObject().scene()).KillTarget(static_cast<const void*>(this));
    if (eng::RectTransform* content = rectTransform.Get()) {
        eng::KillTweens(*content);
    }
}

void ThemeDragHandle::SetToDefaultScale() {
    if (eng::RectTransform* content = rectTransform.Get()) {
        content->SetLocalScale(DefaultScale());
    }
}

void ThemeDragHandle::StartZoomIn(std::function<void(float)> showBottomBar) {
    StopTweens();
    eng::RectTransform* content = rectTransform.Get();
    if (content != nullptr) {
        content->SetAnchoredPosition({0.0f, 0.0f});
    }
    // With the default values the bar gets 2.6 - 1.0 = 1.6 seconds, so it finishes together with
    // the zoom.
    const float barDuration = zoomDuration - startShowBottomBar;
    // Without a zoom the bar is still shown, at once and with the same duration; the interactable
    // flag keeps its value.
    if (!Game()->enableZoomInSticker || content == nullptr) {
        if (showBottomBar) {
            showBottomBar(barDuration);
        }
        return;
    }
    _isInteractable = false;
    auto& tweens = eng::TweenManager::Of(gameObject().scene());
    eng::Sequence zoom = tweens.NewSequence();
    zoom.SetTarget(static_cast<const void*>(this));
    zoom.Append(eng::ScaleTo(*content, ZoomInScale(), zoomDuration).SetEase(zoomEase));
    zoom.InsertCallback(startShowBottomBar, [showBottomBar, barDuration] {
        if (showBottomBar) {
            showBottomBar(barDuration);
        }
    });
    // The sequence can outlive the handle, so the completion holds a weak reference instead of
    // `this`.
    zoom.OnComplete([self = eng::WeakRef<ThemeDragHandle>(this)] {
        if (ThemeDragHandle* handle = self.Get()) {
            handle->_isInteractable = true;
        }
    });
}

void ThemeDragHandle::CompleteZoomOut(std::function<void()> onComplete) {
    _isInteractable = false;
    eng::RectTransform* content = rectTransform.Get();
    // The action runs even with nothing to animate, so a caller waiting for it still goes on.
    if (content == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    StopTweens();
    eng::AnchorPosTo(*content, {0.0f, 0.0f}, zoomDuration);
    // Both tweens last equally long, and just the scale carries the action, so it is not called
    // twice.
    eng::ScaleTo(*content, 1.0f, zoomDuration).OnComplete(std::move(onComplete));
}

void ThemeDragHandle::Dismiss() {
    StopTweens();
    _isInteractable = false;
    if (eng::RectTransform* content = rectTransform.Get()) {
        // Only the scale is animated here; the content stays where it was panned to.
        eng::ScaleTo(*content, DefaultScale(), 0.5f).SetEase(eng::Ease::OutQuart);
    }
}

bool ThemeDragHandle::LocalPointer(const eng::PointerEventData& data, eng::Vec2& point) const {
    eng::RectTransform* area = dragArea.Get();
    return area != nullptr && eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                  *area, data.position, data.pressEventCamera, point);
}

void ThemeDragHandle::OnBeginDrag(eng::PointerEventData& data) {
    LocalPointer(data, _pointerStartLocal);
    if (eng::RectTransform* content = rectTransform.Get()) {
        _contentStartPos = content->anchoredPosition();
    }
    if (TabSticker* tab = _tabSticker.Get()) {
        tab->OnInteract();
    }
}

eng::Vec2 ThemeDragHandle::PanLimit() const {
    eng::RectTransform* content = rectTransform.Get();
    eng::RectTransform* area = dragArea.Get();
    if (content == nullptr || area == nullptr) {
        return {0.0f, 0.0f};
    }
    const eng::Vec3 contentScale = content->localScale();
    const eng::Vec3 areaScale = area->localScale();
    // Half the scaled content minus half the scaled area: 1000 wide at 1.55 in an area 1080 wide
    // at 1 gives 775 - 540 = 235. Content smaller than the area gives a negative value, raised to
    // 0 below, which pins that axis to the centre.
    const float lx =
        content->rect().width * 0.5f * contentScale.x - area->rect().width * 0.5f * areaScale.x;
    const float ly =
        content->rect().height * 0.5f * contentScale.y - area->rect().height * 0.5f * areaScale.y;
    return {std::max(0.0f, lx), std::max(0.0f, ly)};
}

void ThemeDragHandle::OnDrag(eng::PointerEventData& data) {
    eng::RectTransform* content = rectTransform.Get();
    if (!_isInteractable || content == nullptr) {
        return;
    }
    eng::Vec2 pointer{};
    if (!LocalPointer(data, pointer)) {
        return;
    }
    const eng::Vec2 limit = PanLimit();
    // Measured from the start of the drag, not from the previous event, so clamped travel does not
    // add up: from 200, a move of 100 with limit 235 stops at 235, and moving back to 20 gives
    // 220. The clamp needs a limit of at least 0, which PanLimit ensures.
    eng::Vec2 position = _contentStartPos + (pointer - _pointerStartLocal);
    position.x = std::clamp(position.x, -limit.x, limit.x);
    position.y = std::clamp(position.y, -limit.y, limit.y);
    content->SetAnchoredPosition(position);
}

void ThemeDragHandle::OnEndDrag(eng::PointerEventData& /*data*/) {}

}  // namespace kyv
