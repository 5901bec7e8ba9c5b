/*
 * Runs the first-level tutorial as a small state machine that Update drives. Begin moves it from
 * Idle to Tap; from then on each frame compares the number of pieces with the count at the start,
 * chooses the tap or the merge step and shows it on the shared HighLightCanvas. A merge event
 * leads to Finish, which clears the overlay and reports to TutorialModule. The fields about the
 * area and the hand remember what was last drawn, so an unchanged step is not drawn again.
 */
#include "game/features/tutorial/FirstStepsGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/features/tutorial/HighLightCanvas.h"
#include "game/features/tutorial/TutorialModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

// The hand's drag starts again only when a piece has moved this many pixels.
constexpr float kHandFollowPixels = 24.0f;
constexpr const char* kTapHint = "Tap the box to drop a piece";
constexpr const char* kMergeHint = "Drag a piece onto its twin";

// Projects a world point to the screen and drops the depth, which the overlay's two-dimensional
// points do not use.
eng::Vec2 ScreenOf(const eng::Camera& camera, eng::Vec3 world) {
    const eng::Vec3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// The first box a tap would open.
ThemeBox* FirstOpenBox(const LevelController& level) {
    for (IBoardThemeBox* box : level.ThemeBoxes()) {
        if (box != nullptr && box->CurrentBoxState() == BoxState::Open) {
            // An open box whose object has no ThemeBox component is passed over, so a later open
            // box can still be chosen.
            if (auto* themeBox = box->BoxObject().GetComponent<ThemeBox>()) {
                return themeBox;
            }
        }
    }
    return nullptr;
}

}  // namespace

void FirstStepsGuide::InitAwake() {
    // TutorialModule looks the guide up in the pool to call Begin, so it has to be registered here
    // first.
    Pool::Set(this);
}

void FirstStepsGuide::AddListeners() {
    EventDispatcher::RegisterListener(this, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                      {this, &FirstStepsGuide::OnMergeItemSuccess});
}

void FirstStepsGuide::RemoveListeners() {
    // Owner, event and method match those in AddListeners; change the two calls together.
    EventDispatcher::UnregisterListener(this, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                                        {this, &FirstStepsGuide::OnMergeItemSuccess});
}

void FirstStepsGuide::Begin() {
    // Only an idle guide starts. A repeated call while it runs keeps the progress, and after Done
    // it does not start again.
    if (_step == Step::Idle) {
        _step = Step::Tap;
        _hasDropped = false;
        // A negative count means "not counted yet"; Update replaces it with the real number.
        _piecesAtStart = -1;
    }
}

void FirstStepsGuide::OnMergeItemSuccess() {
    // Merges before Begin or after the end are ignored.
    if (IsRunning()) {
        Finish();
    }
}

void FirstStepsGuide::Finish() {
    // With the step already at Done, a merge event raised during the calls below finds IsRunning
    // false and does not finish a second time.
    _step = Step::Done;
    Hide();
    if (auto* tutorial = ModuleProvider::Get<TutorialModule>()) {
        tutorial->EndTutLevel1();
    }
}

void FirstStepsGuide::Hide() {
    // The overlay is shared with the helper popup, so it is cleared only if this guide has drawn
    // on it. Update may call this frame after frame while the board is out of sight.
    if (_isShowing) {
        if (HighLightCanvas* overlay = Pool::Get<HighLightCanvas>()) {
            overlay->Clear();
        }
    }
    _isShowing = false;
    _openArea.reset();
    _handFrom = {};
    _handTo = {};
}

