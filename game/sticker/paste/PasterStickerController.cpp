/*
 * Runs a paste level from its set-up to the win. SpawnLevel stores the theme box, readies the
 * cameras, clears the previous stickers and hands the box to the tab. DoSpawnColorSticker then
 * starts one flight per sticker, whose landing hides the matching outline and raises an event.
 * SetWin chains the camera exit, the colour fill and the home button, each started by the
 * completion of the one before. The delayed callbacks hold the controller weakly, so they do
 * nothing once it is destroyed.
 */
#include "game/sticker/paste/PasterStickerController.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/registry/Pool.h"
#include "game/sticker/paste/CameraPanZoomClamp.h"
#include "game/sticker/paste/PasteStickers.h"
#include "game/sticker/paste/StickerGameplayGroup.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/sticker/tab/Sticker.h"
#include "game/sticker/tab/StickerPool.h"
#include "game/sticker/tab/TabSticker.h"

namespace kyv {

void PasterStickerController::LocateGroup() {
    Pool::Set(this);
}

void PasterStickerController::AddListeners() {
    BaseMono::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_STICKER,
                                      {this, &PasterStickerController::CompleteThemeBox});
}

// A reference set on the component wins over the registry. The result can still be null, so
// callers test it, as with Group and Cameras.
TabSticker* PasterStickerController::Tab() const {
    return tabSticker.Get() != nullptr ? tabSticker.Get() : Pool::Get<TabSticker>();
}
StickerGameplayGroup* PasterStickerController::Group() const {
    return gameplayGroup.Get() != nullptr ? gameplayGroup.Get() : Pool::Get<StickerGameplayGroup>();
}
CameraPanZoomClamp* PasterStickerController::Cameras() const {
    return cameraClamp.Get() != nullptr ? cameraClamp.Get() : Pool::Get<CameraPanZoomClamp>();
}

// The box is kept as a weak component reference, which notices its destruction; the cast recovers
// the interface and gives null once the component is gone.
IStickerThemeBox* PasterStickerController::CurrentThemeBox() const {
    return dynamic_cast<IStickerThemeBox*>(currentThemeBox.Get());
}

void PasterStickerController::SpawnLevel(IStickerThemeBox& box) {
    // A box that is not a component leaves this reference null, and SetupNewPasteGameLevel then
    // skips the tab's set-up.
    currentThemeBox = eng::WeakRef<eng::Component>(dynamic_cast<eng::Component*>(&box));
    currentLevelData = box.StickerThemeData();
    SetupNewPasteGameLevel();
}

void PasterStickerController::SetupNewPasteGameLevel() {
    if (CameraPanZoomClamp* cameras = Cameras()) {
        cameras->DoEntranceCamera();
    }
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                EventList::UI::ShowScreenTabData(1));
    ClearStickers();
    TabSticker* tab = Tab();
    IStickerThemeBox* box = CurrentThemeBox();
    if (tab != nullptr && box != nullptr) {
        tab->SetupTheme(*box);
    }
}

void PasterStickerController::ClearStickers() {
    for (const auto& entry : whiteStickerList) {
        if (OutlineSticker* outline = entry.Get()) {
            StickerPool::DeSpawn(outline->gameObject());
        }
    }
    for (const auto& entry : colorStickerList) {
        if (ColorSticker* sticker = entry.Get()) {
            StickerPool::DeSpawn(sticker->gameObject());
        }
    }
    // Pooled objects can be handed out again, so a reference kept here could later despawn a
    // sticker that belongs to the next level.
    whiteStickerList.clear();
    colorStickerList.clear();
}

