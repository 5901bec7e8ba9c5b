#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/animation/IAnimUI.h"
#include "game/ui/grid/CustomGridLayout.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// The grid intro: the cells fly out of a start point and grow into their places one after
// another, 0.2 s apart, each in 0.5 s (nine cells: the last starts at 1.6 s and is in place
// at 2.1 s). A subclass sets the cells and the pattern, then calls SetupAnim.
class GridMoveAndScaleAnimUI : public BaseUIBehaviour, public IAnimUI {
  public:
    static constexpr float kStagger = 0.2f;
    static constexpr float kDuration = 0.5f;

    bool isAutoPlay = false;
    eng::WeakRef<CustomGridLayout> grid;
    eng::WeakRef<eng::Transform> startPos;

    bool IsAutoPlay() const { return isAutoPlay; }
    void SetCells(std::vector<GridCellRef> cells) { _listActiveCells = std::move(cells); }
    void SetPattern(const GridPattern* pattern);

    // Lays the cells out and gathers them, at scale 0, on the start point.
    void SetupAnim(const std::any& data) override;
    virtual void UpdateTargetPositions();
    void PlayAnim(std::function<void()> onComplete) override;
    // Puts every cell at its place and full size at once.
    void StopAnim() override;
    bool IsPlaying() const { return _sequence.IsActive(); }

  protected:
    virtual eng::Tween DoFloatingScale(ICustomGridCell& target, float delay, float duration);
    virtual eng::Tween DoMove(ICustomGridCell& target, eng::Vec2 targetPos, float delay,
                              float duration);

    std::vector<GridCellRef> _listActiveCells;
    std::optional<GridPattern> _pattern;

  private:
    eng::Sequence _sequence;
};

// The intro of a vertical list: the rows, placed by a vertical layout group, slide back
// from a start point into their places, 0.05 s apart, each in 0.3 s. The layout group is
// off while they move and on again when the intro ends or is stopped.
class VerticalMoveUpAnimUI : public BaseUIBehaviour, public IAnimUI {
  public:
    static constexpr float kStagger = 0.05f;
    static constexpr float kDuration = 0.3f;

    eng::WeakRef<eng::Transform> startPos;
    eng::WeakRef<eng::VerticalLayoutGroup> layoutGroup;

    // Remembers where the layout put each shown row and gathers the rows on the start
    // point; the data is not used.
    void SetupAnim(const std::any& data) override;
    void PlayAnim(std::function<void()> onComplete) override;
    void StopAnim() override;
    const std::vector<GridCellRef>& ActiveCells() const { return _listActiveCells; }

  protected:
    virtual eng::Tween DoMove(ICustomGridCell& target, eng::Vec2 targetPos, float delay,
                              float duration);

  private:
    void SetLayoutEnabled(bool enabled);

    eng::Sequence _sequence;
    std::vector<GridCellRef> _listActiveCells;
};

}  // namespace kyv
