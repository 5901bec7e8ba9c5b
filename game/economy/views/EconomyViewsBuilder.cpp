/*
 * Builds the economy's top bars and popups in code and hangs them on objects found by name under
 * the UI root. The builders share one pattern: create the rects, images and labels, add the
 * component that owns the behaviour, then give it weak references to the pieces. MakeBar and
 * MakePopup make the common shells, and their callers add what differs. The screens and the popup
 * layer must exist before AddEconomyViews runs, because a name that is not found is skipped
 * without a message.
 */
#include "game/economy/views/EconomyViewsBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "game/economy/popups/PopupSuperCharge.h"
#include "game/economy/views/CurrencyGroupUI.h"
#include "game/economy/views/EconomyArt.h"
#include "game/economy/views/EnergyGroupUI.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/economy/views/LifeGroupUI.h"
#include "game/economy/views/ProductViewFactory.h"
#include "game/economy/views/RewardUI.h"
#include "game/economy/views/SuperChargeHomeIcon.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {
namespace {

using namespace uiparts::names;

// A slot takes 232 + 24 = 256 units of the 1080 wide row. The four home bars therefore end at 24 +
// 3 * 256 + 232 = 1024, and a fifth would end at 1280, outside the row.
constexpr float kBarWidth = 232.0f;
constexpr float kBarHeight = 84.0f;
constexpr float kBarGap = 24.0f;

// The pieces every bar has: the pill, the icon on its left, the number and the add button
// with its plus mark on its right.
struct BarParts {
    // Plain pointers into the scene, meant for wiring during the build; the components receive
    // weak references made from them.
    RectTransform* bar = nullptr;
    RectTransform* icon = nullptr;
    eng::Image* iconImage = nullptr;
    eng::Text* number = nullptr;
    eng::Button* add = nullptr;
    GameObject* plus = nullptr;
};

// Makes only the visible pieces. No bar component is added and the add button gets no listener
// here, so the caller has to attach the component and pass it the returned parts.
BarParts MakeBar(Scene& scene, Transform* row, UiArt& art, const std::string& name, int slot,
                 std::shared_ptr<eng::Sprite> icon, Color iconColor) {
    BarParts parts;
    // The centre of the slot, measured from the row's left edge: 24 + 116 = 140 for slot 0 and 24
    // + 256 + 116 = 396 for slot 1.
    const float x = kBarGap + slot * (kBarWidth + kBarGap) + kBarWidth / 2;
    parts.bar = &PlacedAt(scene, name, row, {0, 0.5f}, {kBarWidth, kBarHeight}, {x, 0});
    AddImage(*parts.bar, art.Button(), Color::FromRgba8(60, 40, 90, 150), true);
    parts.icon = &PlacedAt(scene, "Icon", parts.bar, {0, 0.5f}, {84, 84}, {30, 0});
    parts.iconImage = &AddImage(*parts.icon, std::move(icon), iconColor, false);
    RectTransform& number = Stretched(scene, "Value", parts.bar);
    // The icon is 84 wide and centred 30 from the left edge, so it ends at 72, where the number's
    // area begins.
    number.SetOffsetMin({72, 4});
    number.SetOffsetMax({-62, 0});
    parts.number = &AddLabel(number, "0", 44, Color::White());
    RectTransform& add = PlacedAt(scene, "BtnAdd", parts.bar, {1, 0.5f}, {64, 64}, {-38, 0});
    parts.add = &uiparts::AddButton(add, art.Button(), UiPalette::Mint());
    RectTransform& plus = Stretched(scene, "IconAdd", &add);
    plus.SetOffsetMin({0, 4});
    AddLabel(plus, "+", 52, Color::White());
    parts.plus = &plus.gameObject();
    return parts;
}

// Hangs a timer label under the bar: it is 40 high and centred 20 below the bottom edge, so its
// top touches the pill. It starts empty for the bar's component to fill.
eng::Text& AddCountdown(Scene& scene, BarParts& parts) {
    RectTransform& countdown =
        PlacedAt(scene, "Countdown", parts.bar, {0.5f, 0}, {kBarWidth, 40}, {6, -20});
    return AddLabel(countdown, "", 30, UiPalette::Ink());
}

// Builds a bar and wires its component. BarT needs the fields of CurrencyGroupUI, and only those
// are set here; a caller whose BarT has more asks for the pieces through `partsOut`.
template <typename BarT>
BarT& CurrencyBar(Scene& scene, Transform* row, UiArt& art, CurrencyTypes type, int slot,
                  ScreenGroupTypes group, std::shared_ptr<eng::Sprite> icon, Color iconColor,
                  BarParts* partsOut = nullptr) {
    BarParts parts =
        MakeBar(scene, row, art, std::string("Bar") + CurrencyName(type), slot, icon, iconColor);
    // The counter sits on the label's own object and writes to that label. The bar refers to the
    // counter instead of the text, which is what lets it count towards a new balance.
    auto& counter = parts.number->gameObject().AddComponent<BaseTextAnimationUI>();
    counter._text = eng::WeakRef<eng::Text>(parts.number);
    auto& bar = parts.bar->gameObject().AddComponent<BarT>();
    bar.type = type;
    bar.textValue = eng::WeakRef<BaseTextAnimationUI>(&counter);
    bar.btnAdd = eng::WeakRef<eng::Button>(parts.add);
    bar.iconCurrency = eng::WeakRef<Transform>(parts.icon);
    bar.screenGroupType = group;
    if (partsOut != nullptr) {
        *partsOut = parts;
    }
    return bar;
}

// Fills the header of one screen with bars. The life bar and the super charge icon are made for
// the home screen only; energy, coins and gems appear in both groups.
void AddTopBar(Scene& scene, Transform& screen, UiArt& art, EconomyArt& icons,
               ScreenGroupTypes group) {
    Transform* header = uiparts::FindByName(screen, "Header");
    if (header == nullptr) {
        return;
    }
    // The title ribbon moves down to leave the top row to the bars.
    if (auto* ribbon = dynamic_cast<RectTransform*>(uiparts::FindByName(*header, "Ribbon"))) {
        // The row of bars covers 14 to 98 units below the header's top, so an inset of 112 leaves
        // 14 units between the row and a ribbon anchored to that top.
        ribbon->SetOffsetMin({215, 14});
        ribbon->SetOffsetMax({-215, -112});
    }
    if (auto* star = dynamic_cast<RectTransform*>(uiparts::FindByName(*header, "Star"))) {
        star->SetAnchoredPosition({100, -49});
    }
    // The row is placed by its centre: 540 is half its width, and -84 / 2 - 14 = -56 puts its
    // upper edge 14 units below the header's top.
    RectTransform& row = PlacedAt(scene, "CurrencyBar", header, {0, 1}, {1080, kBarHeight},
                                  {540, -kBarHeight / 2 - 14});
    row.SetAnchors({0, 1}, {0, 1});
    // Counted up as bars are added, so a bar left out leaves no hole. At home the order is life 0,
    // energy 1, coin 2, gem 3; in game energy moves to 0, coin to 1 and gem to 2.
    int slot = 0;
    if (group == ScreenGroupTypes::Home) {
        BarParts life =
            MakeBar(scene, &row, art, "BarLife", slot++, icons.Heart(), UiPalette::Berry());
        // Created switched off as a child of the heart icon. LifeGroupUI gets the object itself,
        // not the label, so it can switch the mark on as a whole.
        RectTransform& infinite = Stretched(scene, "IconInfinite", life.icon, false);
        AddLabel(infinite, "inf", 30, Color::White());
        auto& lives = life.bar->gameObject().AddComponent<LifeGroupUI>();
        lives.iconAdd = eng::WeakRef<GameObject>(life.plus);
        lives.iconInfinite = eng::WeakRef<GameObject>(&infinite.gameObject());
        lives.txtCurrentLife = eng::WeakRef<eng::Text>(life.number);
        lives.textCountdown = eng::WeakRef<eng::Text>(&AddCountdown(scene, life));
        lives.btnAdd = eng::WeakRef<eng::Button>(life.add);
        lives.screenGroupType = group;
    }
    BarParts energyParts;
    auto& energy = CurrencyBar<EnergyGroupUI>(scene, &row, art, CurrencyTypes::Energy, slot++,
                                              group, icons.Bolt(), UiPalette::Sun(), &energyParts);
    energy.iconAdd = eng::WeakRef<GameObject>(energyParts.plus);
    energy.txtCurrentEnergy = eng::WeakRef<eng::Text>(energyParts.number);
    // CurrencyBar has just set this to the shared counter. Clearing it stops the CurrencyGroupUI
    // code that writes through textValue, which tests the reference first, and leaves the number
    // to txtCurrentEnergy.
    energy.textValue = {};
    energy.textCountdown = eng::WeakRef<eng::Text>(&AddCountdown(scene, energyParts));
    energy.spriteIcon = eng::WeakRef<eng::Image>(energyParts.iconImage);
    energy.normalIcon = icons.Bolt();
    energy.superChargeIcon = art.StarIcon();
    // The icon is 190 wide and centred 108 from the right edge, so it covers 13 to 203 units from
    // that edge and fits in the 215 that the ribbon's side inset keeps free.
    if (group == ScreenGroupTypes::Home) {
        // Hidden until super charge is unlocked.
        RectTransform& charge =
            PlacedAt(scene, "SuperChargeHomeIcon", header, {1, 0.5f}, {190, 96}, {-108, -49});
        eng::Button& chargeButton = uiparts::AddButton(charge, art.Button(), UiPalette::Sun());
        RectTransform& label = Stretched(scene, "Label", &charge);
        label.SetOffsetMin({6, 6});
        label.SetOffsetMax({-6, 0});
        eng::Text& chargeText = AddLabel(label, SuperChargeHomeIcon::Name, 26, UiPalette::Ink());
        auto& icon = charge.gameObject().AddComponent<SuperChargeHomeIcon>();
        icon.btn = eng::WeakRef<eng::Button>(&chargeButton);
        icon.btnTxt = eng::WeakRef<eng::Text>(&chargeText);
        charge.gameObject().AddComponent<SuperChargeTimerUI>();
        charge.gameObject().SetActive(false);
    }
    CurrencyBar<CurrencyGroupUI>(scene, &row, art, CurrencyTypes::Coin, slot++, group, icons.Coin(),
                                 UiPalette::Sun());
    // GemGroupUI, not the plain bar, so that gem changes also rise as text.
    CurrencyBar<GemGroupUI>(scene, &row, art, CurrencyTypes::Gem, slot++, group, icons.Gem(),
                            UiPalette::Theme(2));
}

// A popup of the global layer: switched off, a dimmed backdrop that closes it, a rounded
// panel with a title ribbon and a close button; `panel` receives the panel.
template <typename PopupT>
PopupT& MakePopup(Scene& scene, Transform* layer, UiArt& art, const std::string& name,
                  const std::string& title, Vec2 size, RectTransform*& panel) {
    // The root starts switched off while everything below it, unless built otherwise, is on.
    // Activating the root is then enough to show the whole popup.
    RectTransform& root = Stretched(scene, name, layer, false);
    root.gameObject().AddComponent<eng::Canvas>();
    root.gameObject().AddComponent<eng::CanvasGroup>();
    RectTransform& dim = Stretched(scene, "Dim", &root);
    // Reaches 600 units past each edge of the root. It is a sibling of GroupAnimate and not its
    // child, so moving or scaling that group leaves the backdrop where it is.
    dim.SetOffsetMin({-600, -600});
    dim.SetOffsetMax({600, 600});
    auto& dimImage = dim.gameObject().AddComponent<eng::Image>();
    dimImage.SetColor(Color::FromRgba8(20, 10, 40, 150));
    auto& dimButton = dim.gameObject().AddComponent<eng::Button>();
    // The button is there only to catch the tap; without a transition, its states do not alter the
    // dim image.
    dimButton.SetTransition(eng::Selectable::Transition::None);
    RectTransform& content = Stretched(scene, "GroupAnimate", &root);
    panel = &PlacedAt(scene, "Panel", &content, {0.5f, 0.5f}, size, {0, 0});
    AddImage(*panel, art.Panel(), UiPalette::Paper(), true);
    // The ribbon is 160 narrower than the panel, 740 for a 900 wide one. BuildRefillEnergy later
    // finds it and its label by the path "Title/Text", so these two names must stay in step with
    // that lookup.
    RectTransform& ribbon =
        PlacedAt(scene, "Title", panel, {0.5f, 1}, {size.x - 160, 130}, {0, -10});
    AddImage(ribbon, art.Button(), UiPalette::Berry(), true);
    RectTransform& titleText = Stretched(scene, "Text", &ribbon);
    titleText.SetOffsetMin({0, 10});
    AddLabel(titleText, title, 64, Color::White());
    RectTransform& close = PlacedAt(scene, "BtnClose", panel, {1, 1}, {110, 110}, {-30, -30});
    eng::Button& closeButton = uiparts::AddButton(close, art.Button(), UiPalette::Berry());
    RectTransform& cross = Stretched(scene, "X", &close);
    cross.SetOffsetMin({0, 6});
    AddLabel(cross, "X", 56, Color::White());
    // Added last, when all the pieces it refers to exist. Both the X and the backdrop are handed
    // over as close buttons; the popup class has to bind them.
    auto& popup = root.gameObject().AddComponent<PopupT>();
    popup.groupAnimate = eng::WeakRef<RectTransform>(&content);
    popup.btnClose = eng::WeakRef<eng::Button>(&closeButton);
    popup.btnBgClose = eng::WeakRef<eng::Button>(&dimButton);
    return popup;
}

// A 560 by 150 button with a centred position in its parent. `labelOut` gives access to the label
// for callers that realign it or change its text, and may be left null.
eng::Button& PanelButton(Scene& scene, Transform* parent, UiArt& art, const std::string& name,
                         Vec2 position, Color color, const std::string& label,
                         eng::Text** labelOut = nullptr) {
    RectTransform& rect = PlacedAt(scene, name, parent, {0.5f, 0.5f}, {560, 150}, position);
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    RectTransform& text = Stretched(scene, "Label", &rect);
    text.SetOffsetMin({0, 10});
    eng::Text& written = AddLabel(text, label, 54, Color::White());
    if (labelOut != nullptr) {
        *labelOut = &written;
    }
    return button;
}

// The box is 1.6 times the font size high, so size 46 gets 73.6 units. Like PanelButton, it hands
// out the label only when `out` is given.
RectTransform& Caption(Scene& scene, Transform* parent, Vec2 position, const std::string& text,
                       float size, eng::Text** out = nullptr) {
    RectTransform& rect =
        PlacedAt(scene, "Caption", parent, {0.5f, 0.5f}, {820, size * 1.6f}, position);
    eng::Text& written = AddLabel(rect, text, size, UiPalette::Ink());
    if (out != nullptr) {
        *out = &written;
    }
    return rect;
}

void BuildRefillEnergy(Scene& scene, Transform* layer, UiArt& art, EconomyArt& icons) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopup<PopupRefillEnergy>(scene, layer, art, "PopupRefillEnergy",
                                               "Out of energy?", {900, 900}, panel);
    RectTransform& bolt = PlacedAt(scene, "Bolt", panel, {0.5f, 0.5f}, {260, 260}, {0, 170});
    AddImage(bolt, icons.Bolt(), UiPalette::Sun(), false);
    Caption(scene, panel, {0, 0}, "Fill your energy to the top!", 46);
    // Both refill buttons share this parent, so the popup can show or hide them together through
    // groupBtnRefills.
    RectTransform& group = Stretched(scene, "GroupBtnRefills", panel);
    eng::Button& gem = PanelButton(scene, &group, art, "BtnRefillGem", {0, -160},
                                   UiPalette::Theme(2), "Refill for gems");
    eng::Button& ad =
        PanelButton(scene, &group, art, "BtnRefillRA", {0, -330}, UiPalette::Accent(), "Watch ad");
    popup.groupBtnRefills = eng::WeakRef<GameObject>(&group.gameObject());
    // MakePopup returns only the popup and the panel, so the title is looked up by path. If the
    // lookup fails, the popup's reference stays empty and the build goes on.
    if (Transform* title = panel->Find("Title/Text")) {
        popup.txtTitle = eng::WeakRef<eng::Text>(title->gameObject().GetComponent<eng::Text>());
    }
    if (Transform* ribbon = panel->Find("Title")) {
        popup.titleSkeleton =
            eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(ribbon->gameObject()));
    }
    popup.decorSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(bolt.gameObject()));
    popup.btnRefillGem = eng::WeakRef<eng::Button>(&gem);
    popup.btnRefillRA = eng::WeakRef<eng::Button>(&ad);
}

