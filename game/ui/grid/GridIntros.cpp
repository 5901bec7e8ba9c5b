/*
 * Plays two staggered intros that gather cells on a start point and tween them back to the
 * position each cell stores. SetupAnim must run before PlayAnim, since it records the targets and
 * moves the cells away from them. Each PlayAnim builds one sequence labelled with the component's
 * transform, and StopAnim uses that same transform to find and complete it. The grid intro takes
 * its targets from CustomGridLayout, while the vertical one reads them from where the rows already
 * stand.
 */
#include "game/ui/grid/GridIntros.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/animation/TweenUtils.h"

namespace kyv {
namespace {

// Moves a cell's anchored position (its rectangle's) to `end`.
eng::Tween MoveAnchored(eng::Scene& scene, ICustomGridCell& cell, eng::Vec2 end, float seconds) {
    // The tween can outlive the cell, so both lambdas hold a weak reference and look the cell up
    // at each call. Once it is gone the getter returns zero and the setter does nothing.
    const GridCellRef ref(&cell);
    auto getter = [ref]() -> eng::Vec2 {
        ICustomGridCell* target = ref.Get();
        eng::RectTransform* rect = target != nullptr ? target->RectTransform() : nullptr;
        return rect != nullptr ? rect->anchoredPosition() : eng::Vec2{};
    };
    auto setter = [ref](eng::Vec2 value) {
        ICustomGridCell* target = ref.Get();
        if (eng::RectTransform* rect = target != nullptr ? target->RectTransform() : nullptr) {
            rect->SetAnchoredPosition(value);
        }
    };
    return eng::TweenManager::Of(scene).To(getter, setter, end, seconds);
}

eng::Sequence NewSequence(eng::Scene& scene, const void* owner) {
    eng::Sequence sequence = eng::TweenManager::Of(scene).NewSequence();
    // Linear progress over the whole sequence leaves the shape of the motion to the ease set on
    // each inserted tween.
    sequence.SetEase(eng::Ease::Linear).SetLoops(1);
    return TweenUtils::SetPseudoTarget(sequence, owner);
}

}  // namespace

void GridMoveAndScaleAnimUI::SetPattern(const GridPattern* pattern) {
    // A null pattern keeps the one set before.
    if (pattern != nullptr) {
        _pattern = *pattern;
    }
}

void GridMoveAndScaleAnimUI::SetupAnim(const std::any& /*data*/) {
    InitAwake();
    // The layout must run before the cells are gathered: it stores each target position and fills
    // the active list that the loop below walks.
    UpdateTargetPositions();
    CustomGridLayout* layout = grid.Get();
    eng::Transform* start = startPos.Get();
    if (layout == nullptr) {
        return;
    }
    // Without a start point the cells come out of this object's own position.
    const eng::Vec3 from = start != nullptr ? start->position() : transform().position();
    for (const GridCellRef& cell : layout->ListActiveCells()) {
        if (ICustomGridCell* found = cell.Get()) {
            // Only the transform changes here. A GridCell keeps its stored Position(), which
            // PlayAnim later uses as the end of the move.
            found->SetPosAndScale(from, {0.0f, 0.0f, 0.0f});
        }
    }
}

void GridMoveAndScaleAnimUI::UpdateTargetPositions() {
    if (CustomGridLayout* layout = grid.Get()) {
        layout->SetupPattern(_pattern ? &*_pattern : nullptr);
        layout->SetupCells(_listActiveCells);
    }
}

eng::Tween GridMoveAndScaleAnimUI::DoFloatingScale(ICustomGridCell& target, float delay,
                                                   float duration) {
    eng::RectTransform* rect = target.RectTransform();
    eng::Transform& moved = rect != nullptr ? *rect : transform();
    // OutBack overshoots full size slightly before settling on it, which gives the cell a small
    // pop.
    return eng::ScaleTo(moved, {1.0f, 1.0f, 1.0f}, duration)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutBack);
}

eng::Tween GridMoveAndScaleAnimUI::DoMove(ICustomGridCell& target, eng::Vec2 targetPos, float delay,
                                          float duration) {
    return MoveAnchored(scene(), target, targetPos, duration)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutQuad);
}

