/*
 * Plays a popup's information rows as a chain, each starting when the one before has finished.
 * ForceInitAwake collects the rows, BeforeShow prepares their animations, AfterShow starts the
 * first and BeforeDismiss stops them all. Rows therefore have to exist, for example through
 * AddFeatureInfoRows, before ForceInitAwake runs.
 */
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/ScaleAnimUI.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void BasePopupFeatureInfo::ForceInitAwake(const std::any& /*data*/) {
    _featureInfos.clear();
    for (ScaleAnimUI* row : GetComponentsInChildren<ScaleAnimUI>(true)) {
        _featureInfos.emplace_back(row);
        row->gameObject().SetActive(false);
    }
}

// Runs for every row at each showing, so a change to scaleAnimDuration takes effect the next time
// the popup opens.
void BasePopupFeatureInfo::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    for (const auto& row : _featureInfos) {
        if (ScaleAnimUI* info = row.Get()) {
            info->SetupAnim(
                ScaleAnimData({0, 0, 0}, {1, 1, 1}, scaleAnimDuration, 0.0f, eng::Ease::OutBack));
        }
    }
}

void BasePopupFeatureInfo::AfterShow() {
    BasePopupUI::AfterShow();
    if (!_featureInfos.empty()) {
        PlayAnimInfo(_featureInfos.front().Get());
    }
}

// Finds the row after `info` and plays it from the completion callback. With rows A, B, C the
// calls go A, B, C, and C plays with an empty callback because nothing follows it. A destroyed
// next row ends the chain in the same way.
void BasePopupFeatureInfo::PlayAnimInfo(ScaleAnimUI* info) {
    if (info == nullptr) {
        return;
    }
    ScaleAnimUI* next = nullptr;
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < _featureInfos.size(); ++i) {
        if (_featureInfos[i].Get() == info) {
            next = _featureInfos[i + 1].Get();
            break;
        }
    }
    if (next == nullptr) {
        info->PlayAnim({});
        return;
    }
    // Weak references let the popup or the next row be destroyed while this row is still playing;
    // the callback then does nothing.
    info->PlayAnim([self = eng::WeakRef<BasePopupFeatureInfo>(this),
                    weakNext = eng::WeakRef<ScaleAnimUI>(next)] {
        if (BasePopupFeatureInfo* popup = self.Get()) {
            popup->PlayAnimInfo(weakNext.Get());
        }
    });
}

void BasePopupFeatureInfo::BeforeDismiss(const std::any& data) {
    BasePopupUI::BeforeDismiss(data);
    for (const auto& row : _featureInfos) {
        if (ScaleAnimUI* info = row.Get()) {
            info->StopAnim();
        }
    }
}

// Differs from the base version only in passing false, which skips the closing animation.
void BasePopupFeatureInfo::SafeDismiss() {
    if (UIModule* module = uiModule()) {
        module->DismissPopup(Type(), false, ScreenGroupTypes::Base);
    }
}

// Places rows from `top` downward: with top 200 and step 120, three rows sit at 200, 80 and -40.
// They are created in the order of the texts, which is also the order in which they later pop in.
void AddFeatureInfoRows(eng::RectTransform& panel, UiArt& art, const std::vector<std::string>& rows,
                        eng::Vec2 rowSize, float fontSize, float top, float step) {
    eng::Scene& scene = panel.gameObject().scene();
    float y = top;
    for (const std::string& row : rows) {
        eng::RectTransform& info = uiparts::Placed(scene, "Info", &panel, rowSize, {0, y});
        uiparts::AddImage(info, art.Button(), UiPalette::Paper(), true);
        uiparts::AddText(scene, &info, row, fontSize, UiPalette::Ink());
        info.gameObject().AddComponent<ScaleAnimUI>();
        y -= step;
    }
}

}  // namespace kyv
