/*
 * Builds four popups in code and hangs them on the first global popup layer found under the UI
 * root. The builders share one pattern: MakePopupFrame gives the popup and its panel, the widgets
 * are placed on that panel, and those that change or react at run time are stored in the popup's
 * public weak references. AddContentPopups is the only entry point; it runs the builders and then
 * creates the object through which the loader reaches these popups.
 */
#include "game/content/popups/ContentPopupsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/popups/ContentPopupsUI.h"
#include "game/content/popups/PopupDownloadContent.h"
#include "game/content/popups/PopupLoadingContent.h"
#include "game/content/popups/PopupNewContent.h"
#include "game/content/popups/PopupNoInternet.h"
#include "game/content/popups/SpinningLoadingBar_2.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;

// The panel pointer starts out null and is handed to MakePopupFrame, so the frame has to be made
// before any widget can be parented to it. The other builders depend on the same order.
void BuildLoadingContent(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupLoadingContent>(scene, layer, art, "PopupLoadingContent",
                                                      "Loading", {860, 520}, panel);
    // The loader closes it; the player cannot.
    if (eng::Button* close = popup.btnClose.Get()) {
        // The button is reached through btnClose, so it has to be hidden before that reference is
        // emptied below.
        close->gameObject().SetActive(false);
    }
    // With both references empty, popup code that looks for a close button or a background button
    // finds none to work with. Only the close button is also hidden; the background is just
    // unlinked.
    popup.btnClose = {};
    popup.btnBgClose = {};
    // The label starts empty because its text comes later, through
    // ContentPopupsUI::SetLoadingContentText.
    RectTransform& label = Placed(scene, "LoadingTxt", panel, {760, 160}, {0, -30});
    popup.loadingTxt = eng::WeakRef<eng::Text>(&AddText(scene, &label, "", 54, UiPalette::Ink()));
}

void BuildNoInternet(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupNoInternet>(scene, layer, art, "PopupNoInternet",
                                                  "No connection", {900, 760}, panel);
    RectTransform& icon = Placed(scene, "Icon", panel, {200, 200}, {0, 140});
    AddImage(icon, art.JarIcon(), UiPalette::Bar(), false);
    RectTransform& caption = Placed(scene, "Caption", panel, {800, 140}, {0, -40});
    AddText(scene, &caption, "New themes could not be fetched.<br>Check your connection.", 46,
            UiPalette::Ink(), false);
    // Only the retry button is kept in the popup; the icon and the caption are fixed once built.
    popup.retryBtn = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, art, "RetryBtn", "Retry", UiPalette::Mint(), {420, 150}, {0, -240}));
}

void BuildNewContent(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupNewContent>(scene, layer, art, "PopupNewContent",
                                                  "New stickers!", {900, 800}, panel);
    RectTransform& badge = Placed(scene, "Badge", panel, {260, 260}, {0, 140});
    AddImage(badge, art.ThemeBadge(3), eng::Color::White(), false);
    RectTransform& caption = Placed(scene, "Caption", panel, {800, 120}, {0, -80});
    AddText(scene, &caption, "New themes are waiting for you!", 48, UiPalette::Ink(), false);
    popup.playNowBtn = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, art, "PlayNowBtn", "Play now", UiPalette::Accent(), {460, 150}, {0, -260}));
}

void BuildDownloadContent(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupDownloadContent>(scene, layer, art, "PopupDownloadContent",
                                                       "All themes", {900, 760}, panel);
    RectTransform& caption = Placed(scene, "Caption", panel, {800, 140}, {0, 140});
    AddText(scene, &caption, "Download every theme now<br>to play them without a connection.", 44,
            UiPalette::Ink(), false);
    RectTransform& track = Placed(scene, "Bar", panel, {720, 56}, {0, -10});
    AddImage(track, art.Button(), UiPalette::Bar().WithAlpha(0.25f), true);
    RectTransform& fillRect = uiparts::Stretched(scene, "Fill", &track);
    // The offsets leave a rim of 8 units on each side, so in the 720 by 56 track the fill measures
    // 704 by 40.
    fillRect.SetOffsetMin({8, 8});
    fillRect.SetOffsetMax({-8, -8});
    eng::Image& fill = AddImage(fillRect, art.BarFill(), UiPalette::Mint(), false);
    fill.SetPreserveAspect(false);
    // A Filled image shows progress by revealing part of itself, not by being resized. With the
    // horizontal method, an amount of 0.25 shows a quarter of the width. It starts at 0 to agree
    // with the "0%" label.
    fill.SetType(eng::Image::Type::Filled);
    fill.SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    popup.downloadProcess = eng::WeakRef<eng::Image>(&fill);
    RectTransform& percent = Placed(scene, "ProcessTxt", panel, {600, 90}, {0, -90});
    popup.processTxt =
        eng::WeakRef<eng::Text>(&AddText(scene, &percent, "0%", 50, UiPalette::Ink()));
    popup.downloadBtn = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, art, "DownloadBtn", "Download", UiPalette::Accent(), {460, 150}, {0, -250}));
    // The stepped spinner beside the percentage while the download runs.
    RectTransform& spinner = Placed(scene, "Spinner", panel, {70, 70}, {-230, -90});
    RectTransform& overlay = uiparts::Stretched(scene, "Overlay", &spinner);
    AddImage(overlay, art.GearIcon(), UiPalette::Accent(), false);
    spinner.gameObject().AddComponent<SpinningLoadingBar_2>();
    // Starts hidden; PopupDownloadContent::ShowButtonState switches the whole object on while a
    // download runs, which is why the popup holds the GameObject and not the spinning component.
    spinner.gameObject().SetActive(false);
    popup.loadingSpinner = eng::WeakRef<eng::GameObject>(&spinner.gameObject());
}

}  // namespace

// The layer check comes before anything is built, so a false result leaves the tree unchanged.
// Nothing here looks for popups from an earlier call, so call it once per UI tree.
bool AddContentPopups(eng::GameObject& uiRoot) {
    auto layers = uiRoot.GetComponentsInChildren<GlobalPopupController>(true);
    if (layers.empty()) {
        return false;
    }
    Scene& scene = uiRoot.scene();
    Transform* layer = &layers.front()->transform();
    UiArt& art = *UiArt::Of(scene);
    BuildLoadingContent(scene, layer, art);
    BuildNoInternet(scene, layer, art);
    BuildNewContent(scene, layer, art);
    BuildDownloadContent(scene, layer, art);
    // Created last because it registers itself in Pool: once the loader can find it there, the
    // popups it shows already exist.
    scene.CreateGameObject("ContentPopups", &uiRoot.transform()).AddComponent<ContentPopupsUI>();
    return true;
}

}  // namespace kyv
