#pragma once

#include <functional>

#include "engine/ui/RectTransform.h"
#include "game/board/field/IngameScreenRects.h"

namespace eng {
class Camera;
}  // namespace eng

namespace kyv {

class ScreenInGame;

// The game field's view of the in-game screen: whether the screen is shown, and the world
// corners of its four rectangles as the board camera sees them at rest (x = 0, y = 0), so
// that a camera sliding with the tabs does not move the jar. The screen is looked up through
// the UI module at every call, so the field may be wired before the interface is built.
class ScreenIngameRects : public IIngameScreenRects {
  public:
    // `camera` gives the board camera (size and viewport) at each call.
    explicit ScreenIngameRects(std::function<const eng::Camera*()> camera);

    bool IsActiveInHierarchy() const override;
    WorldCorners MainRect() const override;
    WorldCorners FullRect() const override;
    WorldCorners SpawnRect() const override;
    WorldCorners TrashRect() const override;

    // The corners of `rect` (a rectangle of `screen`) in the world of `camera` at rest.
    static WorldCorners CornersAtRest(const ScreenInGame& screen, const eng::RectTransform* rect,
                                      const eng::Camera& camera);

  private:
    WorldCorners Corners(eng::WeakRef<eng::RectTransform> ScreenInGame::*rect) const;

    std::function<const eng::Camera*()> camera_;
};

}  // namespace kyv
