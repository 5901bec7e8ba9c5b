/*
 * Keeps one page of a tab bar current and its button selected, and passes the parent screen's show
 * hooks on to that page alone. Clicks, the default tab and accepted requests all end in
 * OnChangeTab, which updates the buttons first, then the pages, then notifies the UI module.
 * InitTabsAndButtons has to run before any change, because it hands out the indexes by which
 * buttons and pages are matched.
 */
#include "game/ui/tabs/BaseTabController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ingame/TabGameplay.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/tabs/BaseTabButton.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {
namespace {

// Compares the index a page was given, not its position in the vector, and skips empty references.
// Before the pages are initialised they all report 0, so a lookup means something only afterwards.
BaseTabUI* FirstWithIndex(const std::vector<eng::WeakRef<BaseTabUI>>& tabs, int index) {
    for (const auto& entry : tabs) {
        if (BaseTabUI* tab = entry.Get(); tab != nullptr && tab->Index() == index) {
            return tab;
        }
    }
    return nullptr;
}

}  // namespace

void BaseTabController::Init(UIModule* uiModule) {
    uiModule_ = uiModule;
    // The indexes must be handed out before the default tab is shown, as ShowDefaultTab passes on
    // the page's own Index().
    InitTabsAndButtons();
    ShowDefaultTab();
}

void BaseTabController::InitTabsAndButtons() {
    if (tabs.size() < tabButtons.size()) {
        eng::Log::ErrorF("Tab controller {} has {} pages for {} buttons", gameObject().name(),
                         tabs.size(), tabButtons.size());
    }
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        BaseTabButton* button = tabButtons[i].Get();
        if (button != nullptr) {
            button->Init(index);
            button->OnClick = [this](int tabIndex) { OnChangeTab(tabIndex); };
        }
        if (i < tabs.size()) {
            if (BaseTabUI* tab = tabs[i].Get()) {
                tab->Init(this, index);
            }
        }
    }
}

// The default page is shown only if it is also in the tabs list; with no default, or one outside
// the list, no tab is selected and CurrentTabIndex() stays -1.
void BaseTabController::ShowDefaultTab() {
    BaseTabUI* fallback = defaultTab.Get();
    for (const auto& entry : tabs) {
        if (fallback != nullptr && entry.Get() == fallback) {
            OnChangeTab(fallback->Index());
            return;
        }
    }
}

BaseTabUI* BaseTabController::CurrentTab() const {
    return currentTab_.Get();
}

bool BaseTabController::HasTab(int tabIndex) const {
    return FirstWithIndex(tabs, tabIndex) != nullptr;
}

bool BaseTabController::OnRequestTab(int tabIndex) {
    if (!HasTab(tabIndex)) {
        // A tab no page has would leave the screen blank: the request is refused.
        eng::Log::ErrorF("Tab controller {} has no page for tab {}", gameObject().name(), tabIndex);
        return false;
    }
    OnChangeTab(tabIndex);
    return true;
}

int BaseTabController::CurrentTabIndex() const {
    BaseTabUI* current = currentTab_.Get();
    return current ? current->Index() : -1;
}

void BaseTabController::OnChangeTab(int tabIndex) {
    BaseTabUI* current = currentTab_.Get();
    if (current != nullptr && current->Index() == tabIndex) {
        return;
    }
    for (const auto& entry : tabButtons) {
        if (BaseTabButton* button = entry.Get()) {
            if (button->Index() == tabIndex) {
                button->DoSelect();
            } else {
                button->DoUnSelect();
            }
        }
    }
    int previous = current ? current->Index() : -1;
    // On the first change the default tab's index stands in for the previous page. When the
    // default itself is being shown, previous equals tabIndex, so a sliding page finds no
    // direction, keeps its initial zero positions and appears in place.
    if (current == nullptr) {
        previous = defaultTab.Get() ? defaultTab.Get()->Index() : tabIndex;
    }
    for (const auto& entry : tabs) {
        BaseTabUI* tab = entry.Get();
        if (tab == nullptr) {
            continue;
        }
        if (tab->Index() != tabIndex) {
            // Without this check, pages that are already hidden would run their dismiss hooks
            // again on each change.
            if (tab->gameObject().activeSelf()) {
                tab->Dismiss(tabIndex);
            }
        } else {
            // The page is shown before currentTab_ moves on, so in its BeforeShow hook
            // CurrentTab() still returns the old page, or nullptr on the first change.
            tab->Show(previous);
            currentTab_ = eng::WeakRef<BaseTabUI>(tab);
        }
    }
    // Raised last, when currentTab_ already names the new page, so a query made from here sees the
    // new state.
    if (uiModule_ != nullptr) {
        uiModule_->RaiseIsFocusGameplay();
    }
}

void BaseTabController::RefreshButtonSizes() {
    for (const auto& entry : tabButtons) {
        if (BaseTabButton* button = entry.Get()) {
            button->RefreshSize();
        }
    }
}

void BaseTabController::BeforeParentShow(const std::any& data) {
    if (BaseTabUI* current = currentTab_.Get()) {
        current->BeforeParentShow(data);
    }
}

void BaseTabController::AfterParentShow() {
    if (BaseTabUI* current = currentTab_.Get()) {
        current->AfterParentShow();
    }
}

void BaseTabController::AfterParentShowOneFrame() {
    if (BaseTabUI* current = currentTab_.Get()) {
        current->AfterParentShowOneFrame();
    }
}

BaseTabUI* HomeTabController::GetTab(HomeTabs tab) const {
    return FirstWithIndex(tabs, static_cast<int>(tab));
}

void HomeTabController::InitButtonSizes() {
    if (isInitSize_) {
        return;
    }
    eng::RectTransform* container = tabButtonContainer.Get();
    const int n = static_cast<int>(tabButtons.size());
    // Returning without setting isInitSize_ lets a later call try again once the container and
    // buttons exist.
    if (container == nullptr || n == 0) {
        return;
    }
    const float w = container->rect().width;
    const float h = container->rect().height;
    // A bar 900 wide with three buttons has an even share of 300: the selected button gets 360 and
    // the other two (900 - 360) / 2 = 270 each, which fills the bar exactly. A single button has
    // no rest to split, and the check avoids dividing by zero.
    const float selected = w / static_cast<float>(n) * 1.2f;
    const float unselected = n > 1 ? (w - selected) / static_cast<float>(n - 1) : w;
    for (const auto& entry : tabButtons) {
        if (auto* button = dynamic_cast<ScaleTabButton*>(entry.Get())) {
            button->SetupButton({selected, h}, {unselected, h});
        }
    }
    RefreshButtonSizes();
    isInitSize_ = true;
}

BaseTabUI* IngameTabController::GetTab(IngameTabs tab) const {
    return FirstWithIndex(tabs, static_cast<int>(tab));
}

// The cast of a null page is null too, so this is false before the first tab change.
bool IngameTabController::IsShowingTabGameplay() const {
    return dynamic_cast<TabGameplay*>(CurrentTab()) != nullptr;
}

}  // namespace kyv
