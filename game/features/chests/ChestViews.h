#pragma once

#include "engine/scene/Object.h"
#include "game/core/events/list/LevelChestEvents.h"
#include "game/core/events/list/StarChestEvents.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace kyv {

class SimpleProgressBar;

// A chest track's home button: hidden while the track's flag is off, else revealed by the
// home-icon rule; its bar follows the track's progress toward the row in progress.
class ChestHomeIcon : public BaseButtonHomeIconUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<SimpleProgressBar> progressBar;

    void RefreshReveal() override;

  protected:
    virtual bool IsFlagOn() const = 0;
    void ShowProgress(int current, int target);
};

class LevelChestHomeIcon : public ChestHomeIcon {
  public:
    void ForceInitAwake(const std::any& data) override;
    void OnBtnClick() override;

  protected:
    bool IsFlagOn() const override;
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::LevelChest::UpdateLevelChestData& data);
};

class StarChestHomeIcon : public ChestHomeIcon {
  public:
    void ForceInitAwake(const std::any& data) override;
    void OnBtnClick() override;

  protected:
    bool IsFlagOn() const override;
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::StarChest::UpdateStarChestData& data);
};

// A chest track's popup: the progress pair last raised, animated when it changes.
class PopupChestProgress : public BasePopupUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<SimpleProgressBar> progressBar;
    int _currentProgress = -1;
    int _targetProgress = -1;

  protected:
    void ShowProgress(int current, int target);
};

class PopupLevelChest : public PopupChestProgress {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelChest";
    ScreenType Type() const override { return ScreenType::Of<PopupLevelChest>(); }
    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::LevelChest::UpdateLevelChestData& data);
};

class PopupStarChest : public PopupChestProgress {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupStarChest";
    ScreenType Type() const override { return ScreenType::Of<PopupStarChest>(); }
    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::StarChest::UpdateStarChestData& data);
};

}  // namespace kyv
