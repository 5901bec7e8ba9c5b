#pragma once

namespace KYV {

class ServicesConfig;

// What the controller host needs of the services hub: its configuration, handed to the
// consent screen.
class IServicesHub {
  public:
    virtual ~IServicesHub() = default;
    virtual const ServicesConfig* ServicesConfiguration() const = 0;
};

}  // namespace KYV
