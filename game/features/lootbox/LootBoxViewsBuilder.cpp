#include "game/features/lootbox/LootBoxViewsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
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

eng::Button& Button(Scene& scene, Transform* parent, UiArt& art, const std::string& name,
                    const std::string& caption, Color color, Vec2 size, Vec2 position,
                    eng::Text** captionText = nullptr) {
    RectTransform& rect = Placed(scene, name, parent, size, position);
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    eng::Text& text = AddText(scene, &rect, caption, 48, Color::White());
    if (captionText != nullptr) {
        *captionText = &text;
    }
    return button;
}

LootBoxPanel& BuildPanel(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& root = Stretched(scene, "LootBoxPanel", parent, false);
    auto& panel = root.gameObject().AddComponent<LootBoxPanel>();

    // Tapping anywhere off the panel closes it.
    RectTransform& backdrop = Stretched(scene, "BtnClose", &root);
    AddImage(backdrop, nullptr, Color::Clear(), false).SetRaycastTarget(true);
    auto& close = backdrop.gameObject().AddComponent<eng::Button>();
    close.SetTransition(eng::Selectable::Transition::None);
    panel.closeButton = &close;

    // The time left and an advertisement skip, floating over the waiting box.
    RectTransform& follows = Stretched(scene, "Follows", &root);
    RectTransform& float_ = Placed(scene, "FollowWaitTime", &follows, {260, 110}, {0, 0});
    RectTransform& dialog = Placed(scene, "Dialog", &float_, {260, 110}, {0, 80});
    panel.floatAdsSkipButton = &Button(scene, &dialog, art, "BtnFloatAdsSkip", "-5 min",
                                       UiPalette::Accent(), {260, 110}, {0, 0});
    auto& follow = float_.gameObject().AddComponent<FollowWorldSpaceUI>();
    follow.followFieldRect = &follows;
    follow.rectTransform = &float_;
    follow.dialogRect = &dialog;
    panel.followWaitTimeUI = &follow;

    RectTransform& body = Placed(scene, "MainPanel", &root, {960, 460}, {0, 290}, {0.5f, 0.0f});
    AddImage(body, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    panel.mainPanel = &body.gameObject();
    RectTransform& bag = Placed(scene, "Bag", &body, {200, 170}, {-330, 90});
    eng::Image& bagImage = AddImage(bag, nullptr, Color::White(), false);
    bagImage.SetPreserveAspect(true);
    panel.bagImages.push_back(&bagImage);
    RectTransform& title = Placed(scene, "Title", &body, {600, 90}, {110, 150});
    AddText(scene, &title, "Mystery box", 54, UiPalette::Ink());

    RectTransform& locked = Stretched(scene, "LockBubble", &body);
    panel.lockBubbleContainer = &locked.gameObject();
    RectTransform& lockGuide = Placed(scene, "Guide", &locked, {600, 90}, {110, 60});
    AddText(scene, &lockGuide, "Start the timer to open it", 40, UiPalette::Ink(), false);
    panel.unlockFreeButton = &Button(scene, &locked, art, "BtnUnlockFree", "Start for free",
                                     UiPalette::Mint(), {460, 130}, {0, -130});

    RectTransform& waiting = Stretched(scene, "Wait", &body, false);
    panel.waitContainer = &waiting.gameObject();
    RectTransform& time = Placed(scene, "WaitTime", &waiting, {360, 90}, {110, 60});
    panel.waitTimeTxt = &AddText(scene, &time, "...", 56, UiPalette::Ink());
    eng::Text* price = nullptr;
    panel.skipButton = &Button(scene, &waiting, art, "BtnSkip", "", UiPalette::Sun(), {400, 130},
                               {-220, -130}, &price);
    price->SetSpriteAsset(art.CurrencyIcons().TextIcons(CurrencyTypes::Gem));
    panel.gemSkipTxt = price;
    panel.adsSkipButton = &Button(scene, &waiting, art, "BtnAdsSkip", "Watch ad: -5 min",
                                  UiPalette::Accent(), {400, 130}, {220, -130});
    return panel;
}

void BuildOpenPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<LootBoxOpenPopup>(scene, layer, art, "LootBoxOpenPopup",
                                                   "Mystery box", {760, 700}, panel);
    RectTransform& graphic = Placed(scene, "LootBoxGraphic", panel, {360, 300}, {0, -40});
    eng::Image& image = AddImage(graphic, nullptr, Color::White(), false);
    image.SetPreserveAspect(true);
    popup.lootBoxGraphic = eng::WeakRef<eng::Image>(&image);
}

}  // namespace

void AddLootBoxViews(eng::GameObject& root, UiArt& art) {
    Scene& scene = root.scene();
    if (auto* screen = root.GetComponentInChildren<ScreenInGame>(true)) {
        LootBoxPanel& panel = BuildPanel(scene, &screen->transform(), art);
        screen->panels.push_back(eng::WeakRef<eng::Component>(&panel));
        if (screen->HasAwoken()) {
            panel.Init();  // a screen that woke already set its panels up
        }
    }
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildOpenPopup(scene, &layer->transform(), art);
        return;
    }
}

}  // namespace kyv
