/*
 * Assembles the special-item panel's objects from parent to child and hands them to the panel
 * through its public fields. One tree serves both states of an item, so the collect parts and the
 * bubble parts partly share places and the panel has to show one set at a time. The buttons get
 * their handlers later, in the panel's Init.
 */
#include "game/board/pickups/PickupPanelBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "game/board/pickups/BoardPanelParts.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using namespace uiparts::names;

constexpr Vec2 kBodySize{960, 460};
constexpr float kBodyBottom = 290;
constexpr float kCaptionSize = 50;

// The box is made first and the text added under it, so `box` and `position` lay the text out
// while `size` sets only its letters.
eng::Text& AddLabel(Scene& scene, Transform* parent, const std::string& name,
                    const std::string& content, float size, Vec2 box, Vec2 position, Color color) {
    RectTransform& rect = Placed(scene, name, parent, box, position);
    return AddText(scene, &rect, content, size, color);
}

}  // namespace

SpecialItemPanel& BuildSpecialItemPanel(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& root = Stretched(scene, "SpecialItemPanel", parent, false);
    auto& panel = root.gameObject().AddComponent<SpecialItemPanel>();

    // Tapping anywhere off the panel closes it.
    panel.closeButton = &BuildCloseBackdrop(scene, &root);

    RectTransform& follows = Stretched(scene, "Follows", &root);
    // The follower comes back as the result and its button through the last argument, so one call
    // fills two of the panel's fields.
    panel.followNormal = &BuildFloatingButton(
        scene, follows, art,
        {"FollowNormal", "BtnFollowNormal", "Collect", UiPalette::Mint(), {220, 110}, 70},
        panel.floatClaimButton);
    panel.followBubble = &BuildFloatingButton(
        scene, follows, art,
        {"FollowBubble", "BtnFollowBubble", "Free", UiPalette::Accent(), {220, 110}, 70},
        panel.floatPopAdsButton);

    RectTransform& body =
        Placed(scene, "ClaimPanel", &root, kBodySize, {0, kBodyBottom}, {0.5f, 0.0f});
    // The body takes taps itself; otherwise a tap between its buttons would fall through to the
    // backdrop and close the panel.
    AddImage(body, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    panel.claimPanel = &body;

    RectTransform& iconRect = Placed(scene, "Icon", &body, {180, 180}, {-330, 90});
    eng::Image& icon = AddImage(iconRect, nullptr, Color::White(), false);
    icon.SetPreserveAspect(true);
    panel.icon = &icon;

    panel.normalGuideTxt =
        &AddLabel(scene, &body, "NormalGuide", "", 40, {600, 120}, {110, 120}, UiPalette::Ink());
    // Takes the same box as the normal guide, so the two must not be shown together.
    panel.popGuideTxt = &AddLabel(scene, &body, "PopGuide", "Pop the bubble to collect it", 40,
                                  {600, 120}, {110, 120}, UiPalette::Ink());
    panel.claimAmountTxt.push_back(
        &AddLabel(scene, &body, "ClaimAmount", "", 48, {300, 70}, {110, 40}, UiPalette::Ink()));

    panel.claimButton = &AddPanelButton(scene, &body, art, "BtnClaim", "Collect", UiPalette::Mint(),
                                        {420, 130}, {0, -130}, kCaptionSize);

    // The row takes the collect button's place at {0, -130}, and its object is kept so that both
    // pop buttons can be switched together. They are 400 wide and 440 apart, which leaves a gap of
    // 40.
    RectTransform& popButtons = Placed(scene, "PopButtons", &body, {900, 140}, {0, -130});
    panel.popBtnContainer = &popButtons.gameObject();
    eng::Text* price = nullptr;
    // The caption starts empty because it is the pop price; `price` receives its text for the
    // panel to fill.
    panel.popGemButton = &AddPanelButton(scene, &popButtons, art, "BtnPopGem", "", UiPalette::Sun(),
                                         {400, 130}, {-220, 0}, kCaptionSize, &price);
    panel.popRequireTxt = price;
    panel.popAdsButton = &AddPanelButton(scene, &popButtons, art, "BtnPopAds", "Watch ad",
                                         UiPalette::Accent(), {400, 130}, {220, 0}, kCaptionSize);

    RectTransform& time = Placed(scene, "PopTime", &body, {260, 70}, {-330, -30});
    panel.popTimeContainer = &time.gameObject();
    panel.popupRemainTxt = &AddText(scene, &time, "...", 40, UiPalette::Ink());
    return panel;
}

}  // namespace kyv
