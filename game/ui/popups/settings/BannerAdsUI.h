#pragma once

#include "game/core/base/BaseMono.h"
#include "game/ui/screens/ForceInitUI.h"

namespace kyv {

// Keeps room for the advertisement banner and follows the banner's state.
class BannerAdsUI : public BaseMono, public IForceInitAwakeUI {
  public:
    static constexpr float kMinHeight = 100.0f;
    static constexpr float kMaxHeight = 400.0f;

    void ForceInitAwake(const std::any& data) override;
    void OnBannerStateChanged(const bool& isActive);
    void SetActive(bool isActive) override;
    // The height, clamped to [kMinHeight, kMaxHeight] (a value that is not a number gives
    // the minimum), goes to the rectangle's height and the layout element's minimum height.
    void SetSize(float size);

    static float ClampSize(float size);

  protected:
    void RemoveListeners() override;
};

}  // namespace kyv
