#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/level/LevelPopupSettings.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace eng

namespace kyv {

class SkeletalGraphicWrapper;

// The Hard or SuperHard banner: skulls pop in one after another, the banner parts fade,
// then the dimmed background, and the popup closes itself.
class PopupLevelDifficulty : public BasePopupUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelDifficulty";
    static constexpr float kSkullSeconds = 0.6f;
    static constexpr float kPartFadeSeconds = 0.5f;
    static constexpr float kBackgroundFadeSeconds = 0.2f;

    eng::WeakRef<eng::GameObject> groupHard;
    eng::WeakRef<eng::GameObject> groupSuperHard;
    eng::WeakRef<eng::Image> imgDarkBG;
    std::vector<eng::WeakRef<eng::CanvasGroup>> listCanvasGroups;
    std::vector<eng::WeakRef<eng::Image>> listImgSkulls;
    std::vector<eng::WeakRef<eng::Text>> listTxtDifficulties;

    ScreenType Type() const override { return ScreenType::Of<PopupLevelDifficulty>(); }
    void ForceInitAwake(const std::any& data) override;
    // The glow pulse of the banner parts, joined to the running sequence (unused by the show).
    void DoGlowAnim();

    // Seconds of the banner after the popup's own show, for the objects active now.
    float BannerSeconds() const;

  protected:
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterDismiss() override;

  private:
    eng::Sequence _sequence;
    eng::Color _originDarkBGColor = eng::Color::White();
};

// The win reward in coins, doubled after a rewarded advertisement from a tracked level on.
class PopupLevelWin : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelWin";

    eng::WeakRef<eng::ParticleSystem> vfxFirework;
    eng::WeakRef<eng::Transform> coinStartPos;
    eng::WeakRef<SkeletalGraphicWrapper> animStars;
    std::string animStart = "start";
    std::string animIdle = "idle";
    eng::WeakRef<eng::Button> btnContinue;
    eng::WeakRef<eng::Button> btnContinueNoBG;
    eng::WeakRef<eng::Button> btnNextX2;
    eng::WeakRef<eng::Text> txtRewardValue;
    eng::WeakRef<eng::Text> txtRewardValueX2;
    int _rewardValue = 0;
    int _rewardValueX2 = 0;

    ScreenType Type() const override { return ScreenType::Of<PopupLevelWin>(); }
    void OnClickNext();
    void OnClickNextX2();
    void UpdateStars(const int& stars);

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterDismiss() override;

  private:
    void ReadReward();
    void HideButtons();
    void GrantAndFly(int amount, const char* placement);
};

// Asks whether to restart the level.
class PopupRetry : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupRetry";

    eng::WeakRef<eng::Button> btnRetry;
    eng::WeakRef<eng::Text> txtCoin;

    ScreenType Type() const override { return ScreenType::Of<PopupRetry>(); }
    void Retry();
    void Close() override;

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
};

// A paid revive offer (no flow of the game opens it).
class PopupLevelLose : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelLose";

    std::vector<eng::WeakRef<eng::Text>> listTxtReviveCost;
    eng::WeakRef<eng::Button> btnRevive;
    eng::WeakRef<eng::GameObject> failOffer;
    eng::WeakRef<eng::GameObject> hardOffer;
    int _continueCost = 0;

    ScreenType Type() const override { return ScreenType::Of<PopupLevelLose>(); }
    virtual void OnBtnReviveClick();
    virtual void TryRevive(bool canRevive);
    virtual void BeforeResumeGame() {}
    virtual void ResumeGame();
    void Close() override;

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
};

// "Level {0}" with a retry button, after the lose popup.
class PopupLevelFailed : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupLevelFailed";

    eng::WeakRef<eng::Text> txtLevel;
    eng::WeakRef<eng::Button> btnRetry;

    ScreenType Type() const override { return ScreenType::Of<PopupLevelFailed>(); }
    virtual void OnClickRetry();
    void Close() override;

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
};

}  // namespace kyv
