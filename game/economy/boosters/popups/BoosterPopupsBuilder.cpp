/*
 * Builds the booster popups and the freeze booster's currency bar in code and wires them up.
 * AddBoosterPopups is the entry: it adds the bar to the in-game currency row, refits that row, and
 * then hangs the popups under a popup controller. The builders place rects, add images and texts
 * to them, and store weak references in the fields of the popup, panel or bar component that works
 * with them.
 */
#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"

#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/boosters/popups/FreezeBoosterGroupUI.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/economy/boosters/popups/PopupBuyHelper.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/popups/RemoveOtherPanel.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/economy/views/ProductViewFactory.h"
#include "game/ui/animation/BaseTextAnimationUI.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using namespace uiparts::names;

RemoveThemePanel& BuildThemePanel(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& rect = Stretched(scene, "RemoveThemePanel", parent);
    auto& panel = rect.gameObject().AddComponent<RemoveThemePanel>();
    RectTransform& question = Placed(scene, "Question", &rect, {820, 120}, {0, 260});
    AddText(scene, &question, "Remove this theme box?", 56, UiPalette::Ink());
    RectTransform& icon = Placed(scene, "Icon", &rect, {300, 300}, {0, 50});
    panel.imgTheme =
        eng::WeakRef<eng::Image>(&AddImage(icon, art.JarIcon(), Color::White(), false));
    RectTransform& timeBox = Placed(scene, "TimeBox", &rect, {560, 100}, {0, -150});
    AddImage(timeBox, art.Button(), UiPalette::Sun(), true);
    panel.timeBox = eng::WeakRef<eng::GameObject>(&timeBox.gameObject());
    panel.countDownTxt =
        eng::WeakRef<eng::Text>(&AddText(scene, &timeBox, "00:00:00", 54, UiPalette::Ink()));
    // Shares the row at y -300 with the Confirm and Keep buttons. This one spans x -230 to 230,
    // Confirm -380 to -20 and Keep 20 to 380, so it covers part of both when they are shown
    // together.
    eng::Button& gem =
        AddPanelButton(scene, &rect, art, "BtnGem", "", UiPalette::Mint(), {460, 150}, {0, -300});
    panel.btnGem = eng::WeakRef<eng::Button>(&gem);
    // The button gets an empty label, and its text child is looked up to serve as the price. The
    // result is used without a test, so AddPanelButton has to create that child even for an empty
    // label.
    auto* price = gem.gameObject().GetComponentInChildren<eng::Text>(true);
    price->SetSpriteAsset(art.CurrencyIcons().TextIcons(CurrencyTypes::Gem));  // paid in gems
    panel.txtPrice = eng::WeakRef<eng::Text>(price);
    panel.btnConfirm = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, &rect, art, "BtnConfirm", "Remove", UiPalette::Mint(), {360, 150}, {-200, -300}));
    panel.btnNo = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, &rect, art, "BtnNo", "Keep", UiPalette::Berry(), {360, 150}, {200, -300}));
    return panel;
}

RemoveOtherPanel& BuildOtherPanel(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& rect = Stretched(scene, "RemoveOtherPanel", parent);
    auto& panel = rect.gameObject().AddComponent<RemoveOtherPanel>();
    RectTransform& question = Placed(scene, "Question", &rect, {820, 120}, {0, 260});
    AddText(scene, &question, "Throw this away?", 60, UiPalette::Ink());
    RectTransform& icon = Placed(scene, "Icon", &rect, {300, 300}, {0, 40});
    panel.imgItem =
        eng::WeakRef<eng::Image>(&AddImage(icon, art.StarIcon(), UiPalette::Sun(), false));
    panel.btnConfirm = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, &rect, art, "BtnConfirm", "Remove", UiPalette::Mint(), {360, 150}, {-200, -300}));
    panel.btnNo = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, &rect, art, "BtnNo", "Keep", UiPalette::Berry(), {360, 150}, {200, -300}));
    return panel;
}

