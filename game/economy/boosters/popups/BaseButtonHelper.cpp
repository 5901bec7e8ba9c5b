/*
 * Turns taps, game events and the held count into one button state and the look that goes with it.
 * State changes go through ChangeState, which stores the state, hands it to the state machine and
 * switches the groups. The count is not kept here but read from HelperModule when needed;
 * ConfirmUse lowers it in the module's save record, whose HELPER_UPDATED event leads back to
 * OnHelperUpdated.
 */
#include "game/economy/boosters/popups/BaseButtonHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/shared/HelperTypeNames.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/helpers/ILevelPlayState.h"
#include "game/economy/boosters/popups/BaseHelperLogic.h"
#include "game/economy/boosters/popups/PopupBuyHelper.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {
namespace {

void ShowGroup(const eng::WeakRef<eng::GameObject>& group, bool shown) {
    if (eng::GameObject* object = group.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

void BaseButtonHelper::InitAwake() {
    SimpleStateMachine<HelperStates>::InitAwake();
    _helper = gameObject().GetComponent<BaseHelperLogic>();
    BaseUIBehaviour::SetBtnListener(btnHelper.Get(), [this] { OnBtnHelperClick(); });
    // Runs last so that an override finds _helper and the click listener in place.
    RegisterStateCallbacks();
}

void BaseButtonHelper::AddListeners() {
    SimpleStateMachine<HelperStates>::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::PAUSE_GAME,
                                      {this, &BaseButtonHelper::OnPauseGame});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::RESUME_GAME,
                                      {this, &BaseButtonHelper::OnResumeGame});
    EventDispatcher::RegisterListener<EventList::Helper::HelperUpdatedData>(
        this, EventList::Helper::HELPER_UPDATED, {this, &BaseButtonHelper::OnHelperUpdated});
}

void BaseButtonHelper::RemoveListeners() {
    SimpleStateMachine<HelperStates>::RemoveListeners();
    // One call drops all three registrations, because each was made with this object as its owner.
    EventDispatcher::RemoveListenersOf(this);
}

const HelperConfigData* BaseButtonHelper::GetHelperConfigData() const {
    const auto* helpers = ModuleProvider::Get<HelperModule>();
    return helpers != nullptr ? helpers->Config().GetHelperConfigData(helperType) : nullptr;
}

int BaseButtonHelper::CountRemainingHelper() const {
    const auto* helpers = ModuleProvider::Get<HelperModule>();
    return helpers != nullptr ? helpers->GetHelper(helperType) : 0;
}

// A missing config entry or player record counts as locked. The bound is inclusive: with
// levelUnlock 5, level 5 is enough.
bool BaseButtonHelper::IsUnlocked() const {
    const HelperConfigData* data = GetHelperConfigData();
    const auto player = Pool::Get<PlayerSecret>();
    return data != nullptr && player != nullptr && player->level >= data->levelUnlock;
}

void BaseButtonHelper::Refresh() {
    // Tested before the count, so a helper below its level shows as locked here even with stock.
    if (!IsUnlocked()) {
        ChangeState(HelperStates::Locked);
        return;
    }
    ChangeState(CountRemainingHelper() <= 0 ? HelperStates::Empty : HelperStates::Number);
}

void BaseButtonHelper::ChangeState(HelperStates state) {
    // A repeated state is ignored entirely, the count text included.
    if (state == _helperState) {
        return;
    }
    // Stored before SetState, so a state callback that reads helperState() gets the new state.
    _helperState = state;
    SetState(state);
    ShowGroup(groupLocked, state == HelperStates::Locked);
    ShowGroup(groupUnlocked, state != HelperStates::Locked);
    ShowGroup(groupEmpty, state != HelperStates::Number);
    ShowGroup(groupNumber, state != HelperStates::Empty);
    WriteCount();
}

void BaseButtonHelper::WriteCount() {
    if (eng::Text* text = txtCountRemaining.Get()) {
        text->SetText(std::to_string(CountRemainingHelper()));
    }
}

void BaseButtonHelper::OnBtnHelperClick() {
    if (const auto* level = KYV::Controllers::FindByRole<ILevelPlayState>();
        level != nullptr && level->IsWinOrLose()) {
        return;
    }
    // Runs before the state is examined, so a state change made in the callback decides what this
    // tap does.
    if (OnClick) {
        OnClick();
    }
    const HelperConfigData* data = GetHelperConfigData();
    if (_helperState == HelperStates::Empty) {
        if (UIModule* ui = ModuleProvider::Get<UIModule>(); ui != nullptr && data != nullptr) {
            ui->ShowPopup<PopupBuyHelper>(true, ShowActions::None, *data, ScreenGroupTypes::Base);
        }
    } else if (_helperState == HelperStates::Number && data != nullptr) {
        // A TargetUse helper just moves to Confirm, with nothing taken from the stock yet; other
        // types are used up at once.
        if (data->helperButtonType == HelperButtonType::TargetUse) {
            ChangeState(HelperStates::Confirm);
        } else {
            ConfirmUse();
        }
    }
    // Also reached when the state gave the tap no effect, so a tap on a locked button is reported,
    // while one in a finished level is not.
    KYV::PushAnalyticEvent(kyv::ClickButton(HelperTypeName(helperType) + "_helper"));
}

void BaseButtonHelper::ConfirmUse() {
    auto* helpers = ModuleProvider::Get<HelperModule>();
    // A use the stock cannot pay for stops here: nothing reported, the state unchanged.
    if (helpers == nullptr || !helpers->Save()->ConsumeHelper(helperType, 1)) {
        return;
    }
    // The use is paid for by now. With 3 held before, 2 are left, and the state passes through
    // Number and ends in PrePlay; with 1 held it passes through Empty. OnHelperUseEnd brings back
    // Number or Empty.
    KYV::PushAnalyticEvent(kyv::UseItem(helperType));
    UpdateStateAfterUse();
    WriteCount();
    ChangeState(HelperStates::PrePlay);
}

void BaseButtonHelper::UpdateStateAfterUse() {
    ChangeState(CountRemainingHelper() <= 0 ? HelperStates::Empty : HelperStates::Number);
}

void BaseButtonHelper::OnUseHelper() {
    EventDispatcher::RaiseEvent(EventList::GamePlay::ON_USE_HELPER, helperType);
}

void BaseButtonHelper::OnHelperUseEnd() {
    // Settled before the event, so its listeners find the button out of the use state.
    UpdateStateAfterUse();
    EventDispatcher::RaiseEvent(EventList::GamePlay::ON_END_USE_HELPER, helperType);
}

void BaseButtonHelper::OnHelperUpdated(const EventList::Helper::HelperUpdatedData& data) {
    if (data.type != helperType) {
        return;
    }
    // Clears the state so that the next call is not dropped as a repeat: a count going from 3 to 2
    // means Number both times.
    ChangeState(HelperStates::None);
    // A count of 0 or less shows the empty look rather than a number.
    ChangeState(data.newValue <= 0 ? HelperStates::Empty : HelperStates::Number);
    WriteCount();
}

}  // namespace kyv
