/*
 * Builds the piggy bank's popup and home button in code and hands their parts to the view classes.
 * Each part is placed in the scene first and then stored in the view as a weak reference, which
 * the view later uses to redraw itself. The popup gets one card per distinct tier product, read
 * from the config at build time. Texts and the full-bank marks start blank, as placeholders or
 * hidden, and take their real state from the views' update event.
 */
#include "game/features/piggy/PiggyBankViewsBuilder.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigNotFoundError.h"
#include "game/core/config/ConfigProvider.h"
#include "game/economy/views/ProductCard.h"
#include "game/features/piggy/PiggyBankModuleConfig.h"
#include "game/features/piggy/PiggyBankViews.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/home/icons/HomeFeatureIcon.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;

// Sets the bar's size and also the spacing of the step labels below it, so the two stay aligned.
constexpr float kBarWidth = 760.0f;
// The most step labels a tier shows under the bar.
constexpr std::size_t kStepLabels = 3;

// The catalogue ids of the tiers' products, each once, in tier order.
std::vector<std::string> TierProducts() {
    // Stays empty when the config is not found; the popup is then built without product cards.
    std::vector<std::string> products;
    try {
        for (const auto& tier : ConfigProvider::Get<PiggyBankModuleConfig>()->listTiers) {
            // Products are kept unique because the popup shows every card whose id matches the
            // tier's, and two cards for one product would lie on top of each other.
            if (tier &&
                std::find(products.begin(), products.end(), tier->iapProduct) == products.end()) {
                products.push_back(tier->iapProduct);
            }
        }
    } catch (const ConfigNotFoundError&) {
    }
    return products;
}

void BuildPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupPiggyBank>(scene, layer, art, "PopupPiggyBank", "Piggy Bank",
                                                 {960, 1300}, panel);
    RectTransform& gems = Placed(scene, "GemBar", panel, {90, 90}, {-380, 560});
    AddImage(gems, art.CurrencyIcons().Icon(CurrencyTypes::Gem), eng::Color::White(), false);
    // This is the target for paid-out gems, so it points at the icon's own transform.
    popup.gemBar = eng::WeakRef<Transform>(&gems);
    RectTransform& decor = Placed(scene, "Decor", panel, {260, 260}, {0, 360});
    AddImage(decor, art.Circle(), UiPalette::Berry(), false);
    // The coin is a child of the decor, so it moves and scales with the intro added to the decor
    // below.
    RectTransform& coin = Placed(scene, "Coin", &decor, {170, 170}, {0, 0});
    AddImage(coin, art.CurrencyIcons().Icon(CurrencyTypes::Coin), eng::Color::White(), false);
    popup.decorSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(decor.gameObject()));
    popup.titleSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(panel->Find("Title")->gameObject()));
    RectTransform& tier = Placed(scene, "Tier", panel, {400, 60}, {300, 250});
    popup.txtTier = eng::WeakRef<eng::Text>(&AddText(scene, &tier, "", 42, UiPalette::Ink()));

    // The coin text is a child of this container, so the scale-up in BeforeShow carries the
    // background and the number together.
    RectTransform& container = Placed(scene, "CurrentCoin", panel, {520, 110}, {0, 170});
    AddImage(container, art.Button(), UiPalette::Sun(), true);
    popup.currentCoinContainer = eng::WeakRef<RectTransform>(&container);
    popup.txtCurrentCoin =
        eng::WeakRef<eng::Text>(&AddText(scene, &container, "0", 60, eng::Color::White()));
    SimpleProgressBar& bar =
        AddProgressBar(panel, art, "Progress", {kBarWidth, 56}, {0, 50}, UiPalette::Sun(), false);
    popup.progressBar = eng::WeakRef<SimpleProgressBar>(&bar);
    for (std::size_t i = 0; i < kStepLabels; ++i) {
        // Labels sit at the end of each third of the bar: about -127, 127 and 380 for a width of
        // 760. The cap of 380 - 60 = 320 pulls the last one inwards from the bar's end.
        const float x = -kBarWidth / 2 + kBarWidth * static_cast<float>(i + 1) / kStepLabels;
        RectTransform& label = Placed(scene, "Step" + std::to_string(i + 1), panel, {200, 56},
                                      {std::min(x, kBarWidth / 2 - 60), -10});
        popup.txtStepTargetCoins.emplace_back(&AddText(scene, &label, "", 40, UiPalette::Ink()));
    }
    RectTransform& description = Placed(scene, "Description", panel, {860, 130}, {0, -110});
    popup.txtDescription =
        eng::WeakRef<eng::Text>(&AddText(scene, &description, "", 44, UiPalette::Ink(), false));
    RectTransform& next = Placed(scene, "NextTier", panel, {300, 60}, {-300, 250});
    AddText(scene, &next, "Next tier ahead", 36, UiPalette::Berry());
    popup.groupNextTier = eng::WeakRef<eng::GameObject>(&next.gameObject());
    // The cards share one position because UpdateIAPDisplay hides them all and then shows the one
    // for the current tier.
    for (const std::string& productId : TierProducts()) {
        IAPPiggyBankUI& view = AddProductCard<IAPPiggyBankUI>(
            scene, panel, art, productId, IAPPositions::PiggyBank, {360, 380}, {0, -380});
        popup.listIAPUIs.emplace_back(&view);
    }
    // Overlaps the cards' place on purpose of the layout: at step 0 the button shows and the cards
    // are hidden, and from step 1 on the button is hidden.
    eng::Button& play = AddPanelButton(scene, panel, art, "BtnPlay", "PLAY", UiPalette::Accent(),
                                       {440, 160}, {0, -400});
    popup.btnPlay = eng::WeakRef<eng::Button>(&play);
}

void AddHomeIcon(eng::GameObject& uiRoot, UiArt& art) {
    HomeFeatureIconParts parts =
        AddHomeFeatureIcon(uiRoot, art, "PiggyBankHomeIcon", "", UiPalette::Berry(),
                           art.CurrencyIcons().Icon(CurrencyTypes::Coin));
    // Without a rect there is nothing to attach the icon to, so the home button is left out.
    if (parts.rect == nullptr) {
        return;
    }
    auto& icon = parts.rect->gameObject().AddComponent<PiggyBankHomeIcon>();
    icon.btn = eng::WeakRef<eng::Button>(parts.button);
    SimpleProgressBar& bar =
        AddProgressBar(parts.rect, art, "Progress", {130, 26}, {0, -48}, UiPalette::Sun(), false);
    icon.progressBar = eng::WeakRef<SimpleProgressBar>(&bar);
    // The feature icon's caption, created empty above, serves as the "Full" label. It starts
    // hidden, like the badge below, until OnUpdate finds the bank full.
    parts.caption->SetText("Full");
    icon.txtFull = eng::WeakRef<eng::GameObject>(&parts.caption->gameObject());
    parts.caption->gameObject().SetActive(false);
    RectTransform& noti = Placed(uiRoot.scene(), "Noti", parts.rect, {44, 44}, {56, 56});
    AddImage(noti, art.Circle(), UiPalette::Accent(), false);
    icon.iconNoti = eng::WeakRef<eng::GameObject>(&noti.gameObject());
    noti.gameObject().SetActive(false);
}

}  // namespace

void AddPiggyBankViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    // Only the first popup layer found gets the popup; the break prevents a second copy in another
    // layer. With no layer the popup is skipped, but the home button is still added.
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildPopup(uiRoot.scene(), &layer->transform(), *art);
        break;
    }
    AddHomeIcon(uiRoot, *art);
}

}  // namespace kyv
