/*
 * Runs the theme-complete popup from showing to what follows it. BeforeShow starts both
 * animations, remembers the finished box and sets the closing timer; AfterDismiss uses that box
 * either as data for the super pack popup or as the place for the gem event, never both. The box
 * is held weakly, since it may be destroyed while the popup is up.
 */
#include "game/sticker/popups/PopupCompleteTheme.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/popups/ISuperPackOffer.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

// An empty type that only supplies a typeid, so the popup can be asked for by name without
// depending on its class.
struct PopupSuperPackClass {};
const ScreenType kSuperPack{typeid(PopupSuperPackClass), PopupCompleteTheme::kPopupSuperPack};

}  // namespace

void PopupCompleteTheme::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    if (SkeletalGraphicWrapper* title = titleSkeleton.Get()) {
        title->SetAnimation(animTitle, false, {}, {}, true);
    }
    if (SkeletalGraphicWrapper* decor = decorSkeleton.Get()) {
        decor->SetAnimation(animDecor, false, {}, {}, true);
    }
    // Cleared first so that a reused popup does not keep the previous box. any_cast matches the
    // exact pointer type, hence the two separate tries.
    _completedBox = {};
    // The board hands over its box as a component of the box's object; a sticker-book box
    // comes as its role.
    if (const auto* box = std::any_cast<IStickerThemeBox*>(&data); box != nullptr && *box) {
        if (auto* component = dynamic_cast<eng::Component*>(*box)) {
            _completedBox = eng::WeakRef<eng::Component>(component);
        }
    } else if (const auto* part = std::any_cast<eng::Component*>(&data); part != nullptr && *part) {
        _completedBox = eng::WeakRef<eng::Component>(*part);
    }
    closeTimer_.Kill();
    closeTimer_ = eng::TweenManager::Of(gameObject().scene())
                      .DelayedCall(kShowSeconds, [self = eng::WeakRef<PopupCompleteTheme>(this)] {
                          if (PopupCompleteTheme* popup = self.Get()) {
                              popup->SafeDismiss();
                          }
                      });
}

void PopupCompleteTheme::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    // The popup may have been closed before the timer ran out, and a late call would dismiss it
    // again.
    closeTimer_.Kill();
    eng::Component* part = _completedBox.Get();
    auto* box = dynamic_cast<IStickerThemeBox*>(part);
    const int today = PlayerData()->CountThemeCompleteToday();
    // The offer gets its turn at every second theme of the day: 2, 4, 6 and so on. The first test
    // keeps out 0, which is even too.
    if (today > 1 && today % 2 == 0) {
        const ISuperPackOffer* offer = ModuleProvider::GetByRole<ISuperPackOffer>();
        if (offer != nullptr && offer->IsSuperPackOfferActive()) {
            if (UIModule* ui = UI()) {
                std::any handed = box != nullptr ? std::any(box) : std::any(part);
                ui->ShowPopup(ui->ResolvePopupType(kSuperPack), true, ShowActions::PauseCurrent,
                              handed, ScreenGroupTypes::Base, true);
            }
            return;
        }
    }
    // Stays at the origin when the box no longer exists; the event is raised all the same.
    eng::Vec3 where{};
    if (box != nullptr) {
        where = box->StickerBoxWorldPosition();
    } else if (part != nullptr) {
        where = part->transform().position();
    }
    EventDispatcher::RaiseEvent(
        this, EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        EventList::SpawnSpecialItem::ItemPositionData(where));
}

}  // namespace kyv
