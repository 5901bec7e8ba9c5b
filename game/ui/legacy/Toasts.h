#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace eng {
class Text;
}  // namespace eng

namespace KYV {

// A short notice that shows itself and goes away.
class BaseToast : public KyvBaseBehaviour {
  public:
    virtual bool IsShowing() const { return isShowing_; }
    virtual void Show();
    virtual void Hide();

  protected:
    bool isShowing_ = false;
};

// The notice toast: fades in while it rises to the world height 1 and grows to 1.1, and
// hides itself after 1.2 s. A request while it shows is dropped.
class ToastNotify : public BaseToast {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kShowSeconds = 1.2f;
    static constexpr float kRiseHeight = 1.0f;
    static constexpr float kEndScale = 1.1f;

    // Sets the first text label among its children (hidden ones included).
    ToastNotify& SetContent(const std::string& content);
    void ShowAdsNotReady();
    void Show() override;

  protected:
    void OnDestroy() override;

  private:
    eng::Sequence sequence_;
};

// The toasts of the scene, reached through Pool; hides every toast when located.
class ToastGroup : public KyvBaseBehaviour, public IGroup {
  public:
    void LocateGroup() override;
    // The toasts among its shown children, found on first use.
    const std::vector<eng::WeakRef<BaseToast>>& ListToast();
    // Its notice toast, searched among every child, found on first use.
    ToastNotify* Notify();

  private:
    std::vector<eng::WeakRef<BaseToast>> listToast_;
    bool listFound_ = false;
    eng::WeakRef<ToastNotify> notify_;
};

}  // namespace KYV
