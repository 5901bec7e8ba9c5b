#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/core/host/IConsentScreen.h"

namespace KYV {

// The consent screen (a stand-in until the platform services' consent panel is built):
// it accepts at once. Tests (and a desktop build that wants to show the gate) can hold
// acceptance back; then the game waits until Accept().
class ConsentController : public eng::Component, public IConsentScreen {
  public:
    void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) override;

    // While held, StartGetConsent waits for Accept().
    void HoldAcceptance(bool hold) { holdAcceptance_ = hold; }
    // Accepts a waiting request (nothing when none waits).
    void Accept();
    bool IsWaiting() const { return static_cast<bool>(onGetDone_); }
    bool IsAccepted() const { return accepted_; }

  private:
    std::function<void()> onGetDone_;
    bool holdAcceptance_ = false;
    bool accepted_ = false;
};

}  // namespace KYV
