#pragma once

namespace eng {

class Scene;

// Where a system's hooks run within each pass of the frame. Systems run phase by phase in
// this order, whatever order they were added in, so a test that adds a few systems gets
// the same frame order as the game.
enum class SystemPhase {
    Input,
    // UI before events: canvases and their raycaster are in place before pointers are
    // dispatched.
    UI,
    Events,
    Physics,
    Coroutines,
    Tweens,
    // Services that name no phase of their own.
    Game,
    Audio,
    Render,
};

// An engine service that lives with a scene and takes part in its frame: physics, input,
// coroutines, tweens, rendering. Within each pass the scene calls the hooks by phase, and
// systems of one phase in a fixed order of their type.
class SceneSystem {
  public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    Scene& scene() const { return scene_; }
    // Read once, when the system is added.
    virtual SystemPhase phase() const { return SystemPhase::Game; }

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
