#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace kyv {

// A slot number label on the picture.
class StickerNumber : public BaseMono {
  public:
    eng::WeakRef<eng::Text> number;
};

// A pooled sticker picture: an outline slot, a placed sticker, or a dragged or flying copy.
class StickerImage : public BaseMono {
  public:
    eng::WeakRef<eng::Image> image;
    eng::WeakRef<eng::RectTransform> rectTransform;

    int StickerCount() const { return stickerCount_; }
    void SetStickerCount(int count) { stickerCount_ = count; }
    StickerNumber* GetStickerNumber() const { return stickerNumber_.Get(); }
    void SetStickerNumber(StickerNumber* number) {
        stickerNumber_ = eng::WeakRef<StickerNumber>(number);
    }
    // Whether the picture clips it (slots and placed stickers) or not (copies in flight).
    bool maskable = true;

    void SetActiveNumber(bool /*active*/) {}

  private:
    int stickerCount_ = 0;
    eng::WeakRef<StickerNumber> stickerNumber_;
};

// A short burst of stars at a placed slot.
class StickerSparkle : public BaseMono {
  public:
    void Play();
};

// The win's fireworks over the picture.
class StickerFireworks : public BaseMono {
  public:
    void Play();
    int PlayCount() const { return playCount_; }

  private:
    int playCount_ = 0;
};

}  // namespace kyv
