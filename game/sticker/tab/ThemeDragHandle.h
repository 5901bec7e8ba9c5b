#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace kyv {

class TabSticker;

// The zoom and pan of the theme picture in the sticker tab.
class ThemeDragHandle : public BaseMono,
                        public eng::IBeginDragHandler,
                        public eng::IDragHandler,
                        public eng::IEndDragHandler {
  public:
    eng::WeakRef<eng::RectTransform> rectTransform;  // the picture content, zoomed and panned
    eng::WeakRef<eng::RectTransform> dragArea;       // the visible area it is clamped to
    float zoomInScale = 1.55f;
    // The picture whose slots must all stay in view: the zoom in stops where it would fill
    // `dragArea` (ZoomInScale), so that no slot is cut off at the edges.
    eng::WeakRef<eng::RectTransform> fitRect;
    float zoomDuration = 2.6f;
    float startShowBottomBar = 1.0f;
    eng::Ease zoomEase = eng::Ease::OutQuart;

    // The resting scale before the zoom in: 0.9 while the picture zooms, else 1.
    eng::Vec3 DefaultScale() const;
    // The scale the picture zooms in to: `zoomInScale`, or less where the whole picture would
    // no longer fit the visible area.
    float ZoomInScale() const;

    void Init(TabSticker* tab) { _tabSticker = eng::WeakRef<TabSticker>(tab); }
    void SetInteractable(bool value) { _isInteractable = value; }
    bool IsInteractable() const { return _isInteractable; }

    void SetToDefaultScale();
    // Zooms the picture in; `showBottomBar` gets the seconds left for the bar to slide in.
    void StartZoomIn(std::function<void(float)> showBottomBar);
    // Back to the centre at scale 1, then `onComplete`.
    void CompleteZoomOut(std::function<void()> onComplete);
    void Dismiss();

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

    // The pan's bound on each axis for the content's current size and scale.
    eng::Vec2 PanLimit() const;

  private:
    void StopTweens();
    bool LocalPointer(const eng::PointerEventData& data, eng::Vec2& point) const;

    bool _isInteractable = false;
    eng::Vec2 _pointerStartLocal{};
    eng::Vec2 _contentStartPos{};
    eng::WeakRef<TabSticker> _tabSticker;
};

}  // namespace kyv
