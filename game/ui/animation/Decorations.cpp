/*
 * Small visual helpers: a component that turns its object each frame, one that steps through
 * sprite frames by game time, and a function that scales a sprite to a wanted size.
 */
#include "game/ui/animation/Decorations.h"

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace kyv {

void AutoRotate::Update() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 second frame turns 1.8 degrees.
    const eng::Vec3 step =
        rotateVector * (unscaledTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime());
    eng::Transform& own = transform();
    if (rotateSpace == spaceEnum::Local) {
        own.SetLocalEulerAngles(own.localEulerAngles() + step);
    } else {
        own.SetEulerAngles(own.eulerAngles() + step);
    }
}

void LoopFrames::Start() {
    m_SpriteRenderer = GetComponent<eng::SpriteRenderer>();
    m_Image = GetComponent<eng::Image>();
}

void LoopFrames::Update() {
    // Also guards the arithmetic below, which divides by `fps` and takes a remainder by the list's
    // size.
    if (listFrames.empty() || fps <= 0) {
        return;
    }
    const double now = eng::Time::time();
    // A little slack absorbs the rounding of frame times that are a fraction of a second.
    if (now - m_LastTime + 1e-6 < 1.0 / fps) {
        return;
    }
    // Set to the present time, not advanced by one interval, so after a long frame the missed
    // sprites are not caught up.
    m_LastTime = now;
    // The remainder wraps the count and keeps the index valid if the list was shortened since the
    // last change.
    const int index = m_Count % static_cast<int>(listFrames.size());
    if (m_SpriteRenderer != nullptr) {
        m_SpriteRenderer->SetSprite(listFrames[static_cast<std::size_t>(index)]);
    }
    if (m_Image != nullptr) {
        m_Image->SetSprite(listFrames[static_cast<std::size_t>(index)]);
    }
    m_Count = index + 1;
}

void SpriteRendererUtils::SetSize(eng::SpriteRenderer& renderer, eng::Vec2 targetSize) {
    const auto& sprite = renderer.sprite();
    if (!sprite) {
        eng::Log::Warning("SpriteRendererUtils.SetSize: no sprite assigned");
        return;
    }
    const eng::Vec3 size = sprite->bounds().size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    eng::Transform& target = renderer.transform();
    const eng::Vec3 scale = target.localScale();
    // Divides by the sprite's own unscaled size, so repeated calls give the same result: a 2 x 4
    // sprite with target 6 x 6 gets scale 3 and 1.5.
    target.SetLocalScale({targetSize.x / size.x, targetSize.y / size.y, scale.z});
}

}  // namespace kyv
