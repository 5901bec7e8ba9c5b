#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/ui/screens/ForceInitUI.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace eng {
class Button;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
}  // namespace eng

namespace kyv {

class IStickerThemeBox;
class LevelDataSO;
class MergeDataSO;
class StickerFireworks;
class HintHand;
class StickerImage;
class StickerNumber;
class StickerUI;
class ThemeDragHandle;
struct Sticker;

// The in-game screen's sticker page: a finished theme's white picture with a numbered slot
// per sticker and the bar of its stickers. The player puts every sticker on its slot, the
// colour picture wipes in, and the claim pays the theme's gems and hands the box back to the
// board. Nothing of a half-done picture is kept.
class TabSticker : public SlideTabUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kTypeName = "_KYV.TabSticker";

    // Registers the page in Pool, where the board finds it, before the page first shows.
    void ForceInitAwake(const std::any& data) override;

    // Templates of the pooled pieces.
    eng::Prefab stickerUI;
    eng::Prefab stickerImagePrefab;
    eng::Prefab stickerNumberPrefab;
    eng::Prefab stickerSparklePrefab;
    // The width of one bar sticker (the template's rectangle).
    float stickerUIWidth = 260.0f;

    eng::WeakRef<eng::RectTransform> mainRect;
    eng::WeakRef<eng::RectTransform> mainThemeFieldRect;
    eng::WeakRef<StickerFireworks> fireworkParticle;
    eng::WeakRef<ThemeDragHandle> themeDragHandle;
    eng::WeakRef<eng::Button> btnBack;
    eng::WeakRef<eng::Button> btnClaim;
    eng::WeakRef<eng::Button> btnReward;
    eng::WeakRef<eng::Text> claimTxt;
    eng::WeakRef<eng::Text> rewardTxt;
    eng::WeakRef<eng::Image> imageBorder;
    eng::WeakRef<eng::Image> imageThemeBg;
    eng::WeakRef<eng::Image> imageThemeFill;
    eng::WeakRef<eng::RectTransform> stickerContainer;
    eng::WeakRef<eng::RectTransform> numberContainer;
    eng::WeakRef<eng::RectTransform> stickerUIHolder;
    eng::WeakRef<eng::CanvasGroup> canvasSticker;
    eng::WeakRef<eng::ScrollRect> scrollRect;
    eng::WeakRef<eng::ContentSizeFitter> scrollContentFitter;
    eng::WeakRef<eng::HorizontalLayoutGroup> scrollContentLayout;
    eng::WeakRef<eng::Text> infoTxt;
    eng::WeakRef<eng::RectTransform> bottomBarRect;
    eng::WeakRef<eng::GameObject> tutorialBanner;
    eng::WeakRef<HintHand> tutorialHand;

    // Slides the board's sticker camera along with the page (direction, entering, ease,
    // seconds); set by whoever owns that camera.
    std::function<void(MoveDirections, bool, eng::Ease, float)> stickerCamera;

    ThemeDragHandle* GetThemeDragHandle() const;

    // Lays the box's theme out; runs over a few frames and is not waited for.
    void SetupTheme(IStickerThemeBox& themeBox);

    void SpawnStickerUI(const std::shared_ptr<Sticker>& sticker);
    void ApplyColoredSticker(StickerImage& movingSticker, StickerImage& targetSticker);
    void SpawnFlyColoredSticker(StickerImage& movingSticker, StickerImage& targetSticker,
                                std::function<void()> onComplete);
    void OnStickerHide(StickerUI& stickerUI);
    void OnInteract();
    void UpdateProgress();
    void SetWin();
    void HideUIElements();
    void ShowCenterHomeBtn();
    void OnClickClaim();
    void OnClickReward();
    void BackToGameplay();
    void OnShowAdsComplete(int rewardAmount);
    void ClearStickerList();

    // Read-outs of the run-time state.
    int GoalCount() const { return goalCount; }
    int GemClaim() const { return _gemClaim; }
    int GemReward() const { return _gemReward; }
    bool IsWin() const { return _isWin; }
    bool IsSetupDone() const { return setupDone_; }
    const std::vector<eng::WeakRef<StickerImage>>& Outlines() const { return stickerOutlineList; }
    const std::vector<eng::WeakRef<StickerNumber>>& Numbers() const { return stickerNumberList; }
    const std::vector<eng::WeakRef<StickerImage>>& Placed() const { return stickerColoredList; }
    const std::vector<eng::WeakRef<StickerUI>>& BarStickers() const { return _listStickerUI; }
    const std::vector<eng::WeakRef<StickerUI>>& ActiveBarStickers() const {
        return _listActiveStickerUI;
    }
    bool IsReminderRunning() const { return reminder_.IsActive(); }

    // The theme of the last claimed picture (null before the first claim).
    const std::shared_ptr<LevelDataSO>& ClaimedTheme() const { return _claimedTheme; }

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;
    void ShowAnim(std::function<void()> onComplete) override;
    void AfterShowOneFrame() override;
    void BeforeDismiss(const std::any& data) override;
    void DismissAnim(std::function<void()> onComplete) override;
    void AfterDismiss() override;

  private:
    eng::Task<void> SetupThemeAsync(eng::WeakRef<eng::Component> box);
    IStickerThemeBox* CurrentBox() const;
    void LayoutBar();
    void OnBottomBarShown();
    void StartReminder();
    void StopReminder();
    void SpawnSparkle(StickerImage& slot);
    void MoveStickerCamera(bool entering);
    void ReleasePictures();
    bool PicturesLoaded() const;

    int goalCount = 0;
    std::vector<eng::WeakRef<StickerImage>> stickerOutlineList;
    std::vector<eng::WeakRef<StickerNumber>> stickerNumberList;
    std::vector<eng::WeakRef<StickerImage>> stickerColoredList;
    std::vector<eng::WeakRef<StickerUI>> _listStickerUI;
    std::vector<eng::WeakRef<StickerUI>> _listActiveStickerUI;
    std::vector<eng::WeakRef<eng::GameObject>> _particleList;
    eng::WeakRef<eng::Component> _currentThemeBox;
    bool _isWin = false;
    bool granted_ = false;
    bool setupDone_ = false;
    int _gemClaim = 0;
    int _gemReward = 0;
    eng::Tween reminder_;
    std::vector<eng::AsyncOperationHandle<eng::Sprite>> pictures_;
    std::shared_ptr<LevelDataSO> theme_;
    std::shared_ptr<LevelDataSO> _claimedTheme;
};

}  // namespace kyv