void GridMoveAndScaleAnimUI::PlayAnim(std::function<void()> onComplete) {
    _sequence = NewSequence(scene(), &transform());
    int index = 0;
    for (const GridCellRef& cell : _listActiveCells) {
        ICustomGridCell* found = cell.Get();
        if (found == nullptr) {
            continue;
        }
        // The index advances only for living cells, so a destroyed one leaves no pause. The third
        // living cell has index 2, starts at 0.4 s and ends at 0.9 s.
        const float delay = kStagger * static_cast<float>(index++);
        // Both tweens are inserted at time zero and carry the same delay, so a cell grows while it
        // moves and neighbouring cells overlap in time.
        _sequence.Insert(0.0f, DoFloatingScale(*found, delay, kDuration));
        _sequence.Insert(0.0f, DoMove(*found, found->Position(), delay, kDuration));
    }
    _sequence.OnComplete([callback = std::move(onComplete)] {
        // Calling an empty std::function throws, so a caller that passes no callback needs this
        // test.
        if (callback) {
            callback();
        }
    });
}

void GridMoveAndScaleAnimUI::StopAnim() {
    TweenUtils::SafeCompleteAllSequences(&transform());
}

void VerticalMoveUpAnimUI::SetLayoutEnabled(bool enabled) {
    if (eng::VerticalLayoutGroup* group = layoutGroup.Get()) {
        group->SetEnabled(enabled);
    }
}

void VerticalMoveUpAnimUI::SetupAnim(const std::any& /*data*/) {
    // The group is switched off before any row moves, as an active layout group would set the row
    // positions itself and work against the tweens.
    SetLayoutEnabled(false);
    _listActiveCells.clear();
    eng::Transform* start = startPos.Get();
    const eng::Vec3 from = start != nullptr ? start->position() : transform().position();
    for (eng::Transform* child : transform().children()) {
        // Hidden children are left out, so they take no slot in the stagger.
        if (!child->gameObject().activeSelf()) {
            continue;
        }
        auto* cell = child->gameObject().GetComponent<ICustomGridCell>();
        if (cell == nullptr) {
            continue;
        }
        // The anchored position must be saved before SetPosAndScale moves the row, or the start
        // point would be recorded as its destination.
        if (eng::RectTransform* rect = cell->RectTransform()) {
            cell->SetPosition(rect->anchoredPosition());
        }
        // The scale stays at 1 because these rows only slide; nothing in PlayAnim would grow them
        // back.
        cell->SetPosAndScale(from, {1.0f, 1.0f, 1.0f});
        _listActiveCells.emplace_back(cell);
    }
}

eng::Tween VerticalMoveUpAnimUI::DoMove(ICustomGridCell& target, eng::Vec2 targetPos, float delay,
                                        float duration) {
    return MoveAnchored(scene(), target, targetPos, duration)
        .SetDelay(delay)
        .SetEase(eng::Ease::OutQuad);
}

void VerticalMoveUpAnimUI::PlayAnim(std::function<void()> onComplete) {
    _sequence = NewSequence(scene(), &transform());
    int index = 0;
    for (const GridCellRef& cell : _listActiveCells) {
        if (ICustomGridCell* found = cell.Get()) {
            // The delay grows by 0.05 s per living row: the fifth has index 4, starts at 0.2 s and
            // is in place at 0.5 s.
            _sequence.Insert(0.0f, DoMove(*found, found->Position(),
                                          kStagger * static_cast<float>(index++), kDuration));
        }
    }
    // The sequence may finish after this component is destroyed, so the callback holds it weakly.
    // The caller's own callback runs either way, and after the group is back on.
    const eng::WeakRef<VerticalMoveUpAnimUI> self(this);
    _sequence.OnComplete([self, callback = std::move(onComplete)] {
        if (VerticalMoveUpAnimUI* intro = self.Get()) {
            intro->SetLayoutEnabled(true);
        }
        if (callback) {
            callback();
        }
    });
}

void VerticalMoveUpAnimUI::StopAnim() {
    TweenUtils::SafeCompleteAllSequences(&transform());
    // Switching the group on here also covers a stop between SetupAnim and PlayAnim, when there is
    // no sequence whose completion would do it.
    SetLayoutEnabled(true);
}

}  // namespace kyv
