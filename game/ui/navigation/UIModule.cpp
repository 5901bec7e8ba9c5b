/*
 * Builds registries of the screens, groups, popup controllers and tab controllers found under the
 * module's object, then routes show and dismiss requests through them. Screens are keyed by their
 * runtime class, and groups and popup controllers by layer. Init must fill the registries before
 * requests can find anything. Showing a main screen records its group as current, and both the
 * gameplay focus and the back button are worked out from that record. The registries hold weak
 * references, so lookups can give null and their results are checked before use.
 */
#include "game/ui/navigation/UIModule.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/Controllers.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesController.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/BaseScreenGroupController.h"
#include "game/ui/navigation/ICurrencyCounterUI.h"
#include "game/ui/navigation/UIModuleConfig.h"
#include "game/ui/navigation/UIModuleListener.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/popups/ILoadingPopup.h"
#include "game/ui/screens/BaseScreenUI.h"
#include "game/ui/screens/ForceInitUI.h"
#include "game/ui/tabs/BaseTabController.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {
namespace {

// Writes `value` under `key`, replacing an existing entry in its place.
template <typename Key, typename Value>
void Put(std::vector<std::pair<Key, Value>>& map, const Key& key, Value value) {
    // A linear scan over a vector keeps entries in discovery order, which the fallback searches
    // below follow when several could match.
    for (auto& entry : map) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    map.emplace_back(key, std::move(value));
}

// Gives null both for an absent key and for an entry whose reference is empty, so callers can't
// tell the two apart. The decltype in the last line is not evaluated, so naming front() is fine on
// an empty map.
template <typename Key, typename Value>
auto* Lookup(const std::vector<std::pair<Key, Value>>& map, const Key& key) {
    for (const auto& entry : map) {
        if (entry.first == key) {
            return entry.second.Get();
        }
    }
    return static_cast<decltype(map.front().second.Get())>(nullptr);
}

}  // namespace

// The constructor and destructor are defined here rather than in the header, because the
// unique_ptr to UIModuleListener needs the complete class in order to delete it.
UIModule::UIModule() = default;

BaseScreenGroupController* UIModule::currentGroup() const {
    return currentGroupController_.Get();
}
UIModule::~UIModule() = default;

void UIModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    BaseModule::Init(config);
    config_ = std::dynamic_pointer_cast<UIModuleConfig>(config);
    // The root scaler sits on the module's own object, next to its canvas.
    if (canvasScaler.Get() == nullptr) {
        canvasScaler = eng::WeakRef<eng::CanvasScaler>(GetComponent<eng::CanvasScaler>());
    }
    // The order counts: groups register their popup controllers before the pass that picks up the
    // remaining ones, and the widgets are initialised last, when the registries are already
    // filled.
    DiscoverScreens();
    DiscoverGroups();
    DiscoverPopupControllers();
    DiscoverTabControllers();
    ForceInitAwake();
}

void UIModule::DiscoverScreens() {
    const eng::GameObject* last = nullptr;
    for (BaseScreenUI* screen : GetComponentsInChildren<BaseScreenUI>(true)) {
        // Comparing with just the previous object is enough as long as components of one object
        // come next to each other in the result.
        if (&screen->gameObject() == last) {
            continue;  // only the object's first screen component counts
        }
        last = &screen->gameObject();
        screen->Init(this);
        // The key is the most derived class. A second screen of the same class takes over the
        // first one's entry, though both have been initialised.
        Put(dictScreens_, std::type_index(typeid(*screen)), eng::WeakRef<BaseScreenUI>(screen));
    }
}

void UIModule::DiscoverGroups() {
    for (BaseScreenGroupController* group :
         GetComponentsInChildren<BaseScreenGroupController>(true)) {
        BasePopupController* popups = nullptr;
        group->Init(this, popups);
        Put(dictScreenGroupControllers_, group->groupType,
            eng::WeakRef<BaseScreenGroupController>(group));
        // Stored even when the group has no popup controller; the null entry still counts as
        // present in the next pass.
        Put(dictPopupControllers_, group->groupType, eng::WeakRef<BasePopupController>(popups));
    }
}

