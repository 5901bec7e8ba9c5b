/*
 * Builds the object tree of the theme-complete popup in code: a full-size root with its canvas, a
 * dimming layer, and an animated group holding a ring of stars and a titled ribbon. The popup
 * component sits on the root and is handed the group as groupAnimate and the names of its two
 * animations.
 */
#include "game/sticker/popups/StickerPopupsBuilder.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sticker/popups/PopupCompleteTheme.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Transform;
using uiparts::AddImage;
using uiparts::Placed;
using uiparts::Stretched;
using uiparts::UiObject;

}  // namespace

PopupCompleteTheme* AddStickerPopups(eng::GameObject& uiRoot, std::shared_ptr<UiArt> art) {
    // Looked up before anything is created, so a tree without this layer is left untouched. Past
    // this point art is dereferenced and must not be null.
    Transform* layer = uiparts::FindByName(uiRoot.transform(), "IngameGroup");
    if (layer == nullptr) {
        return nullptr;
    }
    eng::Scene& scene = uiRoot.scene();
    RectTransform& rect = Stretched(scene, "PopupCompleteTheme", layer, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    RectTransform& dim = Stretched(scene, "Dim", &rect);
    // The dim layer takes raycasts, so touches stop here instead of reaching what lies behind the
    // popup.
    AddImage(dim, art->Panel(), Color::FromRgba8(20, 24, 48, 120), true).SetRaycastTarget(true);
    RectTransform& content = Stretched(scene, "GroupAnimate", &rect);
    auto& popup = rect.gameObject().AddComponent<PopupCompleteTheme>();
    popup.groupAnimate = eng::WeakRef<RectTransform>(&content);
    popup.animTitle = "title";
    popup.animDecor = "decor";

    // The decoration: a ring of stars around the title.
    RectTransform& decor = Placed(scene, "Decor", &content, {0, 0}, {0, 80});
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees on an ellipse with radii 420 and 220: star 0 sits at (420, 0), star
        // 1 near (297, 156) and star 2 at about (0, 220). Even stars are yellow-toned by the
        // palette, odd ones white.
        const float angle = 6.2831853f * static_cast<float>(i) / 8.0f;
        RectTransform& star = Placed(scene, "Star", &decor, {110, 110},
                                     {420.0f * std::cos(angle), 220.0f * std::sin(angle)});
        AddImage(star, art->StarIcon(), i % 2 == 0 ? UiPalette::Sun() : Color::White(), false);
    }
    RectTransform& ribbon = Placed(scene, "Title", &content, {860, 220}, {0, 80});
    AddImage(ribbon, art->Button(), UiPalette::Berry(), true);
    RectTransform& label = Stretched(scene, "Text", &ribbon);
    auto& text = label.gameObject().AddComponent<eng::Text>();
    text.SetText("Theme complete!");
    text.SetFontSize(88);
    text.SetColor(Color::White());
    text.SetAlignment(eng::TextAnchor::MiddleCenter);
    text.SetFontStyle(eng::FontStyle::Bold);
    text.SetRaycastTarget(false);
    return &popup;
}

}  // namespace kyv
