/*
 * Runs the piggy bank on top of one saved record of coins, tier and popup flags. A completed theme
 * enters through OnCompleteTheme, which adds coins once the bank is unlocked and then lets
 * OnScreenHomeShow pick at most one popup. ClaimReward goes the other way: it pays out the coins,
 * then has SetTier empty the bank and request a save. Views learn of changes through the update
 * event, so code that alters the record must see that it is raised.
 */
#include "game/features/piggy/PiggyBankModule.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/PiggyBankEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/features/piggy/PiggyBankViews.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using PiggyEvents = EventList::PiggyBank;

// With no player record the count is 0, which keeps the bank locked for any positive unlock level.
int DecoratedCount() {
    auto player = Pool::Get<PlayerSecret>();
    return player ? player->GetDecoratedCollectionCount() : 0;
}

int PlayerLevel() {
    auto player = Pool::Get<PlayerSecret>();
    return player ? player->level : 1;
}

}  // namespace

// A configuration of another type is ignored and the default one stays, so the check below covers
// whichever is in use. The cast shares ownership, so the argument is still whole when it is handed
// to the base class.
void PiggyBankModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<PiggyBankModuleConfig>(config)) {
        _config = std::move(typed);
    }
    // On refusal the base Init is not reached, and the module's own object is destroyed.
    if (const std::string problem = _config->Validate(); !problem.empty()) {
        eng::Log::Error("PiggyBankModule: configuration refused (" + problem +
                        "), the piggy bank stays off");
        scene().Destroy(gameObject());
        return;
    }
    BaseModule::Init(std::move(config));
}

void PiggyBankModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<PiggyBankSaveData>(PiggyBankSaveData::kKey);
    _save->Init();
}

void PiggyBankModule::InitStart() {
    BaseModule::InitStart();
    // Gives listeners their starting values before any coin has changed.
    RaisePiggyBankUpdateEvent();
}

void PiggyBankModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                      {this, &PiggyBankModule::OnCompleteTheme});
}

void PiggyBankModule::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                        {this, &PiggyBankModule::OnCompleteTheme});
    BaseModule::RemoveListeners();
}

void PiggyBankModule::OnCompleteTheme() {
    if (IsUnlockPiggyBank()) {
        AddCoin(GetCoinPerLevel());
    }
    // The popup checks read the coins just added.
    OnScreenHomeShow();
}

bool PiggyBankModule::IsUnlockPiggyBank() const {
    // The threshold counts decorated collections, not the player's level, and is inclusive: with
    // an unlock level of 3 the third one opens the bank.
    return DecoratedCount() >= _config->unlockLevel;
}

bool PiggyBankModule::IsRevealPiggyBank() const {
    return IsUnlockPiggyBank();
}

int PiggyBankModule::GetCoinPerLevel() const {
    const PiggyBankTierData* tier = GetCurrentTierData();
    return tier != nullptr ? tier->coinPerLevel : 0;
}

void PiggyBankModule::AddCoin(int n) {
    const PiggyBankTierData* tier = GetCurrentTierData();
    if (tier == nullptr) {
        return;  // no capacity to fill
    }
    // The sum is made in 64 bits so that a large amount cannot overflow before the clamp. With a
    // capacity of 1000, 950 + 100 stores 1000; a negative amount stops at 0. The unlock test is
    // left to the caller.
    const long long sum = static_cast<long long>(_save->currentCoin) + n;
    _save->currentCoin = static_cast<int>(std::clamp<long long>(sum, 0, tier->GetMaxCoin()));
    RaisePiggyBankUpdateEvent();
}

const PiggyBankTierData* PiggyBankModule::GetCurrentTierData() const {
    return _config->GetTierData(_save->currentTier);
}

int PiggyBankModule::GetCurrentStep() const {
    const PiggyBankTierData* tier = GetCurrentTierData();
    if (tier == nullptr) {
        return 0;
    }
    // Counting stops at the first step not reached, so the steps must be in ascending order. Steps
    // of 100, 300 and 500 with 300 coins give 2, as an exact match counts.
    int step = 0;
    for (int coins : tier->listCoinStep) {
        if (coins > _save->currentCoin) {
            break;
        }
        ++step;
    }
    return step;
}

