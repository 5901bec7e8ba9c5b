/*
 * Shows a loot box shaking open, then lets the box open itself. BeforeShow takes the box and
 * starts the shake, AfterShow starts the timed close, and BeforeDismiss hands over to the box, so
 * a timed close and an early one end the same way.
 */
#include "game/features/lootbox/LootBoxOpenPopup.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/features/lootbox/LootBox.h"

namespace kyv {

LootBox* LootBoxOpenPopup::OpeningLootBox() const {
    return _openingLootbox.Get();
}

void LootBoxOpenPopup::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    LootBox* const* box = std::any_cast<LootBox*>(&data);
    if (box == nullptr || *box == nullptr) {
        // Cleared first, so that this dismissal finds no box left from an earlier show to open.
        _openingLootbox = {};
        SafeDismiss();  // nothing to open
        return;
    }
    _openingLootbox = eng::WeakRef<LootBox>(*box);
    ++_showCount;
    if (eng::Image* graphic = lootBoxGraphic.Get()) {
        graphic->SetSprite((*box)->CurrentSprite());
        eng::Transform& shown = graphic->transform();
        eng::TweenManager::Of(scene()).KillTarget(&shown);
        shown.SetLocalScale({1.0f, 1.0f, 1.0f});
        eng::PunchScale(shown, {0.25f, 0.25f, 0.25f}, kShowSeconds, 6, 1.0f);
    }
}

void LootBoxOpenPopup::AfterShow() {
    BasePopupUI::AfterShow();
    StartCoroutine(CloseLater(_showCount));
}

eng::Task<void> LootBoxOpenPopup::CloseLater(int show) {
    co_await eng::WaitForSeconds(kShowSeconds);
    // Only the show that started the wait: one closed early and shown again keeps its time.
    if (show == _showCount && _openingLootbox.Get() != nullptr) {
        SafeDismiss();
    }
}

void LootBoxOpenPopup::BeforeDismiss(const std::any& data) {
    BasePopupUI::BeforeDismiss(data);
    if (LootBox* box = _openingLootbox.Get()) {
        // The reference is dropped before the call, so a repeated dismissal finds no box to open
        // twice.
        _openingLootbox = {};
        box->OpenLootBox();
    }
}

}  // namespace kyv
