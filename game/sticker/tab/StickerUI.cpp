/*
 * Turns pointer gestures on a bar sticker into scrolling, dragging or tapping. A drag hides the
 * bar's own picture and moves a pooled copy; the release either hands that copy to the tab or
 * returns it to the pool and bounces the picture back. The choice between scrolling and dragging
 * is made once, when the drag begins, and the later drag handlers follow it. `_isInteractable`
 * locks the sticker while a placement or bounce is under way. Placement ends in a delayed hide,
 * which deactivates the object and then calls the owner's callback.
 */
#include "game/sticker/tab/StickerUI.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/registry/Pool.h"
#include "game/sticker/tab/StickerGeometry.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerPool.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/sticker/tab/ThemeDragHandle.h"

namespace kyv {

void StickerUI::Setup(std::shared_ptr<Sticker> sticker, HideCallback onStickerHide, TabSticker* tab,
                      eng::ScrollRect* scrollRect) {
    // Only the reference is dropped here; no copy is returned to the pool.
    _movingSticker = {};
    _stickerData = std::move(sticker);
    _onStickerHide = std::move(onStickerHide);
    _tabSticker = eng::WeakRef<TabSticker>(tab);
    _scrollRect = eng::WeakRef<eng::ScrollRect>(scrollRect);
    // Setup leaves the sticker locked and enabling unlocks it. If it is set up while already
    // active, it needs `SetInteractable(true)` afterwards.
    _isInteractable = false;
    _isBeginDrag = false;
    _isHorizontalScroll = false;
    _lastClickTime = -1.0;
    const auto sprite = _stickerData ? _stickerData->stickerSpr : nullptr;
    if (eng::Image* image = stickerImg.Get()) {
        image->SetSprite(sprite);
        image->gameObject().SetActive(true);
        image->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (eng::Image* shadow = shadowImg.Get()) {
        shadow->SetSprite(sprite);
    }
    if (eng::Text* count = stickerCount.Get()) {
        // Layers count from 0 but are shown from 1, so layer 2 reads "3". Without sticker data the
        // label reads "1".
        count->SetText(std::to_string((_stickerData ? _stickerData->layer : 0) + 1));
    }
}

void StickerUI::OnEnable() {
    BaseMono::OnEnable();
    _isInteractable = true;
    // Listening lasts only while the object is enabled, and OnDisable must unregister the same
    // pairs of event and method.
    EventDispatcher::RegisterListener<Sticker>(this, EventList::GamePlay::REMOVE_STICKER_UI,
                                               {this, &StickerUI::OnRemove});
    EventDispatcher::RegisterListener<Sticker>(this, EventList::GamePlay::COMPLETE_STICKER_UI,
                                               {this, &StickerUI::OnComplete});
}

void StickerUI::OnDisable() {
    EventDispatcher::UnregisterListener<Sticker>(this, EventList::GamePlay::REMOVE_STICKER_UI,
                                                 {this, &StickerUI::OnRemove});
    EventDispatcher::UnregisterListener<Sticker>(this, EventList::GamePlay::COMPLETE_STICKER_UI,
                                                 {this, &StickerUI::OnComplete});
    BaseMono::OnDisable();
}

void StickerUI::OnBeginDrag(eng::PointerEventData& data) {
    if (Game()->enableStickerScroll) {
        // The larger movement decides: a delta of (8, 3) scrolls and (3, 8) drags. A tie such as
        // (5, 5) drags, because the comparison is strict.
        _isHorizontalScroll = std::abs(data.delta.x) > std::abs(data.delta.y);
        if (_isHorizontalScroll) {
            if (eng::ScrollRect* scroll = _scrollRect.Get()) {
                scroll->OnBeginDrag(data);
            }
            return;
        }
    }
    // Tested after the scroll branch, so a locked sticker can still scroll the bar but cannot be
    // dragged.
    if (!_isInteractable) {
        return;
    }
    _isBeginDrag = true;
    EventDispatcher::RaiseEvent(this, EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(AudioIds::STICKER_HOLD));
    MakeCopy();
    if (TabSticker* tab = _tabSticker.Get()) {
        tab->OnInteract();
    }
}

// On failure `_movingSticker` is not set, so callers must test it. The tab and parent are checked
// before the bar's picture is hidden, so it stays visible when either is absent.
void StickerUI::MakeCopy() {
    TabSticker* tab = _tabSticker.Get();
    eng::RectTransform* parent = _stickerData ? _stickerData->draggingParent.Get() : nullptr;
    if (tab == nullptr || parent == nullptr) {
        return;
    }
    if (eng::Image* image = stickerImg.Get()) {
        image->gameObject().SetActive(false);
    }
    StickerImage* copy = StickerPool::Spawn<StickerImage>(tab->stickerImagePrefab, parent);
    if (copy == nullptr) {
        return;
    }
    copy->maskable = false;
    if (eng::Image* image = copy->image.Get()) {
        image->SetSprite(_stickerData->stickerSpr);
    }
    if (eng::RectTransform* rect = copy->rectTransform.Get()) {
        rect->SetSizeDelta(_stickerData->size);
    }
    float zoom = 1.0f;
    if (ThemeDragHandle* handle = tab->GetThemeDragHandle()) {
        zoom = handle->ZoomInScale();
    }
    copy->transform().SetLocalScale({zoom, zoom, zoom});
    _movingSticker = eng::WeakRef<StickerImage>(copy);
}

void StickerUI::OnDrag(eng::PointerEventData& data) {
    if (_isHorizontalScroll) {
        if (eng::ScrollRect* scroll = _scrollRect.Get()) {
            scroll->OnDrag(data);
        }
        return;
    }
    if (!_isInteractable || !_isBeginDrag) {
        return;
    }
    StickerImage* copy = _movingSticker.Get();
    eng::RectTransform* parent = _stickerData ? _stickerData->draggingParent.Get() : nullptr;
    if (copy == nullptr || parent == nullptr || copy->rectTransform.Get() == nullptr) {
        return;
    }
    // The pointer is converted into the space of the copy's parent, where its position is set. If
    // the conversion fails, the copy stays where it was.
    eng::Vec2 local{};
    if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parent, data.position, data.pressEventCamera, local)) {
        copy->rectTransform.Get()->SetAnchoredPosition(local + eng::Vec2{0.0f, dragLift});
    }
}

