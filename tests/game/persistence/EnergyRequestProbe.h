#pragma once

#include <memory>
#include <vector>

namespace KYV::test {

// Records the "Energy.REQUEST_MINUS_ENERGY" raises on the bus while it lives.
class EnergyRequestProbe {
  public:
    struct Request {
        int amount;
        bool isResetTime;
    };

    EnergyRequestProbe();
    ~EnergyRequestProbe();
    EnergyRequestProbe(const EnergyRequestProbe&) = delete;
    EnergyRequestProbe& operator=(const EnergyRequestProbe&) = delete;

    const std::vector<Request>& Requests() const { return requests_; }

  private:
    struct Listener;
    std::vector<Request> requests_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace KYV::test
