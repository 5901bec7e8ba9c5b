#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/list/UIEvents.h"
#include "game/ui/ingame/IngameScreenParts.h"
#include "game/ui/screens/BaseScreenUI.h"
#include "game/ui/tabs/BaseTabController.h"

namespace eng {
class Button;
class Camera;
class RectTransform;
class Text;
}  // namespace eng

namespace kyv {

class TabGameplay;

// The in-game group's main screen, the board's frame in the interface: the four rectangles
// the game field lays the jar out from, the level label, the top buttons, the currency bar,
// the trash field's UI, the side panels and the tab controller with its three tabs.
class ScreenInGame : public BaseScreenUI {
  public:
    static constexpr const char* kTypeName = "_KYV.ScreenInGame";
    // "LEVEL {0}".
    static std::string LevelText(int level);

    eng::WeakRef<eng::Component> currencyContainer;  // IIngameCurrencyBar
    eng::WeakRef<eng::RectTransform> spawnRect;
    eng::WeakRef<eng::RectTransform> mainRect;
    eng::WeakRef<eng::RectTransform> fullRect;
    eng::WeakRef<eng::RectTransform> trashRect;
    eng::WeakRef<eng::Text> txtLevel;
    eng::WeakRef<eng::Button> btnRestart;
    eng::WeakRef<eng::Button> btnHome;
    eng::WeakRef<eng::Button> btnSettings;
    eng::WeakRef<eng::Button> btnNoAds;
    eng::WeakRef<eng::Button> btnStartPack;
    eng::WeakRef<eng::Button> btnUltimatePack;
    eng::WeakRef<eng::Button> btnShop;
    eng::WeakRef<eng::Button> btnCheatMerge;
    // The special-item, frozen-box and loot-box panels (IIngamePanel).
    std::vector<eng::WeakRef<eng::Component>> panels;
    eng::WeakRef<eng::Component> trashField;  // IIngameTrashField
    eng::WeakRef<eng::Component> iceGroup;    // IIngameIceGroup
    eng::WeakRef<IngameTabController> ingameTabController;

    BaseTabController* TabController() const override { return ingameTabController.Get(); }

    // Handler of "UI.SHOW_SCREEN_INGAME_TAB".
    void ShowTab(const EventList::UI::ShowScreenTabData& data);
    void ToggleTrashField(bool isActive);
    void ToggleFreezeUI();
    // The local point of the screen's rectangle under a world position of the board.
    eng::Vec2 GetLocalAnchorPos(eng::Vec3 position, const eng::Camera& mainCamera,
                                const eng::Camera* uiCamera) const;
    // The first of `panels` of type Panel (the special-item, frozen-box or loot-box panel),
    // through which the board opens it for a chosen object; nullptr when none is placed.
    template <typename Panel>
    Panel* GetPanel() const {
        for (const auto& panel : panels) {
            if (auto* found = dynamic_cast<Panel*>(panel.Get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The page of the sticker tab.
    BaseTabUI* GetStickerTab() const;
    TabGameplay* GetGameplayTab() const;
    void SetLevel(int level);
    void OnNewLevel();
    // The debug menu's row: shows or hides the merge-all button.
    void ToggleBtnCheat();

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterShowOneFrame() override;

  private:
    void WireButtons();
};

}  // namespace kyv
