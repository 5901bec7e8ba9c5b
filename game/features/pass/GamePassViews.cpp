/*
 * Shows the game pass on the home bar, in its popups and in the shop, and passes claims on to the
 * pass module. Reward states and active tracks arrive with UPDATE_GAME_PASS, the time left and the
 * experience with UPDATE_GAME_PASS_TIME; several views also ask the module directly when they
 * refresh. INIT_GAME_PASS_DONE matters for the order: it gives the home bar its levels and makes
 * the pass popup build its rows, and that popup starts to follow the reward states after its rows
 * exist.
 */
#include "game/features/pass/GamePassViews.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/features/pass/GamePassModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using PassEvents = EventList::GamePass;

// Looked up at each use and not kept; every caller here handles null, which stands for a run
// without a pass.
GamePassModule* Pass() {
    return ModuleProvider::Get<GamePassModule>();
}

// Without a player record the level counts as 1, so a pass that unlocks above level 1 stays
// locked.
int PlayerLevel() {
    auto player = Pool::Get<PlayerSecret>();
    return player ? player->level : 1;
}

// A null track list counts as not Premium.
bool IsPremium(const PassEvents::UpdateGamePassData& data) {
    return data.unlockedTiers != nullptr &&
           std::find(data.unlockedTiers->begin(), data.unlockedTiers->end(),
                     GamePassTiers::Premium) != data.unlockedTiers->end();
}

template <typename PopupT>
void ShowPassPopup(ShowActions action) {
    if (UIModule* ui = BaseMono::UI()) {
        ui->ShowPopup<PopupT>(true, action, {}, ScreenGroupTypes::Base);
    }
}

// A part that is unset or already destroyed is skipped, so callers need no check of their own.
void SetPartActive(const eng::WeakRef<eng::GameObject>& part, bool state) {
    if (eng::GameObject* object = part.Get()) {
        object->SetActive(state);
    }
}

}  // namespace

// ---- home bar ----

void GamePassHomeProgressBar::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &GamePassHomeProgressBar::OnUpdate});
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassTimeData>(
        this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &GamePassHomeProgressBar::OnUpdateTime});
    EventDispatcher::RegisterListener(this, PassEvents::INIT_GAME_PASS_DONE,
                                      {this, &GamePassHomeProgressBar::OnInitDone});
    // The bar sits hidden until the pass decides, so it follows the completed themes from
    // here rather than from its own wake-up, which a hidden bar never reaches.
    BaseButtonHomeIconUI* icon = this;
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                      {icon, &BaseButtonHomeIconUI::Refresh});
    // The dot stays off until an UPDATE_GAME_PASS brings a claimable state.
    SetPartActive(iconNoti, false);
}

// Goes past BaseButtonHomeIconUI straight to BaseUIBehaviour, so the icon base's own AddListeners
// does not run for this bar.
void GamePassHomeProgressBar::AddListeners() {
    // The completed themes are followed since the UI module woke the bar.
    BaseUIBehaviour::AddListeners();
}

void GamePassHomeProgressBar::RemoveListeners() {
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &GamePassHomeProgressBar::OnUpdate});
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassTimeData>(
        this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &GamePassHomeProgressBar::OnUpdateTime});
    EventDispatcher::UnregisterListener(this, PassEvents::INIT_GAME_PASS_DONE,
                                        {this, &GamePassHomeProgressBar::OnInitDone});
    BaseButtonHomeIconUI::RemoveListeners();
}

void GamePassHomeProgressBar::OnInitDone() {
    // The pass exists from the loading popup's close on: the bar takes its reveal and
    // unlock levels then, before the home screen first shows it.
    SetRevealLevel();
    // Has to follow SetRevealLevel, which decides isHiddenForRun_; RefreshUnlock, called at the
    // end of this step, reads that flag.
    SetUnlockLevel();
}

// With the feature off or no module, the bar is switched off and isHiddenForRun_ set. Nothing in
// this class clears the flag, so RefreshReveal and RefreshUnlock return at once from then on and
// cannot bring the bar back.
void GamePassHomeProgressBar::SetRevealLevel() {
    auto game = Pool::Get<kyv::Game>();
    GamePassModule* pass = Pass();
    if (!game || !game->isHaveGamePass || pass == nullptr) {
        isHiddenForRun_ = true;
        gameObject().SetActive(false);
        return;
    }
    _revealLevel = pass->ThisConfig().levelReveal;
    BaseButtonHomeIconUI::SetRevealLevel();
}

