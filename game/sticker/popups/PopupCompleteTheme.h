#pragma once

#include <any>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv {

class SkeletalGraphicWrapper;

// The short celebration of a theme box that became Done for the first time: two animations,
// closed after 2 s, then either the super pack offer or a gem bubble at the box. The board
// shows it with the box as data: an `IStickerThemeBox*`, or an `eng::Component*` of the box's
// object (how the board's theme box hands itself over).
class PopupCompleteTheme : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupCompleteTheme";
    static constexpr const char* kPopupSuperPack = "_KYV.PopupSuperPack";
    static constexpr float kShowSeconds = 2.0f;

    eng::WeakRef<SkeletalGraphicWrapper> titleSkeleton;
    eng::WeakRef<SkeletalGraphicWrapper> decorSkeleton;
    std::string animTitle;
    std::string animDecor;

    ScreenType Type() const override { return ScreenType::Of<PopupCompleteTheme>(); }
    bool HasCompletedBox() const { return _completedBox.Get() != nullptr; }

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;

  private:
    eng::WeakRef<eng::Component> _completedBox;
    eng::Tween closeTimer_;
};

}  // namespace kyv
