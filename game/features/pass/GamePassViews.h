#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "game/core/events/list/GamePassEvents.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/economy/views/RewardChestUI.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/economy/views/RewardUI.h"
#include "game/features/pass/GamePassIcons.h"
#include "game/features/pass/GamePassTypes.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

namespace kyv {

class GamePassModule;

// The pass's button in the home row: hidden until the pass is made (for the whole run while
// the pass's flag is off), then revealed by the decorated themes, locked below the pass's player
// level ("Unlock at Lvl.{0}"); it shows the season's time left, the experience toward the target
// level, the free reward of the target level (its picture, or a chest for several) and a dot
// while something is claimable, and opens the pass.
class GamePassHomeProgressBar : public BaseButtonHomeIconUI, public IForceInitAwakeUI {
  public:
    eng::WeakRef<SimpleProgressBar> progressBar;
    eng::WeakRef<eng::GameObject> groupTimer;
    eng::WeakRef<eng::Text> txtTimer;
    eng::WeakRef<eng::GameObject> iconNoti;
    eng::WeakRef<RewardUI> rewardUI;
    eng::WeakRef<eng::Image> iconChest;
    // The pass's own picture, shown while the bar is locked (the reward takes its place).
    eng::WeakRef<eng::GameObject> iconPass;
    std::shared_ptr<const GamePassIcons> icons;

    void ForceInitAwake(const std::any& data) override;
    void OnBtnClick() override;
    void RefreshReveal() override;
    void RefreshUnlock() override;
    void SetUnlockLevel() override;
    void SetRevealLevel() override;

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnInitDone();
    void OnUpdate(const EventList::GamePass::UpdateGamePassData& data);
    void OnUpdateTime(const EventList::GamePass::UpdateGamePassTimeData& data);
    // Shows the free track of the last target level told (nothing before the first).
    void ShowTargetReward();

    std::optional<GamePassRewardData> targetReward_;
    bool isHiddenForRun_ = false;
    bool isPassUnlock_ = false;
    bool isInitPassUnlock_ = false;
};

// One track's slot of a pass level: a single reward as its cell, several as a chest whose
// bubble lists them, and a claim button, a lock or a tick by the slot's state.
class GamePassRewardUI : public BaseUIBehaviour {
  public:
    GamePassTiers tier = GamePassTiers::Free;
    eng::WeakRef<eng::Button> btnClaim;
    eng::WeakRef<RewardUI> rewardSingleUI;
    eng::WeakRef<RewardChestUI> rewardChestUI;
    eng::WeakRef<eng::GameObject> groupLocked;
    eng::WeakRef<eng::GameObject> groupClaimed;

    void SetRewards(const std::vector<RewardData>* rewards);
    void SetState(RewardClaimStates state);
};

// The bar that joins a level's badge to the next one, filled from the top: full past a
// reached level, to the badge for the last reached one, empty ahead; the last level's bar
// ends at its badge and is full once that level is reached.
class GamePassProgressBar : public SimpleProgressBar {
  public:
    bool _isLastLevel = false;

    // Fills, without animation, for the row of `level` while `currentTargetLevel` is the
    // level being worked on.
    void SetLevelProgress(int level, int currentTargetLevel);
    // The fill of that row's bar.
    static float Fill(int level, int currentTargetLevel, bool isLastLevel);
};

// One pass level: its number, reached or not, its bar to the next level, its two slots, and
// the point under it where the current-level marker sits.
class GamePassRewardRowUI : public BaseUIBehaviour {
  public:
    int level = 0;
    eng::WeakRef<eng::Image> iconLevel;
    // The level badge's tints, reached and not (the badge is one generated picture).
    eng::Color sprLevelUnlock = eng::Color::White();
    eng::Color sprLevelLock = eng::Color::White();
    eng::WeakRef<GamePassProgressBar> progressBar;
    eng::WeakRef<eng::RectTransform> bottomPos;
    std::vector<eng::WeakRef<GamePassRewardUI>> listRewardUIs;

