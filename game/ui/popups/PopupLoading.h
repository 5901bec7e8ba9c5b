#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/popups/ILoadingPopup.h"

namespace eng {
class Image;
}  // namespace eng

namespace kyv {

// The start-up loading popup. Shown without animation, it waits one frame and then fills
// its bar over the fill time (the remote configuration's time-out plus BUFFER_DURATION);
// it closes on the first of the remote answer or the full bar. The close runs `hideAction`
// at its start and raises "UI.ON_POPUP_LOADING_CLOSE" once its animation has ended.
class PopupLoading : public BasePopupUI, public ILoadingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLoading";
    static constexpr float BUFFER_DURATION = 0.3f;

    eng::WeakRef<eng::Image> imgFill;
    std::function<void()> hideAction;

    ScreenType Type() const override { return ScreenType::Of<PopupLoading>(); }

    // Fills the bar to 1 over `time` seconds of game time and closes the popup when full.
    // Nothing while the popup is switched off or already closing.
    void DoFill(float time);

    void ShowLoading(float fillSeconds) override;
    void DismissLoading() override;
    void SetHideAction(std::function<void()> onHidden) override {
        hideAction = std::move(onHidden);
    }
    bool IsLoadingShowing() const override { return showing_; }

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterShowOneFrame() override;
    void BeforeDismiss(const std::any& data) override;
    void AfterDismiss() override;

  private:
    float fillSeconds_ = BUFFER_DURATION;
    bool showing_ = false;
    // Set when a close has begun: a fill that would start later must not stop the close's
    // own tweens, which share the popup's tween target.
    bool closing_ = false;
    bool closeRaised_ = false;
};

}  // namespace kyv
