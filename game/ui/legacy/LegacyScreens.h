#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
}  // namespace eng

namespace KYV {

// A screen of the older UI layer: binds buttons to one action each.
class ScreenBehaviour : public KyvBaseBehaviour {
  public:
    // Without a button nothing; else the button's click handlers become just `action`.
    virtual void SetEvent(eng::Button* button, std::function<void()> action);
};

// A legacy screen: shown and hidden with its object's show and hide effect, with focus
// bookkeeping and editor-bindable events.
class ScreenUI : public ScreenBehaviour {
  public:
    bool isHideAllOtherScreen = false;
    std::vector<eng::WeakRef<ScreenUI>> listHideHaveEffect;
    std::vector<eng::WeakRef<ScreenUI>> listHideNoEffect;
    bool IsShow = false;
    int ShowOrder = 0;
    bool IsFocus = false;
    eng::UIEvent<> onShow;
    eng::UIEvent<> onHide;
    eng::UIEvent<> onShowDone;
    eng::UIEvent<> onHideDone;
    eng::UIEvent<bool> onHaveFocus;
    eng::UIEvent<bool> onLostFocus;
    std::vector<eng::WeakRef<eng::Button>> listButtonHideOnClick;

    void SetEvent(eng::Button* button, std::function<void()> action) override;
    void SetActive(bool on) override;
    virtual bool IS_PAUSE_GAME() const { return true; }
    virtual void LocateScreen();
    virtual void Show();
    virtual void Hide();
    virtual void LostFocus();
    virtual void HaveFocus();

    bool IsHide() const { return !IsShow; }
    void SetShowOrder(int order) { ShowOrder = order; }
    void TestShow() { Show(); }
    void TestHide() { Hide(); }
};

// A legacy popup: its panel scales in and out over TWEEN_TIME; its close button hides it.
class BasePopup : public ScreenUI {
  public:
    eng::WeakRef<eng::Button> btnClose;
    eng::WeakRef<eng::GameObject> blackPanel;
    eng::WeakRef<eng::RectTransform> mainPanel;
    bool isHaveAnim = true;
    bool isShowBlackPanel = true;
    float TWEEN_TIME = 0.3f;

    void Show() override;
    void Hide() override;
    virtual void OnHideClick() { Hide(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Tween tween_;
};

// The legacy screens under one object: which are shown, in which order, and which has the
// focus (the last shown; when one finishes hiding, the shown one with the highest order).
class UIGroup : public KyvBaseBehaviour, public IGroup {
  public:
    void LocateGroup() override;
    // Every screen among its children, hidden ones included, found on first use.
    const std::vector<eng::WeakRef<ScreenUI>>& ListScreen();
    void ShowScreen(ScreenUI& screen);
    void HideScreen(ScreenUI& screen, bool isUseEffect);
    void HideAllScreens();
    bool IsPauseGame();
    int CountScreenShowing();

  protected:
    void Start() override;

  private:
    void OnScreenShown(ScreenUI* screen);
    void OnScreenHideDone();

    std::vector<eng::WeakRef<ScreenUI>> listScreen_;
    bool listFound_ = false;
};

// The show or hide effect of one object.
class EffectUI : public eng::Component {
  public:
    enum class ActionType { SHOW = 0, HIDE = 1 };
    enum class EffectType { INSTANTLY = 0, GROUP_CANVAS_FADE = 1, SLIDE_RIGHT_LEFT = 2 };

    ActionType action = ActionType::SHOW;
    EffectType effect = EffectType::INSTANTLY;
    eng::Ease ease = eng::Ease::InQuad;
    float time = 0.3f;
    std::function<void(bool)> onDone;

    // Runs the last matching effect of `obj`; without one switches `obj` and calls `onDone`.
    static void DoShowHide(eng::GameObject& obj, bool isShow, std::function<void(bool)> onDone);
    void TestEffect();

  protected:
    void OnDestroy() override;

  private:
    void Run();
    eng::Sequence sequence_;
};

}  // namespace KYV
