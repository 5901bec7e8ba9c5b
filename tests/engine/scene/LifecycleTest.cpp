/*
 * Runs whole frames through an Application and compares the hooks that components and scene
 * systems hear with an exact expected list. Most tests attach a Recorder, which appends
 * "label.hook" strings to the fixture's log, and clear that log where the part under test begins.
 * The log outlives the Application in each test, so hooks sent during its teardown still have
 * somewhere to go. Time is reached through static calls and shared by the tests, so it is reset
 * before each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Records every hook it hears, prefixed with its label.
class Recorder : public Component {
  public:
    // The log is held by reference and has to outlive the component, which can still write
    // OnDisable and OnDestroy while its application is torn down.
    Recorder(std::vector<std::string>& log, std::string label)
        : log_(log), label_(std::move(label)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* hook) { log_.push_back(label_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // A time scale set by one test would otherwise carry over into the next, since Time belongs to
    // no Application.
    void SetUp() override { Time::Reset(); }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, AddingToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    Application app;
    GameObject& object = app.scene().CreateGameObject("a");
    object.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    log.clear();
    // The frame lasts exactly one fixed step of 0.02 s, so FixedUpdate appears once, after Start
    // and before Update.
    app.RunFrame(0.02f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnlyOnce) {
    struct Case {
        const char* name;
        bool parentInactive;
    };
    for (Case c : {Case{"self inactive", false}, Case{"parent inactive", true}}) {
        SCOPED_TRACE(c.name);
        // The previous round's application was destroyed at the end of that round and may have
        // logged its teardown, so the log is emptied again here.
        log.clear();
        Application app;
        GameObject& parent = app.scene().CreateGameObject("parent");
        GameObject& child = app.scene().CreateGameObject("child", &parent.transform());
        // Switching the parent leaves the child's own flag on, so the second case shows that the
        // parent's state counts for the child's hooks as well.
        GameObject& switched = c.parentInactive ? parent : child;
        switched.SetActive(false);
        child.AddComponent<Recorder>(log, "c");
        app.RunFrames(2, 0.02f);
        EXPECT_TRUE(log.empty()) << "an inactive object gets no hooks at all";

        switched.SetActive(true);
        EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
        // Going off and on again adds OnDisable and OnEnable but no second Awake.
        switched.SetActive(false);
        switched.SetActive(true);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    }
}

TEST_F(LifecycleTest, InactiveObjectsGetNoUpdates) {
    Application app;
    GameObject& object = app.scene().CreateGameObject("a");
    object.AddComponent<Recorder>(log, "a");
    // One frame runs first so that the component has started. The later silence then comes from
    // the inactive object and not from a Start that is still due.
    app.RunFrame(0.01f);
    object.SetActive(false);
    // SetActive(false) itself causes an OnDisable, so the log is cleared after the switch and not
    // before it.
    log.clear();
    app.RunFrames(3, 0.02f);
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndNeedsAwakeForOnDestroy) {
    Application app;
    GameObject& awake = app.scene().CreateGameObject("awake");
    awake.AddComponent<Recorder>(log, "w");
    GameObject& sleeper = app.scene().CreateGameObject("sleeper");
    // The object is switched off before the component is added, so "s" never wakes.
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(log, "s");
    log.clear();

    app.scene().Destroy(awake);
    app.scene().Destroy(sleeper);
    EXPECT_TRUE(awake.IsDestroyed());
    EXPECT_EQ(app.scene().ObjectCount(), 2u) << "objects stay until the end of the frame";
    EXPECT_TRUE(log.empty());

    // "w" has woken but not started when it is destroyed: the frame skips its Start and goes
    // straight to OnDisable and OnDestroy. "s" leaves without a word.
    app.RunFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"w.OnDisable", "w.OnDestroy"}))
        << "no updates after the destroy request, and no OnDestroy without Awake";
    EXPECT_EQ(app.scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndWeakRefsClear) {
    Application app;
    GameObject& parent = app.scene().CreateGameObject("parent");
    GameObject& child = app.scene().CreateGameObject("child", &parent.transform());
    WeakRef<GameObject> childRef(child);
    // Only the parent is named here, yet the child counts as destroyed at once, before any frame
    // has run.
    app.scene().Destroy(parent);
    EXPECT_FALSE(childRef) << "a pending destroy already reads as gone";
    // After this frame the references parent and child must not be used any more; the weak
    // reference may still be asked and answers null.
    app.RunFrame(0.01f);
    EXPECT_EQ(childRef.GetEvenIfDestroying(), nullptr);
    EXPECT_EQ(app.scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Set right after AddComponent. Update dereferences it, so it must be assigned before the
        // first frame runs.
        std::vector<std::string>* log;
        bool done = false;
        void Update() override {
            // Without this flag the second frame would add another "late" object, and its Awake
            // and OnEnable would mix into the second expected list.
            if (!done) {
                done = true;
                scene().CreateGameObject("late").AddComponent<Recorder>(*log, "late");
            }
        }
    };
    Application app;
    app.scene().CreateGameObject("spawner").AddComponent<Spawner>().log = &log;
    app.RunFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}))
        << "no late update before the component started";
    log.clear();
    // Two frames of 0.01 s add up to one fixed step of 0.02 s, which is why FixedUpdate falls into
    // this second frame.
    app.RunFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update",
                                             "late.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
    struct Case {
        float timeScale;
        float delta;
        int frames;
        int expectedSteps;
    };
    // The expected count is the accumulated scaled time divided by the 0.02 s step, rounded down.
    // In the last row 2 s is cut to about 0.333 s, and 0.333 / 0.02 = 16.7 gives 16 steps.
    const Case cases[] = {
        {1.0f, 0.02f, 5, 5},  // one step per frame
        {1.0f, 0.05f, 2, 5},  // 0.1 s: five steps of 0.02
        {0.0f, 0.05f, 4, 0},  // stopped time takes no steps
        {0.5f, 0.04f, 5, 5},  // 0.1 scaled seconds
        {1.0f, 2.0f, 1, 16},  // a long frame is capped at the maximum delta (1/3 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " delta " << c.delta);
        // SetUp runs once for the whole test, so each row has to drop the scale and the
        // accumulated time of the row before it. The new scale is set after the reset.
        Time::Reset();
        Application app;
        Time::SetTimeScale(c.timeScale);
        struct Counter : Component {
            int steps = 0;
            void FixedUpdate() override { ++steps; }
        };
        // The counter belongs to this row's scene, so it is read before the application goes out
        // of scope.
        Counter& counter = app.scene().CreateGameObject("c").AddComponent<Counter>();
        app.RunFrames(c.frames, c.delta);
        EXPECT_EQ(counter.steps, c.expectedSteps);
    }
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachComponents) {
    std::vector<std::string> expected{"a.Pause", "a.Resume", "a.Quit"};
    {
        // The inner block destroys the application before the final check, so a further Quit sent
        // by its teardown would show up in the log too.
        Application app;
        app.scene().CreateGameObject("a").AddComponent<Recorder>(log, "a");
        app.RunFrame(0.01f);
        log.clear();
        app.scene().RequestApplication(Scene::AppRequest::Pause);
        // A frame of zero seconds gives the request a chance to be delivered without advancing
        // time.
        app.RunFrame(0.0f);
        app.scene().RequestApplication(Scene::AppRequest::Resume);
        app.RunFrame(0.0f);
        // The one substring matches Update, LateUpdate and FixedUpdate, so only the application
        // hooks are left to compare.
        std::erase_if(log,
                      [](const std::string& s) { return s.find("Update") != std::string::npos; });
        app.Quit();
        app.Quit();
    }
    std::erase_if(log,
                  [](const std::string& s) { return s == "a.OnDisable" || s == "a.OnDestroy"; });
    EXPECT_EQ(log, expected) << "quit is sent once";
}

TEST_F(LifecycleTest, PauseReachesComponentsThatWokeButHaveNotStarted) {
    Application app;
    app.scene().CreateGameObject("fresh").AddComponent<Recorder>(log, "f");
    // Drops Awake and OnEnable. No frame has run, so Start is still due when the pause comes, and
    // SetPaused has to deliver it without a frame.
    log.clear();
    app.SetPaused(true);
    EXPECT_EQ(log, (std::vector<std::string>{"f.Pause"}));
}

TEST_F(LifecycleTest, ReloadKeepsObjectsMarkedToSurvive) {
    Application app;
    GameObject& kept = app.scene().CreateGameObject("kept");
    app.scene().DontDestroyOnLoad(kept);
    app.scene().CreateGameObject("gone");
    // No frame runs between the reload and the lookups, so "gone" must be out of reach of Find as
    // soon as Reload returns.
    app.scene().Reload([](Scene& scene) { scene.CreateGameObject("rebuilt"); });
    EXPECT_NE(app.scene().Find("kept"), nullptr);
    EXPECT_EQ(app.scene().Find("gone"), nullptr);
    EXPECT_NE(app.scene().Find("rebuilt"), nullptr);
}

TEST_F(LifecycleTest, CallbackExceptionEndsOnlyThatCallback) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Application app;
    app.scene().CreateGameObject("t").AddComponent<Thrower>();
    app.scene().CreateGameObject("a").AddComponent<Recorder>(log, "a");
    // The exception has to be caught inside RunFrame. If it came out, the test would fail here; if
    // it ended the whole pass, "a.Update" could be missing.
    app.RunFrame(0.01f);
    EXPECT_NE(std::find(log.begin(), log.end(), "a.Update"), log.end());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(SceneSystemTest, AFailingSystemEndsOnlyItsOwnHook) {
    struct Failing : SceneSystem {
        using SceneSystem::SceneSystem;
        void AfterUpdate() override { throw std::runtime_error("system broke"); }
    };
    struct Counting : SceneSystem {
        using SceneSystem::SceneSystem;
        int renders = 0;
        void Render() override { ++renders; }
    };
    Time::Reset();
    // The capture is set up before the frames run, so that the messages about both failures are
    // counted.
    LogCapture capture;
    Application app;
    app.scene().AddSystem<Failing>();
    Counting& counting = app.scene().AddSystem<Counting>();
    // Two frames give two renders and two messages: the failing system neither stops the frame nor
    // is dropped after its first failure.
    app.RunFrames(2, 0.016f);
    EXPECT_EQ(counting.renders, 2);
    EXPECT_EQ(capture.Count("AfterUpdate of a scene system failed: system broke"), 2);
}

}  // namespace
}  // namespace eng