void FirstStepsGuide::Update() {
    if (!IsRunning()) {
        return;
    }
    kyv::LevelController* level = RegistryShortcuts::LevelController();
    UIModule* ui = UI();
    HighLightCanvas* overlay = Pool::Get<HighLightCanvas>();
    // Only over the first level's board itself: a popup, another tab, the home screen or
    // another level puts it aside.
    auto player = PlayerData();
    if (level == nullptr || ui == nullptr || overlay == nullptr || !level->IsCreatedLevel() ||
        !ui->IsFocusGameplay() || !player || player->level != 1) {
        Hide();
        return;
    }
    if (overlay->IsHighlighting()) {
        // An interface element is lifted (a helper's button): that lesson goes first.
        _isShowing = false;
        // The guide's state is reset without calling Hide, because Clear would remove the other
        // lesson's highlight. Once that highlight is gone, the false _isShowing makes the current
        // step draw itself anew.
        _openArea.reset();
        return;
    }
    const int pieces = static_cast<int>(level->Items().size());
    // The first frame that gets this far sets the baseline. If it finds 3 pieces, a later count of
    // 4 marks a drop, and _hasDropped stays true even when the count falls again.
    if (_piecesAtStart < 0) {
        _piecesAtStart = pieces;
    } else if (pieces > _piecesAtStart) {
        _hasDropped = true;
    }
    if (_hasDropped) {
        const auto& items = level->Items();
        // Starting j at i + 1 compares each pair once, so 4 pieces need at most 6 comparisons. The
        // first match in list order is shown.
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (items[i]->IsInGameplayField() && items[j]->IsInGameplayField() &&
                    items[i]->IsSameTypeItem(items[j])) {
                    _step = Step::Merge;
                    ShowMergeStep(*overlay, *items[i], *items[j]);
                    return;
                }
            }
        }
    }
    // Reached before the first drop and also when no equal pair lies in the jar, so the guide can
    // go back from Merge to Tap.
    _step = Step::Tap;
    ShowTapStep(*overlay);
}

void FirstStepsGuide::ShowTapStep(HighLightCanvas& overlay) {
    const eng::Camera* camera = eng::Camera::Main(scene());
    ThemeBox* box = FirstOpenBox(*LevelController());
    if (camera == nullptr || box == nullptr || box->spriteRenderer == nullptr) {
        Hide();
        return;
    }
    const eng::Bounds bounds = box->spriteRenderer->bounds();
    const eng::Vec2 low = ScreenOf(*camera, bounds.min());
    const eng::Vec2 high = ScreenOf(*camera, bounds.max());
    // Taking the minimum and the absolute difference gives a proper rectangle whichever corner
    // projects lower. With x from 100 to 300 and a margin of 12, the area starts at 88 and is 224
    // wide.
    const eng::Rect area{std::min(low.x, high.x) - openMargin, std::min(low.y, high.y) - openMargin,
                         std::abs(high.x - low.x) + 2 * openMargin,
                         std::abs(high.y - low.y) + 2 * openMargin};
    // A shift of the area's corner by more than one pixel counts as a move; smaller ones do not
    // cause a redraw.
    const bool moved = !_openArea || std::abs(_openArea->x - area.x) > 1.0f ||
                       std::abs(_openArea->y - area.y) > 1.0f;
    // A set _handFrom means that the merge step was drawn last, so the tap step has to replace it
    // even if the box has not moved.
    if (!_isShowing || _handFrom.Get() != nullptr || moved) {
        _handFrom = {};
        _handTo = {};
        overlay.Clear();
        overlay.OpenScreenArea(area);
        // The fingertip on the box's lower edge: the hand lies below it and leaves the box
        // in sight.
        overlay.PointHandAt({area.center().x, area.y + 2 * openMargin});
        overlay.ShowHint(kTapHint);
        _openArea = area;
        _isShowing = true;
    }
}

void FirstStepsGuide::ShowMergeStep(HighLightCanvas& overlay, Item& from, Item& to) {
    const eng::Camera* camera = eng::Camera::Main(scene());
    if (camera == nullptr) {
        Hide();
        return;
    }
    const eng::Vec2 fromScreen = ScreenOf(*camera, from.transform().position());
    const eng::Vec2 toScreen = ScreenOf(*camera, to.transform().position());
    const auto far = [](eng::Vec2 a, eng::Vec2 b) {
        return std::hypot(a.x - b.x, a.y - b.y) > kHandFollowPixels;
    };
    const bool samePair = _handFrom.Get() == &from && _handTo.Get() == &to;
    // Positions are compared with those of the last draw, not of the last frame, so slow drift
    // adds up. At 20 pixels the running drag is left alone; at 30 it starts again from the new
    // place.
    if (_isShowing && samePair && !far(fromScreen, _handFromScreen) &&
        !far(toScreen, _handToScreen)) {
        return;
    }
    // Clearing is needed when coming from the tap step or from an empty overlay. For a new pair or
    // a moved piece, MoveHand alone aims the hand afresh.
    if (_openArea || !_isShowing) {
        overlay.Clear();  // the pieces are dragged freely: nothing blocks the jar
        _openArea.reset();
    }
    overlay.MoveHand(fromScreen, toScreen);
    overlay.ShowHint(kMergeHint);
    _handFrom = eng::WeakRef<Item>(&from);
    _handTo = eng::WeakRef<Item>(&to);
    _handFromScreen = fromScreen;
    _handToScreen = toScreen;
    _isShowing = true;
}

}  // namespace kyv
