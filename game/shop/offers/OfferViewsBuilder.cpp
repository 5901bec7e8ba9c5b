/*
 * Builds the offer popups and the two offer buttons of the home row in code. AddOfferViews reads
 * the product ids once, fills the first global popup layer it finds, then adds the buttons. The
 * two popup builders share the frame, product card and intro helpers, and finish by storing weak
 * references to the new parts in the popup component. A timed offer's popup and its button hold no
 * pointer to each other: they agree only through the product id and the placement.
 */
#include "game/shop/offers/OfferViewsBuilder.h"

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
#include "game/shop/catalogue/IAPModuleConfig.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/shop/offers/IAPOfferUI.h"
#include "game/shop/offers/OfferIcons.h"
#include "game/shop/offers/OfferPopups.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"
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

// Both views of one offer (its popup's and its button's) sell at this placement, so a
// purchase from either closes the popup and hides the button.
constexpr IAPPositions kOfferPlacement = IAPPositions::Home;

// Ids copied out of the catalogue. One left at its default means that the catalogue has no such
// product.
struct OfferProducts {
    std::string luckyPack;
    std::string superPack;
    std::vector<std::string> starterPacks;
};

// Each entry is tested on its own, so one absent product doesn't keep the others from being read.
OfferProducts ReadOfferProducts() {
    OfferProducts products;
    std::shared_ptr<IAPModuleConfig> config;
    try {
        config = ConfigProvider::Get<IAPModuleConfig>();
    } catch (const ConfigNotFoundError&) {
        return products;  // no catalogue: the views log their missing products
    }
    if (config->productLuckyPack) {
        products.luckyPack = config->productLuckyPack->productId;
    }
    if (config->productSuperPack) {
        products.superPack = config->productSuperPack->productId;
    }
    // Null entries are dropped here, because the welcome popup lays out one card per id and
    // centres the row by their number.
    for (const auto& pack : config->listStarterPackDatas) {
        if (pack) {
            products.starterPacks.push_back(pack->productId);
        }
    }
    return products;
}

// PopupT has to be a PopupTimedOffer: the three references set at the end are members of that
// class. The offer's view is the product card itself, so the popup, the card and the countdown all
// work on one IAPOfferUI.
template <typename PopupT>
void BuildTimedOfferPopup(Scene& scene, Transform* layer, UiArt& art, const std::string& name,
                          const std::string& title, const std::string& pitch,
                          const std::string& productId, eng::Color color) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupT>(scene, layer, art, name, title, {940, 1080}, panel);
    RectTransform& decor = Placed(scene, "Decor", panel, {260, 260}, {0, 270});
    AddImage(decor, art.Circle(), color, false);
    RectTransform& gift = Placed(scene, "Gift", &decor, {170, 170}, {0, 0});
    AddImage(gift, art.GiftIcon(), eng::Color::White(), false);
    RectTransform& line = Placed(scene, "Pitch", panel, {840, 100}, {0, 90});
    AddText(scene, &line, pitch, 50, UiPalette::Ink());
    IAPOfferUI& offer = AddProductCard<IAPOfferUI>(scene, panel, art, productId, kOfferPlacement,
                                                   {420, 420}, {0, -200});
    // The countdown hangs under the card and not under the panel, so it moves and hides together
    // with the card. Its text starts empty and is left to the offer view to fill.
    RectTransform& timer = Placed(scene, "Countdown", &offer.transform(), {400, 70}, {0, -250});
    offer.txtCountdown =
        eng::WeakRef<eng::Text>(&AddText(scene, &timer, "", 54, UiPalette::Berry()));
    popup.iapOfferUI = eng::WeakRef<IAPOfferUI>(&offer);
    // The title was made by MakePopupFrame, so it has to be looked up by name. This relies on the
    // frame giving the panel a child called "Title".
    popup.titleSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(panel->Find("Title")->gameObject()));
    popup.decorSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(decor.gameObject()));
}

