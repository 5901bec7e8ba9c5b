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
    _completedBox = {};
    if (const auto* box = std::any_cast<IStickerThemeBox*>(&data); box != nullptr && *box) {
        if (auto* component = dynamic_cast<eng::Component*>(*box)) {
            _completedBox = eng::WeakRef<eng::Component>(component);
        }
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
    closeTimer_.Kill();
    auto* box = dynamic_cast<IStickerThemeBox*>(_completedBox.Get());
    const int today = PlayerData()->CountThemeCompleteToday();
    if (today > 1 && today % 2 == 0) {
        const ISuperPackOffer* offer = ModuleProvider::GetByRole<ISuperPackOffer>();
        if (offer != nullptr && offer->IsSuperPackOfferActive()) {
            if (UIModule* ui = UI()) {
                ui->ShowPopup(ui->ResolvePopupType(kSuperPack), true, ShowActions::PauseCurrent,
                              std::any(box), ScreenGroupTypes::Base, true);
            }
            return;
        }
    }
    const eng::Vec3 where = box != nullptr ? box->StickerBoxWorldPosition() : eng::Vec3{};
    EventDispatcher::RaiseEvent(
        this, EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        EventList::SpawnSpecialItem::ItemPositionData(where));
}

}  // namespace kyv
