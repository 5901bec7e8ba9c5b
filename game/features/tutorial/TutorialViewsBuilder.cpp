/*
 * Builds the tutorial's views in code and hands the created parts to the components that use them.
 * AddTutorialViews searches the tree under the root for two places: the frame receives the
 * highlight overlay with its shades, hint and hand, and a popup layer receives two unlock popups
 * that share one body builder. A place that is not found just skips its part. The hint, headline
 * and description texts are created empty, and the hint and the hand start hidden.
 */
#include "game/features/tutorial/TutorialViewsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/features/tutorial/FirstStepsGuide.h"
#include "game/features/tutorial/HighLightCanvas.h"
#include "game/features/tutorial/PopupUnlockFeature.h"
#include "game/features/tutorial/PopupUnlockHelper.h"
#include "game/ui/animation/HintHand.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Scene;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::Stretched;

// The last component is the opacity, so what lies under a shade still shows through.
constexpr Color kDark{0.03f, 0.02f, 0.10f, 0.72f};

// Makes one shade stretched over its parent. `takesTouches` decides whether it catches touches or
// only darkens what it covers.
eng::Image& DarkPiece(Scene& scene, const std::string& name, RectTransform& parent,
                      bool takesTouches) {
    RectTransform& rect = Stretched(scene, name, &parent, false);
    auto& image = rect.gameObject().AddComponent<eng::Image>();  // a plain, even shade
    image.SetColor(kDark);
    image.SetRaycastTarget(takesTouches);
    return image;
}

// The pointing hand: a round fingertip where it points, the palm below and to the right.
HintHand& BuildHand(Scene& scene, RectTransform& parent, UiArt& art) {
    RectTransform& root = Placed(scene, "HandTut", &parent, {10, 10}, {0, 0});
    // The hand is a child of the root, so it can move while the root stays put. The
    // ReleasePointing marker hangs from the root too and does not follow the hand.
    RectTransform& hand = Placed(scene, "Hand", &root, {10, 10}, {0, 0});
    RectTransform& palm = Placed(scene, "Palm", &hand, {130, 150}, {58, -92});
    AddImage(palm, art.Circle(), Color::FromRgba8(255, 236, 214, 240), false);
    RectTransform& finger = Placed(scene, "Finger", &hand, {54, 120}, {14, -30});
    AddImage(finger, art.Button(), Color::FromRgba8(255, 236, 214, 255), true);
    // The fingertip sits at the hand's own origin, so placing the hand on a point puts the tip
    // there; the palm and finger offsets are measured from it.
    RectTransform& tip = Placed(scene, "Tip", &hand, {40, 40}, {0, 0});
    AddImage(tip, art.Circle(), UiPalette::Accent(), false);
    RectTransform& pressed = Placed(scene, "ReleasePointing", &root, {10, 10}, {14, -24});
    auto& hint = root.gameObject().AddComponent<HintHand>();
    hint.handTrans = &hand;
    hint.releasePointingTrans = &pressed;
    root.gameObject().SetActive(false);
    return hint;
}