void BuildSuperCharge(Scene& scene, Transform* layer, UiArt& art, EconomyArt& icons) {
    RectTransform* panel = nullptr;
    MakePopup<PopupSuperCharge>(scene, layer, art, "PopupSuperCharge", "Super charge", {900, 900},
                                panel);
    RectTransform& star = PlacedAt(scene, "Star", panel, {0.5f, 0.5f}, {240, 240}, {0, 170});
    AddImage(star, art.StarIcon(), UiPalette::Sun(), false);
    RectTransform& bolt = PlacedAt(scene, "Bolt", &star, {0.5f, 0.5f}, {140, 140}, {0, 0});
    AddImage(bolt, icons.Bolt(), UiPalette::Accent(), false);
    Caption(scene, panel, {0, -30}, "Unlimited energy for a while!", 46);
    // The shop's super-charge products.
    const char* products[] = {"super_charge_1h", "super_charge_1d"};
    // The 360 wide cards are centred at -200 and 200, which leaves 40 units between them and 70 to
    // each side of the 900 wide panel. A third would land at 600, past the panel's edge at 450.
    float x = -200;
    for (const char* productId : products) {
        RectTransform& card = PlacedAt(scene, std::string("Product_") + productId, panel,
                                       {0.5f, 0.5f}, {360, 250}, {x, -250});
        x += 400;
        AddImage(card, art.Panel(), Color::FromRgba8(255, 236, 200), true);
        RectTransform& nameRect = PlacedAt(scene, "Name", &card, {0.5f, 1}, {340, 80}, {0, -60});
        eng::Text& nameText = AddLabel(nameRect, "", 46, UiPalette::Ink());
        RectTransform& buy = PlacedAt(scene, "BtnPurchase", &card, {0.5f, 0}, {300, 110}, {0, 75});
        eng::Button& buyButton = uiparts::AddButton(buy, art.Button(), UiPalette::Accent());
        RectTransform& priceRect = Stretched(scene, "Price", &buy);
        priceRect.SetOffsetMin({0, 8});
        eng::Text& priceText = AddLabel(priceRect, "", 48, Color::White());
        // The view's label and button references are set only after this call returns.
        // ForceInitAwake reads them, so it must not run before this loop body is finished.
        IAPProductUI& product = AddProductView(card.gameObject(), productId);
        product.productPosition = IAPPositions::None;
        product.txtProductName = eng::WeakRef<eng::Text>(&nameText);
        product.txtPrice = eng::WeakRef<eng::Text>(&priceText);
        product.btnPurchase = eng::WeakRef<eng::Button>(&buyButton);
    }
}