void GamePassHomeProgressBar::RefreshReveal() {
    if (isHiddenForRun_) {
        return;
    }
    BaseButtonHomeIconUI::RefreshReveal();
}

void GamePassHomeProgressBar::SetUnlockLevel() {
    GamePassModule* pass = Pass();
    _unlockLevel = pass != nullptr ? pass->ThisConfig().levelUnlock : 0;
    if (eng::Text* text = txtUnlockLevel.Get()) {
        text->SetText(fmt::format("Unlock at Lvl.{0}", _unlockLevel));
    }
    RefreshUnlock();
}

// Compares the player's level with the pass's and switches the parts over. With an unlock level of
// 5, a player at 4 sees the lock, the level text and the pass's picture; at 5 these give way to
// the timer, the progress text and the target reward, and the button reacts to taps.
void GamePassHomeProgressBar::RefreshUnlock() {
    if (isHiddenForRun_) {
        return;
    }
    const bool unlock = PlayerLevel() >= _unlockLevel;
    // isPassUnlock_ starts false, so a first result of locked would look like no change.
    // isInitPassUnlock_ lets that first call through, so the parts are set at least once.
    if (unlock == isPassUnlock_ && isInitPassUnlock_) {
        return;
    }
    isPassUnlock_ = unlock;
    isInitPassUnlock_ = true;
    SetPartActive(iconLock, !unlock);
    if (eng::Text* text = txtUnlockLevel.Get()) {
        text->gameObject().SetActive(!unlock);
    }
    if (eng::Button* button = btn.Get()) {
        button->SetInteractable(unlock);
    }
    SetPartActive(groupTimer, unlock);
    SetPartActive(iconPass, !unlock);
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetActiveTxtProgress(unlock);
        if (!unlock) {
            // The bar is emptied here because OnUpdateTime leaves it alone while the pass is
            // locked.
            bar->SetProgress(0.0f, false);
        }
    }
    // The reward's visibility depends on isPassUnlock_, so it is drawn again after the flag has
    // flipped.
    ShowTargetReward();
}

// One claimable state on either track lights the dot; a null list turns it off.
void GamePassHomeProgressBar::OnUpdate(const PassEvents::UpdateGamePassData& data) {
    bool claimable = false;
    if (data.rewardStates != nullptr) {
        claimable = std::any_of(data.rewardStates->begin(), data.rewardStates->end(),
                                [](const GamePassRewardState& state) {
                                    return state.state == RewardClaimStates::Claimable;
                                });
    }
    SetPartActive(iconNoti, claimable);
}

void GamePassHomeProgressBar::OnUpdateTime(const PassEvents::UpdateGamePassTimeData& data) {
    if (eng::Text* timer = txtTimer.Get()) {
        timer->SetText(TimeUtils::FormatTimeSpanWithDays(data.timeToEndSeason));
    }
    const int cost = data.targetReward != nullptr ? data.targetReward->expRequired : 0;
    if (SimpleProgressBar* bar = progressBar.Get(); bar != nullptr && isPassUnlock_) {
        // The experience is capped at the target's cost: 130 toward a level that needs 100 shows
        // as 100 of 100. The bar is written while unlocked, as the locked state keeps it empty.
        bar->SetProgress(std::min(data.currentExp, cost), cost, false);
    }
    if (data.targetReward != nullptr) {
        // Copied, because RefreshUnlock draws the reward outside this event, when the sender's
        // pointer may no longer be valid. An event without a target keeps the last copy.
        targetReward_ = *data.targetReward;
    }
    ShowTargetReward();
}

