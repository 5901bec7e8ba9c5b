#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace kyv {

class MatchShapeRadiusToSprite;

struct Sticker;

// A slot outline drawn on the world-space picture.
class OutlineSticker : public eng::Component {
  public:
    eng::WeakRef<eng::SpriteRenderer> spriteRenderer;

    void SetData(const std::string& name, std::shared_ptr<eng::Sprite> sprite);
    void SetSizeAndPosition(eng::Vec2 position, eng::Vec2 size, int layerId);
    void Hide();
    const std::string& Name() const { return _name; }

  private:
    std::string _name;
};

// A coloured sticker flying onto its place on the world-space picture.
class ColorSticker : public BaseMono {
  public:
    eng::WeakRef<eng::SpriteRenderer> spriteRenderer;
    // The sparkle sized to the picture.
    eng::WeakRef<MatchShapeRadiusToSprite> particle;
    // The arrival effect's template, taken from the object pool at the target.
    eng::Prefab fxComplete;
    eng::Vec3 targetPos{};

    static constexpr float kFlyDuration = 0.5f;

    void Setup(const Sticker& sticker, eng::Vec2 uiSize, std::function<void()> onComplete);
    void DoJellyEffect();
    // Whether the picture's mask clips it (from its arrival on).
    bool IsMasked() const { return masked_; }

  private:
    bool masked_ = false;
    eng::Vec3 fittedScale_{1.0f, 1.0f, 1.0f};
    eng::WeakRef<eng::GameObject> fx_;
};

}  // namespace kyv