void BuildRefillLife(Scene& scene, Transform* layer, UiArt& art, EconomyArt& icons) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopup<PopupRefillLife>(scene, layer, art, "PopupRefillLife", "More lives",
                                             {900, 1000}, panel);
    RectTransform& heart = PlacedAt(scene, "IconLife", panel, {0.5f, 0.5f}, {280, 280}, {0, 200});
    AddImage(heart, icons.Heart(), Color::FromRgba8(230, 200, 215), false);
    // A second heart lies exactly over the pale one. Only this upper image is of the Filled type
    // and is given to the popup as iconLife, so lowering its fill uncovers the pale heart below.
    RectTransform& fill = Stretched(scene, "Fill", &heart);
    eng::Image& fillImage = AddImage(fill, icons.Heart(), UiPalette::Berry(), false);
    fillImage.SetType(eng::Image::Type::Filled);
    RectTransform& number = Stretched(scene, "Number", &heart);
    number.SetOffsetMin({0, 10});
    eng::Text& numberText = AddLabel(number, "", 90, Color::White());
    auto& counter = number.gameObject().AddComponent<BaseTextAnimationUI>();
    counter._text = eng::WeakRef<eng::Text>(&numberText);
    RectTransform& infinite = Stretched(scene, "IconInfinite", &heart, false);
    AddLabel(infinite, "inf", 70, Color::White());
    eng::Text* countdown = nullptr;
    Caption(scene, panel, {0, 20}, "", 46, &countdown);
    eng::Text* refillLabel = nullptr;
    eng::Button& coin = PanelButton(scene, panel, art, "BtnRefillCoin", {0, -150},
                                    UiPalette::Theme(2), "Refill", &refillLabel);
    // The label moves to the left, 50 units in, because the right side of the same button holds
    // the cost and the coin.
    refillLabel->SetAlignment(TextAnchor::MiddleLeft);
    refillLabel->rectTransform()->SetOffsetMin({50, 10});
    RectTransform& coinIcon =
        PlacedAt(scene, "Coin", &coin.gameObject().transform(), {1, 0.5f}, {70, 70}, {-60, 4});
    AddImage(coinIcon, icons.Coin(), UiPalette::Sun(), false);
    RectTransform& costRect = Stretched(scene, "Cost", &coin.gameObject().transform());
    costRect.SetOffsetMin({0, 10});
    // The coin is 70 wide and centred 60 from the right edge, so it covers 25 to 95. Ending the
    // cost at 110 keeps 15 units between the number and the coin.
    costRect.SetOffsetMax({-110, 0});
    eng::Text* cost = &AddLabel(costRect, "", 54, Color::White(), TextAnchor::MiddleRight);
    eng::Text* adLabel = nullptr;
    eng::Button& ad = PanelButton(scene, panel, art, "BtnWatchRA", {0, -320}, UiPalette::Accent(),
                                  "Watch ad", &adLabel);
    adLabel->SetAlignment(TextAnchor::MiddleLeft);
    adLabel->rectTransform()->SetOffsetMin({50, 10});
    RectTransform& raRect = Stretched(scene, "Count", &ad.gameObject().transform());
    raRect.SetOffsetMin({0, 10});
    raRect.SetOffsetMax({-40, 0});
    // Right aligned opposite the button's own label, and left empty for the popup to write the
    // count.
    eng::Text* raCount = &AddLabel(raRect, "", 54, Color::White(), TextAnchor::MiddleRight);
    popup.iconLife = eng::WeakRef<eng::Image>(&fillImage);
    popup.iconInfinite = eng::WeakRef<GameObject>(&infinite.gameObject());
    popup.txtCurrentLife = eng::WeakRef<BaseTextAnimationUI>(&counter);
    popup.txtCountdown = eng::WeakRef<eng::Text>(countdown);
    // The two lists run in parallel: the cost label at index 0 lies on the button at index 0. Add
    // to both when adding a button.
    popup.listBtnRefillCoin = {eng::WeakRef<eng::Button>(&coin)};
    popup.listTxtRefillCost = {eng::WeakRef<eng::Text>(cost)};
    popup.txtLifeRACount = eng::WeakRef<eng::Text>(raCount);
    popup.btnWatchRA = eng::WeakRef<eng::Button>(&ad);
}