void PiggyBankModule::OnScreenHomeShow() {
    if (!IsRevealPiggyBank()) {
        return;
    }
    // Each check stores its mark before showing the popup and then returns, so one call shows one
    // popup. This mark is kept for good, while the first-step mark below is cleared by SetTier and
    // can fire again in the next tier.
    if (!_save->hasShowedFirstTime) {
        _save->hasShowedFirstTime = true;
        ShowPopup();
        return;
    }
    const int step = GetCurrentStep();
    if (step > 0 && !_save->hasShowedMeetProgress) {
        _save->hasShowedMeetProgress = true;
        ShowPopup();
        return;
    }
    const PiggyBankTierData* tier = GetCurrentTierData();
    // Full means every step is reached. With an interval of 3 and the last reminder at level 10,
    // level 12 stays quiet and level 13 reminds again. The stored level is not reset by a tier
    // change.
    if (tier != nullptr && step == tier->GetMaxStep() &&
        PlayerLevel() - _save->lastLevelShowFullProgress >= _config->levelShowFullInterval) {
        _save->lastLevelShowFullProgress = PlayerLevel();
        ShowPopup();
    }
}

void PiggyBankModule::ShowPopup() {
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupPiggyBank>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    }
}

void PiggyBankModule::ClaimReward() {
    using Currency = EventList::Currency;
    // Must come before UpgradePiggyBank, which sets the coins to 0; in the other order the payout
    // would be nothing.
    EventDispatcher::RaiseEvent(this, Currency::ADD_CURRENCY,
                                CurrencyPair{CurrencyTypes::Gem, _save->currentCoin, "piggy_bank"});
    // Stays null when the popup cannot be found, and the event below is still raised.
    eng::Transform* gemBar = nullptr;
    if (UIModule* ui = UI()) {
        if (auto* popup = ui->GetScreen<PopupPiggyBank>()) {
            gemBar = popup->gemBar.Get();
        }
    }
    EventDispatcher::RaiseEvent(this, Currency::CURRENCY_FLY,
                                Currency::CurrencyFlyData(CurrencyTypes::Gem, 0, nullptr, gemBar));
    UpgradePiggyBank();
    RaisePiggyBankUpdateEvent();
}

void PiggyBankModule::SetTier(int n) {
    // Without tiers there is nothing to clamp into: the number stays.
    if (_config->GetMaxTierIndex() >= 1) {
        // Tiers count from 1. At the top tier an upgrade keeps the number, so with three tiers 3 +
        // 1 becomes 3 and the bank just starts again empty.
        _save->currentTier = std::clamp(n, 1, _config->GetMaxTierIndex());
    }
    _save->currentCoin = 0;
    _save->hasShowedMeetProgress = false;
    // Requests a save but does not raise the update event; ClaimReward raises that itself
    // afterwards.
    KYV::EventController::RaiseEvent(EventList::SAVE_DATA);
}

void PiggyBankModule::UpgradePiggyBank() {
    SetTier(_save->currentTier + 1);
}

void PiggyBankModule::SetPiggyBankTier(int n) {
    SetTier(n);
}

void PiggyBankModule::RaisePiggyBankUpdateEvent() {
    // The step is worked out afresh from the coins, and the tier pointer is null when the current
    // number has no tier.
    EventDispatcher::RaiseEvent(
        this, PiggyEvents::UPDATE_PIGGY_BANK,
        PiggyEvents::UpdatePiggyBankData(_save->currentCoin, _save->currentTier, GetCurrentStep(),
                                         GetCurrentTierData()));
}

std::vector<CheatRow> PiggyBankModule::CheatRows() {
    // The callbacks hold the module weakly, so a cheat row that outlives it does nothing.
    eng::WeakRef<PiggyBankModule> self(this);
    return {
        {"Add Piggy Bank Coin", 200,
         [self](int n) {
             if (PiggyBankModule* module = self.Get()) {
                 module->AddCoin(n);
             }
         }},
        {"Set Piggy Bank Tier", 1,
         [self](int n) {
             if (PiggyBankModule* module = self.Get()) {
                 module->SetPiggyBankTier(n);
             }
         }},
    };
}

void PiggyBankModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
