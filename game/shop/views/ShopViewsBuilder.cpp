/*
 * Builds the shop's views in code: the shop page of the home and in-game screens, the in-game shop
 * popup, the purchase status popup and the waiting cover. The pages and the shop popup use the
 * same BuildProductList, which stacks titled rows of cards in a scroll view and returns the scroll
 * and intro components for the owner to keep. AddShopViews finds its targets by name or component
 * type and skips those that are absent. Which cards are visible is then left to the components
 * attached here.
 */
#include "game/shop/views/ShopViewsBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigNotFoundError.h"
#include "game/core/config/ConfigProvider.h"
#include "game/economy/views/ProductCard.h"
#include "game/shop/ads/NoAdsViews.h"
#include "game/shop/daily/DailyGiftCard.h"
#include "game/shop/daily/ShopDailyRewardModuleConfig.h"
#include "game/shop/iap/PopupIAPStatus.h"
#include "game/shop/views/ShopProductViews.h"
#include "game/shop/views/ShopScreens.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/grid/GridCell.h"
#include "game/ui/grid/GridIntros.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "game/ui/tabs/BaseTabController.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::Stretched;

// A title and its row take 90 + 420 = 510 of the list's height.
constexpr float kTitleHeight = 90.0f;
constexpr float kRowHeight = 420.0f;
constexpr eng::Vec2 kCardSize{300, 400};
// Cards 300 wide at this step leave gaps of 20, so three of them span 940 and fit the row's width
// of 960. A fourth would not.
constexpr float kCardStep = 320.0f;
// Zero-based place of the shop page in a tab controller's list.
constexpr std::size_t kShopTab = 2;
// The in-game screen's row of buttons over the top of its pages.
constexpr float kIngameButtonsHeight = 150.0f;

// Selects the view component that AddCard puts on the card.
enum class CardKind { Plain, Limited, NoAds, SuperCharge };

// The defaults let a plain card be written as its id alone. The id is not copied, so it must
// outlive the card, as a string literal does.
struct Card {
    const char* productId;
    CardKind kind = CardKind::Plain;
    // Shown once a starter pack is bought (the ultimate pack), or until then.
    enum class Bundle { None, Starter, Ultimate } bundle = Bundle::None;
};

// The title is shown above the row and also becomes part of the names of the title and row
// objects.
struct Section {
    const char* title;
    std::vector<Card> cards;
};

// What the shop sells, section by section.
const std::vector<Section>& ShopSections() {
    // Built on the first call and kept, so the returned reference stays valid for later calls.
    static const std::vector<Section> sections = {
        {"Gems", {{"gem_pack_small"}, {"gem_pack_medium"}, {"gem_pack_large"}}},
        {"Bundles",
         {{"starter_pack", CardKind::Limited, Card::Bundle::Starter},
          {"ultimate_pack", CardKind::Limited, Card::Bundle::Ultimate}}},
        {"No ads", {{"no_ads", CardKind::NoAds}, {"no_ads_1d", CardKind::NoAds}}},
        {"Boosts",
         {{"energy_pack"}, {"super_charge_1h", CardKind::SuperCharge}, {"quick_freeze_1h"}}},
        // The piggy bank sells its tier from its own popup, once the bank holds coins.
        {"More", {{"trash_bin_upgrade"}, {"game_pass_premium"}}},
    };
    return sections;
}

// The daily gifts of the shop's configuration; none when it is missing.
std::vector<ShopDailyRewardData> DailyGifts() {
    try {
        return ConfigProvider::Get<ShopDailyRewardModuleConfig>()->listDatas;
    } catch (const ConfigNotFoundError&) {
        return {};
    }
}