// The cells a claim popup can light, one per reward id the chests and the pass grant.
template <typename PopupT>
void BuildClaim(Scene& scene, Transform* layer, UiArt& art, EconomyArt& icons,
                const std::string& name) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopup<PopupT>(scene, layer, art, name, "You got!", {940, 1100}, panel);
    // The closed and open chests share the same size and position, and only the closed one starts
    // switched on, so swapping them changes the picture without a jump.
    RectTransform& closed =
        PlacedAt(scene, "ChestClose", panel, {0.5f, 0.5f}, {300, 300}, {0, 230});
    AddImage(closed, art.JarIcon(), UiPalette::Theme(4), false);
    RectTransform& open =
        PlacedAt(scene, "ChestOpen", panel, {0.5f, 0.5f}, {300, 300}, {0, 230}, false);
    AddImage(open, art.StarIcon(), UiPalette::Sun(), false);
    RectTransform& cells = PlacedAt(scene, "Rewards", panel, {0.5f, 0.5f}, {800, 360}, {0, -110});
    auto& grid = cells.gameObject().AddComponent<CustomGridLayout>();
    grid.spacing = {30, 30};
    auto& group = cells.gameObject().AddComponent<ClaimRewardGroupUI>();
    group.grid = eng::WeakRef<CustomGridLayout>(&grid);
    // Rewards start from the closed chest's transform, which is also where the open one stands.
    group.startPos = eng::WeakRef<Transform>(&closed);
    // Each entry becomes one cell, in this order. A reward id without a cell here has nothing to
    // light in the popup.
    const std::vector<std::pair<CurrencyTypes, Color>> currencies = {
        {CurrencyTypes::Coin, UiPalette::Sun()},
        {CurrencyTypes::Gem, UiPalette::Theme(2)},
        {CurrencyTypes::Energy, UiPalette::Sun()}};
    int index = 0;
    for (const auto& [type, color] : currencies) {
        // The cells stand at x -250, 0 and 250. At 220 wide they are 30 apart, the same as the
        // grid's spacing, and each starts switched off.
        RectTransform& cell =
            PlacedAt(scene, std::string("Reward") + CurrencyName(type), &cells, {0.5f, 0.5f},
                     {220, 220}, {-250.0f + 250.0f * index++, 0}, false);
        RectTransform& icon = PlacedAt(scene, "Icon", &cell, {0.5f, 0.5f}, {150, 150}, {0, 30});
        // Coin is the fallback, so another currency added to the list shows the coin icon until it
        // gets a case here.
        auto sprite = type == CurrencyTypes::Gem      ? icons.Gem()
                      : type == CurrencyTypes::Energy ? icons.Bolt()
                                                      : icons.Coin();
        eng::Image& image = AddImage(icon, sprite, color, false);
        RectTransform& amount = PlacedAt(scene, "Amount", &cell, {0.5f, 0}, {220, 70}, {0, 20});
        eng::Text& text = AddLabel(amount, "", 50, UiPalette::Ink());
        auto& reward = cell.gameObject().AddComponent<RewardUI>();
        // The currency's name serves as the reward id, so a cell is matched by the same id that a
        // currency reward carries.
        reward.rewardId = CurrencyName(type);
        reward.icon = eng::WeakRef<eng::Image>(&image);
        reward.txtReward = eng::WeakRef<eng::Text>(&text);
        group.listRewardUIs.emplace_back(&reward);
    }
    eng::Button& claim = PanelButton(scene, panel, art, "BtnTapToClaim", {0, -410},
                                     UiPalette::Accent(), "Tap to claim");
    popup.imgChestClose = eng::WeakRef<GameObject>(&closed.gameObject());
    popup.imgChestOpen = eng::WeakRef<GameObject>(&open.gameObject());
    popup.groupReward = eng::WeakRef<ClaimRewardGroupUI>(&group);
    popup.btnTapToClaim = eng::WeakRef<eng::Button>(&claim);
}

}  // namespace

