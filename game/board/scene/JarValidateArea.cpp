/*
 * Keeps the jar's sensor box in step with the screen layout. Late in the frame it reads the two
 * screen rectangles and moves or resizes the collider when they no longer match.
 */
#include "game/board/scene/JarValidateArea.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/board/field/GamePlayGroup.h"

namespace kyv {

void JarValidateArea::LateUpdate() {
    if (field == nullptr || !field->screenRects() || !field->screenRects()->IsActiveInHierarchy()) {
        return;
    }
    auto* sensor = GetComponent<eng::BoxCollider2D>();
    if (sensor == nullptr) {
        return;
    }
    const WorldCorners main = field->screenRects()->MainRect();
    const WorldCorners full = field->screenRects()->FullRect();
    // Corners 0 and 2 are opposite. Main (-2,-4) to (2,5) with a full-line top of 3 gives size 4
    // by 7.
    const eng::Vec2 size{main[2].x - main[0].x, full[2].y - main[0].y};
    const eng::Vec3 centre{(main[0].x + main[2].x) / 2.0f, (main[0].y + full[2].y) / 2.0f, 0.0f};
    const eng::Vec3 at = transform().position();
    if (std::abs(at.x - centre.x) > 1e-4f || std::abs(at.y - centre.y) > 1e-4f ||
        std::abs(sensor->size().x - size.x) > 1e-4f ||
        std::abs(sensor->size().y - size.y) > 1e-4f) {
        transform().SetPosition(centre);
        sensor->SetSize(size);
    }
}

}  // namespace kyv
