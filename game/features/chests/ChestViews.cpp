/*
 * Shows the progress of the two chest tracks on their home buttons and in their popups.
 * FollowsChestTrack hands the pair of each update event to its base's ShowProgress: the home
 * button sets its bar as a fraction, the popup moves its bar only when the pair differs from the
 * last one. A tap on a home button opens the track's popup and logs the click.
 */
#include "game/features/chests/ChestViews.h"

#include "engine/scene/GameObject.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

template <typename PopupT>
void ShowChestPopup(const char* placement) {
    if (UIModule* ui = BaseMono::UI()) {
        ui->ShowPopup<PopupT>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    }
    // The click is logged even when there is no UI module to show the popup.
    KYV::PushAnalyticEvent(kyv::ClickButton(placement));
}

}  // namespace

void ChestHomeIcon::RefreshReveal() {
    // The flag is tested first, so the base's reveal rule never gets to show the button of a track
    // that is off.
    if (!IsFlagOn()) {
        gameObject().SetActive(false);
        return;
    }
    BaseButtonHomeIconUI::RefreshReveal();
}

void ChestHomeIcon::ShowProgress(int current, int target) {
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(
            SimpleProgressBar::Fraction(static_cast<float>(current), static_cast<float>(target)),
            false);
    }
}

bool LevelChestHomeIcon::IsFlagOn() const {
    auto game = Pool::Get<kyv::Game>();
    // Either flag is enough to show the button.
    return game && (game->isHaveLevelChest || game->isHaveLevelChestV2);
}

void LevelChestHomeIcon::OnBtnClick() {
    ShowChestPopup<PopupLevelChest>("level_chest");
}

bool StarChestHomeIcon::IsFlagOn() const {
    auto game = Pool::Get<kyv::Game>();
    return game && game->isHaveStarChest;
}

void StarChestHomeIcon::OnBtnClick() {
    ShowChestPopup<PopupStarChest>("star_chest");
}

void PopupChestProgress::ShowProgress(int current, int target) {
    // The stored pair starts at -1/-1, so a first pair such as 0/5 is drawn; a second 0/5 stops
    // here and does not restart the bar's animation.
    if (current == _currentProgress && target == _targetProgress) {
        return;
    }
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(current, target, true);
    }
    _currentProgress = current;
    _targetProgress = target;
}

}  // namespace kyv
