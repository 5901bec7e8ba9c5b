#pragma once

#include <functional>
#include <stdexcept>

#include "engine/scene/Component.h"
#include "game/services/ads/AdMediationModule.h"

namespace KYV {
class ServicesController;
}

namespace kyv {

class CheatCode;
class ShowFPS;

// The registry's own rows, the testers' tools that belong to no game module: the frame-rate
// counter, the log level, the game speed, resets of the saved data, errors on request, and
// the switches and counters of the advertisement, consent, attribution and analytics
// services. Fifteen rows are registered when it wakes, the revenue row when it starts (the
// hub's data is loaded by then).
class DiagnosticRows : public eng::Component {
  public:
    // The mediation module's verbose-logging switch in the plain store.
    static constexpr const char* MEDIATION_VERBOSE_LOGGING =
        KYV::AdMediationModule::MEDIATION_VERBOSE_LOGGING;
    static constexpr const char* ATTRIBUTION_SAND_BOX = "ATTRIBUTION_SAND_BOX";
    static constexpr const char* CMP_DEVICE_HASHED_ID = "CMP_DEVICE_HASHED_ID";

    enum class CheatCodeExceptionType { Exception = 0, OutOfRange = 1, Null = 2 };

    // The error a "Null" choice raises: an object that is not there, as an error object.
    class NullReferenceError : public std::logic_error {
      public:
        NullReferenceError()
            : std::logic_error("Object reference not set to an instance of an object.") {}
    };

    explicit DiagnosticRows(std::function<KYV::ServicesController*()> hub) : hub_(std::move(hub)) {}

    // Marks the run as reset (no later save writes), clears the whole preference store and
    // asks the app to quit.
    void ResetPlayerData();
    // As ResetPlayerData, but only the player data is emptied: A/B assignments, module
    // records and the services' data stay.
    void ResetPlayerDataWithoutChangeAb();

    void Awake() override;
    void Start() override;

  private:
    void RegisterRows(CheatCode& cheat);
    KYV::ServicesController* Hub() const { return hub_ ? hub_() : nullptr; }

    std::function<KYV::ServicesController*()> hub_;
};

}  // namespace kyv
