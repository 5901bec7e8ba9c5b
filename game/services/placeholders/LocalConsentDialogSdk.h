#pragma once

#include <functional>
#include <string>

#include "game/services/consent/IConsentDialogSdk.h"

namespace KYV {

// The mediation SDK's consent notice where the device has no mediation SDK (a desktop):
// it reports itself initialised at once with the state the setting "consentDialogState"
// names: "applies", "unknown", "silent" (never reports) or, by default, "does not apply"
// (a desktop build shows no personalised advertising of a mediation network).
class LocalConsentDialogSdk : public IConsentDialogSdk {
  public:
    static constexpr const char* SETTING = "consentDialogState";

    void Start(const std::string& sdkKey,
               std::function<void(ConsentDialogState)> onInitialised) override;
    void Unsubscribe() override { subscriber_ = nullptr; }

    // The state a setting text names; nothing for "silent".
    static bool StateOf(const std::string& text, ConsentDialogState& state);

  private:
    std::function<void(ConsentDialogState)> subscriber_;
};

}  // namespace KYV
