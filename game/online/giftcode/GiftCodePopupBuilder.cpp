/*
 * Assembles the gift-code popup in code: a frame in the global popup layer, a caption, an input
 * field with its two texts, and the confirm button. The parts hang under the panel that the frame
 * supplies, so the frame is made first. The popup component then gets weak references to the field
 * and the button, through which PopupGiftcode works.
 */
#include "game/online/giftcode/GiftCodePopupBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/giftcode/PopupGiftcode.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {

bool AddGiftCodePopup(eng::GameObject& uiRoot) {
    auto layers = uiRoot.GetComponentsInChildren<GlobalPopupController>(true);
    // Leaves before anything is made, so a false result means the tree is unchanged.
    if (layers.empty()) {
        return false;
    }
    eng::Scene& scene = uiRoot.scene();
    UiArt& art = *UiArt::Of(scene);
    eng::RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupGiftcode>(scene, &layers.front()->transform(), art,
                                                "PopupGiftcode", "Gift code", {860, 640}, panel);
    eng::RectTransform& caption = uiparts::Placed(scene, "Caption", panel, {760, 100}, {0, 130});
    uiparts::AddText(scene, &caption, "Type your gift code", 46, UiPalette::Ink(), false);

    // The field: a light box that takes the click, the typed code, and a grey hint.
    eng::RectTransform& box = uiparts::Placed(scene, "InputField", panel, {700, 120}, {0, 10});
    // The box image is the raycast target, so a tap anywhere in its 700 by 120 area can reach the
    // field.
    uiparts::AddImage(box, art.Button(), UiPalette::Paper(), true).SetRaycastTarget(true);
    auto& field = box.gameObject().AddComponent<eng::InputField>();
    field.SetCharacterLimit(32);
    eng::Text& typed = uiparts::AddText(scene, &box, "", 56, UiPalette::Ink());
    eng::Text& hint = uiparts::AddText(scene, &box, "CODE", 56, UiPalette::Ink().WithAlpha(0.35f));
    hint.gameObject().SetName("Placeholder");
    // The field must be told which text shows the code and which the hint, since both are children
    // of the same box.
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    popup.inputField = eng::WeakRef<eng::InputField>(&field);

    popup.confirmBtn = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, art, "ConfirmBtn", "Confirm", UiPalette::Accent(), {420, 140}, {0, -170}));
    return true;
}

}  // namespace kyv
