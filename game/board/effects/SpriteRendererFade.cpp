/*
 * Runs one colour fade at a time as a coroutine that blends from the renderer's current colour to
 * colorA or colorB, frame by frame.
 */
#include "game/board/effects/SpriteRendererFade.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace kyv {

void SpriteRendererFade::Awake() {
    if (spriteRenderer == nullptr) {
        spriteRenderer = GetComponent<eng::SpriteRenderer>();
    }
}

void SpriteRendererFade::ToggleFadeToColor(bool toColorB) {
    // Two running fades would both write the renderer's colour each frame, so the old one has to
    // stop first.
    if (_fadeRoutine.IsRunning()) {
        StopCoroutine(_fadeRoutine);
    }
    _fadeRoutine = StartCoroutine(FadeToColor(toColorB ? colorB : colorA));
}

eng::Task<void> SpriteRendererFade::FadeToColor(eng::Color targetColor) {
    if (spriteRenderer == nullptr) {
        co_return;
    }
    const eng::Color start = spriteRenderer->color();
    float elapsed = 0.0f;
    while (true) {
        // Sets the exact target and ends; with a duration of 0 this happens on the first pass,
        // before any frame is awaited.
        if (elapsed >= fadeDuration) {
            spriteRenderer->SetColor(targetColor);
            co_return;
        }
        elapsed += eng::Time::deltaTime();
        // With a duration of 0.6 and 0.15 seconds elapsed, t is 0.25, so an alpha going from 1 to
        // 0 stands at 0.75.
        const float t = fadeDuration > 0.0f ? std::clamp(elapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
        spriteRenderer->SetColor(
            {start.r + (targetColor.r - start.r) * t, start.g + (targetColor.g - start.g) * t,
             start.b + (targetColor.b - start.b) * t, start.a + (targetColor.a - start.a) * t});
        co_await eng::NextFrame();
    }
}

}  // namespace kyv
