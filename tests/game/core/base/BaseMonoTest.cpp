/*
 * Checks the order in which BaseMono runs its four steps and the rules by which SimpleStateMachine
 * changes state. Both parts work by logging: overridden steps or registered callbacks append a
 * name to a list, which is then compared with the expected sequence. The list has to be attached
 * before the first step or callback runs, because they write through a plain pointer. The last
 * test changes the callback table from inside a running callback.
 */
#include "game/core/base/BaseMono.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/base/SimpleStateMachine.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using Steps = std::vector<std::string>;

// Each step writes through steps unchecked, so the pointer must be set before the object is first
// switched on.
class StepProbe : public BaseMono {
  public:
    Steps* steps = nullptr;

  protected:
    void InitAwake() override { steps->push_back("InitAwake"); }
    void AddListeners() override { steps->push_back("AddListeners"); }
    void InitStart() override { steps->push_back("InitStart"); }
    void RemoveListeners() override { steps->push_back("RemoveListeners"); }
};

class BaseMonoTest : public kyv::test::ProcessStateTest {
  protected:
    Steps steps;
    eng::Application app;

    // Hands the object back still inactive; a test that wants the steps to run has to switch it on
    // itself.
    StepProbe& AddProbe(eng::GameObject& object) {
        // The steps pointer must be in place before the component wakes.
        object.SetActive(false);
        auto& probe = object.AddComponent<StepProbe>();
        probe.steps = &steps;
        return probe;
    }
};

TEST_F(BaseMonoTest, RunsItsFourStepsAroundTheEngineCallbacks) {
    eng::GameObject& object = app.scene().CreateGameObject("probe");
    AddProbe(object);
    object.SetActive(true);
    // Switching on runs these two steps at once. InitStart waits for the next frame, which is why
    // it is missing here.
    EXPECT_EQ(steps, (Steps{"InitAwake", "AddListeners"}));
    app.RunFrame(0.016f);
    EXPECT_EQ(steps.back(), "InitStart");
    app.scene().Destroy(object);
    app.RunFrame(0.016f);
    EXPECT_EQ(steps, (Steps{"InitAwake", "AddListeners", "InitStart", "RemoveListeners"}));
}

// RemoveListeners is the counterpart of AddListeners, so a component that never woke has nothing
// to remove and must not run it.
TEST_F(BaseMonoTest, AnObjectNeverSwitchedOnRunsNoStepEvenWhenDestroyed) {
    eng::GameObject& object = app.scene().CreateGameObject("probe");
    AddProbe(object);
    app.RunFrames(2, 0.016f);
    app.scene().Destroy(object);
    app.RunFrame(0.016f);
    EXPECT_TRUE(steps.empty());
}

TEST_F(BaseMonoTest, SetActiveSwitchesItsOwnObject) {
    eng::GameObject& object = app.scene().CreateGameObject("probe");
    StepProbe& probe = AddProbe(object);
    object.SetActive(true);
    // Called on the component, yet it is the state of the whole game object that changes.
    probe.SetActive(false);
    EXPECT_FALSE(object.activeSelf());
}

// --- state machine ---------------------------------------------------------------------

enum class Phase { None, Init, Play, Done };

class PhaseMachine : public SimpleStateMachine<Phase> {
  public:
    Steps* steps = nullptr;

  protected:
    void InitStateCallbacks() override {
        for (Phase phase : {Phase::None, Phase::Init, Phase::Play, Phase::Done}) {
            // States are logged by number: None is 0, Init 1, Play 2 and Done 3, so "exit2" means
            // leaving Play. The string is local to the loop, hence the lambdas capture it by
            // value.
            const std::string name = std::to_string(static_cast<int>(phase));
            RegisterEnterCallback(phase, [this, name] { steps->push_back("enter" + name); });
            RegisterExitCallback(phase, [this, name] { steps->push_back("exit" + name); });
            RegisterUpdateCallback(phase, [this, name] { steps->push_back("update" + name); });
        }
        SimpleStateMachine<Phase>::InitStateCallbacks();
    }
};

TEST(SimpleStateMachineTest, TransitionsRunExitThenEnterAndTheFirstOneHasNoExit) {
    eng::Application app;
    Steps steps;
    auto& machine = app.scene().CreateGameObject("m").AddComponent<PhaseMachine>();
    // Setting this after AddComponent is early enough, because the callbacks do not run before the
    // first real transition.
    machine.steps = &steps;

    struct Case {
        Phase to;
        Steps expected;
        bool initialised;
    };
    // The cases share one machine and run in order, each starting in the state the previous one
    // left. Reordering them changes the expected steps: going to None gives "exit2" only because
    // the case before it ended in Play.
    const std::vector<Case> cases = {
        {Phase::None, {}, false},         // to the state it is in: nothing, not even init
        {Phase::Init, {"enter1"}, true},  // first transition: no exit of the initial state
        {Phase::Init, {}, true},
        {Phase::Play, {"exit1", "enter2"}, true},
        {Phase::None, {"exit2", "enter0"}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.clear();
        machine.SetState(cases[i].to);
        EXPECT_EQ(steps, cases[i].expected) << "case " << i;
        EXPECT_EQ(machine.IsInitialized(), cases[i].initialised) << "case " << i;
        EXPECT_EQ(machine.CurrentState(), cases[i].to);
    }
    steps.clear();
    machine.UpdateState();
    // Only the current state's update callback runs. The last case ended in None, hence the 0.
    EXPECT_EQ(steps, Steps{"update0"});
}

// A machine whose callbacks register and replace callbacks while they run.
class RewiringMachine : public SimpleStateMachine<int> {
  public:
    Steps steps;

    void Wire() {
        // The tag is long enough that a string normally keeps it in separately allocated memory.
        // It is read after this very callback has been replaced, so the machine has to keep a
        // running callback and its captures alive until it returns.
        RegisterEnterCallback(1, [this, tag = std::string(64, 'a')] {
            // Enough new states to move the stored callbacks, then this one replaced.
            for (int state = 10; state < 40; ++state) {
                RegisterEnterCallback(state, [] {});
            }
            RegisterEnterCallback(1, [this] { steps.push_back("replaced"); });
            steps.push_back("enter1 " + std::to_string(tag.size()));
        });
    }
};

TEST(SimpleStateMachineTest, ACallbackMayRegisterAndReplaceCallbacksWhileItRuns) {
    eng::Application app;
    auto& machine = app.scene().CreateGameObject("m").AddComponent<RewiringMachine>();
    machine.Wire();
    machine.SetState(1);
    // State 2 has no callbacks and serves only as a way out of state 1, since a transition to the
    // current state does nothing. Entering 1 again then runs the replacement.
    machine.SetState(2);
    machine.SetState(1);
    EXPECT_EQ(machine.steps, (Steps{"enter1 64", "replaced"}));
}

}  // namespace
}  // namespace kyv
