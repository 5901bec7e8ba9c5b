#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace kyv {

class ScaleAnimUI;
class UiArt;

// A popup whose information rows pop in one after another (each over `scaleAnimDuration`
// seconds of game time). The family closes without the popup animation.
class BasePopupFeatureInfo : public BasePopupUI, public IForceInitAwakeUI {
  public:
    float scaleAnimDuration = 0.4f;
    std::vector<eng::WeakRef<ScaleAnimUI>> _featureInfos;

    // Collects every row under the popup, inactive ones too, in hierarchy order, and hides it.
    void ForceInitAwake(const std::any& data) override;
    virtual void PlayAnimInfo(ScaleAnimUI* info);
    void SafeDismiss() override;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void BeforeDismiss(const std::any& data) override;
};

// Information rows that pop in one after another: a rounded row of `rowSize` per text, in
// `panel` from `top` downward every `step`, each with the scale animation the popups above
// play.
void AddFeatureInfoRows(eng::RectTransform& panel, UiArt& art, const std::vector<std::string>& rows,
                        eng::Vec2 rowSize, float fontSize, float top, float step);

}  // namespace kyv