// Searches depth first: the start node itself, then each child's whole subtree in order, up to the
// first exact match. With duplicate names the earlier branch wins, even if another match lies
// higher up. Null when nothing matches.
Transform* FindNamed(Transform& from, const std::string& name) {
    if (from.gameObject().name() == name) {
        return &from;
    }
    for (Transform* child : from.children()) {
        if (Transform* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The freeze booster's bar, the last one of the in-game currency row: a frost icon, the
// count of boosters, the add button and, under the pill, either "OFF" or "x2" with the
// countdown of the running booster; the infinite mark replaces the plus for ever.
FreezeBoosterGroupUI& BuildFreezeBoosterBar(Scene& scene, Transform& row, UiArt& art) {
    constexpr float kWidth = 232.0f;
    constexpr float kHeight = 84.0f;
    constexpr float kGap = 24.0f;
    // Centre of the fourth slot: 24 + 3 * 256 + 116 = 908, so the bar reaches from 792 to 1024.
    // This counts on three bars of the same width before it, and FitRowBeforeHomeButton replaces
    // the position afterwards.
    const float x = kGap + 3 * (kWidth + kGap) + kWidth / 2;
    RectTransform& bar = Placed(scene, "BarFreezeBooster", &row, {kWidth, kHeight}, {x, 0});
    // Anchored to the middle of the row's left edge, so that x counts from that edge.
    bar.SetAnchors({0, 0.5f}, {0, 0.5f});
    AddImage(bar, art.Button(), Color::FromRgba8(60, 40, 90, 150), true);
    RectTransform& icon = Placed(scene, "Icon", &bar, {78, 78}, {0, 0});
    icon.SetAnchors({0, 0.5f}, {0, 0.5f});
    // Given once the anchors are on the left edge. The centre lies 30 from it, so the 78 wide icon
    // covers -9 to 69 and sticks out a little on the left.
    icon.SetAnchoredPosition({30, 0});
    AddImage(icon, art.Circle(), Color{0.62f, 0.85f, 1.0f, 1.0f}, false);
    RectTransform& flake = Placed(scene, "Flake", &icon, {50, 50}, {0, 0});
    AddImage(flake, art.StarIcon(), Color::White(), false);
    RectTransform& value = Stretched(scene, "Value", &bar);
    // The number starts at 72, just past the icon's end at 69, and stops 62 before the right edge,
    // which leaves it 98 of the bar's 232.
    value.SetOffsetMin({72, 4});
    value.SetOffsetMax({-62, 0});
    eng::Text& number = AddText(scene, &value, "0", 44, Color::White());
    // The view is handed this counter and not the raw text, so the counter has to be told here
    // which text it drives.
    auto& counter = number.gameObject().AddComponent<BaseTextAnimationUI>();
    counter._text = eng::WeakRef<eng::Text>(&number);
    RectTransform& add = Placed(scene, "BtnAdd", &bar, {64, 64}, {0, 0});
    add.SetAnchors({1, 0.5f}, {1, 0.5f});
    add.SetAnchoredPosition({-38, 0});
    eng::Image& addImage = AddImage(add, art.Button(), UiPalette::Mint(), true);
    addImage.SetRaycastTarget(true);
    auto& addButton = add.gameObject().AddComponent<eng::Button>();
    addButton.SetTransition(eng::Selectable::Transition::Scale);
    RectTransform& plus = Stretched(scene, "IconAdd", &add);
    plus.SetOffsetMin({0, 4});
    AddText(scene, &plus, "+", 52, Color::White());
    // Fills the same button as the plus sign, so the two would overlap; the view gets both objects
    // and can show one at a time.
    RectTransform& infinite = Stretched(scene, "IconInfinite", &add, false);
    AddText(scene, &infinite, "inf", 28, Color::White());
    RectTransform& under = Placed(scene, "Under", &bar, {kWidth, 40}, {0, 0});
    under.SetAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the bar's bottom edge: the strip is 40 high and centred 20 below it, so it
    // begins right where the bar ends.
    under.SetAnchoredPosition({6, -20});
    RectTransform& off = Stretched(scene, "TxtOff", &under);
    AddText(scene, &off, "Boost off", 30, UiPalette::Ink());
    RectTransform& countdown = Stretched(scene, "Countdown", &under, false);
    RectTransform& speedUp = Stretched(scene, "TxtSpeedUp", &countdown, false);
    // The insets divide the 232 wide strip: this label takes 0 to 102 and the time 60 to 232, so
    // their boxes share 42 units in the middle.
    speedUp.SetOffsetMax({-130, 0});
    AddText(scene, &speedUp, "x2", 30, UiPalette::Ink());
    RectTransform& time = Stretched(scene, "Time", &countdown);
    time.SetOffsetMin({60, 0});
    eng::Text& timeText = AddText(scene, &time, "", 30, UiPalette::Ink());
    auto& view = bar.gameObject().AddComponent<FreezeBoosterGroupUI>();
    view.textValue = eng::WeakRef<BaseTextAnimationUI>(&counter);
    view.btnAdd = eng::WeakRef<eng::Button>(&addButton);
    view.iconCurrency = eng::WeakRef<Transform>(&icon);
    view.screenGroupType = ScreenGroupTypes::Ingame;
    view.iconAdd = eng::WeakRef<eng::GameObject>(&plus.gameObject());
    view.infiniteIcon = eng::WeakRef<eng::GameObject>(&infinite.gameObject());
    view.txtOff = eng::WeakRef<eng::GameObject>(&off.gameObject());
    view.txtSpeedUp = eng::WeakRef<eng::GameObject>(&speedUp.gameObject());
    // Parent of both the "x2" label and the time, so hiding it hides the two together.
    view.countDownContainer = eng::WeakRef<eng::GameObject>(&countdown.gameObject());
    view.textCountdown = eng::WeakRef<eng::Text>(&timeText);
    return view;
}

// With the freeze booster's bar the in-game row holds four bars; they are scaled down and
// spaced evenly so the row ends before the home button at the header's right.
void FitRowBeforeHomeButton(Transform& row) {
    constexpr float kRowEnd = 860.0f;
    constexpr float kGap = 16.0f;
    const std::vector<Transform*> bars = row.children();
    // An empty row would make the slot width below a division by zero.
    if (bars.empty()) {
        return;
    }
    float widest = 0.0f;
    for (Transform* bar : bars) {
        if (auto* rect = dynamic_cast<RectTransform*>(bar)) {
            widest = std::max(widest, rect->sizeDelta().x);
        }
    }
    const float count = static_cast<float>(bars.size());
    // The bars share what the gaps leave, with one gap more than there are bars. For four bars:
    // (860 - 16 * 5) / 4 = 195.
    const float slot = (kRowEnd - kGap * (count + 1)) / count;
    // One scale, taken from the widest bar, keeps the bars in proportion to each other. With 232
    // as the widest it is 195 / 232, about 0.84; bars that already fit are not enlarged.
    const float scale = widest > slot ? slot / widest : 1.0f;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        auto* rect = dynamic_cast<RectTransform*>(bars[i]);
        // A child without a RectTransform is not moved, yet its slot stays reserved, since both
        // the count and i include it.
        if (rect == nullptr) {
            continue;
        }
        // Centre of slot i. Four bars get 113.5, 324.5, 535.5 and 746.5, and the last slot ends at
        // 844, one gap before 860. The bars have to be anchored to the row's left edge for this to
        // hold.
        const float x = kGap + static_cast<float>(i) * (slot + kGap) + slot / 2;
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        rect->SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace

// The result holds plain pointers to components on objects under the layer, so it must not be used
// after those objects are destroyed.
BoosterPopups BuildBoosterPopups(Scene& scene, Transform* layer, UiArt& art) {
    BoosterPopups popups;
    // Each MakePopupFrame call below points this at the content of the frame it has just made. A
    // popup's children therefore have to be added before the next call.
    RectTransform* panel = nullptr;

    auto& confirm = MakePopupFrame<PopupConfirmDelete>(scene, layer, art, "PopupConfirmDelete",
                                                       "Trash Bin", {940, 860}, panel);
    // Both panels stretch over the same frame content and so lie on top of each other; the popup
    // gets a reference to each.
    RemoveThemePanel& themePanel = BuildThemePanel(scene, panel, art);
    RemoveOtherPanel& otherPanel = BuildOtherPanel(scene, panel, art);
    confirm.removeThemePanel = eng::WeakRef<RemoveThemePanel>(&themePanel);
    confirm.removeOtherPanel = eng::WeakRef<RemoveOtherPanel>(&otherPanel);
    popups.confirmDelete = &confirm;

    auto& upgrade = MakePopupFrame<PopupTrashBinUpgrade>(scene, layer, art, "PopupTrashBinUpgrade",
                                                         "Super Bin", {940, 900}, panel);
    RectTransform& pitch = Placed(scene, "Pitch", panel, {820, 220}, {0, 180});
    AddText(scene, &pitch, "Remove theme boxes for free<br>and without waiting!", 50,
            UiPalette::Ink());
    RectTransform& timer = Placed(scene, "Timer", panel, {520, 110}, {0, -20});
    AddImage(timer, art.Button(), UiPalette::Sun(), true);
    upgrade.remainTimeTxt =
        eng::WeakRef<eng::Text>(&AddText(scene, &timer, "00:00:00", 54, UiPalette::Ink()));
    eng::Button& upgradeButton = AddPanelButton(scene, panel, art, "Product", "Get it",
                                                UiPalette::Mint(), {460, 150}, {0, -260});
    // The product view sits on the button's own object, but its purchase button still has to be
    // assigned by hand.
    AddProductView(upgradeButton.gameObject(), "trash_bin_upgrade").btnPurchase =
        eng::WeakRef<eng::Button>(&upgradeButton);
    popups.trashBinUpgrade = &upgrade;

    auto& buy = MakePopupFrame<KYV::PopupBuyHelper>(scene, layer, art, "PopupBuyHelper", "Helper",
                                                    {940, 900}, panel);
    RectTransform& icon = Placed(scene, "Icon", panel, {260, 260}, {0, 170});
    buy.imgIcon =
        eng::WeakRef<eng::Image>(&AddImage(icon, art.StarIcon(), UiPalette::Sun(), false));
    // Laid over the icon's lower right corner: the icon reaches x 130 and goes down to y 40, while
    // this box covers x 70 to 270 and y 35 to 125.
    RectTransform& amount = Placed(scene, "Amount", panel, {200, 90}, {170, 80});
    buy.txtAmount = eng::WeakRef<eng::Text>(&AddText(scene, &amount, "x0", 60, UiPalette::Ink()));
    RectTransform& description = Placed(scene, "Description", panel, {820, 160}, {0, -60});
    buy.txtDescription =
        eng::WeakRef<eng::Text>(&AddText(scene, &description, "", 48, UiPalette::Ink(), false));
    eng::Button& buyButton = AddPanelButton(scene, panel, art, "BtnBuy", "BUY", UiPalette::Mint(),
                                            {460, 170}, {0, -280});
    buy.btnBuy = eng::WeakRef<eng::Button>(&buyButton);
    // This is the button's own label, so a value written to it replaces "BUY".
    buy.txtValue =
        eng::WeakRef<eng::Text>(buyButton.gameObject().GetComponentInChildren<eng::Text>(true));
    // Relies on the frame having a child named "Title". The result of Find is used without a test,
    // here and in the freeze popup below, so renaming that child in the frame breaks both.
    buy.txtTitle = eng::WeakRef<eng::Text>(
        panel->Find("Title")->gameObject().GetComponentInChildren<eng::Text>(true));
    popups.buyHelper = &buy;

    auto& freeze = MakePopupFrame<PopupBuyFreezeBooster>(scene, layer, art, "PopupBuyFreezeBooster",
                                                         "Quick Freeze", {940, 900}, panel);
    RectTransform& guide = Placed(scene, "Guide", panel, {820, 140}, {0, 200});
    freeze.guideTxt = eng::WeakRef<eng::Text>(
        &AddText(scene, &guide, "Unfreeze 2x Faster", 60, UiPalette::Ink()));
    RectTransform& frost = Placed(scene, "Frost", panel, {240, 240}, {0, 20});
    AddImage(frost, art.Circle(), Color{0.62f, 0.85f, 1.0f, 1.0f}, false);
    RectTransform& flake = Placed(scene, "Flake", &frost, {150, 150}, {0, 0});
    AddImage(flake, art.StarIcon(), Color::White(), false);
    freeze.titleSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(panel->Find("Title")->gameObject()));
    freeze.decorSkeleton =
        eng::WeakRef<SkeletalGraphicWrapper>(&AddIntroSkeleton(frost.gameObject()));
    const char* products[] = {"quick_freeze_1h", "quick_freeze_24h"};
    // The index picks the label and the side: 0 is "1 hour" at x -200, 1 is "24 hours" at x 200.
    // The buttons span -390 to -10 and 10 to 390, which leaves 20 between them. A third product
    // needs the loop bound, the label and the position changed together.
    for (int i = 0; i < 2; ++i) {
        eng::Button& button = AddPanelButton(
            scene, panel, art, std::string("Product") + products[i], i == 0 ? "1 hour" : "24 hours",
            UiPalette::Mint(), {380, 150}, {i == 0 ? -200.0f : 200.0f, -260});
        IAPProductUI& product = AddProductView(button.gameObject(), products[i]);
        product.btnPurchase = eng::WeakRef<eng::Button>(&button);
        freeze.iapList.emplace_back(&product);
        // The first id in the array becomes the default, so reordering the ids changes it, along
        // with the order of iapList.
        if (i == 0) {
            freeze.defaultProduct = eng::WeakRef<IAPProductUI>(&product);
        }
    }
    popups.buyFreezeBooster = &freeze;
    return popups;
}

// The bar and the popups do not depend on each other: if the screen or its row is not found, the
// bar is skipped and the popups are still built.
void AddBoosterPopups(Scene& scene, eng::GameObject& root) {
    if (Transform* ingame = FindNamed(root.transform(), "ScreenInGame")) {
        // Searched inside the in-game screen alone, so a CurrencyBar elsewhere under the root is
        // not picked up.
        if (Transform* row = FindNamed(*ingame, "CurrencyBar")) {
            BuildFreezeBoosterBar(scene, *row, *UiArt::Of(scene));
            // Has to follow the bar's creation, because the fit counts the row's children and
            // places them all anew.
            FitRowBeforeHomeButton(*row);
        }
    }
    // Returns within the first pass, so with several controllers just the first one gets the
    // popups, and with none nothing is built. The returned pointers are dropped; the popups stay
    // in the scene under that controller.
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildBoosterPopups(scene, &layer->transform(), *UiArt::Of(scene));
        return;
    }
}

}  // namespace kyv
