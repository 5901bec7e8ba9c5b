#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/scene/Scene.h"

namespace eng {

struct ApplicationOptions {
    std::string title = "Merge Jar";
    int windowWidth = 540;
    int windowHeight = 960;
    bool headless = false;
    // Stop after this many frames; negative runs until quit.
    int frames = -1;
    std::filesystem::path dataDirectory;
    std::filesystem::path screenshot;
    // Frame delta of headless runs, which do not follow the wall clock.
    float headlessDelta = 1.0f / 60.0f;
};

// The frame loop: input poll, fixed steps, update, coroutines, late update, tweens,
// render, end of frame. Owns the scene and the main-thread dispatcher. Headless runs
// step with a fixed delta and never sleep; windowed runs follow the wall clock and the
// target frame rate.
class Application {
  public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Scene& scene() { return *scene_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    const ApplicationOptions& options() const { return options_; }

    // One frame of `unscaledDelta` seconds.
    void RunFrame(float unscaledDelta);
    // `count` frames of `delta` seconds each (tests and headless runs).
    void RunFrames(int count, float delta = 1.0f / 60.0f);
    // Runs until quit is asked for, a terminating signal arrives (TerminationSignals) or the
    // frame limit is reached, then quits; returns the exit code.
    int Run();

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }
    // Sends OnApplicationPause / OnApplicationFocus to the scene's components.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Sends OnApplicationQuit once; the loop stops after the current frame.
    void Quit();

  private:
    void HandleRequests();

    ApplicationOptions options_;
    MainThreadDispatcher dispatcher_;
    std::unique_ptr<Scene> scene_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool paused_ = false;
};

}  // namespace eng
