#pragma once

#include <functional>
#include <string>

namespace eng {
class Texture;
}  // namespace eng

namespace KYV {

// Native dialogs and sharing. Callbacks take true for the positive answer.
class IPlatformNative {
  public:
    using Answer = std::function<void(bool)>;

    virtual ~IPlatformNative() = default;
    virtual void Share(const std::string& title, const std::string& message) = 0;
    virtual void Share(const std::string& title, const std::string& message,
                       const eng::Texture* image) = 0;
    virtual void ShowPreloader() = 0;
    virtual void HidePreloader() = 0;
    virtual void SendMail(const std::string& title, const std::string& message,
                          const std::string& address) = 0;
    virtual void ShowConfirm(const std::string& title, const std::string& message, Answer callback,
                             const std::string& positiveBtnText,
                             const std::string& negativeBtnText) = 0;
    virtual void ShowAlert(const std::string& title, const std::string& message, Answer callback,
                           const std::string& btnText) = 0;
};

// The native dialogs where the platform has none: each call is logged and every question
// is answered yes at once. Nothing in the game creates one yet.
class NativeMock : public IPlatformNative {
  public:
    void Share(const std::string& title, const std::string& message) override;
    void Share(const std::string& title, const std::string& message,
               const eng::Texture* image) override;
    void ShowPreloader() override;
    void HidePreloader() override;
    void SendMail(const std::string& title, const std::string& message,
                  const std::string& address) override;
    void ShowConfirm(const std::string& title, const std::string& message, Answer callback,
                     const std::string& positiveBtnText,
                     const std::string& negativeBtnText) override;
    void ShowAlert(const std::string& title, const std::string& message, Answer callback,
                   const std::string& btnText) override;
};

class EditorNativeMock : public NativeMock {};
class AndroidNativeMock : public NativeMock {};
class IOSNativeMock : public NativeMock {};

}  // namespace KYV
