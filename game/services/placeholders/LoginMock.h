/*
 * Answers login calls with a fixed identity and keeps no state, so logging out or submitting a
 * name changes nothing that later calls return. Callbacks run inside the call that receives them.
 */
#pragma once

#include <string>

#include "game/services/hub/contracts/ILoginService.h"

namespace KYV {

// The fixed account every platform binds: always logged in as "Cheater", every call
// accepted at once.
class LoginMock : public ILoginService {
  public:
    void Login(const std::string&, Callback callback, bool) override { Invoke(callback, true); }
    // The one question answered with false, even though GetUserName returns a name and SubmitName
    // reports success.
    void IsHaveServerName(Callback callback) override { Invoke(callback, false); }
    std::string GetUserId() override { return "Cheater"; }
    bool IsLoggedIn() override { return true; }
    std::string GetUserName() override { return "Cheater"; }
    void SubmitName(const std::string&, Callback callback) override { Invoke(callback, true); }
    void SubmitCountry(const std::string&) override {}
    // True from the start, without any call to SubmitCountry.
    bool IsSubmitCountry() override { return true; }
    std::string GetCountry() override { return {}; }
    void LogOut() override {}

  private:
    static void Invoke(const Callback& callback, bool result) {
        if (callback) {
            callback(result);
        }
    }
};

}  // namespace KYV