// Lays out one card per product id in a centred row. With no ids the popup is still built, with
// its title, decoration and pitch but no card.
template <typename PopupT>
void BuildPackPopup(Scene& scene, Transform* layer, UiArt& art, const std::string& name,
                    const std::string& title, const std::string& pitch,
                    const std::vector<std::string>& productIds) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupT>(scene, layer, art, name, title, {940, 1000}, panel);
    RectTransform& decor = Placed(scene, "Decor", panel, {220, 220}, {0, 250});
    AddImage(decor, art.StarIcon(), UiPalette::Sun(), false);
    RectTransform& line = Placed(scene, "Pitch", panel, {840, 100}, {0, 90});
    AddText(scene, &line, pitch, 50, UiPalette::Ink());
    const float step = 420.0f;
    // Centre of the first card, chosen so that the row is centred on the panel: one pack gives 0,
    // two give -210 and 210, three give -420, 0 and 420. The size is made a float before 1 is
    // taken off, since an unsigned 0 - 1 would wrap round for an empty list. Cards 390 wide at a
    // step of 420 leave gaps of 30.
    float x = -step * (static_cast<float>(productIds.size()) - 1) / 2;
    for (const std::string& productId : productIds) {
        AddProductCard(scene, panel, art, productId, kOfferPlacement, {390, 420}, {x, -190});
        x += step;
    }
    popup.titleSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(panel->Find("Title")->gameObject()));
    popup.decorSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(decor.gameObject()));
}

// The offer's button in the home row: hidden until the offer starts, its countdown under
// the picture.
template <typename IconT>
void AddOfferIcon(eng::GameObject& uiRoot, UiArt& art, const std::string& name,
                  const std::string& productId, eng::Color color) {
    // A null rect means that no icon was added, so the caption and the button must not be used
    // either.
    HomeFeatureIconParts parts = AddHomeFeatureIcon(uiRoot, art, name, "", color, art.GiftIcon());
    if (parts.rect == nullptr) {
        return;
    }
    eng::GameObject& object = parts.rect->gameObject();
    // The offer view sits on the caption, whose text it uses as the countdown, while the icon
    // component sits on the outer object and reaches the view through offerUI.
    auto& offer = parts.caption->gameObject().AddComponent<IAPOfferUI>();
    offer.productData = FindCatalogueProduct(productId);
    offer.productPosition = kOfferPlacement;
    offer.txtCountdown = eng::WeakRef<eng::Text>(parts.caption);
    auto& icon = object.AddComponent<IconT>();
    icon.btn = eng::WeakRef<eng::Button>(parts.button);
    icon.offerUI = eng::WeakRef<IAPOfferUI>(&offer);
    object.SetActive(false);
}

}  // namespace

void AddOfferViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    Scene& scene = uiRoot.scene();
    // Missing ids are passed on as they are: the timed popups and the buttons don't depend on the
    // catalogue having been read.
    const OfferProducts products = ReadOfferProducts();
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        Transform* at = &layer->transform();
        BuildTimedOfferPopup<PopupLuckyPack>(scene, at, *art, "PopupLuckyPack", "Lucky Pack",
                                             "Lucky you! A pack just for now", products.luckyPack,
                                             UiPalette::Mint());
        BuildTimedOfferPopup<PopupSuperPack>(scene, at, *art, "PopupSuperPack", "Super Pack",
                                             "Themes done: treat yourself!", products.superPack,
                                             UiPalette::Berry());
        BuildPackPopup<PopupWelcomeOffer>(scene, at, *art, "PopupWelcomeOffer", "Welcome!",
                                          "A head start for your jar", products.starterPacks);
        // This id is fixed here and doesn't come from the configuration, so the bundle gets its
        // card request even when the catalogue is missing. It is the same id that the shop's own
        // list uses.
        BuildPackPopup<PopupUltimateBundle>(scene, at, *art, "PopupUltimateBundle",
                                            "Ultimate Bundle", "The biggest pack of them all",
                                            {"ultimate_pack"});
        // One set of popups is enough, so only the first layer gets them. Without a layer no popup
        // is built, but the buttons below still are.
        break;
    }
    AddOfferIcon<IconLuckyPack>(uiRoot, *art, "IconLuckyPack", products.luckyPack,
                                UiPalette::Mint());
    AddOfferIcon<IconSuperPack>(uiRoot, *art, "IconSuperPack", products.superPack,
                                UiPalette::Berry());
}

}  // namespace kyv
