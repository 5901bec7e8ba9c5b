#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/board/box/FreezeConfig.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/utils/TimeSpan.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace kyv {

class ThemeBox;

// The in-game screen's panel over a frozen box: a countdown to the end of the freeze and a
// gem price to end it at once. A press beside the panel closes it, unless it lands on a
// frozen box, which then shakes. While it is awake it is the board's one unfreeze panel
// (found in the Pool registry).
class UnFreezePanel : public BaseMono {
  public:
    static constexpr const char* kPriceFormat = "SKIP<sprite=0> {0}";
    static constexpr const char* kCountdownPlaceholder = "...";
    static constexpr const char* kCountdownDone = "00:00";
    static constexpr const char* kUnfreezePosition = "unfreeze_box";

    eng::WeakRef<eng::Button> closeButton;
    eng::WeakRef<eng::Transform> unfreezePanel;
    eng::WeakRef<eng::Button> unfreezeBtn;
    eng::WeakRef<eng::Text> unFreezeRequireTxt;
    eng::WeakRef<eng::Text> freezeRemainTxt;
    eng::WeakRef<eng::Image> themeIcon;

    void Init();
    void OpenUnFreeze(ThemeBox& themeBox, const FreezeDuration& freezeDuration,
                      eng::GameObject* choosingGO);
    void Hide();
    void OnClickUnFreeze();
    void OnClickClose();
    // The close button's press at this screen point (origin bottom-left).
    void OnClickCloseAt(eng::Vec2 screenPosition);
    void OnCountdownFreeze(TimeSpan remainingTime, bool isCountdownDone);

    bool IsOpen() const;
    ThemeBox* FreezeBox() const;
    int UnfreezePrice() const { return _unfreezePrice; }

    EventList::Time::CountdownCallback CountdownFreeze() {
        return {this, &UnFreezePanel::OnCountdownFreeze};
    }

  protected:
    void InitAwake() override;

  private:
    eng::WeakRef<ThemeBox> _freezeBox;
    FreezeDuration _feezeDuration;
    eng::WeakRef<eng::GameObject> _choosingGO;
    int _unfreezePrice = 0;
    bool _countdownRegistered = false;
};

}  // namespace kyv