// Makes one card, putting it in a group of its own when it belongs to a bundle. The group and the
// card then hide separately: the starter pack's group follows whether a starter pack was bought,
// and its card follows the purchase limit. With both rules on one object, each refresh could undo
// the other.
IAPProductUI& AddCard(Scene& scene, Transform* row, UiArt& art, const Card& card,
                      IAPPositions placement, eng::Vec2 position) {
    Transform* parent = row;
    if (card.bundle != Card::Bundle::None) {
        RectTransform& group =
            Placed(scene, std::string("Bundle_") + card.productId, row, kCardSize, position);
        if (card.bundle == Card::Bundle::Starter) {
            group.gameObject().AddComponent<IAPStarterBundleGroupUI>();
        } else {
            group.gameObject().AddComponent<IAPUltimateBundleGroupUI>();
            // Starts hidden, as for a player without a starter pack, until the group's first
            // refresh decides.
            group.gameObject().SetActive(false);
        }
        parent = &group;
        // The group has taken the place in the row, so the card sits at its centre. Keeping the
        // offset would apply it twice: the ultimate pack, at 160, would land at 320.
        position = {0, 0};
    }
    switch (card.kind) {
        case CardKind::Limited:
            return AddProductCard<IAPPurchaseLimitProductUI>(scene, parent, art, card.productId,
                                                             placement, kCardSize, position);
        case CardKind::NoAds:
            return AddProductCard<IAPNoAdsUI>(scene, parent, art, card.productId, placement,
                                              kCardSize, position);
        case CardKind::SuperCharge:
            return AddProductCard<IAPSuperChargeUI>(scene, parent, art, card.productId, placement,
                                                    kCardSize, position);
        case CardKind::Plain:
            // Plain cards leave the switch for the return below, which uses the default product
            // view.
            break;
    }
    return AddProductCard(scene, parent, art, card.productId, placement, kCardSize, position);
}

// A list of every section's cards selling at `placement`, scrolling inside `parent`. The
// rows are grid cells, so an intro can slide them.
struct ProductList {
    // Borrowed pointers to components of the new list. The callers keep them as weak references.
    eng::ScrollRect* scroll = nullptr;
    VerticalMoveUpAnimUI* intro = nullptr;
};

// Builds the viewport, then the content with its rows from top to bottom, and sets the content's
// height last, once the rows have been counted up.
ProductList BuildProductList(Scene& scene, RectTransform& parent, UiArt& art,
                             IAPPositions placement) {
    RectTransform& viewport = Stretched(scene, "ScrollItems", &parent);
    // Cuts off the rows that lie outside the viewport.
    viewport.gameObject().AddComponent<eng::RectMask2D>();
    auto& scroll = viewport.gameObject().AddComponent<eng::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(eng::ScrollRect::MovementType::Clamped);
    RectTransform& content = uiparts::UiObject(scene, "GroupProducts", &viewport);
    // Stretched over the viewport's width and hung from its top edge, so a taller list grows
    // downwards and rows are placed at negative heights.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // Height used so far, counted downwards from the top. addRow changes it through its capture,
    // so the order of the calls is the order on screen.
    float y = 0;
    // A titled row of `count` cards, each made by `addCard` at its position in the row.
    const auto addRow = [&](const char* name, std::size_t count,
                            const std::function<void(Transform * row, std::size_t index,
                                                     eng::Vec2 position)>& addCard) {
        // Positions are centres, hence the half height. The first title lies at -45 and its row at
        // -90 - 210 = -300; the next title follows at -510 - 45 = -555.
        RectTransform& title = Placed(scene, std::string("Title_") + name, &content,
                                      {900, kTitleHeight}, {0, -y - kTitleHeight / 2}, {0.5f, 1});
        AddText(scene, &title, name, 56, UiPalette::Ink());
        // Titles are grid cells as well, so that they slide in with their rows.
        title.gameObject().AddComponent<GridCell>();
        y += kTitleHeight;
        RectTransform& row = Placed(scene, std::string("Row_") + name, &content, {960, kRowHeight},
                                    {0, -y - kRowHeight / 2}, {0.5f, 1});
        row.gameObject().AddComponent<GridCell>();
        // Centres the row around 0: three cards start at -320 and go on to 0 and 320, two lie at
        // -160 and 160, and a single one at 0.
        const float first = -kCardStep * (static_cast<float>(count) - 1) / 2;
        for (std::size_t i = 0; i < count; ++i) {
            addCard(&row, i, {first + kCardStep * static_cast<float>(i), 0});
        }
        y += kRowHeight;
    };
    // The daily gifts come first, in the order of their configuration.
    const std::vector<ShopDailyRewardData> gifts = DailyGifts();
    // Without gifts the row is left out altogether, so no title stands over an empty space.
    if (!gifts.empty()) {
        // Capturing by reference works because addRow calls this before it returns and doesn't
        // keep it.
        addRow("Daily gifts", gifts.size(), [&](Transform* row, std::size_t i, eng::Vec2 at) {
            AddDailyGiftCard(scene, row, art, gifts[i], kCardSize, at);
        });
    }
    for (const Section& section : ShopSections()) {
        addRow(section.title, section.cards.size(),
               [&](Transform* row, std::size_t i, eng::Vec2 at) {
                   AddCard(scene, row, art, section.cards[i], placement, at);
               });
    }
    // The width of 0 adds nothing to the stretched anchors, and 40 is left free under the last
    // row. Five sections without gifts give 5 * 510 + 40 = 2590.
    content.SetSizeDelta({0, y + 40});
    scroll.SetContent(&content);
    auto& intro = content.gameObject().AddComponent<VerticalMoveUpAnimUI>();
    // The rows' starting point is at the viewport's bottom edge. It is a child of the viewport and
    // not of the content, so scrolling doesn't move it.
    RectTransform& start = Placed(scene, "IntroStart", &viewport, {10, 10}, {0, 0}, {0.5f, 0});
    intro.startPos = eng::WeakRef<Transform>(&start);
    return {&scroll, &intro};
}