// Picks the cell or the chest for the free track of the remembered target, and hides both while
// locked or before a target is known. Exactly one reward goes to the cell; three go to the chest,
// and so does an empty list or a level without a free track.
void GamePassHomeProgressBar::ShowTargetReward() {
    RewardUI* single = rewardUI.Get();
    eng::Image* chest = iconChest.Get();
    const std::vector<RewardData>* rewards = nullptr;
    if (targetReward_) {
        const auto track = targetReward_->dictRewards.find(GamePassTiers::Free);
        rewards = track != targetReward_->dictRewards.end() ? &track->second : nullptr;
    }
    const bool shown = isPassUnlock_ && targetReward_.has_value();
    const bool isSingle = rewards != nullptr && rewards->size() == 1;
    if (single != nullptr) {
        single->SetActive(shown && isSingle);
        if (shown && isSingle) {
            single->SetReward(rewards->front());
            // Comes after SetReward, so the picture from the pass's icon set is the one applied
            // last to the cell.
            if (eng::Image* image = single->icon.Get(); image != nullptr && icons) {
                icons->RewardIcon(rewards->front().id).ApplyTo(*image);
            }
        }
    }
    if (chest != nullptr) {
        chest->gameObject().SetActive(shown && !isSingle);
        if (shown && !isSingle && icons) {
            const auto named = targetReward_->dictChestIcons.find(GamePassTiers::Free);
            icons->ChestIcon(named != targetReward_->dictChestIcons.end() ? named->second : "")
                .ApplyTo(*chest);
        }
    }
}

void GamePassHomeProgressBar::OnBtnClick() {
    ShowPassPopup<PopupGamePass>(ShowActions::PauseCurrent);
    KYV::PushAnalyticEvent(kyv::ClickButton("game_pass"));
}

// ---- rows ----

void GamePassRewardUI::SetRewards(const std::vector<RewardData>* rewards) {
    // A null list counts as zero. Zero hides both views, 1 shows the cell, and 2 or more show the
    // chest; this differs from the home bar, which shows its chest for an empty list too.
    const std::size_t count = rewards != nullptr ? rewards->size() : 0;
    RewardUI* single = rewardSingleUI.Get();
    RewardChestUI* chest = rewardChestUI.Get();
    if (single != nullptr) {
        single->SetActive(count == 1);
        if (count == 1) {
            single->SetReward(rewards->front());
        }
    }
    if (chest != nullptr) {
        chest->SetActive(count > 1);
        if (count > 1) {
            chest->SetData(RewardList(rewards->begin(), rewards->end()));
        }
    }
}

// Each state switches on one of the three parts and switches the other two off, so a slot can move
// between states in either direction.
void GamePassRewardUI::SetState(RewardClaimStates state) {
    if (eng::Button* claim = btnClaim.Get()) {
        claim->gameObject().SetActive(state == RewardClaimStates::Claimable);
    }
    SetPartActive(groupClaimed, state == RewardClaimStates::Claimed);
    SetPartActive(groupLocked, state == RewardClaimStates::Locked);
}

// With level 4 being worked on, the bars of levels 1 and 2 are full, level 3 gets 0.5 and level 4
// onward 0. If level 3 is the last level, its bar gets 1 instead: SetLastLevel has cut it to half
// length, so full already means up to the badge. That is why the last-level test comes before the
// half-fill one.
float GamePassProgressBar::Fill(int level, int currentTargetLevel, bool isLastLevel) {
    if (level >= currentTargetLevel) {
        return 0.0f;
    }
    if (isLastLevel) {
        return 1.0f;
    }
    return currentTargetLevel == level + 1 ? 0.5f : 1.0f;
}

void GamePassProgressBar::SetLevelProgress(int level, int currentTargetLevel) {
    SetProgress(Fill(level, currentTargetLevel, _isLastLevel), false);
}

void GamePassRewardRowUI::SetLastLevel() {
    GamePassProgressBar* bar = progressBar.Get();
    // The flag also guards the height: a second pass would halve it again, from 80 to 40 and then
    // to 20.
    if (bar == nullptr || bar->_isLastLevel) {
        return;
    }
    bar->_isLastLevel = true;
    // The bar runs down from the row's top; the last one stops halfway, at the badge.
    if (eng::RectTransform* rect = bar->RectTransform()) {
        rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y / 2});
    }
}

void GamePassRewardRowUI::SetReached(int currentTargetLevel) {
    const bool isReached = IsReached(currentTargetLevel);
    if (eng::Image* icon = iconLevel.Get()) {
        icon->SetColor(isReached ? sprLevelUnlock : sprLevelLock);
    }
    if (GamePassProgressBar* bar = progressBar.Get()) {
        bar->SetLevelProgress(level, currentTargetLevel);
    }
}

