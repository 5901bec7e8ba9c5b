#pragma once

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv {

// Shown when the theme loader could not fetch what it needs: its retry button runs the
// loader's start-up pass again (or asks the player to wait while one still runs).
class PopupNoInternet : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupNoInternet";

    eng::WeakRef<eng::Button> retryBtn;

    ScreenType Type() const override { return ScreenType::Of<PopupNoInternet>(); }

  protected:
    void InitStart() override;
};

}  // namespace kyv
