#pragma once

#include <any>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv {

class SkeletalGraphicWrapper;

// Tells a player who has decorated many themes that new ones have arrived. Each showing
// plays the intro ("start", then "loop") before the close button appears and the play-now
// button grows in; both close the popup.
class PopupNewContent : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupNewContent";
    static constexpr float kPlayNowGrowSeconds = 0.6f;

    eng::WeakRef<SkeletalGraphicWrapper> newContentSkeleton;
    eng::WeakRef<eng::Button> playNowBtn;

    ScreenType Type() const override { return ScreenType::Of<PopupNewContent>(); }

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;

  private:
    // The intro has played: the loop runs on, the play-now button grows in and the close
    // button shows again.
    void FinishIntro();
};

}  // namespace kyv