// Gives the first live slot of the track, or null when the row has none; callers must check.
GamePassRewardUI* GamePassRewardRowUI::Slot(GamePassTiers tier) const {
    for (const auto& entry : listRewardUIs) {
        if (GamePassRewardUI* slot = entry.Get(); slot != nullptr && slot->tier == tier) {
            return slot;
        }
    }
    return nullptr;
}

// ---- pass popup ----

void PopupGamePass::InitAwake() {
    BasePopupUI::InitAwake();
    SetBtnListener(btnPlay.Get(), [] {
        EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::TRY_PLAY_NEW_GAME);
    });
    // Info asks for no action on this popup, while the Premium offer pauses it. Coming back from
    // the offer therefore goes through BeforeResume, which refreshes the rows and the Premium
    // button.
    SetBtnListener(btnInfo.Get(), [] { ShowPassPopup<PopupGamePassInfo>(ShowActions::None); });
    SetBtnListener(btnPremium.Get(),
                   [] { ShowPassPopup<PopupGamePassPromotion>(ShowActions::PauseCurrent); });
}

void PopupGamePass::ForceInitAwake(const std::any& /*data*/) {
    // The reward state listener is not added here but at the end of OnInitDone, when there are
    // rows to show the states on.
    EventDispatcher::RegisterListener(this, PassEvents::INIT_GAME_PASS_DONE,
                                      {this, &PopupGamePass::OnInitDone});
}

void PopupGamePass::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, PassEvents::INIT_GAME_PASS_DONE,
                                        {this, &PopupGamePass::OnInitDone});
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &PopupGamePass::OnUpdate});
    ListenToTime(false);
    BasePopupUI::RemoveListeners();
}

// Does the one-time setup once the pass exists. The order counts: the rows are built, the last one
// is shortened, the marker is moved above them, the slots get rewards and claim handlers, and then
// the state listener is added.
void PopupGamePass::OnInitDone() {
    GamePassModule* pass = Pass();
    // A repeated event must not get past this point, or the rows would be built again and the
    // scroll and state listeners added twice. _isInit is set after the module is found, so an
    // event that comes without one leaves the setup open for a later event.
    if (_isInit || pass == nullptr) {
        return;
    }
    _isInit = true;
    if (buildRows) {
        // The steps below walk _listRewardRows, so the rows have to be in it when this returns.
        buildRows(*this, *pass);
    }
    if (!_listRewardRows.empty()) {
        if (GamePassRewardRowUI* last = _listRewardRows.back().Get()) {
            last->SetLastLevel();
        }
    }
    // The marker is drawn over the rows.
    if (eng::RectTransform* marker = imgUnlockBar.Get()) {
        marker->SetAsLastSibling();
    }
    for (const auto& entry : _listRewardRows) {
        GamePassRewardRowUI* row = entry.Get();
        if (row == nullptr) {
            continue;
        }
        for (GamePassTiers tier : kGamePassTiers) {
            if (GamePassRewardUI* slot = row->Slot(tier)) {
                // Rewards come from the config and are set once; later updates change the slots'
                // states and not their contents.
                slot->SetRewards(pass->ThisConfig().GetRewardsByLevelAndTier(row->level, tier));
                // ClaimRewards takes neither a level nor a track, so the claim button of each slot
                // makes the same call. The module is looked up at the tap and not captured.
                SetBtnListener(slot->btnClaim.Get(), [] {
                    if (GamePassModule* module = Pass()) {
                        module->ClaimRewards();
                    }
                });
            }
        }
    }
    if (RewardGroupUI* end = rewardEndSeasonChest.Get()) {
        end->SetData(RewardList(pass->ThisConfig().endSeasonRewards.begin(),
                                pass->ThisConfig().endSeasonRewards.end()));
    }
    if (eng::ScrollRect* scroll = scrollRewards.Get()) {
        // A moving list closes the open chest bubbles, which would otherwise stay up while their
        // rows scroll away.
        scroll->onValueChanged().AddListener(
            [this](eng::Vec2 /*position*/) { HideChestBubbles(); });
    }
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &PopupGamePass::OnUpdate});
}

