#pragma once

#include "game/board/field/IngameScreenRects.h"

namespace kyv {

// The in-game screen's rectangles at the 1080x1920 reference layout, seen by the board
// camera at size 12 (24 units high, 13.5 wide): the jar fills the width below the top bar,
// the full line sits under the spawn band, and the trash field lies flush with the jar's
// right side above it. Tests of the game field move them with the setters.
class FixedIngameRects : public IIngameScreenRects {
  public:
    bool IsActiveInHierarchy() const override { return active_; }
    WorldCorners MainRect() const override { return main_; }
    WorldCorners FullRect() const override { return full_; }
    WorldCorners SpawnRect() const override { return spawn_; }
    WorldCorners TrashRect() const override { return trash_; }

    void SetActive(bool active) { active_ = active; }
    void SetMainRect(WorldCorners corners) { main_ = corners; }
    void SetFullRect(WorldCorners corners) { full_ = corners; }
    void SetSpawnRect(WorldCorners corners) { spawn_ = corners; }
    void SetTrashRect(WorldCorners corners) { trash_ = corners; }

  private:
    bool active_ = true;
    WorldCorners main_ = CornersOf({-6.0f, -9.5f}, {6.0f, 5.5f});
    WorldCorners full_ = CornersOf({-6.0f, 5.0f}, {6.0f, 6.0f});
    WorldCorners spawn_ = CornersOf({-6.0f, 6.0f}, {6.0f, 7.5f});
    WorldCorners trash_ = CornersOf({3.25f, 8.0f}, {6.0f, 10.5f});
};

}  // namespace kyv
