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

using LevelChest = EventList::LevelChest;
using StarChest = EventList::StarChest;

template <typename PopupT>
void ShowChestPopup(const char* placement) {
    if (UIModule* ui = BaseMono::UI()) {
        ui->ShowPopup<PopupT>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    }
    KYV::PushAnalyticEvent(kyv::ClickButton(placement));
}

}  // namespace

void ChestHomeIcon::RefreshReveal() {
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
    return game && (game->isHaveLevelChest || game->isHaveLevelChestV2);
}

void LevelChestHomeIcon::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<LevelChest::UpdateLevelChestData>(
        this, LevelChest::UPDATE_LEVEL_CHEST, {this, &LevelChestHomeIcon::OnUpdate});
}

void LevelChestHomeIcon::RemoveListeners() {
    EventDispatcher::UnregisterListener<LevelChest::UpdateLevelChestData>(
        this, LevelChest::UPDATE_LEVEL_CHEST, {this, &LevelChestHomeIcon::OnUpdate});
    ChestHomeIcon::RemoveListeners();
}

void LevelChestHomeIcon::OnUpdate(const LevelChest::UpdateLevelChestData& data) {
    ShowProgress(data.current, data.target);
}

void LevelChestHomeIcon::OnBtnClick() {
    ShowChestPopup<PopupLevelChest>("level_chest");
}

bool StarChestHomeIcon::IsFlagOn() const {
    auto game = Pool::Get<kyv::Game>();
    return game && game->isHaveStarChest;
}

void StarChestHomeIcon::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<StarChest::UpdateStarChestData>(
        this, StarChest::UPDATE_STAR_CHEST, {this, &StarChestHomeIcon::OnUpdate});
}

void StarChestHomeIcon::RemoveListeners() {
    EventDispatcher::UnregisterListener<StarChest::UpdateStarChestData>(
        this, StarChest::UPDATE_STAR_CHEST, {this, &StarChestHomeIcon::OnUpdate});
    ChestHomeIcon::RemoveListeners();
}

void StarChestHomeIcon::OnUpdate(const StarChest::UpdateStarChestData& data) {
    ShowProgress(data.current, data.target);
}

void StarChestHomeIcon::OnBtnClick() {
    ShowChestPopup<PopupStarChest>("star_chest");
}

void PopupChestProgress::ShowProgress(int current, int target) {
    if (current == _currentProgress && target == _targetProgress) {
        return;
    }
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(current, target, true);
    }
    _currentProgress = current;
    _targetProgress = target;
}

void PopupLevelChest::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<LevelChest::UpdateLevelChestData>(
        this, LevelChest::UPDATE_LEVEL_CHEST, {this, &PopupLevelChest::OnUpdate});
}

void PopupLevelChest::RemoveListeners() {
    EventDispatcher::UnregisterListener<LevelChest::UpdateLevelChestData>(
        this, LevelChest::UPDATE_LEVEL_CHEST, {this, &PopupLevelChest::OnUpdate});
    PopupChestProgress::RemoveListeners();
}

void PopupLevelChest::OnUpdate(const LevelChest::UpdateLevelChestData& data) {
    ShowProgress(data.current, data.target);
}

void PopupStarChest::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<StarChest::UpdateStarChestData>(
        this, StarChest::UPDATE_STAR_CHEST, {this, &PopupStarChest::OnUpdate});
}

void PopupStarChest::RemoveListeners() {
    EventDispatcher::UnregisterListener<StarChest::UpdateStarChestData>(
        this, StarChest::UPDATE_STAR_CHEST, {this, &PopupStarChest::OnUpdate});
    PopupChestProgress::RemoveListeners();
}

void PopupStarChest::OnUpdate(const StarChest::UpdateStarChestData& data) {
    ShowProgress(data.current, data.target);
}

}  // namespace kyv
