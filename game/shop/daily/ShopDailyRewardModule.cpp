/*
 * Pays the shop's daily gifts and keeps their claimed flags, taking the gifts from the
 * configuration and the flags from the save record. Claims come from the views, which follow the
 * result through an event, and the time service's day change clears the flags.
 */
#include "game/shop/daily/ShopDailyRewardModule.h"

#include "engine/log/Log.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv {

void ShopDailyRewardModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A configuration of another type is ignored and the previous one stays, so `_config` is not
    // left null.
    if (auto typed = std::dynamic_pointer_cast<ShopDailyRewardModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(config);
}

void ShopDailyRewardModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<ShopDailyRewardSaveData>(ShopDailyRewardSaveData::kKey);
    _save->Init();
}

void ShopDailyRewardModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RaiseEvent(
        this, EventList::Time::REGISTER_UPDATE_DAY,
        EventList::Time::RegisterUpdateDayData({this, &ShopDailyRewardModule::OnNewDay}));
}

void ShopDailyRewardModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::RaiseEvent(
        this, EventList::Time::UNREGISTER_UPDATE_DAY,
        EventList::Time::UnregisterUpdateDayData({this, &ShopDailyRewardModule::OnNewDay}));
}

bool ShopDailyRewardModule::GetRewardState(const std::string& id) {
    return _save->GetRewardState(id);
}

void ShopDailyRewardModule::ClaimReward(const std::string& id) {
    // Only the id is checked, not the claimed flag: a caller must ask GetRewardState first to
    // avoid paying twice.
    const ShopDailyRewardData* gift = _config->GetData(id);
    if (gift == nullptr) {
        eng::Log::ErrorF("ShopDailyReward: no daily gift {}", id);
        return;
    }
    RewardUtils::ClaimReward(gift->reward, kRewardPosition, true);
    // Set before the events, because views read the flag on the first and the second asks for the
    // save.
    _save->SetRewardState(id, true);
    EventDispatcher::RaiseEvent(this, EventList::ShopDailyReward::ON_SHOP_DAILY_REWARD_CLAIMED);
    EventDispatcher::RaiseEvent(this, EventList::SAVE_DATA);
}

void ShopDailyRewardModule::OnNewDay() {
    for (const ShopDailyRewardData* gift :
         _config->GetDatasByCountdownType(ShopDailyRewardCountdownTypes::Daily)) {
        _save->SetRewardState(gift->id, false);
    }
}

}  // namespace kyv
