/*
 * Builds the ad gate's popups and countdown in code and attaches them to an existing UI tree.
 * AddAdsViews puts both popups under one global popup layer, then makes the in-game BtnNoAds
 * object the entry to the promotion. The promotion's product cards are entered in the popup's
 * noAdsIapList, which is how the popup knows whose purchase closes it.
 */
#include "game/shop/ads/AdsViewsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/views/ProductCard.h"
#include "game/shop/ads/AdsPopups.h"
#include "game/shop/ads/NoAdsViews.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"

namespace kyv {
namespace {

using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;

void BuildAdsBreak(Scene& scene, Transform* layer, UiArt& art) {
    // MakePopupFrame sets this pointer, so the frame has to be made before anything is placed on
    // the panel.
    RectTransform* panel = nullptr;
    MakePopupFrame<PopupAdsBreak>(scene, layer, art, "PopupAdsBreak", "Ad break", {860, 760},
                                  panel);
    // The rows pop in one after another while the break lasts.
    AddFeatureInfoRows(*panel, art, {"An ad is coming up", "+2 energy for waiting"}, {760, 130}, 52,
                       120, 170);
    RectTransform& bolt = Placed(scene, "Energy", panel, {120, 120}, {0, -250});
    AddImage(bolt, art.BoltIcon(), UiPalette::Accent(), false);
}

void BuildNoAdsPromotion(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupNoAdsPromotion>(scene, layer, art, "PopupNoAdsPromotion",
                                                      "No Ads", {940, 980}, panel);
    RectTransform& icon = Placed(scene, "Icon", panel, {200, 200}, {0, 240});
    AddImage(icon, art.NoAdsIcon(), eng::Color::White(), false);
    RectTransform& pitch = Placed(scene, "Pitch", panel, {820, 120}, {0, 80});
    AddText(scene, &pitch, "Play without interruptions!", 52, UiPalette::Ink());
    const char* products[] = {"no_ads", "no_ads_1d"};
    // Cards 390 wide with centres 420 apart leave a gap of 30 and sit at -210 and 210, even about
    // the middle. A third id would land at 630, beyond the panel's half width of 470, so adding
    // one means a new layout.
    float x = -210;
    for (const char* productId : products) {
        IAPNoAdsUI& view = AddProductCard<IAPNoAdsUI>(scene, panel, art, productId,
                                                      IAPPositions::NoAds, {390, 400}, {x, -220});
        popup.noAdsIapList.emplace_back(&view);
        x += 420;
    }
}

// The in-game no-ads button opens the promotion; under it, the countdown of a timed period.
void WireIngameNoAdsButton(Scene& scene, eng::GameObject& uiRoot) {
    Transform* button = uiparts::FindByName(uiRoot.transform(), "BtnNoAds");
    // Without the button neither the icon nor the countdown is built; the popups are made earlier
    // and do not depend on it.
    if (button == nullptr) {
        return;
    }
    auto& icon = button->gameObject().AddComponent<NoAdsHomeIcon>();
    icon.btn = eng::WeakRef<eng::Button>(button->gameObject().GetComponent<eng::Button>());
    RectTransform& timer = Placed(scene, "NoAdsTimer", button, {200, 50}, {0, -70});
    auto& timerView = timer.gameObject().AddComponent<NoAdsTimerUI>();
    timerView.txtTimer =
        eng::WeakRef<eng::Text>(&AddText(scene, &timer, "", 34, eng::Color::White()));
    // Hidden until an event reports a timed period. NoAdsTimerUI takes its first visibility from
    // this state when it is initialised.
    timer.gameObject().SetActive(false);
    // Switched on whatever state the layout gave it; NoAdsHomeIcon hides it again when no-ads
    // turns out to be infinite.
    button->gameObject().SetActive(true);
}

}  // namespace

void AddAdsViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    Scene& scene = uiRoot.scene();
    // The loop stops after its first layer, so each popup is built once even if there are several.
    // With no layer, no popup is built, yet the button is still wired.
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildAdsBreak(scene, &layer->transform(), *art);
        BuildNoAdsPromotion(scene, &layer->transform(), *art);
        break;
    }
    WireIngameNoAdsButton(scene, uiRoot);
}

}  // namespace kyv