bool StickerUI::CopyOverlapsSlot() const {
    StickerImage* copy = _movingSticker.Get();
    StickerImage* slot = _stickerData ? _stickerData->targetRect.Get() : nullptr;
    if (copy == nullptr || slot == nullptr || copy->rectTransform.Get() == nullptr ||
        slot->rectTransform.Get() == nullptr) {
        return false;
    }
    // World corners make the two rectangles comparable although they have different parents and
    // scales.
    return StickerGeometry::IsOverlapping(copy->rectTransform.Get()->GetWorldCorners(),
                                          slot->rectTransform.Get()->GetWorldCorners());
}

void StickerUI::OnEndDrag(eng::PointerEventData& data) {
    if (_isHorizontalScroll) {
        if (eng::ScrollRect* scroll = _scrollRect.Get()) {
            scroll->OnEndDrag(data);
        }
        _isHorizontalScroll = false;
        return;
    }
    if (!_isInteractable || !_isBeginDrag) {
        return;
    }
    // Locked before the outcome is known, so a tap during the placement or the bounce is ignored.
    _isInteractable = false;
    _isBeginDrag = false;
    StickerImage* copy = _movingSticker.Get();
    StickerImage* slot = _stickerData ? _stickerData->targetRect.Get() : nullptr;
    TabSticker* tab = _tabSticker.Get();
    if (copy != nullptr && slot != nullptr && tab != nullptr && CopyOverlapsSlot()) {
        // The tab takes the copy from here. Clearing the reference keeps a later ReturnCopy from
        // despawning a placed sticker.
        _movingSticker = {};
        tab->ApplyColoredSticker(*copy, *slot);
        StartHide();
        return;
    }
    // The copy's position must be read before it goes back to the pool. With no copy, the bounce
    // starts from the bar.
    BounceBack(copy != nullptr ? copy->transform().position() : transform().position());
    ReturnCopy();
}

