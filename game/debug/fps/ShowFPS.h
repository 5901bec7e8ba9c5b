#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Text;
}

namespace kyv {

// The frame-rate counter that testers switch on from the debug menu: the smoothed frame time
// and rate, drawn at the top-left of the window in white with a dark shadow. It works while
// its object is active and keeps its smoothing while switched off.
class ShowFPS : public eng::Component {
  public:
    // A fraction of the screen height by which the counter moves down.
    static float topOffset;

    // The smoothed frame time in seconds, in real (unscaled) time.
    float deltaTime = 0.0f;

    // The counter's text for a frame time.
    static std::string Label(float deltaTime);

    void Awake() override;
    void Update() override;

  private:
    void Draw();

    eng::Text* shadow_ = nullptr;
    eng::Text* label_ = nullptr;
};

}  // namespace kyv
