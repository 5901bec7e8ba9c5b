/*
 * Runs a pop-and-fade burst over the direct children of an effect object. Both effects activate
 * themselves and share one routine, differing in length.
 */
#include "game/sticker/tab/StickerImage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace kyv {
namespace {

// Every star below the object pops up and fades out.
void Burst(eng::GameObject& root, float duration) {
    for (eng::Transform* child : root.transform().children()) {
        // Leftover tweens go first, so a replay in mid-burst starts afresh instead of two tweens
        // driving one scale.
        eng::KillTweens(*child);
        child->SetLocalScale({0.2f, 0.2f, 1.0f});
        eng::ScaleTo(*child, 1.2f, duration).SetEase(eng::Ease::OutBack);
        if (auto* image = child->gameObject().GetComponent<eng::Image>()) {
            eng::KillTweens(*image);
            eng::Color color = image->color();
            color.a = 1.0f;
            image->SetColor(color);
            // At 0.5 s the pop ends at 0.5 s, while the fade runs from 0.25 s to 0.75 s.
            eng::FadeTo(*image, 0.0f, duration).SetDelay(duration * 0.5f);
        }
    }
}

}  // namespace

void StickerSparkle::Play() {
    gameObject().SetActive(true);
    Burst(gameObject(), 0.5f);
}

void StickerFireworks::Play() {
    ++playCount_;
    gameObject().SetActive(true);
    Burst(gameObject(), 0.9f);
}

}  // namespace kyv
