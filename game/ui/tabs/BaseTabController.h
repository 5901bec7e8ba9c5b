#pragma once

#include <any>
#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/tabs/TabTypes.h"

namespace eng {
class RectTransform;
}  // namespace eng

namespace kyv {

class BaseTabButton;
class BaseTabUI;
class TabStickerPreview;
class UIModule;

// A list of pages and a list of buttons in the same order; a tab's index is its position.
// Changing the tab selects its button, dismisses the showing pages and shows the new page.
class BaseTabController : public BaseUIBehaviour {
  public:
    std::vector<eng::WeakRef<BaseTabUI>> tabs;
    std::vector<eng::WeakRef<BaseTabButton>> tabButtons;
    eng::WeakRef<BaseTabUI> defaultTab;

    // Called by the UI module at set-up: builds the tabs and buttons, shows the default tab.
    virtual void Init(UIModule* uiModule);
    virtual void InitTabsAndButtons();
    virtual void ShowDefaultTab();
    void Show(int tabIndex) { OnChangeTab(tabIndex); }
    void Dismiss() {}
    virtual void OnChangeTab(int tabIndex);
    bool HasTab(int tabIndex) const;
    // A tab asked for from outside (an event's payload): changed to when a page has that
    // index, else refused with a logged error. Returns whether it was accepted.
    bool OnRequestTab(int tabIndex);
    virtual void RefreshButtonSizes();
    virtual void BeforeParentShow(const std::any& data);
    virtual void AfterParentShow();
    virtual void AfterParentShowOneFrame();

    BaseTabUI* CurrentTab() const;
    // -1 before the first change.
    int CurrentTabIndex() const;

  protected:
    UIModule* uiModule() const { return uiModule_; }

  private:
    eng::WeakRef<BaseTabUI> currentTab_;
    UIModule* uiModule_ = nullptr;
};

class HomeTabController : public BaseTabController {
  public:
    eng::WeakRef<eng::RectTransform> tabButtonContainer;
    eng::WeakRef<eng::RectTransform> tabButtonFocusSample;

    BaseTabUI* GetTab(HomeTabs tab) const;
    // The theme preview page, or nullptr. The page lives in the sticker gallery's library,
    // above this one, so this is defined there (game/sticker/gallery/TabStickerPreview.cpp):
    // only code that links the gallery calls it.
    TabStickerPreview* GetTabStickerPreview() const;
    // Lays the buttons out across the bar once: the selected button takes 1.2 of an even
    // share of the width, the others split the rest.
    void InitButtonSizes();

  private:
    bool isInitSize_ = false;
};

class IngameTabController : public BaseTabController {
  public:
    BaseTabUI* GetTab(IngameTabs tab) const;
    bool IsShowingTabGameplay() const;
};

}  // namespace kyv
