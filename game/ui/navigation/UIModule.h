#pragma once

#include <any>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/events/shared/ScreenGroupTypes.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ILoadingPopupHost.h"
#include "game/ui/popups/ShowActions.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Camera;
class CanvasScaler;
}  // namespace eng

namespace kyv {

class BaseModuleConfig;
class BasePopupController;
class BaseScreenGroupController;
class BaseScreenUI;
class BaseTabController;
class ILoadingPopup;
class UIModuleConfig;
class UIModuleListener;

// The game-logic module that owns the whole interface. Every screen, popup, group, popup
// controller and tab controller lives under the module's object; `Init` walks that tree
// once and builds the registries, and the rest of the game reaches the UI through the
// module: it shows a main screen, shows or dismisses a popup by its class, or fetches one.
// Exactly one group's main screen is current at a time.
class UIModule : public BaseModule, public ILoadingPopupHost {
  public:
    static constexpr const char* kTypeName = "_KYV.UIModule";
    // Seconds the loading bar fills beyond the remote configuration's time-out.
    static constexpr float kLoadingFillExtraSeconds = 0.3f;

    eng::WeakRef<eng::CanvasScaler> canvasScaler;
    eng::WeakRef<eng::Camera> uiCamera;
    eng::WeakRef<eng::Camera> currencyEffectCamera;

    UIModule();
    ~UIModule() override;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    // The module's configuration asset; empty until `Init`, or when it was not a
    // `UIModuleConfig`.
    const UIModuleConfig* config() const { return config_.get(); }
    void OnApplyAbAndRemoteConfig() override {}

    template <typename T>
    void ShowMainScreen(bool isAnimate, const std::any& data) {
        ShowMainScreen(std::type_index(typeid(T)), isAnimate, data);
    }
    void ShowMainScreen(std::type_index type, bool isAnimate, const std::any& data);
    template <typename T>
    void DismissMainScreen(bool isAnimate) {
        if (BaseScreenGroupController* group =
                TryGetScreenGroupController(std::type_index(typeid(T)), ScreenGroupTypes::Base)) {
            DismissGroup(group, isAnimate);
        }
    }

    template <typename T>
    T* GetScreen() const {
        return dynamic_cast<T*>(GetScreen(std::type_index(typeid(T))));
    }
    BaseScreenUI* GetScreen(std::type_index type) const;
    template <typename T>
    void ShowScreen(bool isAnimate, const std::any& data) {
        ShowScreen(ScreenType::Of<T>(), isAnimate, data);
    }
    void ShowScreen(const ScreenType& type, bool isAnimate, const std::any& data);
    template <typename T>
    void DismissScreen(bool isAnimate) {
        DismissScreen(ScreenType::Of<T>(), isAnimate);
    }
    void DismissScreen(const ScreenType& type, bool isAnimate);

    BaseScreenGroupController* GetScreenGroup(ScreenGroupTypes type) const;
    BasePopupController* GetPopupController(ScreenGroupTypes type) const;
    BaseScreenGroupController* TryGetScreenGroupController(std::type_index type,
                                                           ScreenGroupTypes controllerType) const;
    template <typename T>
    BaseScreenGroupController* TryGetScreenGroupController(ScreenGroupTypes controllerType) const {
        return TryGetScreenGroupController(std::type_index(typeid(T)), controllerType);
    }
    bool IsShowingScreenGroup(ScreenGroupTypes type) const;
    bool IsShowingPopupIn(ScreenGroupTypes type) const;
    // The world position of the icon of the first active counter of `type` under the module
    // (inactive counters are not searched); the world origin when there is none.
    eng::Vec3 GetActiveCurrencyGroup(CurrencyTypes type) const;
    void DismissAllScreenGroups(bool isAnimate, ScreenGroupTypes excludeGroupType);
    void DismissAllScreens(bool isAnimate);
    // Banner placeholders are not part of the scene yet: nothing to switch.
    void OnBannerStateChanged(bool isActive);

    // Popups: the typed forms print the class's full name in their errors, the forms that
    // take the class as an argument its short name.
    template <typename T>
    void ShowPopup(bool isAnimate, ShowActions showAction, const std::any& data,
                   ScreenGroupTypes controllerType) {
        ShowPopup(ScreenType::Of<T>(), isAnimate, showAction, data, controllerType, true);
    }
    template <typename T>
    void DismissPopup(bool isAnimate, ScreenGroupTypes controllerType) {
        DismissPopup(ScreenType::Of<T>(), isAnimate, controllerType, true);
    }
    void ShowPopup(const ScreenType& type, bool isAnimate, ShowActions showAction,
                   const std::any& data, ScreenGroupTypes controllerType,
                   bool fullNameInErrors = false);
    void DismissPopup(const ScreenType& type, bool isAnimate, ScreenGroupTypes controllerType,
                      bool fullNameInErrors = false);
    // A popup class that a library above the UI framework builds, found by its full name
    // among the held popups; `byName` itself when no layer holds one of that name.
    ScreenType ResolvePopupType(const ScreenType& byName) const;
    BasePopupController* TryGetPopupControllerContains(std::type_index type,
                                                       ScreenGroupTypes controllerType) const;

    // Raises "UI.IS_FOCUS_GAMEPLAY": true only while the in-game screen shows the gameplay
    // tab with no popup open in the in-game or the global layer.
    void RaiseIsFocusGameplay();
    bool IsFocusGameplay() const;

    // The back button: closes the top popup of the global layer, else of the current group,
    // else goes back to the current screen's first tab. False when there was nothing to do.
    bool OnBackPressed();

    BaseScreenGroupController* currentGroup() const;
    const std::vector<eng::WeakRef<BaseTabController>>& tabControllers() const {
        return listTabControllers_;
    }

    // The loading popup, whichever class under the module draws it.
    void ShowLoadingPopup() override;
    void DismissLoadingPopup() override;
    bool SetLoadingPopupOnHidden(std::function<void()> onHidden) override;
    ILoadingPopup* LoadingPopup() const;

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void Update() override;

  private:
    void DiscoverScreens();
    void DiscoverGroups();
    void DiscoverPopupControllers();
    void DiscoverTabControllers();
    void ForceInitAwake();
    void DismissGroup(BaseScreenGroupController* group, bool isAnimate);

    std::shared_ptr<UIModuleConfig> config_;
    std::vector<std::pair<ScreenGroupTypes, eng::WeakRef<BasePopupController>>>
        dictPopupControllers_;
    std::vector<std::pair<ScreenGroupTypes, eng::WeakRef<BaseScreenGroupController>>>
        dictScreenGroupControllers_;
    std::vector<std::pair<std::type_index, eng::WeakRef<BaseScreenUI>>> dictScreens_;
    std::vector<eng::WeakRef<BaseTabController>> listTabControllers_;
    std::unique_ptr<UIModuleListener> uiListener_;
    eng::WeakRef<BaseScreenGroupController> currentGroupController_;
};

}  // namespace kyv
