/*
 * Carries a gift code from the popup to the service and turns the answer into grants. UseGiftCode
 * sends the request and keeps its handle in requests_; the reply comes back later to a callback,
 * which passes the text to Grant. Grant parses it and runs the steps one after the other, each
 * writing to shared records found through the pool or the services hub. It then raises SAVE_DATA
 * before it reports, so the records are handed over for saving before the popup reacts.
 */
#include "game/online/giftcode/GiftCodeController.h"

#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "engine/app/ApplicationInfo.h"
#include "engine/app/DeviceIdentity.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/board/level/LevelController.h"
#include "game/core/config/Settings.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/economy/records/RewardData.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/online/giftcode/GiftCodePlayerFields.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/ServicesController.h"
#include "game/services/ads/IAdvertisementHub.h"

namespace KYV {
namespace {

// Whole minutes of a grant given in hours (cut, never rounded up).
int Minutes(float hours) {
    // The cast drops the fraction: 1.5 hours give 90 minutes, and 0.33 hours give 19.8, so 19.
    return static_cast<int>(hours * 60.0f);
}

}  // namespace

bool GiftCodeController::IsActive() {
    return gameObject().activeSelf();
}

void GiftCodeController::LocateGroup() {
    // Registers the controller under its own type, which is how PopupGiftcode::OnClickConfirm
    // finds it.
    kyv::Pool::Set<GiftCodeController>(this);
}

void GiftCodeController::OnDestroy() {
    // Cancelled requests never run their callbacks, so no reply reaches a destroyed controller.
    for (eng::HttpRequestHandle& request : requests_) {
        request.Cancel();
    }
    requests_.clear();
}

bool GiftCodeController::IsRedeeming() const {
    // Finished handles stay in the list until the next UseGiftCode prunes them, so a list with
    // entries does not mean that a redemption is running; each handle has to be asked.
    for (const eng::HttpRequestHandle& request : requests_) {
        if (request.IsPending()) {
            return true;
        }
    }
    return false;
}

GiftCodeService GiftCodeController::Service() const {
    // A function given to SetService replaces the whole lookup below, requester included.
    if (service_) {
        return service_();
    }
    GiftCodeService service;
    auto* hub = Controllers::Get<ServicesController>();
    // Without a hub the client stays null, which UseGiftCode takes as "cannot be asked" and
    // reports as a failure.
    if (hub == nullptr) {
        return service;
    }
    service.client = &hub->Http();
    service.baseAddress = kyv::Settings::GetStringOrEnvironment(kAddressSetting, kAddressVariable);
    service.requester.userId = hub->GetServiceData().analyticsPseudoId;
    service.requester.deviceId = eng::DeviceIdentity::UniqueIdentifier();
    service.requester.gameId = eng::ApplicationInfo::identifier();
    return service;
}

void GiftCodeController::UseGiftCodeWrapper(const std::string& giftCode, Callback onSuccess,
                                            Callback onFailed) {
    UseGiftCode(giftCode, std::move(onSuccess), std::move(onFailed));
}

void GiftCodeController::UseGiftCode(const std::string& giftCode, Callback onSuccess,
                                     Callback onFailed) {
    // Drops the handles of ended requests first, so the list does not grow with each code tried.
    std::erase_if(requests_, [](const eng::HttpRequestHandle& r) { return !r.IsPending(); });
    const GiftCodeService service = Service();
    // Here onFailed runs before UseGiftCode returns, unlike the failures that arrive with a reply.
    // Callers must have their own state ready before they call.
    if (service.client == nullptr) {
        eng::Log::Error("Gift code service not reachable: no services hub");
        if (onFailed) {
            onFailed();
        }
        return;
    }
    // The request can outlast the controller, so the callback holds a weak reference and checks it
    // before use instead of capturing this.
    eng::WeakRef<GiftCodeController> self(this);
    requests_.push_back(GiftCodeModule::UseGiftCode(
        *service.client, service.baseAddress, eng::Trim(giftCode), service.requester,
        [self, onSuccess = std::move(onSuccess),
         onFailed = std::move(onFailed)](std::string rewards) {
            GiftCodeController* controller = self.Get();
            if (controller == nullptr) {
                return;
            }
            // Blank text means the redemption failed. The text null is not blank: it goes on to
            // Grant and counts as a success without rewards.
            if (eng::IsBlank(rewards)) {
                if (onFailed) {
                    onFailed();
                }
                return;
            }
            controller->Grant(rewards, onSuccess, onFailed);
        }));
}

void GiftCodeController::Grant(const std::string& rewardsText, const Callback& onSuccess,
                               const Callback& onFailed) {
    // With exceptions turned off, bad JSON comes back as a discarded value, so it is handled here
    // and not in the catch block below. Nothing has been granted at this point, so this path
    // raises no save.
    const nlohmann::json rewards = nlohmann::json::parse(rewardsText, nullptr, false);
    if (rewards.is_discarded()) {
        eng::Log::Error("Gift code rewards unreadable");
        if (onFailed) {
            onFailed();
        }
        return;
    }
    if (rewards.is_null()) {
        eng::Log::Info("Gift code redeemed without rewards: nothing to grant");
    }
    // The steps share one try block: a throw in one skips those after it but undoes nothing. If
    // ProcessOtherData throws, for example, the no-ads flag and player fields already set remain,
    // which is why the catch block raises the save too.
    try {
        if (rewards.is_object()) {
            if (const auto bundles = rewards.find("iapBundles"); bundles != rewards.end()) {
                ProcessIapBundle(*bundles);
            }
            if (const auto noAds = rewards.find("isNoAds"); noAds != rewards.end()) {
                // Only a JSON true or false is taken. Another type is logged and skipped without
                // ending the redemption, so the later steps still run.
                if (noAds->is_boolean()) {
                    SetNoAds(noAds->get<bool>());
                } else {
                    eng::Log::Error("Gift code isNoAds is not a boolean");
                }
            }
            if (const auto player = rewards.find("playerData"); player != rewards.end()) {
                ProcessPlayerData(*player);
            }
            ProcessOtherData(rewards);
        }
    } catch (const std::exception& error) {
        // Grants made before the failure stay; they are saved with the rest.
        eng::Log::Error(std::string("Gift code grant failed: ") + error.what());
        EventController::RaiseEvent(kyv::EventList::SAVE_DATA);
        if (onFailed) {
            onFailed();
        }
        return;
    }
    EventController::RaiseEvent(kyv::EventList::SAVE_DATA);
    // Called outside the try block, so an exception from the callback is not mistaken for a failed
    // grant and cannot make onFailed run as well.
    if (onSuccess) {
        onSuccess();
    }
}

std::vector<std::string> GiftCodeController::ProcessIapBundle(const nlohmann::json& iapBundles) {
    std::vector<std::string> ids;
    // An id that is not text is kept as its JSON text, so the number 42 becomes "42".
    auto add = [&ids](const nlohmann::json& id) {
        ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
    };
    // Accepts a list of ids or one bare id; null gives no ids.
    if (iapBundles.is_array()) {
        for (const nlohmann::json& id : iapBundles) {
            add(id);
        }
    } else if (!iapBundles.is_null()) {
        add(iapBundles);
    }
    for (const std::string& id : ids) {
        // This build has no store to grant a bundle from: say so rather than let the
        // redemption look complete.
        eng::Log::Error("Gift code bundle not granted: " + id);
        ClaimIapBundle(id);
    }
    return ids;
}

void GiftCodeController::SetNoAds(bool isNoAds) {
    // The flag goes to the services record and to the advertisement hub, so that both agree.
    // Either may be absent and is then skipped. A false is written as well, so a reply can also
    // turn the flag off.
    if (auto* hub = Controllers::Get<ServicesController>()) {
        hub->GetServiceData().isNoAds = isNoAds;
    }
    if (IAdvertisementHub* ads = FindAdvertisementHub()) {
        ads->ActiveNoAds(isNoAds);
    }
}

void GiftCodeController::ProcessPlayerData(const nlohmann::json& playerData) {
    eng::Log::Error(playerData.dump());
    if (!playerData.is_object()) {
        return;
    }
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    if (player == nullptr) {
        eng::Log::Error("Gift code player data skipped: no player data");
        return;
    }
    // Each member is judged alone: a refused one is logged by Apply and the rest are still set.
    for (const auto& [name, value] : playerData.items()) {
        GiftCodePlayerFields::Apply(*player, name, value);
    }
}

void GiftCodeController::ProcessOtherData(const nlohmann::json& rewards) {
    if (!rewards.is_object()) {
        return;
    }
    const auto member = rewards.find("giftCodeData");
    if (member == rewards.end()) {
        return;
    }
    eng::Log::Error(member->dump());
    const OtherGiftCodeData data = OtherGiftCodeData::Read(*member);
    using kyv::RewardData;
    using kyv::RewardTypes;
    using kyv::RewardUtils;
    // An amount of zero or less skips its grant, so a reply that holds only gems claims only gems.
    if (data.gem > 0) {
        RewardUtils::ClaimReward(RewardData("Gem", RewardTypes::Number, data.gem), kPlacement,
                                 true);
    }
    if (data.energy > 0) {
        RewardUtils::ClaimReward(RewardData("Energy", RewardTypes::Number, data.energy), kPlacement,
                                 true);
    }
    if (data.noAdsHour > 0.0f) {
        RewardUtils::ClaimReward(
            RewardData(RewardUtils::NO_ADS, RewardTypes::Time, Minutes(data.noAdsHour)), kPlacement,
            false);
    }
    if (data.speedUpHour > 0.0f) {
        RewardUtils::ClaimReward(
            RewardData(RewardUtils::QUICK_FREEZE, RewardTypes::Time, Minutes(data.speedUpHour)),
            kPlacement, false);
    }
    UnlockThemes(data.levelUnlock);
    eng::Log::Info(
        fmt::format("Parsed GiftCodeData: energy={}, gem={}, speedUpHour={}, "
                    "levelUnlock={}",
                    data.energy, data.gem, data.speedUpHour, data.levelUnlock));
}

void GiftCodeController::UnlockThemes(int levelUnlock) {
    if (levelUnlock <= 0) {
        return;
    }
    // Without a player record the count is 0, so a positive levelUnlock goes on to the board.
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    const int decorated = player != nullptr ? player->GetDecoratedCollectionCount() : 0;
    // Skips an unlock that the player's progress already covers. With 6 decorated collections a
    // levelUnlock of 5 stops here, since 5 <= 5; with 5 decorated it goes on, since 5 > 4.
    if (levelUnlock <= decorated - 1) {
        return;
    }
    auto level = kyv::Pool::Get<kyv::LevelController>();
    // A missing board is logged and skipped without an exception, so the redemption still ends as
    // a success.
    if (level == nullptr) {
        eng::Log::Error("Gift code theme unlock skipped: no board");
        return;
    }
    level->OnIngameInteract(true);
    level->UnlockThemeUntil(levelUnlock);
}

}  // namespace KYV