void UIModule::DiscoverPopupControllers() {
    // Covers controllers whose layer no group has registered. Here the first controller of a layer
    // wins, and skipping known layers also keeps a group's controller from being initialised
    // twice.
    for (BasePopupController* controller : GetComponentsInChildren<BasePopupController>(true)) {
        bool present = false;
        for (const auto& entry : dictPopupControllers_) {
            present = present || entry.first == controller->groupType;
        }
        if (present) {
            continue;
        }
        controller->Init();
        dictPopupControllers_.emplace_back(controller->groupType,
                                           eng::WeakRef<BasePopupController>(controller));
    }
}

void UIModule::DiscoverTabControllers() {
    for (BaseTabController* controller : GetComponentsInChildren<BaseTabController>(true)) {
        controller->Init(this);
        listTabControllers_.emplace_back(controller);
    }
}

// Widgets are recognised by interface, not by a registry, so any component under the module can
// take part, including those on inactive objects.
void UIModule::ForceInitAwake() {
    for (eng::Component* component : GetComponentsInChildren<eng::Component>(true)) {
        if (auto* widget = dynamic_cast<IForceInitAwakeUI*>(component)) {
            widget->ForceInitAwake({});
        }
    }
}

// The second phase of widget initialisation, run after the base module's own start and separate
// from the awake phase in Init.
void UIModule::InitStart() {
    BaseModule::InitStart();
    for (eng::Component* component : GetComponentsInChildren<eng::Component>(true)) {
        if (auto* widget = dynamic_cast<IForceInitStartUI*>(component)) {
            widget->ForceInitStart({});
        }
    }
}

void UIModule::AddListeners() {
    BaseModule::AddListeners();
    uiListener_ = std::make_unique<UIModuleListener>(this);
    uiListener_->AddListeners();
}

void UIModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    // No listener exists until AddListeners has run, so removing before that does nothing here.
    if (uiListener_) {
        uiListener_->RemoveListeners();
    }
}

void UIModule::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
        OnBackPressed();
    }
}

void UIModule::ShowMainScreen(std::type_index type, bool isAnimate, const std::any& data) {
    // Base is only the layer tried first; a screen that belongs to another group is still found.
    BaseScreenGroupController* group = TryGetScreenGroupController(type, ScreenGroupTypes::Base);
    if (group == nullptr) {
        return;
    }
    // Always animated in the event; screens ignore the flag, so the hiding is instant.
    EventDispatcher::RaiseEvent(this, EventList::UI::HIDE_MAIN_SCREEN_EXCEPT,
                                EventList::UI::HideMainScreenExceptData(group->groupType, true));
    // The other main screens are told to hide before this one is shown. The current group must be
    // set before the focus event, as IsFocusGameplay reads it; otherwise the event would describe
    // the previous group.
    group->Show(isAnimate, data);
    currentGroupController_ = eng::WeakRef<BaseScreenGroupController>(group);
    RaiseIsFocusGameplay();
}

// Lets the header's DismissMainScreen template reach the group, whose class is only forward
// declared there.
void UIModule::DismissGroup(BaseScreenGroupController* group, bool isAnimate) {
    group->Dismiss(isAnimate);
}

BaseScreenUI* UIModule::GetScreen(std::type_index type) const {
    return Lookup(dictScreens_, type);
}

void UIModule::ShowScreen(const ScreenType& type, bool isAnimate, const std::any& data) {
    // The lookup uses the type index, while the name serves just the error text.
    if (BaseScreenUI* screen = GetScreen(type.index)) {
        screen->Show(isAnimate, data);
        return;
    }
    eng::Log::ErrorF("Screen {} not found", type.fullName);
}

void UIModule::DismissScreen(const ScreenType& type, bool isAnimate) {
    if (BaseScreenUI* screen = GetScreen(type.index)) {
        screen->Dismiss(isAnimate, {});
        return;
    }
    eng::Log::ErrorF("Screen {} not found", type.fullName);
}

BaseScreenGroupController* UIModule::GetScreenGroup(ScreenGroupTypes type) const {
    return Lookup(dictScreenGroupControllers_, type);
}

BasePopupController* UIModule::GetPopupController(ScreenGroupTypes type) const {
    return Lookup(dictPopupControllers_, type);
}

