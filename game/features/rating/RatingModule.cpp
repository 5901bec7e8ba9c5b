/*
 * Decides when the rating popup appears and remembers that it did. A completed sticker triggers
 * ShowPopupRating, which gives the popup its theme, shows it and sets a saved flag; OnNewDay
 * clears the flag. InitSaveData has to supply the record before its flag can carry over between
 * sessions.
 */
#include "game/features/rating/RatingModule.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/features/rating/PopupRating.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void RatingSaveData::SetValue(const std::string& json) {
    if (std::optional<RatingSaveData> read = json::FromJsonText<RatingSaveData>(json)) {
        // Copies the two saved fields one by one, and only when the text could be read.
        isInit = read->isInit;
        hasShowedFirstTimeToday = read->hasShowedFirstTimeToday;
    }
}

nlohmann::ordered_json RatingSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

void RatingModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    BaseModule::Init(config);
    // A config of another type is ignored, so the default one made with the module stays in place.
    if (auto typed = std::dynamic_pointer_cast<RatingModuleConfig>(config)) {
        _config = std::move(typed);
    }
}

void RatingModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<RatingSaveData>(RatingSaveData::kKey);
    _save->Init();
}

void RatingModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_STICKER,
                                      {this, &RatingModule::ShowPopupRating});
    // Day changes are subscribed to by raising a request that carries the callback;
    // RemoveListeners raises the matching request to end it.
    EventDispatcher::RaiseEvent(
        this, EventList::Time::REGISTER_UPDATE_DAY,
        EventList::Time::RegisterUpdateDayData({this, &RatingModule::OnNewDay}));
}

void RatingModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::COMPLETE_STICKER,
                                        {this, &RatingModule::ShowPopupRating});
    EventDispatcher::RaiseEvent(
        this, EventList::Time::UNREGISTER_UPDATE_DAY,
        EventList::Time::UnregisterUpdateDayData({this, &RatingModule::OnNewDay}));
}

void RatingModule::ShowPopupRating() {
    if (_save->hasShowedFirstTimeToday) {
        return;
    }
    UIModule* ui = UI();
    // Returning before the flag is set leaves the day's question open for the next completed
    // sticker.
    if (ui == nullptr) {
        return;
    }
    // The question is about the theme the sticker page has just claimed.
    auto* popup = ui->GetScreen<PopupRating>();
    auto* tab = Pool::Get<TabSticker>();
    if (popup != nullptr && tab != nullptr) {
        // Set before ShowPopup so that an answer is reported with this theme and not with one from
        // an earlier show.
        popup->currentRatingTheme = tab->ClaimedTheme();
    }
    ui->ShowPopup<PopupRating>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    _save->hasShowedFirstTimeToday = true;
}

void RatingModule::OnNewDay() {
    _save->hasShowedFirstTimeToday = false;
}

}  // namespace kyv
