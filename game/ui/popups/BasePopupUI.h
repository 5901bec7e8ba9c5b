#pragma once

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseScreenUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Button;
}  // namespace eng

namespace kyv {

// The base of every popup: a screen that fades and scales its content in and out (on
// unscaled time, so it runs while the game is paused), with a close button and a dimmed
// background that both close it.
class BasePopupUI : public BaseScreenUI {
  public:
    eng::WeakRef<eng::Button> btnClose;
    eng::WeakRef<eng::Button> btnBgClose;

    // The popup's own class; every popup class returns ScreenType::Of<itself>().
    virtual ScreenType Type() const = 0;

    virtual void Close();
    // Asks the UI module to dismiss this popup's type from whichever layer holds it.
    virtual void SafeDismiss();

  protected:
    void AddListeners() override;
    void ShowAnim(bool isAnimate, std::function<void()> onComplete) override;
    void DismissAnim(bool isAnimate, std::function<void()> onComplete) override;

  private:
    // Fades the popup's group and scales its content to `to` (1 shows, 0 hides) on unscaled
    // time, then runs `finish` on the popup (if it still exists) and `onComplete`.
    void TweenTo(float to, std::function<void(BasePopupUI&)> finish,
                 std::function<void()> onComplete);
};

}  // namespace kyv
