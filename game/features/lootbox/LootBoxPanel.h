#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/persistence/records/LootBoxState.h"
#include "game/ui/ingame/IngameScreenParts.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace kyv {

class FollowWorldSpaceUI;
class LootBox;

// The in-game screen's panel for a tapped loot box: in its bubble a free start; while it
// waits the time left, the gem skip and the advertisement skip (also on a button floating
// over the box). It follows one box at a time, with its selection marker, and hides itself
// when that box unlocks.
class LootBoxPanel : public BaseMono, public IIngamePanel {
  public:
    static constexpr int kShopTab = 2;
    static constexpr const char* kAdsPlacement = "ads_skip_loot_box";
    static constexpr const char* kGemPlacement = "unlock_mystery_box";

    eng::Button* closeButton = nullptr;
    eng::GameObject* mainPanel = nullptr;
    eng::GameObject* lockBubbleContainer = nullptr;
    eng::GameObject* waitContainer = nullptr;
    eng::Button* unlockFreeButton = nullptr;
    eng::Button* skipButton = nullptr;
    eng::Button* adsSkipButton = nullptr;
    eng::Button* floatAdsSkipButton = nullptr;
    eng::Text* gemSkipTxt = nullptr;
    eng::Text* waitTimeTxt = nullptr;
    std::vector<eng::Image*> bagImages;
    FollowWorldSpaceUI* followWaitTimeUI = nullptr;

    void Init() override;
    // Follows `box` with `marker` (handed back to the pool when the panel lets go of it). A
    // box followed before gives its marker back and is no longer listened to.
    void OpenLootBox(LootBox& box, eng::GameObject* marker);
    void Refresh(LootBoxState state);
    void Hide();
    void OnClickUnlockFree();
    void OnClickSkip();
    void OnClickAdsSkip();
    void OnClickClose();

    LootBox* lootBox() const;
    eng::GameObject* marker() const;
    bool IsOpen() const;

  protected:
    void Update() override;

  private:
    // Lets go of the box: its state is no longer listened to and its marker goes back.
    void Release();
    void BindFollower();

    eng::WeakRef<LootBox> _lootBox;
    eng::WeakRef<eng::GameObject> _choosingGO;
    std::uint64_t _subscription = 0;
};

}  // namespace kyv
