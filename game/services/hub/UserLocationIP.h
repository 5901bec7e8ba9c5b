#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "game/services/hub/contracts/IUserLocation.h"

namespace KYV {

// Where the device is, from its public address: one GET of an IP-geolocation service whose
// JSON answer names the address, the country code, the country name and the service's own
// region; the country code maps to a region through the built-in table. Failures only log and
// call back false: the record of the last good lookup stays. Lookups may overlap; the last
// to succeed wins. Main thread only.
class UserLocationIP : public IUserLocation {
  public:
    struct CountryInfoIP {
        std::string ipAddress;
        std::string countryCode;
        std::string countryName;
        std::string region;
    };

    // `address` is the lookup service; only https, or plain http to a loopback host, is
    // asked. Without a client every lookup fails.
    UserLocationIP(eng::HttpClient* client, std::string address)
        : client_(client), address_(std::move(address)) {}

    void RequestInfo(std::function<void(bool)> callback) override;
    std::string GetAddressInfo() override { return m_Info.ipAddress; }
    std::string GetCountryName() override { return m_Info.countryName; }
    std::string GetCountryCode() override { return m_Info.countryCode; }
    std::string GetRegion() override;
    bool IsRegionGDPR() override { return GetRegion() == "gdpr"; }
    bool IsHasInfo() override { return m_IsHasInfo; }

    // The first region of the table that holds the code (any case), or empty text.
    static std::string RegionOf(std::string_view countryCode);
    // Reads a lookup answer; false when it is not a JSON object.
    static bool ReadInfo(std::string_view text, CountryInfoIP& info);

  private:
    eng::HttpClient* client_ = nullptr;
    std::string address_;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
    // Answers of lookups still in flight reach this object only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace KYV
