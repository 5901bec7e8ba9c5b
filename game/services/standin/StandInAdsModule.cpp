/*
 * Answers advertisement requests inside the call itself, according to the answer set beforehand,
 * so callers get their callback before the method returns. A reward request is recorded first,
 * whatever its outcome. Registration makes the class available to the module types by name.
 */
#include "game/services/standin/StandInAdsModule.h"

#include "engine/log/Log.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/legacy/Toasts.h"

namespace kyv {

void StandInAdsModule::ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                                     std::function<void()> onSkip) {
    _requests.push_back(placement);
    switch (_answer) {
        case RewardAnswer::Granted:
            eng::Log::InfoF("reward ad {0} granted", placement);
            if (onComplete) {
                onComplete();
            }
            // Counted after onComplete has run, so the callback still sees the old count; a
            // missing callback does not stop the count.
            PlayerData()->watchRewardTime += 1;
            break;
        case RewardAnswer::Skipped:
            eng::Log::InfoF("reward ad {0} skipped", placement);
            if (onSkip) {
                onSkip();
            }
            break;
        case RewardAnswer::NotReady:
            eng::Log::InfoF("reward ad {0} not ready", placement);
            if (auto* toasts = Pool::Get<KYV::ToastGroup>()) {
                if (auto* notify = toasts->Notify()) {
                    notify->ShowAdsNotReady();
                }
            }
            break;
    }
}

void StandInAdsModule::ShowFullAds(std::function<void()> onComplete,
                                   std::function<void()> /*onShow*/) {
    // Completes at once and leaves onShow uncalled, since nothing is shown.
    if (onComplete) {
        onComplete();
    }
}

void RegisterStandInAdsModule(ModuleTypes& moduleTypes) {
    // A class already registered under this name keeps it.
    if (moduleTypes.Find(StandInAdsModule::kTypeName) == nullptr) {
        moduleTypes.Register<StandInAdsModule>();
    }
}

}  // namespace kyv
