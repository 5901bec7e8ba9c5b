#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

// A product view shown only while its product may still be bought: it checks the limit in
// the UI's start pass and after every grant of its product, whatever the placement.
class IAPPurchaseLimitProductUI : public IAPProductUI, public IForceInitStartUI {
  public:
    bool hasReachLimit = false;

    void ForceInitStart(const std::any& data) override;
    void OnSuccess(bool granted, IAPPositions position) override;
    virtual void RefreshLimit();
};

// A super-charge product view: the buy button while super charge is not infinite, the
// "activated" mark once it is.
class IAPSuperChargeUI : public IAPProductUI {
  public:
    eng::WeakRef<eng::GameObject> activatedBtn;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnSuperChargeUpdated(const EventList::Energy::SuperChargeUpdateData& data);
};

// Shown while the player has bought none of the starter packs.
class IAPStarterBundleGroupUI : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    void ForceInitAwake(const std::any& data) override;
    void Refresh();

  protected:
    void RemoveListeners() override;
    virtual bool ShouldShow(bool hasBoughtStarterPacks) const { return !hasBoughtStarterPacks; }
};

// Shown once the player has bought a starter pack.
class IAPUltimateBundleGroupUI : public IAPStarterBundleGroupUI {
  protected:
    bool ShouldShow(bool hasBoughtStarterPacks) const override { return hasBoughtStarterPacks; }
};

// An object of a shop layout shown while super charge is enabled and unlocked.
class ProductSuperCharge : public BaseMono, public IForceInitAwakeUI {
  public:
    bool isActive = false;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnSuperChargeUpdated(const EventList::Energy::SuperChargeUpdateData& data);
};

}  // namespace kyv
