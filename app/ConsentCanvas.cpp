/*
 * Builds the consent screen as a tree of UI objects and hands the parts that change to a
 * controller on the root. The root stays active while the canvas below it starts hidden, so the
 * controller can show and hide the screen without switching itself off. No click handler is
 * attached here; the controller receives the buttons by reference.
 */
#include "app/ConsentCanvas.h"

#include "game/ui/animation/Decorations.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/PopupFrame.h"
#include "game/ui/scene/ScreenFit.h"

namespace app {

using kyv::UiPalette;
using kyv::uiparts::AddImage;
using kyv::uiparts::AddText;
using kyv::uiparts::Placed;
using kyv::uiparts::Stretched;

KYV::ConsentController& AddConsentCanvas(eng::Scene& scene) {
    // The pointer is used at once, so the scene must be able to supply its UI art when this is
    // called.
    kyv::UiArt& art = *kyv::UiArt::Of(scene);
    eng::RectTransform& root = kyv::uiparts::UiObject(scene, "ConsentCanvas", nullptr);
    auto& controller = root.gameObject().AddComponent<KYV::ConsentController>();

    // The screen itself is a child, so the controller (and its spinner) keeps running
    // while the screen shows and stops being drawn once it hides.
    eng::RectTransform& canvasRect = kyv::uiparts::UiObject(scene, "CanvasConsent", &root, false);
    kyv::MakeFittedOverlayCanvas(canvasRect.gameObject(), 1000);

    eng::RectTransform& backdrop = Stretched(scene, "Backdrop", &canvasRect);
    AddImage(backdrop, art.Backdrop(), eng::Color::White(), false).SetRaycastTarget(true);

    eng::RectTransform& spinner = Placed(scene, "Loading", &canvasRect, {180, 180}, {0, 0});
    AddImage(spinner, art.Circle(), UiPalette::Accent(), false);
    // Clockwise on screen, on real time: the screen shows before anything sets the time scale.
    auto& turning = spinner.gameObject().AddComponent<kyv::AutoRotate>();
    turning.rotateVector = {0.0f, 0.0f, -150.0f};
    turning.unscaledTime = true;
    // A plain circle looks the same at every angle; this off-centre dot, a child of the spinner,
    // is what makes the turning visible.
    eng::RectTransform& mark = Placed(scene, "Mark", &spinner, {50, 50}, {0, 70});
    AddImage(mark, art.Circle(), eng::Color::White(), false);

    eng::RectTransform& panel = Placed(scene, "PanelConsent", &canvasRect, {900, 900}, {0, 0});
    // Switched off separately from the canvas: showing the canvas reveals only the backdrop and
    // spinner until the panel is activated too.
    panel.gameObject().SetActive(false);
    AddImage(panel, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    eng::RectTransform& title = Placed(scene, "Title", &panel, {780, 140}, {0, 330});
    AddText(scene, &title, "Your privacy", 72, UiPalette::Ink());
    eng::RectTransform& message = Placed(scene, "Message", &panel, {780, 360}, {0, 90});
    AddText(scene, &message,
            "We use your data to show advertising and to improve the game. You can read how in "
            "our privacy policy, and withdraw your consent at any time in the settings.",
            44, UiPalette::Ink(), false);
    eng::Button& privacy =
        kyv::AddPanelButton(scene, &panel, art, "BtnConsentURL", "Privacy policy",
                            UiPalette::Mint(), {600, 130}, {0, -170});
    // Measured from the panel's centre, this button spans -405 to -255, leaving 20 units below the
    // privacy button, which ends at -235, and 45 above the panel's edge at -450.
    eng::Button& accept = kyv::AddPanelButton(scene, &panel, art, "BtnAccept", "Accept",
                                              UiPalette::Accent(), {600, 150}, {0, -330});

    // The controller was added before these objects existed, so its references are unset until
    // here. They are weak: the scene keeps the objects, not the controller.
    controller.canvasConsent = eng::WeakRef<eng::GameObject>(&canvasRect.gameObject());
    controller.loadingObj = eng::WeakRef<eng::GameObject>(&spinner.gameObject());
    controller.panelConsent = eng::WeakRef<eng::GameObject>(&panel.gameObject());
    controller.btnConsentURL = eng::WeakRef<eng::Button>(&privacy);
    controller.btnAccept = eng::WeakRef<eng::Button>(&accept);
    return controller;
}

}  // namespace app
