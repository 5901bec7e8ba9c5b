#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace eng {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace kyv {

class SpriteRendererFill;

// The world-space picture of the paste mode: the white picture with its frame, the colour
// picture revealed by its fill, the holder of the colour stickers and the fireworks.
class StickerGameplayGroup : public BaseMono, public KYV::IGroup {
  public:
    // How the picture is drawn: as it is, or the colour picture whitened (for a theme
    // without a white picture).
    enum class PictureLook { Normal, White };

    eng::Vec2 extraLineThick{0.1f, 0.1f};
    eng::WeakRef<eng::GameObject> pasteStickerGroup;
    eng::WeakRef<eng::SpriteRenderer> borderBackground;
    eng::WeakRef<eng::SpriteRenderer> background;
    eng::WeakRef<eng::SpriteRenderer> colorBackground;
    eng::WeakRef<SpriteRendererFill> colorFill;
    eng::WeakRef<eng::Transform> stickerHolder;
    eng::WeakRef<eng::GameObject> fireworkParticle;
    float tolerance = 0.6f;

    void LocateGroup() override;

    void EnablePasteGameplay(std::shared_ptr<eng::Sprite> whiteBg,
                             std::shared_ptr<eng::Sprite> colorBg);
    PictureLook BackgroundLook() const { return look_; }
    eng::Vec2 GetBackgroundSize() const;
    static eng::Vec2 GetRelativeSize(float percentWidth, float percentHeight, eng::Vec2 bgSize);
    static eng::Vec2 GetStickerPosition(float percentX, float percentY, eng::Vec2 stickerSize,
                                        eng::Vec2 bgSize);
    eng::Sequence FillColorBg();
    void HidePasteGameplay();
    bool CheckOverlapSticker(eng::Vec2 boundSize, eng::Vec3 currentPos, eng::Vec3 targetPos) const;

  private:
    PictureLook look_ = PictureLook::Normal;
};

// The shared closeness rule of a flown sticker and its place: within the larger side of its
// bounds times `tolerance`, on x and y. Logs the outcome.
bool IsStickerOverlapping(eng::Vec2 boundSize, eng::Vec3 currentPos, eng::Vec3 targetPos,
                          float tolerance);

}  // namespace kyv
