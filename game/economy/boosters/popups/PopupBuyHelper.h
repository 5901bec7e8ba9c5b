#pragma once

#include <optional>

#include "engine/scene/Object.h"
#include "game/economy/boosters/helpers/HelperBuyLogic.h"
#include "game/economy/boosters/helpers/HelperConfig.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace KYV {

// Sells a pack of one helper for coins. The game pauses while it is shown.
class PopupBuyHelper : public kyv::BasePopupUI {
  public:
    static constexpr const char* kTypeName = "KYV.PopupBuyHelper";

    eng::WeakRef<eng::Image> imgIcon;
    eng::WeakRef<eng::Text> txtDescription;
    eng::WeakRef<eng::Text> txtTitle;
    eng::WeakRef<eng::Text> txtAmount;
    eng::WeakRef<eng::Text> txtValue;
    eng::WeakRef<eng::Button> btnBuy;

    kyv::ScreenType Type() const override { return kyv::ScreenType::Of<PopupBuyHelper>(); }
    // Buys one pack: closes when bought or when the in-game screen has no such button.
    kyv::HelperBuyResult OnBuyClick();
    const std::optional<kyv::HelperConfigData>& data() const { return _data; }

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterDismiss() override;
    // Whether the in-game screen holds a button of the helper's type.
    virtual bool HasButtonHelper(kyv::HelperTypes type) const;

  private:
    std::optional<kyv::HelperConfigData> _data;
};

}  // namespace KYV

namespace kyv {
using KYV::PopupBuyHelper;
}  // namespace kyv
