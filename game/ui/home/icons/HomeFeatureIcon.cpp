/*
 * Builds home page widgets in code: a feature button with picture and caption, and a progress bar.
 * Both place rectangles under a parent in that parent's scene, add images and text, and hand back
 * pointers or a reference to the new components. Callers use these to update the caption or the
 * progress later.
 */
#include "game/ui/home/icons/HomeFeatureIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {
namespace {

// Size of the button's own rectangle; the caption's, 170 wide, is a little wider.
constexpr eng::Vec2 kIconSize{150, 150};

}  // namespace

HomeFeatureIconParts AddHomeFeatureIcon(eng::GameObject& uiRoot, UiArt& art,
                                        const std::string& name, const std::string& caption,
                                        eng::Color color, std::shared_ptr<eng::Sprite> icon) {
    // The row is looked up before anything is created, so a missing row leaves no stray objects
    // behind. Callers must check the returned pointers before using them.
    eng::Transform* row = uiparts::FindByName(uiRoot.transform(), "FeatureIcons");
    if (row == nullptr) {
        return {};
    }
    eng::Scene& scene = uiRoot.scene();
    eng::RectTransform& rect = uiparts::Placed(scene, name, row, kIconSize, {0, 0});
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    eng::RectTransform& picture = uiparts::Placed(scene, "Icon", &rect, {96, 96}, {0, 18});
    uiparts::AddImage(picture, std::move(icon), eng::Color::White(), false);
    eng::RectTransform& label = uiparts::Placed(scene, "Caption", &rect, {170, 46}, {0, -50});
    eng::Text& text = uiparts::AddText(scene, &label, caption, 30, eng::Color::White());
    return {&rect, &button, &text};
}

SimpleProgressBar& AddProgressBar(eng::Transform* parent, UiArt& art, const std::string& name,
                                  eng::Vec2 size, eng::Vec2 position, eng::Color fill,
                                  bool withCaption) {
    eng::Scene& scene = parent->gameObject().scene();
    eng::RectTransform& track = uiparts::Placed(scene, name, parent, size, position);
    uiparts::AddImage(track, art.Button(), eng::Color::FromRgba8(70, 50, 110, 200), true);
    eng::RectTransform& fillRect = uiparts::Stretched(scene, "Fill", &track);
    // Insets the fill by 6 on each side so the track shows as a border: a 200 by 40 track leaves a
    // fill of 188 by 28.
    fillRect.SetOffsetMin({6, 6});
    fillRect.SetOffsetMax({-6, -6});
    eng::Image& image = uiparts::AddImage(fillRect, art.BarFill(), fill, false);
    image.SetPreserveAspect(false);
    // Progress is shown by the fill amount, not by resizing the rectangle. It starts at 0, so the
    // bar is empty until progress is set.
    image.SetType(eng::Image::Type::Filled);
    image.SetFillMethod(eng::Image::FillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    // The component sits on the track object and refers weakly to the fill image and the optional
    // caption, both of which live under the track.
    auto& bar = track.gameObject().AddComponent<SimpleProgressBar>();
    bar.progress = eng::WeakRef<eng::Image>(&image);
    if (withCaption) {
        // The font size follows the bar's height: a 40-high bar gets 24.8. The text stays empty
        // until progress is written.
        eng::Text& caption =
            uiparts::AddText(scene, &track, "", size.y * 0.62f, eng::Color::White());
        bar.txtProgress = eng::WeakRef<eng::Text>(&caption);
    }
    return bar;
}

}  // namespace kyv
