#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/shared/TimeSpan.h"
#include "game/ui/art/CurrencyIconArt.h"
#include "game/ui/ingame/IngameScreenParts.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class Image;
class InlineSpriteRegistry;
class Text;
class Transform;
}  // namespace eng

namespace kyv {

class FollowWorldSpaceUI;
class SpecialItem;

// The in-game screen's panel for a tapped special item: for a normal item its level, payout
// and a collect button; for a bubble the time left, the pop price and the two ways to pop
// it (paying or a rewarded advertisement). A selection marker follows the item meanwhile.
class SpecialItemPanel : public BaseMono, public IIngamePanel {
  public:
    eng::Button* closeButton = nullptr;
    eng::Transform* claimPanel = nullptr;
    eng::Image* icon = nullptr;
    eng::Text* normalGuideTxt = nullptr;
    eng::Text* popGuideTxt = nullptr;
    std::vector<eng::Text*> claimAmountTxt;
    eng::Text* popRequireTxt = nullptr;
    eng::Text* popupRemainTxt = nullptr;
    eng::Button* claimButton = nullptr;
    eng::Button* floatClaimButton = nullptr;
    eng::Button* popGemButton = nullptr;
    eng::Button* popAdsButton = nullptr;
    eng::Button* floatPopAdsButton = nullptr;
    eng::GameObject* popBtnContainer = nullptr;
    eng::GameObject* popTimeContainer = nullptr;
    FollowWorldSpaceUI* followNormal = nullptr;
    FollowWorldSpaceUI* followBubble = nullptr;

    // Hidden, with its buttons wired (the in-game screen runs it when it wakes). The
    // followers project with the scene's main camera (the board camera), taken when the
    // panel first opens.
    void Init() override;
    void OpenClaimSpecial(SpecialItem& claimingItem, eng::GameObject* choosingGO);
    void Hide();
    void PopItem();
    void RegisterCountdown();
    void UnRegisterCountdown();
    void OnCountdownSpecial(TimeSpan remainingTime, bool isCountdownDone);

    void OnClickClose();
    void OnClickClaim();
    void OnClickPop();
    void OnClickPopAds();

    SpecialItem* claimingItem() const;
    bool IsOpen() const;

  protected:
    void RemoveListeners() override;

  private:
    void ShowLuckyPackCheck();
    void BindFollowers();
    // The icons of a sprite set named after a currency ("Energy", "Gem"); none for another
    // name (the text then draws the engine's own icons).
    std::shared_ptr<const eng::InlineSpriteRegistry> SpriteSet(const std::string& name);

    eng::WeakRef<SpecialItem> _claimingItem;
    eng::WeakRef<eng::GameObject> _choosingGO;
    bool _countdownRegistered = false;
    CurrencyIconArt _icons;
    std::map<std::string, std::shared_ptr<const eng::InlineSpriteRegistry>> _spriteSets;
};

// Opens the panel registered in Pool (by its Init) over a tapped item; without a panel the
// marker goes back to the board's pool at once.
void OpenClaimSpecial(SpecialItem& item, eng::GameObject* marker);

}  // namespace kyv
