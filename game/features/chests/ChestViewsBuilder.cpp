/*
 * Builds the views of the level chest and the star chest under the UI root. The popups go into the
 * first global popup layer found, the buttons are added as home feature icons. Each view is given
 * a weak reference to the progress bar made for it, and its ShowProgress later draws the track's
 * events through that reference.
 */
#include "game/features/chests/ChestViewsBuilder.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/features/chests/ChestViews.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/home/icons/HomeFeatureIcon.h"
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

// The chests' buttons come with the first decorated theme.
constexpr int kRevealLevel = 1;

// Builds one chest popup: a coloured circle with the picture on it, a line of text and a progress
// bar, all on the frame's panel. PopupT needs a progressBar member, as PopupChestProgress has.
template <typename PopupT>
void BuildPopup(Scene& scene, Transform* layer, UiArt& art, const std::string& name,
                const std::string& title, const std::string& pitch,
                std::shared_ptr<eng::Sprite> icon, eng::Color color) {
    // MakePopupFrame fills this in, so the frame has to come before the parts that are placed on
    // the panel.
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupT>(scene, layer, art, name, title, {900, 820}, panel);
    RectTransform& chest = Placed(scene, "Chest", panel, {240, 240}, {0, 170});
    AddImage(chest, art.Circle(), color, false);
    // The picture's parent is the circle, not the panel, so it moves along when the circle is
    // moved.
    RectTransform& picture = Placed(scene, "Icon", &chest, {150, 150}, {0, 0});
    AddImage(picture, std::move(icon), eng::Color::White(), false);
    RectTransform& line = Placed(scene, "Pitch", panel, {800, 110}, {0, -20});
    AddText(scene, &line, pitch, 46, UiPalette::Ink(), false);
    SimpleProgressBar& bar =
        AddProgressBar(panel, art, "Progress", {700, 70}, {0, -180}, color, true);
    popup.progressBar = eng::WeakRef<SimpleProgressBar>(&bar);
}

// Adds one home button and puts IconT on the object that AddHomeFeatureIcon made, then links the
// button, the levels and the bar to it.
template <typename IconT>
void AddIcon(eng::GameObject& uiRoot, UiArt& art, const std::string& name,
             std::shared_ptr<eng::Sprite> picture, eng::Color color) {
    HomeFeatureIconParts parts = AddHomeFeatureIcon(uiRoot, art, name, "", color, picture);
    // Without a rect there is no object to carry the icon or its bar, so nothing more is built.
    if (parts.rect == nullptr) {
        return;
    }
    auto& icon = parts.rect->gameObject().AddComponent<IconT>();
    icon.btn = eng::WeakRef<eng::Button>(parts.button);
    // Both levels are the same, so the button has no stretch of levels in which it is revealed but
    // still locked.
    icon._revealLevel = kRevealLevel;
    icon._unlockLevel = kRevealLevel;
    SimpleProgressBar& bar =
        AddProgressBar(parts.rect, art, "Progress", {130, 26}, {0, -48}, UiPalette::Sun(), false);
    icon.progressBar = eng::WeakRef<SimpleProgressBar>(&bar);
}

}  // namespace

void AddChestViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildPopup<PopupLevelChest>(uiRoot.scene(), &layer->transform(), *art, "PopupLevelChest",
                                    "Level Chest", "Win levels to open the chest", art->GiftIcon(),
                                    UiPalette::Accent());
        BuildPopup<PopupStarChest>(uiRoot.scene(), &layer->transform(), *art, "PopupStarChest",
                                   "Star Chest", "Win levels fast to earn stars", art->StarIcon(),
                                   UiPalette::Sun());
        // One layer is enough: going on would build both popups again in every further layer. With
        // no layer at all the loop is skipped and the buttons below are still added.
        break;
    }
    AddIcon<LevelChestHomeIcon>(uiRoot, *art, "LevelChestHomeIcon", art->GiftIcon(),
                                UiPalette::Accent());
    AddIcon<StarChestHomeIcon>(uiRoot, *art, "StarChestHomeIcon", art->StarIcon(),
                               UiPalette::Theme(2));
}

}  // namespace kyv