// Replaces the empty shop page under `pages` with the shop, keeping its place and state.
// `topMargin` keeps clear of the screen's own buttons above the page.
template <typename Controller>
void ReplaceShopPage(Scene& scene, Transform& pages, Controller& tabs, UiArt& art,
                     IAPPositions placement, float topMargin) {
    // Used when there is no old page to take the state from.
    bool active = true;
    if (Transform* old = uiparts::FindByName(pages, "TabShop")) {
        // Has to be read before the old page is destroyed on the next line.
        active = old->gameObject().activeSelf();
        // Removed at once, so that two pages called "TabShop" never stand side by side under the
        // same parent.
        scene.DestroyImmediate(old->gameObject());
    }
    RectTransform& page = Stretched(scene, "TabShop", &pages);
    RectTransform& panel = Stretched(scene, "Panel", &page);
    panel.SetOffsetMin({30, 40});
    // Offsets of the upper right corner point inwards when negative, so the margin is negated.
    panel.SetOffsetMax({-30, -topMargin});
    AddImage(panel, art.Panel(), Color::FromRgba8(255, 255, 255, 150), true);
    ProductList list = BuildProductList(scene, panel, art, placement);
    auto& tab = page.gameObject().AddComponent<TabShop>();
    tab.scrollItems = eng::WeakRef<eng::ScrollRect>(list.scroll);
    tab.groupProductUIs = eng::WeakRef<VerticalMoveUpAnimUI>(list.intro);
    // Applied once the page is complete, so a page that was hidden before stays hidden.
    page.gameObject().SetActive(active);
    // A shorter list is grown to three entries, which leaves any new ones before the shop empty.
    // Existing entries keep their places.
    if (tabs.tabs.size() <= kShopTab) {
        tabs.tabs.resize(kShopTab + 1);
    }
    // Replaces the reference to the old page, which no longer exists.
    tabs.tabs[kShopTab] = eng::WeakRef<BaseTabUI>(&tab);
}

void BuildShopPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupShopIAPIngame>(scene, layer, art, "PopupShopIAPIngame",
                                                     "Shop", {1000, 1500}, panel);
    RectTransform& body = Stretched(scene, "Body", panel);
    body.SetOffsetMin({20, 30});
    body.SetOffsetMax({-20, -170});
    ProductList list = BuildProductList(scene, body, art, IAPPositions::EndGameShop);
    // The popup sells at a placement of its own, unlike the two shop pages, which share one.
    popup.scrollItems = eng::WeakRef<eng::ScrollRect>(list.scroll);
    popup.groupProductUIs = eng::WeakRef<VerticalMoveUpAnimUI>(list.intro);
}

void BuildStatusPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupIAPStatus>(scene, layer, art, "PopupIAPStatus", "Shop",
                                                 {760, 520}, panel);
    // The icon and the text share one parent, so the popup can show or hide the whole notice
    // through a single reference.
    RectTransform& notice = Stretched(scene, "SuccessNotice", panel);
    RectTransform& check = Placed(scene, "Icon", &notice, {160, 160}, {0, 20});
    AddImage(check, art.StarIcon(), UiPalette::Sun(), false);
    RectTransform& text = Placed(scene, "Text", &notice, {680, 100}, {0, -140});
    AddText(scene, &text, "Purchase successful!", 54, UiPalette::Ink());
    popup.successNotice = eng::WeakRef<eng::GameObject>(&notice.gameObject());
}

// The cover that keeps the player's hands off while the store answers.
void BuildFakeLoading(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform& rect = Stretched(scene, "PopupFakeLoading", layer, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    RectTransform& dim = Stretched(scene, "Dim", &rect);
    // The image covers the whole layer and takes the touches, which keeps them from the views
    // beneath it.
    AddImage(dim, art.Panel(), Color{0.08f, 0.06f, 0.18f, 0.45f}, true).SetRaycastTarget(true);
    // The label's group is separate from the dimmed cover, so animating the group leaves the cover
    // in place.
    RectTransform& content = Stretched(scene, "GroupAnimate", &rect);
    RectTransform& label = Placed(scene, "Text", &content, {600, 120}, {0, 0});
    AddText(scene, &label, "Connecting to the store...", 54, Color::White());
    auto& popup = rect.gameObject().AddComponent<PopupFakeLoading>();
    popup.groupAnimate = eng::WeakRef<RectTransform>(&content);
}

// The in-game start-pack button stays while no starter pack is bought, the ultimate-pack
// button comes once one is.
void WireBundleButtons(eng::GameObject& uiRoot) {
    // The states set here suit a player without a starter pack. They hold until the groups
    // refresh, when loading closes or a purchase succeeds. A button that isn't found is skipped.
    if (Transform* start = uiparts::FindByName(uiRoot.transform(), "BtnStartPack")) {
        start->gameObject().AddComponent<IAPStarterBundleGroupUI>();
        start->gameObject().SetActive(true);
    }
    if (Transform* ultimate = uiparts::FindByName(uiRoot.transform(), "BtnUltimatePack")) {
        ultimate->gameObject().AddComponent<IAPUltimateBundleGroupUI>();
        ultimate->gameObject().SetActive(false);
    }
}

}  // namespace

void AddShopViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    Scene& scene = uiRoot.scene();
    if (Transform* home = uiparts::FindByName(uiRoot.transform(), "ScreenHome")) {
        auto* screen = home->gameObject().GetComponent<ScreenHome>();
        Transform* pages = uiparts::FindByName(*home, "Pages");
        // The tab controller is required because the new page must be entered in its list. Without
        // it the old page is left untouched.
        if (screen != nullptr && pages != nullptr && screen->homeTabController.Get() != nullptr) {
            ReplaceShopPage(scene, *pages, *screen->homeTabController.Get(), *art,
                            IAPPositions::ShopHome, 30);
        }
    }
    if (Transform* ingame = uiparts::FindByName(uiRoot.transform(), "ScreenInGame")) {
        auto* screen = ingame->gameObject().GetComponent<ScreenInGame>();
        Transform* pages = uiparts::FindByName(*ingame, "Pages");
        if (screen != nullptr && pages != nullptr && screen->ingameTabController.Get() != nullptr) {
            // Sells at the same placement as the home page; only the top margin differs, 150 here
            // against 30 there.
            ReplaceShopPage(scene, *pages, *screen->ingameTabController.Get(), *art,
                            IAPPositions::ShopHome, kIngameButtonsHeight);
        }
    }
    for (IngamePopupController* layer :
         uiRoot.GetComponentsInChildren<IngamePopupController>(true)) {
        BuildShopPopup(scene, &layer->transform(), *art);
        // The popup is built once, in the first in-game layer found.
        break;
    }
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        // Both of these go in the global layer, not the in-game one, since the home page sells
        // products too.
        BuildStatusPopup(scene, &layer->transform(), *art);
        BuildFakeLoading(scene, &layer->transform(), *art);
        break;
    }
    // Searches the whole UI tree, as these buttons are not part of the pages built above.
    WireBundleButtons(uiRoot);
}

}  // namespace kyv
