#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// What a floating text shows and where: the message and the object it appears under.
struct FlyTextData {
    std::string msg;
    eng::Transform* parent = nullptr;
};

// A pooled short message: it pops in, rises to a fixed height and fades out, then goes
// back to the object pool. Its three tweens target the text itself, so starting it again
// cancels the run before (and that run's return to the pool).
class FlyText : public BaseMono {
  public:
    eng::WeakRef<eng::RectTransform> rectTransform;
    eng::WeakRef<eng::Text> text;
    eng::WeakRef<eng::CanvasGroup> canvasGroup;
    // The anchored y the text rises to (absolute, in canvas units).
    float doAnchorYOffset = 250.0f;
    // Seconds of the rise; the fade ends at the same time.
    float doAnchorYDuration = 2.0f;

    // Shows `data.msg` (an empty message keeps the text shown last) from (0, 0).
    void Set(const FlyTextData& data);
    void SetTxtAndColor(const std::string& txt, eng::Color color, float xStartPos, float yStartPos);
    void Fly(float xStartPos, float yStartPos);

    // Seconds the fade waits after the start.
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kScaleInDuration = 0.2f;

  private:
    // The key the text's tweens are filed under (tied to the text's lifetime).
    const eng::Object* Self() const;
    void ReturnToPool();
};

}  // namespace kyv
