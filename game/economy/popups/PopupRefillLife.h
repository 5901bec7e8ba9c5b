#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/economy/lives/RefillLifePopupLogic.h"
#include "game/ui/animation/BaseTextAnimationUI.h"
#include "game/ui/popups/BasePopupUI.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace kyv {

// Refills lives for coins or an advertisement. What it shows and does comes from
// RefillLifePopupLogic; this view draws the logic's state each frame it is open and plays
// the success animation: the number counts up over 1 s, the life icon fills in 0.5 s, and
// the popup closes when the fill is done.
class PopupRefillLife : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupRefillLife";
    static constexpr float kCountDuration = 1.0f;
    static constexpr float kFillDuration = 0.5f;
    ScreenType Type() const override { return ScreenType::Of<PopupRefillLife>(); }

    eng::WeakRef<eng::Image> iconLife;
    eng::WeakRef<eng::GameObject> iconInfinite;
    eng::WeakRef<BaseTextAnimationUI> txtCurrentLife;
    eng::WeakRef<eng::Text> txtCountdown;
    std::vector<eng::WeakRef<eng::Button>> listBtnRefillCoin;
    std::vector<eng::WeakRef<eng::Text>> listTxtRefillCost;
    eng::WeakRef<eng::Text> txtLifeRACount;
    eng::WeakRef<eng::Button> btnWatchRA;

    RefillLifePopupLogic& logic() { return logic_; }
    // Writes the logic's state to the widgets (the fill and number only while no success
    // animation runs).
    void Draw();

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
    void AfterDismiss() override;
    void Update() override;

  private:
    void OnRefillLifeSuccess(int currentLife, int maxLife);

    RefillLifePopupLogic logic_;
    eng::Tween fillTween_;
    bool animating_ = false;
    bool dismissed_ = true;
};

}  // namespace kyv
