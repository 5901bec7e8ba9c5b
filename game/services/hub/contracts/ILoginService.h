/*
 * Declares the abstract contract for a player account: signing in and out, the name and the
 * country. Login, the server-name question and the name submission answer through a bool callback,
 * the plain getters return directly.
 */
#pragma once

#include <functional>
#include <string>

namespace KYV {

// A named player account.
class ILoginService {
  public:
    using Callback = std::function<void(bool)>;

    virtual ~ILoginService() = default;
    virtual void Login(const std::string& inputName, Callback callback, bool isOldNick) = 0;
    virtual void IsHaveServerName(Callback callback) = 0;
    virtual std::string GetUserId() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual std::string GetUserName() = 0;
    virtual void SubmitName(const std::string& name, Callback callback) = 0;
    virtual void SubmitCountry(const std::string& countryCode) = 0;
    virtual bool IsSubmitCountry() = 0;
    virtual std::string GetCountry() = 0;
    virtual void LogOut() = 0;
};

}  // namespace KYV
