#pragma once

namespace eng {

class Scene;

// An engine service that lives with a scene and takes part in its frame: physics, input,
// coroutines, tweens, rendering. The scene calls the hooks in the order the systems were
// added.
class SceneSystem {
  public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    Scene& scene() const { return scene_; }

    // Start of the frame: read the platform's input.
    virtual void PollInput() {}
    // One fixed step, after the components' FixedUpdate (physics steps here).
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After each fixed step's work (waits on the fixed step resume here).
    virtual void AfterFixedStep() {}
    // After every component's Update (coroutines resume here).
    virtual void AfterUpdate() {}
    // After every component's LateUpdate (tweens advance here).
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // After rendering (waits on the end of the frame resume here).
    virtual void EndOfFrame() {}
    // The application went to the background (true) or came back (false); systems hear it
    // before the components do.
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    Scene& scene_;
};

}  // namespace eng
