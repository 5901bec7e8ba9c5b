#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/sticker/tab/Sticker.h"

namespace eng {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

namespace kyv {

class StickerImage;
class TabSticker;

// One sticker in the tab's bottom bar. A gesture on it either scrolls the bar or drags a copy
// of the sticker towards its slot; a copy dropped on its own slot is placed, any other drop
// bounces back. A double tap (or a single one where enabled) flies it to its slot.
class StickerUI : public BaseMono,
                  public eng::IPointerDownHandler,
                  public eng::IPointerClickHandler,
                  public eng::IBeginDragHandler,
                  public eng::IEndDragHandler,
                  public eng::IDragHandler {
  public:
    using HideCallback = std::function<void(StickerUI&)>;
    static constexpr float DoubleClickThreshold = 0.3f;
    // How far above the pointer the dragged copy floats. A finger on a phone would hide the
    // picture, so touch builds lift it (by 450); a mouse pointer covers nothing, and the
    // picture stays under it.
    float dragLift = 0.0f;

    eng::WeakRef<eng::RectTransform> cacheRect;
    eng::WeakRef<eng::Image> stickerImg;
    eng::WeakRef<eng::Image> shadowImg;
    eng::WeakRef<eng::Text> stickerCount;

    void Setup(std::shared_ptr<Sticker> sticker, HideCallback onStickerHide, TabSticker* tab,
               eng::ScrollRect* scrollRect);
    void SetInteractable(bool value) { _isInteractable = value; }
    bool IsInteractable() const { return _isInteractable; }
    bool IsBeginDrag() const { return _isBeginDrag; }
    bool IsHorizontalScroll() const { return _isHorizontalScroll; }
    int StickerCount() const { return stickerCount_; }
    void SetStickerCount(int count) { stickerCount_ = count; }
    const std::shared_ptr<Sticker>& StickerData() const { return _stickerData; }
    StickerImage* MovingSticker() const { return _movingSticker.Get(); }

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    // Takes the press, so that the release can be its click, and hands it on to the bar's
    // scroll view, which stops gliding.
    void OnPointerDown(eng::PointerEventData& data) override;

    // Paste-mode handlers.
    void OnComplete(const Sticker& sticker);
    void OnRemove(const Sticker& sticker);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void MakeCopy();
    void ReturnCopy();
    void PlaceByTap();
    void BounceBack(eng::Vec3 from);
    void StartHide();
    eng::Task<void> DelayDisable();
    bool CopyOverlapsSlot() const;

    HideCallback _onStickerHide;
    std::shared_ptr<Sticker> _stickerData;
    bool _isInteractable = false;
    bool _isBeginDrag = false;
    eng::WeakRef<StickerImage> _movingSticker;
    eng::WeakRef<TabSticker> _tabSticker;
    double _lastClickTime = -1.0;
    bool _isHorizontalScroll = false;
    eng::WeakRef<eng::ScrollRect> _scrollRect;
    int stickerCount_ = 0;
};

}  // namespace kyv
