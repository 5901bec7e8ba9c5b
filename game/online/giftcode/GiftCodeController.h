#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/online/GiftCodeModule.h"

namespace KYV {

// Where a redemption is sent: the client that carries it, the service's base address and
// who redeems.
struct GiftCodeService {
    eng::HttpClient* client = nullptr;
    std::string baseAddress;
    GiftCodeRequester requester;
};

// Redeems a gift code and grants what the service answers, in a fixed order: the services
// record's no-ads flag, the allowed player-data fields, then gems, energy, no-ads time,
// quick-freeze time and the unlock of themes. A redemption that granted anything is saved
// at once, so a gift is never lost to a crash right after it. The popup finds it in the
// pool registry.
class GiftCodeController : public KyvBaseBehaviour,
                           public IGroup,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart {
  public:
    // The setting that names the gift-code service's base address; a host started beside
    // the game (scripts/play) is named in this environment variable instead.
    static constexpr const char* kAddressSetting = "giftCodeAddress";
    static constexpr const char* kAddressVariable = "MERGEJAR_GIFT_CODE_ADDRESS";
    // The analytics placement of granted currency.
    static constexpr const char* kPlacement = "gift_code";

    using Callback = std::function<void()>;

    // Starts a redemption and returns at once.
    void UseGiftCodeWrapper(const std::string& giftCode, Callback onSuccess, Callback onFailed);
    // One redemption: `onFailed` when the service refused it or could not be asked, when its
    // reply cannot be read as a reward description or when a grant fails (logged; grants made
    // before the failure stay), `onSuccess` once everything it answered has been granted.
    // Exactly one of the two runs, so the popup never waits on a redemption that ended.
    void UseGiftCode(const std::string& giftCode, Callback onSuccess, Callback onFailed);
    // Grants the reward description `rewardsText` the service answered ("null": nothing to
    // grant, a success), then calls one of the two callbacks as above.
    void Grant(const std::string& rewardsText, const Callback& onSuccess, const Callback& onFailed);

    // The steps of a redemption, given the reward description.
    std::vector<std::string> ProcessIapBundle(const nlohmann::json& iapBundles);
    void ProcessPlayerData(const nlohmann::json& playerData);
    void ProcessOtherData(const nlohmann::json& rewards);
    // Bundles are read, never granted (each logged as an error).
    void ClaimIapBundle(const std::string& /*bundleId*/) {}

    // Whether a redemption is waiting for the service.
    bool IsRedeeming() const;
    // The service to ask; by default the services hub's client, the address of the
    // environment or the setting, and the hub's record and the device for the requester.
    void SetService(std::function<GiftCodeService()> service) { service_ = std::move(service); }

    bool IsActive() override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void OnEventRaise(std::string_view, const EventParam*) override {}
    void LocateGroup() override;

  protected:
    void OnDestroy() override;

  private:
    GiftCodeService Service() const;
    void SetNoAds(bool isNoAds);
    void UnlockThemes(int levelUnlock);

    std::function<GiftCodeService()> service_;
    std::vector<eng::HttpRequestHandle> requests_;
};

}  // namespace KYV
