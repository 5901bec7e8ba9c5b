#pragma once

#include <string>

namespace KYV {

// What the settings popups ask of the services hub: the support report and the privacy
// page. Neither reports anything back.
class ISupportServices {
  public:
    virtual ~ISupportServices() = default;
    virtual void SendEmail(const std::string& email, const std::string& content) = 0;
    virtual void OpenPrivacyPolicyURL() = 0;
};

// The controller taking the role, or nullptr.
ISupportServices* FindSupportServices();

}  // namespace KYV
