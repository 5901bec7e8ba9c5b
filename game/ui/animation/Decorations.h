#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace kyv {

// Spins its object by `rotateVector` degrees per second of scaled time, about its own axes
// (Local) or the world's (World).
class AutoRotate : public eng::Component {
  public:
    enum class spaceEnum { Local = 0, World = 1 };

    eng::Vec3 rotateVector{0.0f, 0.0f, 0.0f};
    spaceEnum rotateSpace = spaceEnum::Local;
    // Turns by real time, unaffected by the time scale (a spinner that turns while the game
    // is paused).
    bool unscaledTime = false;

  protected:
    void Update() override;
};

// Cycles its object's sprite (on its sprite renderer and its UI image, whichever it has)
// through `listFrames` at `fps` frames per second of game time, at most one change per
// engine frame, starting with the first frame of the list.
class LoopFrames : public eng::Component {
  public:
    int fps = 60;
    std::vector<std::shared_ptr<eng::Sprite>> listFrames;

    int count() const { return m_Count; }

  protected:
    void Start() override;
    void Update() override;

  private:
    int m_Count = 0;
    eng::SpriteRenderer* m_SpriteRenderer = nullptr;
    eng::Image* m_Image = nullptr;
    // Below any frame's time, so the first frame shows at once.
    double m_LastTime = -1e9;
};

class SpriteRendererUtils {
  public:
    SpriteRendererUtils() = delete;
    // Scales the renderer's object so that its sprite covers `targetSize` world units;
    // a renderer without a sprite logs a warning and keeps its scale.
    static void SetSize(eng::SpriteRenderer& renderer, eng::Vec2 targetSize);
};

}  // namespace kyv