// Asks the named layer first, then all groups in registration order. For example, with Base named
// and the screen held by the Ingame group, the first test fails and the loop returns Ingame.
BaseScreenGroupController* UIModule::TryGetScreenGroupController(
    std::type_index type, ScreenGroupTypes controllerType) const {
    if (BaseScreenGroupController* named = GetScreenGroup(controllerType);
        named != nullptr && named->IsMainScreenOfType(type)) {
        return named;
    }
    for (const auto& entry : dictScreenGroupControllers_) {
        if (BaseScreenGroupController* group = entry.second.Get();
            group != nullptr && group->IsMainScreenOfType(type)) {
            return group;
        }
    }
    return nullptr;
}

bool UIModule::IsShowingScreenGroup(ScreenGroupTypes type) const {
    BaseScreenGroupController* current = currentGroupController_.Get();
    return current != nullptr && current->groupType == type;
}

bool UIModule::IsShowingPopupIn(ScreenGroupTypes type) const {
    BasePopupController* controller = GetPopupController(type);
    // A layer without a popup controller counts as having no popup open.
    return controller != nullptr && controller->GetTopPopup() != nullptr;
}

eng::Vec3 UIModule::GetActiveCurrencyGroup(CurrencyTypes type) const {
    for (eng::Component* component : GetComponentsInChildren<eng::Component>(false)) {
        auto* counter = dynamic_cast<ICurrencyCounterUI*>(component);
        // The object search skips inactive objects, but a disabled component can sit on an active
        // one, hence the second check.
        if (counter != nullptr && component->isActiveAndEnabled() &&
            counter->CounterType() == type) {
            return counter->IconWorldPosition();
        }
    }
    return {0, 0, 0};
}

void UIModule::DismissAllScreenGroups(bool isAnimate, ScreenGroupTypes excludeGroupType) {
    for (const auto& entry : dictScreenGroupControllers_) {
        if (entry.first == excludeGroupType) {
            continue;
        }
        if (BaseScreenGroupController* group = entry.second.Get()) {
            group->Dismiss(isAnimate);
        }
    }
}

// Popups go before the screens. The group objects stay as they are, and so does the current group.
void UIModule::DismissAllScreens(bool isAnimate) {
    for (const auto& entry : dictPopupControllers_) {
        if (BasePopupController* controller = entry.second.Get()) {
            controller->DismissAll(isAnimate);
        }
    }
    for (const auto& entry : dictScreens_) {
        if (BaseScreenUI* screen = entry.second.Get()) {
            screen->Dismiss(isAnimate, {});
        }
    }
}

void UIModule::OnBannerStateChanged(bool /*isActive*/) {}

// The named layer is a preference, not a limit: a popup held by another layer is found in the
// second step, first match in registration order.
BasePopupController* UIModule::TryGetPopupControllerContains(
    std::type_index type, ScreenGroupTypes controllerType) const {
    if (BasePopupController* named = GetPopupController(controllerType);
        named != nullptr && named->IsHavePopup(type)) {
        return named;
    }
    for (const auto& entry : dictPopupControllers_) {
        if (BasePopupController* controller = entry.second.Get();
            controller != nullptr && controller->IsHavePopup(type)) {
            return controller;
        }
    }
    return nullptr;
}

void UIModule::ShowPopup(const ScreenType& type, bool isAnimate, ShowActions showAction,
                         const std::any& data, ScreenGroupTypes controllerType,
                         bool fullNameInErrors) {
    BasePopupController* controller = TryGetPopupControllerContains(type.index, controllerType);
    if (controller == nullptr) {
        eng::Log::Error("Can't find popup controller that contains popup of " +
                        (fullNameInErrors ? std::string(type.fullName) : type.ShortName()));
        return;
    }
    controller->Show(type, isAnimate, showAction, data);
    // An opened popup can take the focus from gameplay. The event goes out even if the value is
    // unchanged, so listeners may get the same one twice in a row.
    RaiseIsFocusGameplay();
}

void UIModule::DismissPopup(const ScreenType& type, bool isAnimate, ScreenGroupTypes controllerType,
                            bool fullNameInErrors) {
    BasePopupController* controller = TryGetPopupControllerContains(type.index, controllerType);
    if (controller == nullptr) {
        eng::Log::Error("Can't find popup controller that contains popup of " +
                        (fullNameInErrors ? std::string(type.fullName) : type.ShortName()));
        return;
    }
    controller->Dismiss(type, isAnimate);
    RaiseIsFocusGameplay();
}

