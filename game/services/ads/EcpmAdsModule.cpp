/*
 * Routes each advertisement call either to the default service alone or, for a switched kind,
 * across the default and the ranked list. Loading is a coroutine that walks the list and pauses
 * between requests, while showing compares whatever is loaded at that moment. The two share no
 * record of a winner: each asks the services again for their loaded state and estimate.
 */
#include "game/services/ads/EcpmAdsModule.h"

#include <fmt/format.h>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace KYV {

EcpmAdsModule::EcpmAdsModule(eng::Component& loadRunner, std::shared_ptr<IAdsService> defaultAds,
                             std::vector<std::shared_ptr<IAdsService>> listEcpmAds)
    : m_ListEcpmAds(std::move(listEcpmAds)),
      m_DefaultAds(std::move(defaultAds)),
      m_LoadRunner(&loadRunner) {}

// A kind that was never switched counts as off, and asking adds no entry to the map.
bool EcpmAdsModule::IsUseEcpm(AdsEnum kind) const {
    const auto found = m_IsUseEcpm.find(kind);
    return found != m_IsUseEcpm.end() && found->second;
}

void EcpmAdsModule::Load(AdsEnum kind, ResultCallback loadCallback) {
    if (!IsUseEcpm(kind)) {
        m_DefaultAds->Load(kind, std::move(loadCallback));
        return;
    }
    // The runner is held weakly; once it has gone, a switched kind's load ends here without an
    // answer.
    eng::Component* runner = m_LoadRunner.Get();
    if (runner == nullptr) {
        return;
    }
    // One handle serves all kinds, so loading one switched kind also ends another's unfinished
    // walk.
    if (m_LoadRoutine.IsRunning()) {
        runner->StopCoroutine(m_LoadRoutine);
    }
    m_LoadRoutine = runner->StartCoroutine(LoadRoutine(kind));
}

eng::Task<void> EcpmAdsModule::LoadRoutine(AdsEnum kind) {
    const int kindNumber = static_cast<int>(kind);
    for (std::size_t i = 0; i < m_ListEcpmAds.size(); ++i) {
        IAdsService& ads = *m_ListEcpmAds[i];
        // A service without a unit for this kind is passed over without spending a wait.
        if (ads.GetInfo(kind).empty()) {
            continue;
        }
        // Compared with this step's service only: with a loaded default at 4 and a list of 6 and
        // 3, the walk requests 6, then stops at 3. A tie goes on.
        if (m_DefaultAds->IsLoaded(kind) && m_DefaultAds->GetEcpm(kind) > ads.GetEcpm(kind)) {
            eng::Log::Info(fmt::format("{} Already Loaded default ads better ecpm: {}", kindNumber,
                                       m_DefaultAds->GetEcpm(kind)));
            co_return;
        }
        // An earlier request may finish during a later wait: if the first service needs 3 s, the
        // second is still asked at 2.5 s, and the third step at 5 s stops here.
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            IAdsService& before = *m_ListEcpmAds[earlier];
            if (!before.GetInfo(kind).empty() && before.IsLoaded(kind)) {
                eng::Log::Info(fmt::format("{} Already Loaded ads ecpm: {}", kindNumber,
                                           before.GetEcpm(kind)));
                co_return;
            }
        }
        if (ads.IsLoaded(kind)) {
            eng::Log::Info(
                fmt::format("{} Already Loaded ads ecpm: {}", kindNumber, ads.GetEcpm(kind)));
            co_return;
        }
        eng::Log::Info(fmt::format("{} Load ads ecpm:{}", kindNumber, ads.GetEcpm(kind)));
        ads.Load(kind, nullptr);
        co_await eng::WaitForSecondsRealtime(kLoadStepSeconds);
    }
}

void EcpmAdsModule::Show(AdsEnum kind, ResultCallback showCallback) {
    if (!IsUseEcpm(kind)) {
        m_DefaultAds->Show(kind, std::move(showCallback));
        return;
    }
    // Start from a loaded service where there is one; otherwise an unloaded default estimated at 8
    // would beat a loaded 5 below.
    IAdsService* candidate = m_DefaultAds.get();
    if (!candidate->IsLoaded(kind)) {
        for (const auto& ads : m_ListEcpmAds) {
            if (ads->IsLoaded(kind)) {
                candidate = ads.get();
                break;
            }
        }
    }
    // The strict comparison keeps the current candidate on a tie, so a loaded default wins against
    // an equal estimate.
    for (const auto& ads : m_ListEcpmAds) {
        if (ads->GetEcpm(kind) > candidate->GetEcpm(kind) && ads->IsLoaded(kind)) {
            candidate = ads.get();
        }
    }
    eng::Log::Info(
        fmt::format("{} Show Best Ecpm: {}", static_cast<int>(kind), candidate->GetEcpm(kind)));
    // With nothing loaded this is the default service, whose show fails.
    candidate->Show(kind, std::move(showCallback));
}

void EcpmAdsModule::SetOnClick(AdsEnum kind, std::function<void()> clickCallback) {
    if (IsUseEcpm(kind)) {
        for (const auto& ads : m_ListEcpmAds) {
            ads->SetOnClick(kind, clickCallback);
        }
    }
    m_DefaultAds->SetOnClick(kind, std::move(clickCallback));
}

bool EcpmAdsModule::IsLoaded(AdsEnum kind) {
    if (IsUseEcpm(kind)) {
        for (const auto& ads : m_ListEcpmAds) {
            if (ads->IsLoaded(kind)) {
                return true;
            }
        }
    }
    return m_DefaultAds->IsLoaded(kind);
}

// Which service was shown is not remembered, so a switched kind is hidden on all of them.
void EcpmAdsModule::Hide(AdsEnum kind) {
    if (IsUseEcpm(kind)) {
        for (const auto& ads : m_ListEcpmAds) {
            ads->Hide(kind);
        }
    }
    m_DefaultAds->Hide(kind);
}

}  // namespace KYV