void PasterStickerController::DoSpawnColorSticker(const Sticker& sticker, eng::Vec3 startPos,
                                                  eng::Vec2 uiSize) {
    StickerGameplayGroup* group = Group();
    eng::Transform* holder = group != nullptr ? group->stickerHolder.Get() : nullptr;
    // Without a holder or template nothing is spawned and neither sticker event is raised.
    if (holder == nullptr || !colorStickerPrb.IsValid()) {
        return;
    }
    ColorSticker* colour = StickerPool::Spawn<ColorSticker>(colorStickerPrb, holder);
    if (colour == nullptr) {
        return;
    }
    // The start is a world position, while Setup flies the sticker to a local one, so it must
    // already be under the holder.
    colour->transform().SetPosition(startPos);
    // Listed before the flight starts, so ClearStickers also reaches a sticker still in the air.
    colorStickerList.emplace_back(colour);
    // The landing callback runs about half a second later, when the caller's sticker may no longer
    // exist, so it keeps its own copy.
    const Sticker copy = sticker;
    colour->Setup(sticker, uiSize, [self = eng::WeakRef<PasterStickerController>(this), copy] {
        if (PasterStickerController* controller = self.Get()) {
            // The layer doubles as the index into whiteStickerList, so the outline of layer 3 must
            // be the fourth entry.
            controller->HideOutlineSticker(copy.layer);
            EventDispatcher::RaiseEvent(controller, EventList::GamePlay::COMPLETE_STICKER_UI, copy);
        }
    });
    // Raised as the flight begins, whereas COMPLETE_STICKER_UI waits for the landing.
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::REMOVE_STICKER_UI, sticker);
}

void PasterStickerController::HideOutlineSticker(int id) {
    // An index outside the list is ignored, so a sticker without a listed outline still completes.
    if (id < 0 || id >= static_cast<int>(whiteStickerList.size())) {
        return;
    }
    if (OutlineSticker* outline = whiteStickerList[static_cast<std::size_t>(id)].Get()) {
        outline->Hide();
    }
}

void PasterStickerController::SetWin() {
    TabSticker* tab = Tab();
    if (tab != nullptr) {
        tab->HideUIElements();
    }
    auto fill = [self = eng::WeakRef<PasterStickerController>(this)] {
        PasterStickerController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        StickerGameplayGroup* group = controller->Group();
        auto showButtons = [self] {
            if (PasterStickerController* owner = self.Get()) {
                if (TabSticker* page = owner->Tab()) {
                    page->ShowCenterHomeBtn();
                }
            }
        };
        // The button waits for the fill to end; with no group there is nothing to wait for, so it
        // appears at once.
        if (group != nullptr) {
            group->FillColorBg().OnComplete(showButtons);
        } else {
            showButtons();
        }
    };
    if (CameraPanZoomClamp* cameras = Cameras()) {
        // The duration serves as the delay before the cameras move: with one camera, 0.5 + 1.0
        // puts the fill 1.5 seconds after the win.
        cameras->DoExitCamera(stickAnimationDuration).OnComplete(fill);
    } else {
        fill();
    }
}

void PasterStickerController::ClaimGemEndgame(std::function<void()> onComplete) {
    EventDispatcher::RaiseEvent(
        this, EventList::Currency::CURRENCY_FLY,
        EventList::Currency::CurrencyFlyData(CurrencyTypes::Gem, gemEarnedAfterSticker));
    // Called right after the event is raised; nothing here waits for the flying gems to arrive.
    if (onComplete) {
        onComplete();
    }
}

bool PasterStickerController::CheckOverlapSticker(eng::Vec2 boundSize, eng::Vec3 currentPos,
                                                  eng::Vec3 targetPos) const {
    return IsStickerOverlapping(boundSize, currentPos, targetPos, tolerance);
}

void PasterStickerController::OnExitStickMode() {
    // The coloured stickers sit under the group's holder, so they go back to the pool before the
    // group is hidden.
    ClearStickers();
    if (StickerGameplayGroup* group = Group()) {
        group->HidePasteGameplay();
    }
}

bool PasterStickerController::IsActive() const {
    return gameObject().activeInHierarchy();
}

}  // namespace kyv
