#pragma once

#include <any>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace eng

namespace kyv {

// The short ice overlay over the in-game screen at each new freeze: the screen's frame and
// the ice particles fade in and go again after three seconds. A freeze while it is on
// neither restarts nor extends it. While it is awake it is the board's one ice overlay
// (found in the Pool registry).
class IceGroup : public BaseMono, public IForceInitAwakeUI {
  public:
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kOnSeconds = 3.0f;

    eng::WeakRef<eng::CanvasGroup> canvasGroup;
    eng::WeakRef<eng::GameObject> iceParticle;
    eng::WeakRef<eng::Image> iceFrame;

    void ForceInitAwake(const std::any& data) override;
    // Remembers the frame's authored colour and hides the frame (once; when the object woke
    // before its frame was given, the builder calls it after).
    void InitFrame();
    void Toggle(bool isActive, bool isAnimate, bool isForce);
    bool IsOff() const { return !_currentState; }

  protected:
    void InitAwake() override;
    void RemoveListeners() override;

  private:
    void OnCloseLoadingScreen();
    void SetFrameAlpha(float alpha);
    eng::Task<void> OffAfterDelay();

    bool _currentState = false;
    eng::Color _frameColor{};
    eng::CoroutineHandle _offTimer;
    bool _listening = false;
    bool _frameInitialised = false;
};

}  // namespace kyv
