/*
 * Connects the helper counts in the save record to rewards, purchases, buttons, analytics and the
 * debug menu. The counting itself is left to the record, and the module forwards to it. It also
 * listens for level wins, when it reports usage and closes the level's counters.
 */
#include "game/economy/boosters/helpers/HelperModule.h"

#include "engine/scene/Object.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/shared/HelperTypeNames.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {

void HelperModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A config of another type is not adopted and the default, with its empty lists, stays. The
    // base still receives the original pointer, since only the cast copy is moved.
    if (auto typed = std::dynamic_pointer_cast<HelperConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void HelperModule::InitSaveData() {
    BaseModule::InitSaveData();
    // Replaces the blank record made with the module, so counts changed before this step would be
    // lost with it.
    _save = BaseModule::GetSaveData<HelperSaveData>(HelperSaveData::kKey);
    _save->Init();
}

void HelperModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                      {this, &HelperModule::OnLevelWin});
}

// Names the same event and method as AddListeners; the two must be changed together so that no
// registration is left behind.
void HelperModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::LEVEL_WIN,
                                        {this, &HelperModule::OnLevelWin});
}

void HelperModule::AddHelper(HelperTypes type, int amount) {
    _save->AddCount(type, amount);
}

void HelperModule::SetHelper(HelperTypes type, int amount) {
    _save->SetCount(type, amount);
}

bool HelperModule::ConsumeHelper(HelperTypes type, int amount) {
    return _save->ConsumeHelper(type, amount);
}

int HelperModule::GetHelper(HelperTypes type) const {
    return _save->GetCount(type);
}

// Sends one event for each helper type, with its lifetime and level uses. The reset has to come
// after the loop, or the level figures would already be cleared when reported.
void HelperModule::OnLevelWin() {
    for (HelperTypes type : kAllHelperTypes) {
        KYV::PushAnalyticEvent(kyv::TotalUseItem(type, _save->GetHelperUsedCountLifetime(type),
                                                 _save->GetHelperUsedCountLevel(type)));
    }
    _save->ResetHelperUsedCountLevel();
}

std::vector<CheatRow> HelperModule::CheatRows() {
    // Each row captures a weak reference and its own copy of the type, so it stays valid after the
    // loop and does nothing once the module is gone.
    eng::WeakRef<HelperModule> self(this);
    std::vector<CheatRow> rows;
    for (HelperTypes type : kAllHelperTypes) {
        rows.push_back({"Add " + HelperTypeName(type), 10, [self, type](int amount) {
                            if (HelperModule* module = self.Get()) {
                                module->_save->AddCount(type, amount);
                            }
                        }});
    }
    return rows;
}

void HelperModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
