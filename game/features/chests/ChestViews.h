#pragma once

#include <any>

#include "engine/scene/Object.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/LevelChestEvents.h"
#include "game/core/events/list/StarChestEvents.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace kyv {

class SimpleProgressBar;

// A chest track's view that follows the track's update event (`Key`, whose payload holds
// the progress pair `current`/`target`) with its base's `ShowProgress`; the listener goes
// with the view.
template <typename Base, typename UpdateData, const EventKey<UpdateData>& Key>
class FollowsChestTrack : public Base {
  public:
    void ForceInitAwake(const std::any& /*data*/) override {
        EventDispatcher::RegisterListener<UpdateData>(this, Key,
                                                      {this, &FollowsChestTrack::OnUpdate});
    }

  protected:
    void RemoveListeners() override {
        EventDispatcher::UnregisterListener<UpdateData>(this, Key,
                                                        {this, &FollowsChestTrack::OnUpdate});
        Base::RemoveListeners();
    }

  private:
    void OnUpdate(const UpdateData& data) { this->ShowProgress(data.current, data.target); }
};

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

class LevelChestHomeIcon
    : public FollowsChestTrack<ChestHomeIcon, EventList::LevelChest::UpdateLevelChestData,
                               EventList::LevelChest::UPDATE_LEVEL_CHEST> {
  public:
    void OnBtnClick() override;

  protected:
    bool IsFlagOn() const override;
};

class StarChestHomeIcon
    : public FollowsChestTrack<ChestHomeIcon, EventList::StarChest::UpdateStarChestData,
                               EventList::StarChest::UPDATE_STAR_CHEST> {
  public:
    void OnBtnClick() override;

  protected:
    bool IsFlagOn() const override;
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

class PopupLevelChest
    : public FollowsChestTrack<PopupChestProgress, EventList::LevelChest::UpdateLevelChestData,
                               EventList::LevelChest::UPDATE_LEVEL_CHEST> {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelChest";
    ScreenType Type() const override { return ScreenType::Of<PopupLevelChest>(); }
};

class PopupStarChest
    : public FollowsChestTrack<PopupChestProgress, EventList::StarChest::UpdateStarChestData,
                               EventList::StarChest::UPDATE_STAR_CHEST> {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupStarChest";
    ScreenType Type() const override { return ScreenType::Of<PopupStarChest>(); }
};

}  // namespace kyv
