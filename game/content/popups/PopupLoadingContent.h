#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

// Shown while the theme loader fetches content at start-up: a label with what it is doing
// ("Initialize Asset!!!", "Check For Update!!!", "Loading {0} {1:0}%").
class PopupLoadingContent : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLoadingContent";

    eng::WeakRef<eng::Text> loadingTxt;

    ScreenType Type() const override { return ScreenType::Of<PopupLoadingContent>(); }
    void SetLoadingTxt(const std::string& txt);
};

}  // namespace kyv
