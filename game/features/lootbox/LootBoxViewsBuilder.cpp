/*
 * Builds the loot box panel and the opening popup in code and attaches them to an existing UI
 * tree. The builders create the objects and fill in the component pointers, while the contents
 * that depend on a box, such as its picture, gem price and time left, are left empty or as
 * placeholders. LootBoxPanel and LootBoxOpenPopup fill those in when a box is shown.
 * AddLootBoxViews finds the places to attach to and skips a view whose parent is not in the tree.
 */
#include "game/features/lootbox/LootBoxViewsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "game/board/pickups/BoardPanelParts.h"
#include "game/features/lootbox/LootBoxOpenPopup.h"
#include "game/features/lootbox/LootBoxPanel.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using eng::Vec2;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::Stretched;

// The panel's button captions.
constexpr float kCaptionSize = 48;

LootBoxPanel& BuildPanel(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& root = Stretched(scene, "LootBoxPanel", parent, false);
    auto& panel = root.gameObject().AddComponent<LootBoxPanel>();

    // Tapping anywhere off the panel closes it.
    panel.closeButton = &BuildCloseBackdrop(scene, &root);

    // The time left and an advertisement skip, floating over the waiting box.
    RectTransform& follows = Stretched(scene, "Follows", &root);
    // One call yields two parts: the returned follower, and the button, which is written into
    // floatAdsSkipButton through the last argument.
    panel.followWaitTimeUI = &BuildFloatingButton(
        scene, follows, art,
        {"FollowWaitTime", "BtnFloatAdsSkip", "-5 min", UiPalette::Accent(), {260, 110}, 80, 48},
        panel.floatAdsSkipButton);

    RectTransform& body = Placed(scene, "MainPanel", &root, {960, 460}, {0, 290}, {0.5f, 0.0f});
    // The paper takes taps itself, so that a tap on the panel's body does not count as one on the
    // backdrop and close it.
    AddImage(body, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    panel.mainPanel = &body.gameObject();
    RectTransform& bag = Placed(scene, "Bag", &body, {200, 170}, {-330, 90});
    // Starts without a sprite; Refresh gives each image in bagImages the box's current one. With
    // the aspect kept, the 150 by 120 chest fills 200 by 160 of this 200 by 170 space.
    eng::Image& bagImage = AddImage(bag, nullptr, Color::White(), false);
    bagImage.SetPreserveAspect(true);
    panel.bagImages.push_back(&bagImage);
    RectTransform& title = Placed(scene, "Title", &body, {600, 90}, {110, 150});
    AddText(scene, &title, "Mystery box", 54, UiPalette::Ink());

    // This container and the "Wait" one below share the same area of the body, so Refresh shows
    // one and hides the other.
    RectTransform& locked = Stretched(scene, "LockBubble", &body);
    panel.lockBubbleContainer = &locked.gameObject();
    RectTransform& lockGuide = Placed(scene, "Guide", &locked, {600, 90}, {110, 60});
    AddText(scene, &lockGuide, "Start the timer to open it", 40, UiPalette::Ink(), false);
    panel.unlockFreeButton =
        &AddPanelButton(scene, &locked, art, "BtnUnlockFree", "Start for free", UiPalette::Mint(),
                        {460, 130}, {0, -130}, kCaptionSize);

    RectTransform& waiting = Stretched(scene, "Wait", &body, false);
    panel.waitContainer = &waiting.gameObject();
    RectTransform& time = Placed(scene, "WaitTime", &waiting, {360, 90}, {110, 60});
    panel.waitTimeTxt = &AddText(scene, &time, "...", 56, UiPalette::Ink());
    eng::Text* price = nullptr;
    // The caption is empty because OpenLootBox writes the price into it. The call hands the
    // caption's text back through price, which must be set before the next line uses it.
    panel.skipButton = &AddPanelButton(scene, &waiting, art, "BtnSkip", "", UiPalette::Sun(),
                                       {400, 130}, {-220, -130}, kCaptionSize, &price);
    // The price text contains a "<sprite=0>" tag, which needs this sprite asset to show the gem
    // icon.
    price->SetSpriteAsset(art.CurrencyIcons().TextIcons(CurrencyTypes::Gem));
    panel.gemSkipTxt = price;
    // The two buttons are 400 wide and 440 apart, which leaves a gap of 40 between them.
    panel.adsSkipButton =
        &AddPanelButton(scene, &waiting, art, "BtnAdsSkip", "Watch ad: -5 min", UiPalette::Accent(),
                        {400, 130}, {220, -130}, kCaptionSize);
    return panel;
}

void BuildOpenPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    // MakePopupFrame sets panel, which is the parent for the picture below; the frame has to be
    // made first.
    auto& popup = MakePopupFrame<LootBoxOpenPopup>(scene, layer, art, "LootBoxOpenPopup",
                                                   "Mystery box", {760, 700}, panel);
    RectTransform& graphic = Placed(scene, "LootBoxGraphic", panel, {360, 300}, {0, -40});
    // Left without a sprite until BeforeShow takes the one of the box being opened.
    eng::Image& image = AddImage(graphic, nullptr, Color::White(), false);
    image.SetPreserveAspect(true);
    popup.lootBoxGraphic = eng::WeakRef<eng::Image>(&image);
}

}  // namespace

void AddLootBoxViews(eng::GameObject& root, UiArt& art) {
    Scene& scene = root.scene();
    if (auto* screen = root.GetComponentInChildren<ScreenInGame>(true)) {
        LootBoxPanel& panel = BuildPanel(scene, &screen->transform(), art);
        // The screen holds its panels weakly, so this list does not keep the panel alive; the
        // scene object does.
        screen->panels.push_back(eng::WeakRef<eng::Component>(&panel));
        if (screen->HasAwoken()) {
            panel.Init();  // a screen that woke already set its panels up
        }
    }
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildOpenPopup(scene, &layer->transform(), art);
        // Only the first popup layer found gets the popup, so there is at most one for each call.
        return;
    }
}

}  // namespace kyv