void BuildOverlay(Scene& scene, eng::Transform& frame, UiArt& art) {
    RectTransform& rect = Stretched(scene, "HighLightCanvas", &frame);
    auto& canvas = rect.gameObject().AddComponent<eng::Canvas>();
    // Goes together with the sorting order set next: the nested canvas sorts by its own number
    // instead of its parent's.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kHighLightSortingOrder);
    auto& overlay = rect.gameObject().AddComponent<HighLightCanvas>();
    overlay.myCanvas = eng::WeakRef<eng::Canvas>(&canvas);
    // Two full shades that differ only in touch: this one catches touches, the next one lets them
    // through.
    overlay.imgDark = eng::WeakRef<eng::Image>(&DarkPiece(scene, "ImgDark", rect, true));
    overlay.imgDarkNoRaycast =
        eng::WeakRef<eng::Image>(&DarkPiece(scene, "ImgDarkNoRaycast", rect, false));
    const char* sides[] = {"FrameTop", "FrameBottom", "FrameLeft", "FrameRight"};
    // Index 0 is the top piece, then bottom, left and right. Each starts stretched over the whole
    // overlay, not yet as a strip along its side.
    for (int i = 0; i < 4; ++i) {
        overlay.areaFrame[static_cast<std::size_t>(i)] =
            eng::WeakRef<eng::Image>(&DarkPiece(scene, sides[i], rect, true));
    }
    RectTransform& pill = Placed(scene, "HintPill", &rect, {820, 110}, {0, 330});
    AddImage(pill, art.Button(), UiPalette::Paper(), true);
    overlay.txtHint = eng::WeakRef<eng::Text>(&AddText(scene, &pill, "", 46, UiPalette::Ink()));
    overlay.hintPill = eng::WeakRef<eng::GameObject>(&pill.gameObject());
    pill.gameObject().SetActive(false);
    overlay.handTut = eng::WeakRef<HintHand>(&BuildHand(scene, rect, art));
    // Added last, on the same object as HighLightCanvas, when the references above are already
    // set.
    rect.gameObject().AddComponent<FirstStepsGuide>();
}

// The icon (tinted `iconColor`), the description and the continue button of an unlock
// popup's `panel`.
void BuildUnlockBody(Scene& scene, RectTransform* panel, UiArt& art, BaseUnlockPopup& popup,
                     Color iconColor) {
    // The y offsets step down from 40 through -170 to -330, which leaves the place at 250 for the
    // headline or title that each caller adds itself.
    RectTransform& icon = Placed(scene, "Icon", panel, {260, 260}, {0, 40});
    popup.imgIcon = eng::WeakRef<eng::Image>(&AddImage(icon, art.StarIcon(), iconColor, false));
    RectTransform& description = Placed(scene, "TxtDescription", panel, {740, 150}, {0, -170});
    popup.txtDescription =
        eng::WeakRef<eng::Text>(&AddText(scene, &description, "", 44, UiPalette::Ink(), false));
    popup.btnContinue = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, art, "BtnContinue", "Continue", UiPalette::Mint(), {420, 140}, {0, -330}));
}

void BuildPopups(Scene& scene, eng::Transform* layer, UiArt& art) {
    // Filled in by MakePopupFrame with the new popup's panel. The second call replaces it, so the
    // first popup's parts must be finished before that call.
    RectTransform* panel = nullptr;
    auto& feature = MakePopupFrame<PopupUnlockFeature>(scene, layer, art, "PopupUnlockFeature",
                                                       "New!", {860, 900}, panel);
    RectTransform& headline = Placed(scene, "TxtUnlock", panel, {760, 110}, {0, 250});
    feature.txtUnlock =
        eng::WeakRef<eng::Text>(&AddText(scene, &headline, "", 64, UiPalette::Ink()));
    BuildUnlockBody(scene, panel, art, feature, UiPalette::Sun());

    auto& helper = MakePopupFrame<PopupUnlockHelper>(scene, layer, art, "PopupUnlockHelper",
                                                     "New helper", {860, 900}, panel);
    RectTransform& title = Placed(scene, "Title", panel, {520, 120}, {0, 250});
    helper.imgTitle =
        eng::WeakRef<eng::Image>(&AddImage(title, art.Button(), UiPalette::Sun(), true));
    BuildUnlockBody(scene, panel, art, helper, UiPalette::Mint());
}

}  // namespace

void AddTutorialViews(eng::GameObject& root, UiArt& art) {
    Scene& scene = root.scene();
    if (eng::Transform* frame = uiparts::FindByName(root.transform(), "Frame")) {
        BuildOverlay(scene, *frame, art);
    }
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildPopups(scene, &layer->transform(), art);
        // Stops after the first layer, so that further layers do not get a second pair of popups.
        return;
    }
}

}  // namespace kyv