bool UIModule::IsFocusGameplay() const {
    // The conditions run from the outermost inwards, and each can end the check. With the Ingame
    // group current and its gameplay tab showing, one popup in the Global layer is still enough to
    // give false.
    if (!IsShowingScreenGroup(ScreenGroupTypes::Ingame)) {
        return false;
    }
    auto* screen = GetScreen<ScreenInGame>();
    IngameTabController* tabs = screen ? screen->ingameTabController.Get() : nullptr;
    if (tabs == nullptr || !tabs->IsShowingTabGameplay()) {
        return false;
    }
    if (IsShowingPopupIn(ScreenGroupTypes::Ingame)) {
        return false;
    }
    return !IsShowingPopupIn(ScreenGroupTypes::Global);
}

void UIModule::RaiseIsFocusGameplay() {
    const bool focus = IsFocusGameplay();
    EventDispatcher::RaiseEvent(this, EventList::UI::IS_FOCUS_GAMEPLAY, focus);
}

bool UIModule::OnBackPressed() {
    // Base stands here for whichever group is current, not for the Base layer itself. Each press
    // handles one thing: with popups open in both layers, it closes the Global one and returns.
    for (ScreenGroupTypes layer : {ScreenGroupTypes::Global, ScreenGroupTypes::Base}) {
        BasePopupController* controller = nullptr;
        if (layer == ScreenGroupTypes::Global) {
            controller = GetPopupController(ScreenGroupTypes::Global);
        } else if (BaseScreenGroupController* current = currentGroupController_.Get()) {
            controller = current->popupController.Get();
        }
        if (controller != nullptr) {
            if (BasePopupUI* top = controller->GetTopPopup()) {
                top->Close();
                return true;
            }
        }
    }
    BaseScreenGroupController* current = currentGroupController_.Get();
    BaseScreenUI* screen = current ? current->mainScreen.Get() : nullptr;
    BaseTabController* tabs = screen ? screen->TabController() : nullptr;
    // Reached only when neither layer has a popup. With default tab 0 and current tab 2 it
    // switches to 0 and returns true; already on tab 0, or without a default tab, it returns
    // false.
    if (tabs != nullptr && tabs->defaultTab.Get() != nullptr &&
        tabs->CurrentTabIndex() != tabs->defaultTab.Get()->Index()) {
        tabs->OnChangeTab(tabs->defaultTab.Get()->Index());
        return true;
    }
    return false;
}

// Matches by name because the other popup lookups go by type index; the found popup's own type
// supplies the index they need.
ScreenType UIModule::ResolvePopupType(const ScreenType& byName) const {
    for (const auto& entry : dictPopupControllers_) {
        if (BasePopupController* controller = entry.second.Get()) {
            if (BasePopupUI* popup = controller->FindByName(byName.fullName)) {
                return popup->Type();
            }
        }
    }
    return byName;
}

// Walks the tree on every call instead of keeping a reference, and includes inactive objects so
// that a hidden popup is found too.
ILoadingPopup* UIModule::LoadingPopup() const {
    for (eng::Component* component : GetComponentsInChildren<eng::Component>(true)) {
        if (auto* popup = dynamic_cast<ILoadingPopup*>(component)) {
            return popup;
        }
    }
    return nullptr;
}

void UIModule::ShowLoadingPopup() {
    float timeout = 0.0f;
    // Without the services controller or its configuration the time-out stays 0, so the bar fills
    // in 0.3 seconds; a time-out of 5 gives 5.3.
    if (auto* hub = KYV::Controllers::Get<KYV::ServicesController>(); hub && hub->config) {
        timeout = static_cast<float>(hub->config->remoteConfigTimeout);
    }
    if (ILoadingPopup* popup = LoadingPopup()) {
        popup->ShowLoading(timeout + kLoadingFillExtraSeconds);
    }
}

void UIModule::DismissLoadingPopup() {
    if (ILoadingPopup* popup = LoadingPopup()) {
        popup->DismissLoading();
    }
}

bool UIModule::SetLoadingPopupOnHidden(std::function<void()> onHidden) {
    ILoadingPopup* popup = LoadingPopup();
    // False means the callback was neither stored nor run, so the caller can't wait for it.
    if (popup == nullptr) {
        return false;
    }
    popup->SetHideAction(std::move(onHidden));
    return true;
}

}  // namespace kyv
