/*
 * Converts the in-game screen's layout rectangles into world corners for the board. Each corner
 * goes from the canvas to a screen pixel, through the board camera into the world, and then has
 * the camera's position subtracted. No result is stored, so every call reflects the current
 * screen, camera size and viewport. When the screen, camera or rectangle is absent the corners are
 * default-valued, not an error, so ask IsActiveInHierarchy first.
 */
#include "game/board/ingame/ScreenIngameRects.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

ScreenInGame* FindScreen() {
    auto* ui = ModuleProvider::Get<UIModule>();
    return ui != nullptr ? ui->GetScreen<ScreenInGame>() : nullptr;
}

}  // namespace

ScreenIngameRects::ScreenIngameRects(std::function<const eng::Camera*()> camera)
    : camera_(std::move(camera)) {}

bool ScreenIngameRects::IsActiveInHierarchy() const {
    ScreenInGame* screen = FindScreen();
    return screen != nullptr && screen->gameObject().activeInHierarchy();
}

// Subtracting the offset cancels the slide: with the camera at x = 10, a pixel seen at world x =
// 14 gives 4, the same as with the camera at 0.
WorldCorners ScreenIngameRects::CornersAtRest(const ScreenInGame& screen,
                                              const eng::RectTransform* rect,
                                              const eng::Camera& camera) {
    WorldCorners result{};
    if (rect == nullptr) {
        return result;
    }
    const eng::Canvas* canvas = screen.canvas();
    const eng::Vec3 offset = camera.transform().position();
    const std::array<eng::Vec3, 4> corners = rect->GetWorldCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Without a canvas the corners are taken to be pixels already.
        const eng::Vec3 pixel =
            canvas != nullptr ? canvas->WorldToScreenPoint(corners[i]) : corners[i];
        const eng::Vec3 world = camera.ScreenToWorldPoint({pixel.x, pixel.y, 0.0f});
        result[i] = {world.x - offset.x, world.y - offset.y, 0.0f};
    }
    return result;
}

// The member pointer selects which of the screen's rectangles to read, so the four public getters
// share one lookup and one set of null checks.
WorldCorners ScreenIngameRects::Corners(
    eng::WeakRef<eng::RectTransform> ScreenInGame::*rect) const {
    ScreenInGame* screen = FindScreen();
    const eng::Camera* camera = camera_ ? camera_() : nullptr;
    if (screen == nullptr || camera == nullptr) {
        return {};
    }
    return CornersAtRest(*screen, (screen->*rect).Get(), *camera);
}

WorldCorners ScreenIngameRects::MainRect() const {
    return Corners(&ScreenInGame::mainRect);
}

WorldCorners ScreenIngameRects::FullRect() const {
    return Corners(&ScreenInGame::fullRect);
}

WorldCorners ScreenIngameRects::SpawnRect() const {
    return Corners(&ScreenInGame::spawnRect);
}

WorldCorners ScreenIngameRects::TrashRect() const {
    return Corners(&ScreenInGame::trashRect);
}

}  // namespace kyv
