#pragma once

#include "engine/render/text/TextEngine.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Scene;

// The scene's text engine: UI texts and world texts lay out and draw through it.
class TextSystem : public SceneSystem {
  public:
    explicit TextSystem(Scene& scene) : SceneSystem(scene) {}

    TextEngine& engine() { return engine_; }

  private:
    TextEngine engine_;
};

}  // namespace eng