    // Tells the row it is the pass's last level: its bar ends at its badge.
    void SetLastLevel();
    // Shows the row reached or not, with its bar, while `currentTargetLevel` is worked on.
    void SetReached(int currentTargetLevel);
    bool IsReached(int currentTargetLevel) const { return level < currentTargetLevel; }
    GamePassRewardUI* Slot(GamePassTiers tier) const;
};

// The pass: a row per level with both tracks, the season's time left, the end-of-season
// rewards, Play, Info and the Premium offer. The first opening shows the info popup on top.
class PopupGamePass : public BasePopupUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupGamePass";
    ScreenType Type() const override { return ScreenType::Of<PopupGamePass>(); }

    eng::WeakRef<eng::Text> txtTimer;
    eng::WeakRef<eng::Button> btnPlay;
    eng::WeakRef<eng::Button> btnInfo;
    eng::WeakRef<eng::Button> btnPremium;
    eng::WeakRef<eng::ScrollRect> scrollRewards;
    eng::WeakRef<eng::RectTransform> groupRewardsParent;
    eng::WeakRef<eng::Text> txtEndSeasonDescription;
    eng::WeakRef<eng::GameObject> iconEndSeasonLock;
    eng::WeakRef<RewardGroupUI> rewardEndSeasonChest;
    // The current-level marker: under the last reached level, among the rows.
    eng::WeakRef<eng::RectTransform> imgUnlockBar;
    // Makes the rows of the pass's levels under the rows' parent (set by the builder).
    std::function<void(PopupGamePass&, const GamePassModule&)> buildRows;
    std::vector<eng::WeakRef<GamePassRewardRowUI>> _listRewardRows;
    bool _isInit = false;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void InitAwake() override;
    void RemoveListeners() override;
    // A show lays the content out for one frame at full size but transparent, so the rows
    // and the marker's anchor stand where they will be shown; then it refreshes and plays
    // the popup's show from scale 0. A resume shows as every popup does.
    void ShowAnim(bool isAnimate, std::function<void()> onComplete) override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterShowOneFrame() override;
    void BeforeResume(const std::any& data) override;
    void AfterResume() override;
    void BeforePause(const std::any& data) override;
    void BeforeDismiss(const std::any& data) override;

  private:
    void OnInitDone();
    void OnUpdate(const EventList::GamePass::UpdateGamePassData& data);
    void OnUpdateTime(const EventList::GamePass::UpdateGamePassTimeData& data);
    void ListenToTime(bool listen);
    void SetScrollable(bool scrollable);
    void HideChestBubbles();
    void Refresh();
    void PlaceUnlockBar(int currentTargetLevel);
    eng::Task<void> ShowAfterLayout(int show, bool isAnimate, std::function<void()> onComplete);

    bool isListPlaced_ = false;
    bool isShowing_ = false;
    // Counts the shows; a pause or a dismissal during the layout frame ends that show.
    int showCount_ = 0;
};

// How the pass works; once shown, the pass does not open it by itself again.
class PopupGamePassInfo : public BasePopupFeatureInfo {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupGamePassInfo";
    ScreenType Type() const override { return ScreenType::Of<PopupGamePassInfo>(); }

  protected:
    void AfterShow() override;
};

// The Premium offer with the season's time left; it leaves (through the popup stack) once
// Premium is active.
class PopupGamePassPromotion : public BasePopupUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupGamePassPromotion";
    ScreenType Type() const override { return ScreenType::Of<PopupGamePassPromotion>(); }

    eng::WeakRef<eng::Text> txtTimer;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::GamePass::UpdateGamePassData& data);
    void OnUpdateTime(const EventList::GamePass::UpdateGamePassTimeData& data);
};

// The product card of a pass track: shown while that track is not active.
class IAPGamePassUI : public IAPProductUI {
  public:
    GamePassTiers tier = GamePassTiers::Premium;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void RemoveListeners() override;

  private:
    void OnUpdate(const EventList::GamePass::UpdateGamePassData& data);
};

// The pass's entry in the shop: shown from the pass's player level on while Premium is
// not active and the pass exists; a tap opens the Premium offer.
class GamePassShopItem : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::Button> btnActivate;

    void ForceInitAwake(const std::any& data) override;

  protected:
    void InitStart() override;
    void RemoveListeners() override;

  private:
    void Refresh();
    void OnUpdate(const EventList::GamePass::UpdateGamePassData& data);
};

}  // namespace kyv
