/*
 * Drives one scene through its frames. RunFrame first moves the shared Time state on, then drains
 * the dispatcher, handles input and requests, and walks the scene through its passes in a set
 * order, so each pass reads times that already belong to this frame. Run repeats this and then
 * calls Quit; RunFrames only repeats it.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/TerminationSignals.h"
#include "engine/app/Time.h"
#include "engine/log/Log.h"

namespace eng {

Application::Application(ApplicationOptions options)
    : options_(std::move(options)), scene_(std::make_unique<Scene>()) {
    // Time is shared by the whole process, so a new application starts it afresh, after the scene
    // is built.
    Time::Reset();
}

Application::~Application() {
    Quit();
    scene_.reset();
}

void Application::RunFrame(float unscaledDelta) {
    Time::State& t = Time::MutableState();
    unscaledDelta = std::max(0.0f, unscaledDelta);
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledDelta;
    // The cap comes before the scale: 1 s at scale 2 gives min(1, 0.333) * 2 = 0.667 s, while the
    // unscaled times keep the whole second.
    t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDelta;
    t.realtime += unscaledDelta;

    dispatcher_.Drain();
    scene_->PollInput();
    HandleRequests();
    scene_->RunStartPass();

    // As many fixed steps as the scaled time asks for, up to the catch-up limit.
    fixedAccumulator_ += t.deltaTime;
    // With the default values, 0.3333 / 0.02 + 0.5 = 17.17, so at most 17 steps run in a frame.
    int maxSteps = std::max(1, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime + 0.5f));
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
        t.inFixedStep = true;
        scene_->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.fixedTime += t.fixedDeltaTime;
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
    }
    // At scale 2, a frame of 1 s asks for 0.667 s; 17 steps use 0.34 s and the remaining 0.327 s
    // is dropped.
    if (steps == maxSteps && fixedAccumulator_ >= t.fixedDeltaTime) {
        fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
    }

    scene_->RunStartPass();
    scene_->UpdatePass();
    scene_->LateUpdatePass();
    scene_->RenderPass();
    scene_->EndOfFramePass();
}

void Application::RunFrames(int count, float delta) {
    for (int i = 0; i < count && !quitRequested_; ++i) {
        RunFrame(delta);
    }
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    TerminationSignals::Install();
    auto last = Clock::now();
    int frames = 0;
    while (!quitRequested_ && (options_.frames < 0 || frames < options_.frames)) {
        if (const int signal = TerminationSignals::Pending()) {
            Log::InfoF("Quit on {}", TerminationSignals::Name(signal));
            break;
        }
        const auto now = Clock::now();
        if (options_.headless) {
            RunFrame(options_.headlessDelta);
        } else {
            const float delta = std::chrono::duration<float>(now - last).count();
            last = now;
            // last was read just before the loop, so the first measured delta would be close to
            // zero.
            RunFrame(frames == 0 ? 1.0f / 60.0f : delta);
        }
        if (frames == 0) {
            // Said as soon as the frame is presented, before the wait for the next one: what
            // a launch is measured by, from outside the process (bench_process_launch).
            Log::Info("First frame drawn");
        }
        ++frames;
        if (!options_.headless) {
            if (const int fps = Time::targetFrameRate(); fps > 0) {
                // The deadline counts from the start of the frame: at 60 fps, 5 ms of work leaves
                // about 11.7 ms of sleep, and a late frame does not wait.
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / fps)));
            }
        }
    }
    Quit();
    return 0;
}

void Application::HandleRequests() {
    for (auto request : scene_->TakeApplicationRequests()) {
        switch (request) {
            case Scene::AppRequest::Quit:
                RequestQuit();
                break;
            case Scene::AppRequest::Pause:
                SetPaused(true);
                break;
            case Scene::AppRequest::Resume:
                SetPaused(false);
                break;
            case Scene::AppRequest::FocusGained:
                SetFocused(true);
                break;
            case Scene::AppRequest::FocusLost:
                SetFocused(false);
                break;
        }
    }
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    scene_->SendApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
    scene_->SendApplicationFocus(focused);
}

void Application::Quit() {
    quitRequested_ = true;
    if (quitSent_ || !scene_) {
        return;
    }
    // Set before the send, so a component that calls Quit while handling the message does not
    // start a second one.
    quitSent_ = true;
    scene_->SendApplicationQuit();
}

}  // namespace eng
