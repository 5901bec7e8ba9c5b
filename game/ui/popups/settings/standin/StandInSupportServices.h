#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/ui/popups/settings/ISupportServices.h"

namespace KYV {

// Stands in for the services hub's support mail and privacy page until the platform
// services are built: it records every call, and opens the privacy address of the services
// configuration with the desktop's URL opener when that address is an https one.
class StandInSupportServices : public KyvBaseBehaviour,
                               public IController,
                               public ISupportServices {
  public:
    struct Mail {
        std::string email;
        std::string content;
    };

    // The opener the privacy page goes to (the engine's by default; tests replace it).
    std::function<bool(const std::string&)> openUrl;

    void LocateController() override;
    void SendEmail(const std::string& email, const std::string& content) override;
    void OpenPrivacyPolicyURL() override;

    const std::vector<Mail>& Mails() const { return mails_; }
    int PrivacyRequests() const { return privacyRequests_; }
    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

  private:
    std::vector<Mail> mails_;
    int privacyRequests_ = 0;
    std::vector<std::string> opened_;
};

}  // namespace KYV
