/*
 * Builds the rating popup in code and hands its widgets to the popup's own fields. AddRatingViews
 * finds the popup layer and passes it to BuildPopup, which makes the frame, then the question
 * group, then the two answer groups through Reply. RegisterRatingTypes stands apart from the views
 * and makes the rating module and its configuration known to the two type registries.
 */
#include "game/features/rating/RatingViewsBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/features/rating/PopupRating.h"
#include "game/features/rating/RatingModule.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"

namespace kyv {
namespace {

using eng::RectTransform;
using eng::Scene;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::Stretched;

// One answer group: its reply and an OK button that closes the popup.
eng::GameObject& Reply(Scene& scene, RectTransform& panel, UiArt& art, const char* name,
                       const char* text, PopupRating& popup) {
    RectTransform& group = Stretched(scene, name, &panel, false);
    RectTransform& label = Placed(scene, "Text", &group, {700, 220}, {0, 40});
    AddText(scene, &label, text, 50, UiPalette::Ink(), false);
    // Each call appends one button, so listBtnOks follows the order of the Reply calls in
    // BuildPopup: the like group's button first, then the dislike group's.
    popup.listBtnOks.emplace_back(&AddPanelButton(scene, &group, art, "BtnOk", "OK",
                                                  UiPalette::Mint(), {320, 140}, {0, -230}));
    return group.gameObject();
}

void BuildPopup(Scene& scene, eng::Transform* layer, UiArt& art) {
    // MakePopupFrame has to set this pointer, since the groups below use it as their parent and
    // Reply takes it dereferenced.
    RectTransform* panel = nullptr;
    auto& popup =
        MakePopupFrame<PopupRating>(scene, layer, art, "PopupRating", "Rate us", {820, 760}, panel);
    RectTransform& questions = Stretched(scene, "GroupQuestions", panel);
    RectTransform& question = Placed(scene, "Question", &questions, {700, 200}, {0, 60});
    AddText(scene, &question, "Do you like Merge Jar?", 56, UiPalette::Ink());
    // The two buttons share one row: with a width of 320 and centres at -180 and 180, a gap of 40
    // stays between them.
    popup.btnLike = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, &questions, art, "BtnLike", "Yes!", UiPalette::Mint(), {320, 140}, {-180, -230}));
    popup.btnDislike = eng::WeakRef<eng::Button>(
        &AddPanelButton(scene, &questions, art, "BtnDislike", "Not really", UiPalette::Berry(),
                        {320, 140}, {180, -230}));
    popup.groupQuestions = eng::WeakRef<eng::GameObject>(&questions.gameObject());
    popup.groupLike = eng::WeakRef<eng::GameObject>(
        &Reply(scene, *panel, art, "GroupLike", "Thank you! A rating helps us a lot.", popup));
    popup.groupDislike = eng::WeakRef<eng::GameObject>(&Reply(
        scene, *panel, art, "GroupDislike", "Thanks for telling us. We keep improving!", popup));
}

}  // namespace

void AddRatingViews(eng::GameObject& root, UiArt& art) {
    // The return in the loop body means that the first layer found gets the popup and further ones
    // do not. Without a layer nothing is built.
    for (GlobalPopupController* layer : root.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildPopup(root.scene(), &layer->transform(), art);
        return;
    }
}

void RegisterRatingTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<RatingModuleConfig>();
    moduleTypes.Register<RatingModule>();
}

}  // namespace kyv