void StickerUI::BounceBack(eng::Vec3 from) {
    eng::Image* image = stickerImg.Get();
    if (image == nullptr) {
        // With no picture there is no tween whose end would unlock the sticker, so it is unlocked
        // at once.
        _isInteractable = true;
        return;
    }
    image->gameObject().SetActive(true);
    image->transform().SetPosition(from);
    eng::KillTweens(image->transform());
    eng::LocalMoveTo(image->transform(), {0.0f, 0.0f, 0.0f}, 0.6f)
        .SetEase(eng::Ease::OutBounce)
        .OnComplete([self = eng::WeakRef<StickerUI>(this)] {
            if (StickerUI* sticker = self.Get()) {
                sticker->_isInteractable = true;
            }
        });
}

void StickerUI::ReturnCopy() {
    if (StickerImage* copy = _movingSticker.Get()) {
        StickerPool::DeSpawn(copy->gameObject());
    }
    _movingSticker = {};
}

void StickerUI::OnPointerDown(eng::PointerEventData& data) {
    if (eng::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->OnPointerDown(data);
    }
}

void StickerUI::OnPointerClick(eng::PointerEventData& /*data*/) {
    if (!_isInteractable) {
        return;
    }
    if (Game()->enableClickSticker) {
        PlaceByTap();
        return;
    }
    const double now = eng::Time::unscaledTime();
    // Taps at 10.0 and 10.2 s place the sticker. At 10.0 and 10.5 s the second only counts as a
    // new first tap. Unscaled time keeps the limit independent of the game's time scale.
    if (_lastClickTime >= 0.0 && now - _lastClickTime <= DoubleClickThreshold) {
        _lastClickTime = -1.0;
        PlaceByTap();
        return;
    }
    _lastClickTime = now;
}

void StickerUI::PlaceByTap() {
    TabSticker* tab = _tabSticker.Get();
    StickerImage* slot = _stickerData ? _stickerData->targetRect.Get() : nullptr;
    if (tab == nullptr || slot == nullptr) {
        return;
    }
    _isInteractable = false;
    // MakeCopy overwrites the reference, so a copy still held has to be returned first or it would
    // never reach the pool.
    ReturnCopy();
    MakeCopy();
    StartHide();
    StickerImage* copy = _movingSticker.Get();
    if (copy != nullptr) {
        copy->transform().SetPosition(transform().position());
        _movingSticker = {};
        tab->SpawnFlyColoredSticker(*copy, *slot, {});
    }
    tab->OnInteract();
}

void StickerUI::StartHide() {
    StartCoroutine(DelayDisable(), true);
}

eng::Task<void> StickerUI::DelayDisable() {
    // The wait lets the calling handler finish before the object is deactivated.
    co_await eng::NextFrame();
    eng::WeakRef<StickerUI> self(this);
    gameObject().SetActive(false);
    // Checked again because deactivation can run other code, after which this object may be gone.
    if (StickerUI* sticker = self.Get(); sticker != nullptr && sticker->_onStickerHide) {
        sticker->_onStickerHide(*sticker);
    }
}

void StickerUI::OnComplete(const Sticker& sticker) {
    // The event reaches every listening sticker, so each one reacts only to data equal to its own.
    if (_stickerData && sticker == *_stickerData) {
        StartHide();
    }
}

void StickerUI::OnRemove(const Sticker& sticker) {
    if (_stickerData && sticker == *_stickerData) {
        // Only the picture disappears; unlike completion, this neither deactivates the object nor
        // calls the owner's callback.
        if (eng::Image* image = stickerImg.Get()) {
            image->gameObject().SetActive(false);
        }
    }
}

}  // namespace kyv