void PopupGamePass::HideChestBubbles() {
    for (const auto& entry : _listRewardRows) {
        GamePassRewardRowUI* row = entry.Get();
        for (GamePassTiers tier : kGamePassTiers) {
            GamePassRewardUI* slot = row != nullptr ? row->Slot(tier) : nullptr;
            if (RewardChestUI* chest = slot != nullptr ? slot->rewardChestUI.Get() : nullptr) {
                chest->HideInfo();
            }
        }
    }
}

// Matches each state to a row by level and then to a slot by track. States without a row are
// skipped, and slots without a state keep what they show. The search is linear: 30 levels on two
// tracks make 60 states against 30 rows, so 1,800 level checks for one update.
void PopupGamePass::OnUpdate(const PassEvents::UpdateGamePassData& data) {
    if (data.rewardStates != nullptr) {
        for (const GamePassRewardState& state : *data.rewardStates) {
            for (const auto& entry : _listRewardRows) {
                GamePassRewardRowUI* row = entry.Get();
                GamePassRewardUI* slot =
                    row != nullptr && row->level == state.level ? row->Slot(state.tier) : nullptr;
                if (slot != nullptr) {
                    slot->SetState(state.state);
                }
            }
        }
    }
    GamePassModule* pass = Pass();
    if (eng::Text* text = txtEndSeasonDescription.Get(); text != nullptr && pass != nullptr) {
        // Chosen by the tracks in the event, while Refresh asks the module for the Premium button
        // and the lock.
        text->SetText(IsPremium(data) ? pass->ThisConfig().txtEndSeasonPremium
                                      : pass->ThisConfig().txtEndSeasonNoPremium);
    }
}

void PopupGamePass::OnUpdateTime(const PassEvents::UpdateGamePassTimeData& data) {
    if (eng::Text* timer = txtTimer.Get()) {
        timer->SetText(TimeUtils::FormatTimeSpanWithDays(data.timeToEndSeason));
    }
}

void PopupGamePass::ListenToTime(bool listen) {
    // Removing first keeps a single registration however often listening is asked for: a show
    // followed by a resume would otherwise set the timer twice per event. It also means the
    // dispatcher is asked to remove a listener that may not be there, as on the first show.
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassTimeData>(
        this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &PopupGamePass::OnUpdateTime});
    if (listen) {
        EventDispatcher::RegisterListener<PassEvents::UpdateGamePassTimeData>(
            this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &PopupGamePass::OnUpdateTime});
    }
}

// Reads the module directly, since the popup can open between two events. It covers what OnUpdate
// leaves out: the reached levels, the marker, the Premium button, the end-of-season lock and the
// first timer text. It runs after a show's layout frame and before a resume, not on each state
// update.
void PopupGamePass::Refresh() {
    GamePassModule* pass = Pass();
    if (pass == nullptr) {
        return;
    }
    const int target = pass->GetCurrentTargetLevel();
    for (const auto& entry : _listRewardRows) {
        if (GamePassRewardRowUI* row = entry.Get()) {
            row->SetReached(target);
        }
    }
    PlaceUnlockBar(target);
    SetPartActive(iconEndSeasonLock, !pass->IsActivatePremium());
    if (eng::Button* premium = btnPremium.Get()) {
        premium->gameObject().SetActive(!pass->IsActivatePremium());
    }
    if (eng::Text* timer = txtTimer.Get()) {
        timer->SetText(TimeUtils::FormatTimeSpanWithDays(pass->GetTimeToEndSeason()));
    }
}

// Puts the marker at the bottom point of the last reached row. The copied position is the row's
// place at that moment, so the rows must be laid out at their real size before this is called.
void PopupGamePass::PlaceUnlockBar(int currentTargetLevel) {
    eng::RectTransform* marker = imgUnlockBar.Get();
    if (marker == nullptr) {
        return;
    }
    const GamePassRewardRowUI* lastReached = nullptr;
    for (const auto& entry : _listRewardRows) {
        if (const GamePassRewardRowUI* row = entry.Get();
            row != nullptr && row->IsReached(currentTargetLevel)) {
            // Later rows overwrite earlier ones, so the list has to be in rising level order. With
            // level 4 being worked on, rows 1 to 3 match and row 3 is kept.
            lastReached = row;
        }
    }
    const eng::RectTransform* anchor =
        lastReached != nullptr ? lastReached->bottomPos.Get() : nullptr;
    // With no level reached there is no row to mark.
    marker->gameObject().SetActive(anchor != nullptr);
    if (anchor != nullptr) {
        marker->SetPosition(anchor->position());
    }
}

