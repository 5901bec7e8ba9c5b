/*
 * Builds the unfreeze panel and the ice overlay in code under the in-game screen. Each builder
 * creates the interface objects first, then adds the view component, hands it weak references to
 * those parts and initialises it last. AddFreezeViews finds the screen and runs both builders.
 */
#include "game/board/box/FreezeViewsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/box/IceGroup.h"
#include "game/board/box/UnFreezePanel.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {

namespace {

using namespace uiparts::names;

// Searches depth first, starting with the given object itself, and returns the first match, so a
// duplicate name deeper or later in the tree is not reached.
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

}  // namespace

UnFreezePanel& BuildUnFreezePanel(Scene& scene, Transform& screen, UiArt& art) {
    RectTransform& root = Stretched(scene, "UnFreezePanel", &screen);
    // The close button covers the screen behind the panel: a press there closes the panel
    // unless it lands on a frozen box.
    RectTransform& backdrop = Stretched(scene, "BtnClose", &root);
    // Almost fully transparent, so the board stays visible while the image still receives presses
    // for the button.
    eng::Image& shade = AddImage(backdrop, art.Panel(), Color{0.0f, 0.0f, 0.0f, 0.01f}, true);
    shade.SetRaycastTarget(true);
    auto& close = backdrop.gameObject().AddComponent<eng::Button>();
    // The button covers the whole screen, so a press should not tint or animate it.
    close.SetTransition(eng::Selectable::Transition::None);

    RectTransform& panel = Placed(scene, "Panel", &root, {760, 520}, {0, -420});
    // Created after the backdrop and set to catch presses, so that a press on the paper does not
    // reach the close button behind it.
    AddImage(panel, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    RectTransform& title = Placed(scene, "Title", &panel, {640, 110}, {0, 200});
    AddImage(title, art.Button(), Color{0.36f, 0.62f, 0.95f, 1.0f}, true);
    AddText(scene, &title, "Frozen", 60, Color::White());
    RectTransform& icon = Placed(scene, "ThemeIcon", &panel, {200, 200}, {-200, 20});
    // Starts without a picture; the view gets the image through themeIcon.
    eng::Image& iconImage = AddImage(icon, nullptr, Color::White(), false);
    RectTransform& remain = Placed(scene, "FreezeRemain", &panel, {340, 120}, {140, 50});
    eng::Text& remainText = AddText(scene, &remain, UnFreezePanel::kCountdownPlaceholder, 80,
                                    Color{0.2f, 0.42f, 0.75f, 1.0f});
    RectTransform& skip = Placed(scene, "BtnUnfreeze", &panel, {440, 130}, {0, -170});
    eng::Button& skipButton = uiparts::AddButton(skip, art.Button(), UiPalette::Mint());
    eng::Text& priceText = AddText(scene, &skip, "", 56, Color::White());
    priceText.SetSpriteAsset(art.CurrencyIcons().TextIcons(CurrencyTypes::Gem));  // paid in gems

    UnFreezePanel& view = root.gameObject().AddComponent<UnFreezePanel>();
    view.closeButton = eng::WeakRef<eng::Button>(&close);
    // The panel reference is the view's own root, so it covers the backdrop as well as the paper.
    view.unfreezePanel = eng::WeakRef<Transform>(&root);
    view.unfreezeBtn = eng::WeakRef<eng::Button>(&skipButton);
    view.unFreezeRequireTxt = eng::WeakRef<eng::Text>(&priceText);
    view.freezeRemainTxt = eng::WeakRef<eng::Text>(&remainText);
    view.themeIcon = eng::WeakRef<eng::Image>(&iconImage);
    // Must follow the assignments above, so that initialisation finds its buttons and texts in
    // place.
    view.Init();
    return view;
}

IceGroup& BuildIceGroup(Scene& scene, Transform& screen, UiArt& art) {
    RectTransform& root = Stretched(scene, "IceGroup", &screen);
    auto& group = root.gameObject().AddComponent<eng::CanvasGroup>();
    // Starts invisible and lets presses through, so building the overlay neither shows ice nor
    // blocks the board.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    RectTransform& frame = Stretched(scene, "IceFrame", &root);
    eng::Image& frameImage = AddImage(frame, art.Panel(), Color{0.72f, 0.9f, 1.0f, 0.85f}, true);
    // The frame spans the whole screen and must not take presses meant for what lies beneath.
    frameImage.SetRaycastTarget(false);
    // A frame around the screen's edge: the board stays in view through its open middle
    // (a filled one would wash the whole window light blue for the length of the fade).
    frameImage.SetFillCenter(false);
    RectTransform& snow = Stretched(scene, "IceParticle", &root, false);
    const Vec2 flakes[] = {{-380, 760}, {300, 820}, {-420, -700}, {360, -760}, {0, 880}};
    int index = 0;
    for (Vec2 at : flakes) {
        RectTransform& flake =
            Placed(scene, "Flake" + std::to_string(index++), &snow, {90, 90}, at);
        AddImage(flake, art.StarIcon(), Color::White(), false);
    }

    IceGroup& view = root.gameObject().AddComponent<IceGroup>();
    view.canvasGroup = eng::WeakRef<eng::CanvasGroup>(&group);
    view.iceFrame = eng::WeakRef<eng::Image>(&frameImage);
    // Refers to the flakes' common parent, so one reference covers all five.
    view.iceParticle = eng::WeakRef<eng::GameObject>(&snow.gameObject());
    // Runs after the references are set, as in the panel's builder.
    view.InitFrame();
    return view;
}

// Returns false without creating anything when the screen is not found. Call it once per interface
// root, since each call adds another panel and overlay.
bool AddFreezeViews(Scene& scene, eng::GameObject& uiRoot) {
    Transform* screen = FindNamed(uiRoot.transform(), "ScreenInGame");
    if (screen == nullptr) {
        return false;
    }
    UiArt& art = *UiArt::Of(scene);
    BuildUnFreezePanel(scene, *screen, art);
    // Built second, which makes the ice a later sibling that draws over the panel; it lets presses
    // through, so the panel stays usable.
    BuildIceGroup(scene, *screen, art);
    return true;
}

}  // namespace kyv
