#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/economy/boosters/popups/PopupBuyHelper.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/popups/RemoveOtherPanel.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/boosters/popups/standin/StandInIAPProductUI.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/popups/BasePopupController.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Scene;
using eng::TextAnchor;
using eng::Transform;
using eng::Vec2;

RectTransform& UiObject(Scene& scene, const std::string& name, Transform* parent,
                        bool active = true) {
    eng::GameObject& object = scene.CreateGameObjectWith<RectTransform>(name, parent);
    object.SetActive(active);
    return static_cast<RectTransform&>(object.transform());
}

RectTransform& Stretched(Scene& scene, const std::string& name, Transform* parent,
                         bool active = true) {
    RectTransform& rect = UiObject(scene, name, parent, active);
    rect.StretchToParent();
    return rect;
}

RectTransform& Placed(Scene& scene, const std::string& name, Transform* parent, Vec2 size,
                      Vec2 position) {
    RectTransform& rect = UiObject(scene, name, parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Image& AddImage(RectTransform& rect, std::shared_ptr<eng::Sprite> sprite, Color color,
                     bool sliced) {
    auto& image = rect.gameObject().AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    if (sliced) {
        image.SetType(eng::Image::Type::Sliced);
    } else {
        image.SetPreserveAspect(true);
    }
    image.SetRaycastTarget(false);
    return image;
}

eng::Text& AddText(Scene& scene, Transform* parent, const std::string& content, float size,
                   Color color, bool bold = true) {
    RectTransform& rect = Stretched(scene, "Text", parent);
    auto& text = rect.gameObject().AddComponent<eng::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetFontStyle(bold ? eng::FontStyle::Bold : eng::FontStyle::Normal);
    text.SetRichText(true);
    text.SetRaycastTarget(false);
    return text;
}

eng::Button& AddButton(Scene& scene, Transform* parent, UiArt& art, const std::string& name,
                       const std::string& caption, Color color, Vec2 size, Vec2 position) {
    RectTransform& rect = Placed(scene, name, parent, size, position);
    eng::Image& image = AddImage(rect, art.Button(), color, true);
    image.SetRaycastTarget(true);
    auto& button = rect.gameObject().AddComponent<eng::Button>();
    button.SetTransition(eng::Selectable::Transition::Scale);
    AddText(scene, &rect, caption, 58, Color::White());
    return button;
}

// A popup object: switched off, with its canvas and alpha group, a dimmed backdrop that
// closes it, its content container and a rounded panel of `panelSize` with a title and a
// close button. Returns the panel.
template <typename PopupT>
PopupT& MakePopup(Scene& scene, Transform* layer, UiArt& art, const std::string& name,
                  const std::string& title, Vec2 panelSize, RectTransform*& panel) {
    RectTransform& rect = Stretched(scene, name, layer, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    RectTransform& dim = Stretched(scene, "Dim", &rect);
    eng::Image& dimImage = AddImage(dim, art.Panel(), Color{0.08f, 0.06f, 0.18f, 0.62f}, true);
    dimImage.SetRaycastTarget(true);
    auto& dimButton = dim.gameObject().AddComponent<eng::Button>();
    dimButton.SetTransition(eng::Selectable::Transition::None);
    RectTransform& content = Stretched(scene, "GroupAnimate", &rect);
    panel = &Placed(scene, "Panel", &content, panelSize, {0, 0});
    AddImage(*panel, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    RectTransform& ribbon =
        Placed(scene, "Title", panel, {panelSize.x - 120, 150}, {0, panelSize.y / 2 - 20});
    AddImage(ribbon, art.Button(), UiPalette::Accent(), true);
    AddText(scene, &ribbon, title, 70, Color::White());
    eng::Button& close = AddButton(scene, panel, art, "BtnClose", "X", UiPalette::Berry(),
                                   {110, 110}, {panelSize.x / 2 - 40, panelSize.y / 2 - 20});
    auto& popup = rect.gameObject().AddComponent<PopupT>();
    popup.groupAnimate = eng::WeakRef<RectTransform>(&content);
    popup.btnClose = eng::WeakRef<eng::Button>(&close);
    popup.btnBgClose = eng::WeakRef<eng::Button>(&dimButton);
    return popup;
}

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
    eng::Button& gem =
        AddButton(scene, &rect, art, "BtnGem", "", UiPalette::Mint(), {460, 150}, {0, -300});
    panel.btnGem = eng::WeakRef<eng::Button>(&gem);
    panel.txtPrice =
        eng::WeakRef<eng::Text>(gem.gameObject().GetComponentInChildren<eng::Text>(true));
    panel.btnConfirm = eng::WeakRef<eng::Button>(&AddButton(
        scene, &rect, art, "BtnConfirm", "Remove", UiPalette::Mint(), {360, 150}, {-200, -300}));
    panel.btnNo = eng::WeakRef<eng::Button>(&AddButton(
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
    panel.btnConfirm = eng::WeakRef<eng::Button>(&AddButton(
        scene, &rect, art, "BtnConfirm", "Remove", UiPalette::Mint(), {360, 150}, {-200, -300}));
    panel.btnNo = eng::WeakRef<eng::Button>(&AddButton(
        scene, &rect, art, "BtnNo", "Keep", UiPalette::Berry(), {360, 150}, {200, -300}));
    return panel;
}

}  // namespace

BoosterPopups BuildBoosterPopups(Scene& scene, Transform* layer, UiArt& art) {
    BoosterPopups popups;
    RectTransform* panel = nullptr;

    auto& confirm = MakePopup<PopupConfirmDelete>(scene, layer, art, "PopupConfirmDelete",
                                                  "Trash Bin", {940, 860}, panel);
    RemoveThemePanel& themePanel = BuildThemePanel(scene, panel, art);
    RemoveOtherPanel& otherPanel = BuildOtherPanel(scene, panel, art);
    confirm.removeThemePanel = eng::WeakRef<RemoveThemePanel>(&themePanel);
    confirm.removeOtherPanel = eng::WeakRef<RemoveOtherPanel>(&otherPanel);
    popups.confirmDelete = &confirm;

    auto& upgrade = MakePopup<PopupTrashBinUpgrade>(scene, layer, art, "PopupTrashBinUpgrade",
                                                    "Super Bin", {940, 900}, panel);
    RectTransform& pitch = Placed(scene, "Pitch", panel, {820, 220}, {0, 180});
    AddText(scene, &pitch, "Remove theme boxes for free<br>and without waiting!", 50,
            UiPalette::Ink());
    RectTransform& timer = Placed(scene, "Timer", panel, {520, 110}, {0, -20});
    AddImage(timer, art.Button(), UiPalette::Sun(), true);
    upgrade.remainTimeTxt =
        eng::WeakRef<eng::Text>(&AddText(scene, &timer, "00:00:00", 54, UiPalette::Ink()));
    AddButton(scene, panel, art, "Product", "Get it", UiPalette::Mint(), {460, 150}, {0, -260})
        .gameObject()
        .AddComponent<StandInIAPProductUI>()
        .productId = "trash_bin_upgrade";
    popups.trashBinUpgrade = &upgrade;

    auto& buy = MakePopup<KYV::PopupBuyHelper>(scene, layer, art, "PopupBuyHelper", "Helper",
                                               {940, 900}, panel);
    RectTransform& icon = Placed(scene, "Icon", panel, {260, 260}, {0, 170});
    buy.imgIcon =
        eng::WeakRef<eng::Image>(&AddImage(icon, art.StarIcon(), UiPalette::Sun(), false));
    RectTransform& amount = Placed(scene, "Amount", panel, {200, 90}, {170, 80});
    buy.txtAmount = eng::WeakRef<eng::Text>(&AddText(scene, &amount, "x0", 60, UiPalette::Ink()));
    RectTransform& description = Placed(scene, "Description", panel, {820, 160}, {0, -60});
    buy.txtDescription =
        eng::WeakRef<eng::Text>(&AddText(scene, &description, "", 48, UiPalette::Ink(), false));
    eng::Button& buyButton =
        AddButton(scene, panel, art, "BtnBuy", "BUY", UiPalette::Mint(), {460, 170}, {0, -280});
    buy.btnBuy = eng::WeakRef<eng::Button>(&buyButton);
    buy.txtValue =
        eng::WeakRef<eng::Text>(buyButton.gameObject().GetComponentInChildren<eng::Text>(true));
    buy.txtTitle = eng::WeakRef<eng::Text>(
        panel->Find("Title")->gameObject().GetComponentInChildren<eng::Text>(true));
    popups.buyHelper = &buy;

    auto& freeze = MakePopup<PopupBuyFreezeBooster>(scene, layer, art, "PopupBuyFreezeBooster",
                                                    "Quick Freeze", {940, 900}, panel);
    RectTransform& guide = Placed(scene, "Guide", panel, {820, 140}, {0, 200});
    freeze.guideTxt = eng::WeakRef<eng::Text>(
        &AddText(scene, &guide, "Unfreeze 2x Faster", 60, UiPalette::Ink()));
    RectTransform& frost = Placed(scene, "Frost", panel, {240, 240}, {0, 20});
    AddImage(frost, art.Circle(), Color{0.62f, 0.85f, 1.0f, 1.0f}, false);
    RectTransform& flake = Placed(scene, "Flake", &frost, {150, 150}, {0, 0});
    AddImage(flake, art.StarIcon(), Color::White(), false);
    const char* products[] = {"quick_freeze_1h", "quick_freeze_24h"};
    for (int i = 0; i < 2; ++i) {
        auto& product = AddButton(scene, panel, art, std::string("Product") + products[i],
                                  i == 0 ? "1 hour" : "24 hours", UiPalette::Mint(), {380, 150},
                                  {i == 0 ? -200.0f : 200.0f, -260})
                            .gameObject()
                            .AddComponent<StandInIAPProductUI>();
        product.productId = products[i];
        freeze.iapList.emplace_back(&product);
        if (i == 0) {
            freeze.defaultProduct = eng::WeakRef<StandInIAPProductUI>(&product);
        }
    }
    popups.buyFreezeBooster = &freeze;
    return popups;
}

void AddBoosterPopups(Scene& scene, eng::GameObject& root) {
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        UiArt art;
        BuildBoosterPopups(scene, &layer->transform(), art);
        return;
    }
}

}  // namespace kyv
