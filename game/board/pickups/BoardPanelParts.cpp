/*
 * Assembles two pieces of board panel UI from shared parts: an invisible button for closing, and a
 * button set up to follow a point in the world. Both return the component the caller has to finish
 * wiring.
 */
#include "game/board/pickups/BoardPanelParts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/effects/FollowWorldSpaceUI.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {

eng::Button& BuildCloseBackdrop(eng::Scene& scene, eng::Transform* parent) {
    eng::RectTransform& backdrop = uiparts::Stretched(scene, "BtnClose", parent);
    // The clear image draws nothing but has to be there as the raycast target, or taps would not
    // reach the button.
    uiparts::AddImage(backdrop, nullptr, eng::Color::Clear(), false).SetRaycastTarget(true);
    auto& close = backdrop.gameObject().AddComponent<eng::Button>();
    close.SetTransition(eng::Selectable::Transition::None);
    return close;
}

FollowWorldSpaceUI& BuildFloatingButton(eng::Scene& scene, eng::RectTransform& field, UiArt& art,
                                        const FloatingButtonLook& look, eng::Button*& button) {
    eng::RectTransform& rect = uiparts::Placed(scene, look.name, &field, look.size, {0, 0});
    // The lift sits on the inner rect, so the outer one can be placed without losing it: a lift of
    // 80 keeps the dialog 80 units above.
    eng::RectTransform& dialog = uiparts::Placed(scene, "Dialog", &rect, look.size, {0, look.lift});
    button = &AddPanelButton(scene, &dialog, art, look.buttonName, look.caption, look.color,
                             look.size, {0, 0}, look.captionSize);
    auto& follow = rect.gameObject().AddComponent<FollowWorldSpaceUI>();
    // The component keeps pointers to these rects, so they have to stay alive as long as it uses
    // them.
    follow.followFieldRect = &field;
    follow.rectTransform = &rect;
    follow.dialogRect = &dialog;
    return follow;
}

}  // namespace kyv