// Dragging is off from BeforeShow or BeforeResume until AfterShow or AfterResume, so the list
// cannot be moved while the popup is still animating in.
void PopupGamePass::SetScrollable(bool scrollable) {
    if (eng::ScrollRect* scroll = scrollRewards.Get()) {
        scroll->SetVertical(scrollable);
    }
}

void PopupGamePass::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    ListenToTime(true);
    SetScrollable(false);
    // Tells the next ShowAnim that it belongs to a show and not to a resume.
    isShowing_ = true;
}

void PopupGamePass::ShowAnim(bool isAnimate, std::function<void()> onComplete) {
    // BeforeResume does not set the flag, so a resume takes this branch and plays the base
    // animation without a layout frame.
    if (!isShowing_) {
        BasePopupUI::ShowAnim(isAnimate, std::move(onComplete));
        return;
    }
    isShowing_ = false;
    // A tween still running on the popup could change its scale or alpha during the layout frame.
    CompleteOwnTweens();
    gameObject().SetActive(true);
    if (eng::CanvasGroup* group = canvasGroup()) {
        group->SetAlpha(0.0f);
    }
    if (eng::RectTransform* content = groupAnimate.Get()) {
        content->SetLocalScale({1, 1, 1});
    }
    // The coroutine carries this show's number, so it can tell after the wait whether it is still
    // the current one.
    StartCoroutine(ShowAfterLayout(++showCount_, isAnimate, std::move(onComplete)));
}

eng::Task<void> PopupGamePass::ShowAfterLayout(int show, bool isAnimate,
                                               std::function<void()> onComplete) {
    co_await eng::NextFrame();
    // A newer show, a pause or a dismissal raises the count during the wait. If show 1 is
    // dismissed at once, the count is 2 and this coroutine ends: the popup is not animated in, and
    // onComplete is not called.
    if (show != showCount_) {
        co_return;
    }
    // Must run before the content is scaled to 0. At that scale the rows collapse to one point,
    // and the marker would take its position from there.
    Refresh();
    if (eng::RectTransform* content = groupAnimate.Get()) {
        content->SetLocalScale({0, 0, 1});
    }
    BasePopupUI::ShowAnim(isAnimate, std::move(onComplete));
}

void PopupGamePass::AfterShow() {
    BasePopupUI::AfterShow();
    SetScrollable(true);
    // The list opens at its first level once, at full size; later openings keep where the
    // player left it.
    if (eng::ScrollRect* scroll = scrollRewards.Get(); scroll != nullptr && !isListPlaced_) {
        // 1 is the top end of the list. It is set after the animation, when the content has its
        // full size.
        scroll->SetVerticalNormalizedPosition(1.0f);
        isListPlaced_ = true;
    }
}

void PopupGamePass::AfterShowOneFrame() {
    BasePopupUI::AfterShowOneFrame();
    GamePassModule* pass = Pass();
    // The flag is set by the info popup once it is shown, not here, so if that popup does not come
    // up, the next opening of the pass tries again.
    if (pass != nullptr && !pass->saveData()->hasShowedPopupFirstTime) {
        ShowPassPopup<PopupGamePassInfo>(ShowActions::None);
    }
}

// A resume skips ShowAfterLayout, so the refresh happens here. It catches up with what changed
// while paused, such as Premium having become active under the offer.
void PopupGamePass::BeforeResume(const std::any& data) {
    BasePopupUI::BeforeResume(data);
    ListenToTime(true);
    SetScrollable(false);
    Refresh();
}

void PopupGamePass::AfterResume() {
    BasePopupUI::AfterResume();
    SetScrollable(true);
}

void PopupGamePass::BeforePause(const std::any& data) {
    BasePopupUI::BeforePause(data);
    ListenToTime(false);
    // Cancels a show still waiting for its layout frame, which would otherwise animate the popup
    // in after it was paused.
    ++showCount_;
}

void PopupGamePass::BeforeDismiss(const std::any& data) {
    BasePopupUI::BeforeDismiss(data);
    ListenToTime(false);
    ++showCount_;
}