// Requires a non-null `art`. Nothing checks for views from an earlier call, so calling it again on
// the same root adds a second set.
void AddEconomyViews(GameObject& uiRoot, std::shared_ptr<UiArt> art) {
    Scene& scene = uiRoot.scene();
    // Shared by both top bars and all the popups, so each icon is drawn once per call. The set
    // ends with this function; a sprite lives on through the shared pointers that the views keep.
    EconomyArt icons;
    if (Transform* home = uiparts::FindByName(uiRoot.transform(), "ScreenHome")) {
        AddTopBar(scene, *home, *art, icons, ScreenGroupTypes::Home);
    }
    if (Transform* ingame = uiparts::FindByName(uiRoot.transform(), "ScreenInGame")) {
        AddTopBar(scene, *ingame, *art, icons, ScreenGroupTypes::Ingame);
    }
    Transform* layer = uiparts::FindByName(uiRoot.transform(), "GlobalPopups");
    // The top bars are already in place at this point, so a missing layer costs only the popups
    // and the offer host.
    if (layer == nullptr) {
        return;
    }
    // Placed on the layer itself because the popup roots below it start switched off.
    layer->gameObject().AddComponent<SuperChargeOfferHost>();
    BuildRefillEnergy(scene, layer, *art, icons);
    BuildSuperCharge(scene, layer, *art, icons);
    BuildRefillLife(scene, layer, *art, icons);
    BuildClaim<PopupClaimRewardGamePass>(scene, layer, *art, icons, "PopupClaimRewardGamePass");
    BuildClaim<PopupClaimRewardLevelChest>(scene, layer, *art, icons, "PopupClaimRewardLevelChest");
    BuildClaim<PopupClaimRewardStarChest>(scene, layer, *art, icons, "PopupClaimRewardStarChest");
}

}  // namespace kyv
