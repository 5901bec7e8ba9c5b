#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Text;
}  // namespace eng

namespace kyv {

// The no-ads button: shown unless no-ads is infinite (so also while a timed period runs);
// a click offers the no-ads products.
class NoAdsHomeIcon : public BaseButtonHomeIconUI, public IForceInitAwakeUI {
  public:
    void ForceInitAwake(const std::any& data) override;
    void OnBtnClick() override;
    // The reveal rule of the base, and hidden while no-ads is infinite.
    void RefreshReveal() override;

  protected:
    void RemoveListeners() override;

  private:
    void OnNoAdsUpdated(const EventList::Ads::NoAdsUpdatedData& data);

    bool isInfiniteNoAds_ = false;
};

// The countdown of a timed no-ads period, visible only while one runs.
class NoAdsTimerUI : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::Text> txtTimer;

    void ForceInitAwake(const std::any& data) override;
    // Acts only when `state` differs from the visibility it last set.
    void SetActive(bool state) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnNoAdsUpdated(const EventList::Ads::NoAdsUpdatedData& data);
    void OnTimerUpdated(const EventList::Ads::NoAdsTimerUpdatedData& data);

    bool _isActive = false;
};

// An object of a shop layout that stands for a no-ads product: hidden once no-ads is
// infinite.
class ProductNoAds : public BaseMono, public IForceInitAwakeUI {
  public:
    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnNoAdsUpdated(const EventList::Ads::NoAdsUpdatedData& data);
};

// A no-ads product view: hidden once no-ads is infinite.
class IAPNoAdsUI : public IAPProductUI {
  public:
    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnNoAdsUpdated(const EventList::Ads::NoAdsUpdatedData& data);
};

}  // namespace kyv
