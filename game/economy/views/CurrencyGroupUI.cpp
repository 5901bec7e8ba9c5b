/*
 * Keeps a currency bar's number in step with the wallet. InitStart writes the current balance at
 * once; after that each CURRENCY_UPDATED event of the bar's type starts a count to the new value
 * and passes the difference to OnCurrencyChange, which the gem bar turns into rising text. The add
 * button raises events of its own: one for the shop tab and one for analytics.
 */
#include "game/economy/views/CurrencyGroupUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/economy/views/FloatingText.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/tabs/TabTypes.h"

namespace kyv {

using UpdatedData = EventList::Currency::CurrencyUpdatedData;

namespace {
// Both the in-game and the home event carry this HomeTabs number.
constexpr int kShopTab = static_cast<int>(HomeTabs::IAPShop);
}  // namespace

void CurrencyGroupUI::InitAwake() {
    SetBtnListener(btnAdd.Get(), [this] { OnAddCurrency(); });
}

void CurrencyGroupUI::InitStart() {
    if (auto* label = textValue.Get()) {
        // Without a currency module the bar starts at 0.
        const auto* wallet = ModuleProvider::Get<CurrencyModule>();
        label->SetText(wallet != nullptr ? wallet->GetCurrency(type) : 0);
    }
}

void CurrencyGroupUI::AddListeners() {
    EventDispatcher::RegisterListener<UpdatedData>(this, EventList::Currency::CURRENCY_UPDATED,
                                                   {this, &CurrencyGroupUI::OnCurrencyUpdated});
}

void CurrencyGroupUI::RemoveListeners() {
    // Must name the same event and method as AddListeners, or the registration is not matched.
    EventDispatcher::UnregisterListener<UpdatedData>(this, EventList::Currency::CURRENCY_UPDATED,
                                                     {this, &CurrencyGroupUI::OnCurrencyUpdated});
}

void CurrencyGroupUI::OnCurrencyUpdated(const UpdatedData& data) {
    // Bars of different currencies listen to the same event, so each one filters by its own type.
    if (data.type != type) {
        return;
    }
    if (auto* label = textValue.Get()) {
        label->SetTargetValue(data.newValue,
                              static_cast<BaseTextAnimationUI::TextAnimTypes>(data.animType),
                              kCountDuration);
    }
    // Runs even when the bar has no counter. A change from 100 to 120 passes 20, and one from 20
    // to 15 passes -5.
    OnCurrencyChange(data.newValue - data.oldValue);
}

void CurrencyGroupUI::OnAddCurrency() {
    if (screenGroupType == ScreenGroupTypes::Ingame) {
        EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(kShopTab));
    } else if (screenGroupType == ScreenGroupTypes::Home) {
        EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                    EventList::UI::ShowScreenTabData(kShopTab));
    }
    std::string name = CurrencyName(type);
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    KYV::PushAnalyticEvent(kyv::ClickButton(name + "_bar"));
}

void CurrencyGroupUI::OnCurrencyChange(int /*changeValue*/) {}

eng::Vec3 CurrencyGroupUI::IconWorldPosition() const {
    if (const eng::Transform* icon = iconCurrency.Get()) {
        return icon->position();
    }
    return gameObject().transform().position();
}

void GemGroupUI::OnCurrencyChange(int changeValue) {
    ShowCurrencyChangeText(gameObject().transform(), changeValue, increaseColor, decreaseColor);
}

void ShowCurrencyChangeText(eng::Transform& bar, int changeValue, eng::Color increase,
                            eng::Color decrease) {
    if (changeValue == 0 || BaseMono::Pools() == nullptr) {
        return;
    }
    const bool gain = changeValue > 0;
    // A negative number already brings its own sign, so only a gain needs one added.
    const std::string text =
        gain ? fmt::format("+{}", changeValue) : fmt::format("{}", changeValue);
    const float x = static_cast<float>(eng::Random::RangeExclusive(-40, 40));
    FloatingText::Show(bar, text, gain ? increase : decrease, {x, 15.0f});
}

}  // namespace kyv