// ---- info, promotion, shop ----

void PopupGamePassInfo::AfterShow() {
    BasePopupFeatureInfo::AfterShow();
    // Set for each way of opening, so a player who used the Info button first is not shown the
    // popup again by the pass.
    if (GamePassModule* pass = Pass()) {
        pass->saveData()->hasShowedPopupFirstTime = true;
    }
}

// These listeners stay on whether or not the offer is open, so both handlers check that the popup
// is active before they act.
void PopupGamePassPromotion::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &PopupGamePassPromotion::OnUpdate});
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassTimeData>(
        this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &PopupGamePassPromotion::OnUpdateTime});
}

void PopupGamePassPromotion::RemoveListeners() {
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &PopupGamePassPromotion::OnUpdate});
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassTimeData>(
        this, PassEvents::UPDATE_GAME_PASS_TIME, {this, &PopupGamePassPromotion::OnUpdateTime});
    BasePopupUI::RemoveListeners();
}

void PopupGamePassPromotion::OnUpdate(const PassEvents::UpdateGamePassData& data) {
    // Leaves through the popup stack, so the popup under it resumes.
    if (IsPremium(data) && gameObject().activeInHierarchy()) {
        SafeDismiss();
    }
}

void PopupGamePassPromotion::OnUpdateTime(const PassEvents::UpdateGamePassTimeData& data) {
    if (eng::Text* timer = txtTimer.Get(); timer != nullptr && gameObject().activeInHierarchy()) {
        timer->SetText(TimeUtils::FormatTimeSpanWithDays(data.timeToEndSeason));
    }
}

void IAPGamePassUI::ForceInitAwake(const std::any& data) {
    IAPProductUI::ForceInitAwake(data);
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &IAPGamePassUI::OnUpdate});
}

void IAPGamePassUI::RemoveListeners() {
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &IAPGamePassUI::OnUpdate});
    IAPProductUI::RemoveListeners();
}

void IAPGamePassUI::OnUpdate(const PassEvents::UpdateGamePassData& data) {
    // Looks for the card's own track and not for Premium by name, so a card can be set to another
    // track. A null list leaves the card visible.
    const bool active = data.unlockedTiers != nullptr &&
                        std::find(data.unlockedTiers->begin(), data.unlockedTiers->end(), tier) !=
                            data.unlockedTiers->end();
    // The listener outlasts the hiding, so a later update without the track, as after a season
    // reset to Free, brings the card back.
    gameObject().SetActive(!active);
}

void GamePassShopItem::ForceInitAwake(const std::any& /*data*/) {
    SetBtnListener(btnActivate.Get(),
                   [] { ShowPassPopup<PopupGamePassPromotion>(ShowActions::PauseCurrent); });
    // Refresh also depends on the player's level and on the module existing. These two events make
    // it check again at moments when no pass update may have come.
    EventDispatcher::RegisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                      {this, &GamePassShopItem::Refresh});
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &GamePassShopItem::Refresh});
    EventDispatcher::RegisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &GamePassShopItem::OnUpdate});
}

void GamePassShopItem::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_SCREEN_HOME_SHOW,
                                        {this, &GamePassShopItem::Refresh});
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &GamePassShopItem::Refresh});
    EventDispatcher::UnregisterListener<PassEvents::UpdateGamePassData>(
        this, PassEvents::UPDATE_GAME_PASS, {this, &GamePassShopItem::OnUpdate});
    BaseUIBehaviour::RemoveListeners();
}

void GamePassShopItem::InitStart() {
    BaseUIBehaviour::InitStart();
    Refresh();
}

void GamePassShopItem::Refresh() {
    // Without a pass module a Premium would grant nothing, so the entry is not offered.
    GamePassModule* pass = Pass();
    // With an unlock level of 5, a player at 4 does not see the entry; from 5 on it shows until
    // Premium is active.
    gameObject().SetActive(pass != nullptr && PlayerLevel() >= pass->ThisConfig().levelUnlock &&
                           !pass->IsActivatePremium());
}

// The event's data is ignored and the module asked instead, so the module's own tracks must be up
// to date before it raises the event.
void GamePassShopItem::OnUpdate(const PassEvents::UpdateGamePassData& /*data*/) {
    Refresh();
}

}  // namespace kyv
