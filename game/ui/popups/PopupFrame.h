#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {

// A rounded button of `size` at `position` in `parent`, its caption centred on it in
// `captionSize`; `captionText`, when given, receives the caption.
inline eng::Button& AddPanelButton(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                                   const std::string& name, const std::string& caption,
                                   eng::Color color, eng::Vec2 size, eng::Vec2 position,
                                   float captionSize = 58, eng::Text** captionText = nullptr) {
    eng::RectTransform& rect = uiparts::Placed(scene, name, parent, size, position);
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    eng::Text& text = uiparts::AddText(scene, &rect, caption, captionSize, eng::Color::White());
    if (captionText != nullptr) {
        *captionText = &text;
    }
    return button;
}

// A popup object of the type: switched off, with its canvas and alpha group, a dimmed
// backdrop that closes it, its content container and a rounded panel of `panelSize` with a
// title and a close button. `panel` receives the panel.
template <typename PopupT>
PopupT& MakePopupFrame(eng::Scene& scene, eng::Transform* layer, UiArt& art,
                       const std::string& name, const std::string& title, eng::Vec2 panelSize,
                       eng::RectTransform*& panel) {
    using uiparts::AddImage;
    using uiparts::Placed;
    using uiparts::Stretched;
    eng::RectTransform& rect = Stretched(scene, name, layer, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    eng::RectTransform& dim = Stretched(scene, "Dim", &rect);
    eng::Image& dimImage = AddImage(dim, art.Panel(), eng::Color{0.08f, 0.06f, 0.18f, 0.62f}, true);
    dimImage.SetRaycastTarget(true);
    auto& dimButton = dim.gameObject().AddComponent<eng::Button>();
    dimButton.SetTransition(eng::Selectable::Transition::None);
    eng::RectTransform& content = Stretched(scene, "GroupAnimate", &rect);
    panel = &Placed(scene, "Panel", &content, panelSize, {0, 0});
    AddImage(*panel, art.Panel(), UiPalette::Paper(), true).SetRaycastTarget(true);
    eng::RectTransform& ribbon =
        Placed(scene, "Title", panel, {panelSize.x - 120, 150}, {0, panelSize.y / 2 - 20});
    AddImage(ribbon, art.Button(), UiPalette::Accent(), true);
    uiparts::AddText(scene, &ribbon, title, 70, eng::Color::White());
    eng::Button& close = AddPanelButton(scene, panel, art, "BtnClose", "X", UiPalette::Berry(),
                                        {110, 110}, {panelSize.x / 2 - 40, panelSize.y / 2 - 20});
    auto& popup = rect.gameObject().AddComponent<PopupT>();
    popup.groupAnimate = eng::WeakRef<eng::RectTransform>(&content);
    popup.btnClose = eng::WeakRef<eng::Button>(&close);
    popup.btnBgClose = eng::WeakRef<eng::Button>(&dimButton);
    return popup;
}

}  // namespace kyv
