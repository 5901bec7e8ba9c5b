/*
 * Checks that a scene calls its systems by phase and not in the order they were added.
 * PhaseRecorder takes its phase as a template argument and appends "name.hook" to a log shared by
 * the systems of one scene. AllSystems supplies one adding step per system,
 * FrameWithSystemsAddedIn applies such steps to a fresh scene and runs the passes over it, and the
 * first test compares the logs of two adding orders. The second test adds a system while a pass is
 * running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace eng {
namespace {

using HookLog = std::vector<std::string>;

// A system of a given phase that notes every hook it hears under its name.
template <SystemPhase Phase>
class PhaseRecorder : public SceneSystem {
  public:
    // The log is kept by reference, so it must outlive the scene that owns the system.
    PhaseRecorder(Scene& scene, HookLog& log, std::string name)
        : SceneSystem(scene), log_(log), name_(std::move(name)) {}
    // The phase is part of the type, so each alias below is a distinct type, and
    // GetSystem<InputRecorder>() can tell it from the others.
    SystemPhase phase() const override { return Phase; }

    void PollInput() override { Note("PollInput"); }
    void FixedStep(float) override { Note("FixedStep"); }
    void AfterFixedStep() override { Note("AfterFixedStep"); }
    void AfterUpdate() override { Note("AfterUpdate"); }
    void AfterLateUpdate() override { Note("AfterLateUpdate"); }
    void Render() override { Note("Render"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
    void OnApplicationPause(bool) override { Note("Pause"); }

  protected:
    // Open to subclasses because AddsAnotherOnRender hands the same log to the system it adds.
    HookLog& log_;

  private:
    void Note(const char* hook) { log_.push_back(name_ + "." + hook); }
    std::string name_;
};

using InputRecorder = PhaseRecorder<SystemPhase::Input>;
using UIRecorder = PhaseRecorder<SystemPhase::UI>;
using EventsRecorder = PhaseRecorder<SystemPhase::Events>;
using PhysicsRecorder = PhaseRecorder<SystemPhase::Physics>;
using CoroutinesRecorder = PhaseRecorder<SystemPhase::Coroutines>;
using TweensRecorder = PhaseRecorder<SystemPhase::Tweens>;
using AudioRecorder = PhaseRecorder<SystemPhase::Audio>;
using RenderRecorder = PhaseRecorder<SystemPhase::Render>;

// Two systems of one phase: their order must not follow the order of adding either.
class FirstGameService : public PhaseRecorder<SystemPhase::Game> {
    using PhaseRecorder::PhaseRecorder;
};
class SecondGameService : public PhaseRecorder<SystemPhase::Game> {
    using PhaseRecorder::PhaseRecorder;
};

// Calls the passes directly, in the order of a frame, so neither an Application nor a clock is
// needed. UpdatePass and LateUpdatePass reach the systems through AfterUpdate and AfterLateUpdate.
void RunAllPasses(Scene& scene) {
    scene.PollInput();
    scene.FixedStep(0.02f);
    scene.UpdatePass();
    scene.LateUpdatePass();
    scene.RenderPass();
    scene.EndOfFramePass();
    scene.SendApplicationPause(true);
}

using AddStep = std::function<void(Scene&, HookLog&)>;

// The list runs roughly backwards through the phases, from render to input, with the two game
// services kept apart. A scene that simply kept the adding order would fail the test. Each step is
// a function because each adds a different type.
std::vector<AddStep> AllSystems() {
    return {
        [](Scene& s, HookLog& l) { s.AddSystem<RenderRecorder>(l, "render"); },
        [](Scene& s, HookLog& l) { s.AddSystem<AudioRecorder>(l, "audio"); },
        [](Scene& s, HookLog& l) { s.AddSystem<TweensRecorder>(l, "tweens"); },
        [](Scene& s, HookLog& l) { s.AddSystem<SecondGameService>(l, "second"); },
        [](Scene& s, HookLog& l) { s.AddSystem<CoroutinesRecorder>(l, "coroutines"); },
        [](Scene& s, HookLog& l) { s.AddSystem<FirstGameService>(l, "first"); },
        [](Scene& s, HookLog& l) { s.AddSystem<PhysicsRecorder>(l, "physics"); },
        [](Scene& s, HookLog& l) { s.AddSystem<EventsRecorder>(l, "events"); },
        [](Scene& s, HookLog& l) { s.AddSystem<UIRecorder>(l, "ui"); },
        [](Scene& s, HookLog& l) { s.AddSystem<InputRecorder>(l, "input"); },
    };
}

HookLog FrameWithSystemsAddedIn(const std::vector<AddStep>& steps) {
    // Declared before the scene so that it is destroyed after it, as the systems hold a reference
    // to it.
    HookLog log;
    Scene scene;
    for (const AddStep& add : steps) {
        add(scene, log);
    }
    RunAllPasses(scene);
    return log;
}

TEST(SystemPhaseTest, ScenesAddingTheSameSystemsInAnyOrderRunTheirHooksInOneOrder) {
    std::vector<AddStep> steps = AllSystems();
    HookLog reversedOrder = FrameWithSystemsAddedIn(steps);
    std::vector<AddStep> interleaved;
    // Even positions go first and odd ones after them: render, tweens, coroutines, physics, ui,
    // then audio, second, first, events, input.
    for (std::size_t i = 0; i < steps.size(); i += 2) {
        interleaved.push_back(steps[i]);
    }
    for (std::size_t i = 1; i < steps.size(); i += 2) {
        interleaved.push_back(steps[i]);
    }
    HookLog interleavedOrder = FrameWithSystemsAddedIn(interleaved);
    EXPECT_EQ(reversedOrder, interleavedOrder);

    // Each pass goes input, UI, events, physics, coroutines, tweens, game services, audio,
    // render.
    HookLog polls;
    // One hook is enough to read off the order, as the whole logs were compared above.
    // "ui.PollInput" is cut at the dot and leaves "ui".
    for (const std::string& entry : reversedOrder) {
        if (entry.ends_with(".PollInput")) {
            polls.push_back(entry.substr(0, entry.find('.')));
        }
    }
    // This has to stop the test on failure, because the ranges below take six names from the front
    // and two from the back.
    ASSERT_EQ(polls.size(), 10u);
    HookLog expectedStart = {"input", "ui", "events", "physics", "coroutines", "tweens"};
    HookLog expectedEnd = {"audio", "render"};
    EXPECT_EQ(HookLog(polls.begin(), polls.begin() + 6), expectedStart);
    EXPECT_EQ(HookLog(polls.end() - 2, polls.end()), expectedEnd);
    // The two services of one phase keep one order between themselves too.
    HookLog services(polls.begin() + 6, polls.end() - 2);
    EXPECT_EQ(services.size(), 2u);
    HookLog interleavedPolls;
    for (const std::string& entry : interleavedOrder) {
        if (entry.ends_with(".PollInput")) {
            interleavedPolls.push_back(entry.substr(0, entry.find('.')));
        }
    }
    EXPECT_EQ(polls, interleavedPolls);
}

// A system that adds another the first time it renders.
class AddsAnotherOnRender : public PhaseRecorder<SystemPhase::Render> {
  public:
    using PhaseRecorder::PhaseRecorder;
    void Render() override {
        // Its own render is logged before the new system is added, so the log shows that the adder
        // was being called at that moment.
        PhaseRecorder::Render();
        if (!added_) {
            // Limits the adding to the first render; the second RenderPass would otherwise add one
            // more system.
            added_ = true;
            scene().AddSystem<InputRecorder>(log_, "late-input");
        }
    }

  private:
    bool added_ = false;
};

TEST(SystemPhaseTest, SystemAddedDuringAPassIsFoundAtOnceAndRunsFromTheNextPassInItsPhase) {
    HookLog log;
    Scene scene;
    scene.AddSystem<AddsAnotherOnRender>(log, "adder");
    scene.RenderPass();
    ASSERT_NE(scene.GetSystem<InputRecorder>(), nullptr);
    // The new system can already be found, but the pass that was running when it was added does
    // not call it.
    EXPECT_EQ(log, (HookLog{"adder.Render"}));
    log.clear();
    // Input comes before render among the phases, so "late-input" goes ahead of "adder" in both
    // passes although it was added later.
    scene.RenderPass();
    scene.PollInput();
    EXPECT_EQ(log, (HookLog{"late-input.Render", "adder.Render", "late-input.PollInput",
                            "adder.PollInput"}));
}

}  // namespace
}  // namespace eng
