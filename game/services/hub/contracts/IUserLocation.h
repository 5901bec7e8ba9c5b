#pragma once

#include <functional>
#include <string>

namespace KYV {

// The region derived from the device's IP address.
class IUserLocation {
  public:
    virtual ~IUserLocation() = default;
    // One lookup.
    virtual void RequestInfo(std::function<void(bool)> callback) = 0;
    // The public IP address.
    virtual std::string GetAddressInfo() = 0;
    virtual std::string GetCountryName() = 0;
    virtual std::string GetCountryCode() = 0;
    // The region name of the country.
    virtual std::string GetRegion() = 0;
    virtual bool IsRegionGDPR() = 0;
    virtual bool IsHasInfo() = 0;
};

}  // namespace KYV
