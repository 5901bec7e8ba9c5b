/*
 * Runs the event host inside a small engine application and checks the order in which it finds,
 * wakes, starts and updates controllers and passes events on. Probe controllers write "tag.hook"
 * entries to one shared log, and most tests compare that log with an expected sequence. Objects
 * are built before the host, because adding the host to an active object runs discovery and,
 * unless consent is pending, wakes the controllers at once; start follows in the first frame.
 * Tests often clear the log after this phase to look at later calls alone. The host instance, the
 * controller registry and the bus are reached statically, hence the process-state fixture.
 */
#include "game/core/host/EventController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/host/CommonButton.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventYieldWait.h"
#include "game/core/host/StaticObjectsContainer.h"
#include "tests/game/core/host/HostProbes.h"
#include "tests/support/ProcessStateTest.h"

namespace KYV {
namespace {

using testing::CallLog;
using testing::ProbeController;
using testing::ProbeGroup;
using testing::StubConsent;
using testing::StubHub;

// One frame at 60 per second, so 25 frames come to about 0.42 s and 60 frames to one second.
constexpr float kFrame = 1.0f / 60.0f;

bool Contains(const CallLog& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Entries of the log that end with ".<hook>", in order, as their tags.
std::vector<std::string> TagsOf(const CallLog& log, const std::string& hook) {
    // With hook "update", "A.update" ends in ".update" and yields "A". An entry such as
    // "A.event:Test.PING" is passed over. The point in the suffix stops a hook from matching the
    // tail of a longer hook name.
    std::vector<std::string> tags;
    const std::string suffix = "." + hook;
    for (const std::string& entry : log) {
        // The size must be strictly greater, which keeps the subtraction from wrapping around and
        // rules out an empty tag.
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
            tags.push_back(entry.substr(0, entry.size() - suffix.size()));
        }
    }
    return tags;
}

// Gives each test its own application, log and log capture, with helpers that build the scene in
// the order the host needs.
class EventControllerTest : public kyv::test::ProcessStateTest {
  protected:
    eng::Scene& scene() { return app.scene(); }

    // An object under `parent` carrying a probe controller named `tag`.
    ProbeController& Probe(const std::string& tag, eng::Transform* parent, bool active = true) {
        eng::GameObject& object = scene().CreateGameObject(tag, parent);
        auto& probe = object.AddComponent<ProbeController>();
        probe.tag = tag;
        // The tag and the log have to be set before the host is added, since the host can call
        // hooks on the probe straight away.
        probe.log = &calls;
        object.SetActive(active);
        return probe;
    }
    eng::GameObject& HostObject(const std::string& name = "Host") {
        return scene().CreateGameObject(name);
    }
    // Adds the host last, as a loaded scene wakes its host after its objects.
    EventController& Boot(eng::GameObject& hostObject, bool dontDestroy = false) {
        // On an active object the host wakes inside this call, so its children must already be in
        // place. With dontDestroy set it survives a scene reload.
        return hostObject.AddComponent<EventController>(dontDestroy);
    }

    CallLog calls;  // outlives the application, which quits on destruction
    eng::LogCapture logs;
    eng::Application app;
};

// --- discovery -------------------------------------------------------------------------

TEST_F(EventControllerTest, WalksTwoLevelsUnderTheStaticContainerThenTheHost) {
    eng::GameObject& statics = scene().CreateGameObject("Statics");
    eng::GameObject& staticParent =
        scene().CreateGameObject("StaticControllers", &statics.transform());
    // Points at the child node, not at the object that carries the container, so S1 counts as the
    // first level and S1a as the second.
    statics.AddComponent<StaticObjectsContainer>().staticControllersParent =
        eng::WeakRef<eng::Transform>(&staticParent.transform());
    eng::GameObject& host = HostObject();

    struct Case {
        const char* tag;
        const char* parent;  // "" for the root the case belongs to
        bool underStatic;
        bool discovered;
    };
    // A parent has to be listed before its children: the loop below looks it up with at(), which
    // throws for a tag that has not been built yet.
    const std::vector<Case> cases = {
        {"S1", "", true, true},            // child of the static node
        {"S1a", "S1", true, true},         // grandchild
        {"S1a_deep", "S1a", true, false},  // great-grandchild
        {"H1", "", false, true},
        {"H1a", "H1", false, true},
        {"H1a_deep", "H1a", false, false},
        {"H1a_deeper", "H1a_deep", false, false},
        {"H2", "", false, true},
    };
    std::map<std::string, eng::Transform*> nodes;
    for (const Case& c : cases) {
        eng::Transform* parent =
            std::string(c.parent).empty()
                ? (c.underStatic ? &staticParent.transform() : &host.transform())
                : nodes.at(c.parent);
        nodes[c.tag] = &Probe(c.tag, parent).transform();
    }
    Boot(host);
    app.RunFrame(kFrame);

    // The static branch comes before the host, and each branch is walked depth first: H1a precedes
    // H2 although it lies one level deeper. The three phases must share this order.
    const std::vector<std::string> expected = {"S1", "S1a", "H1", "H1a", "H2"};
    EXPECT_EQ(TagsOf(calls, "locate"), expected);
    EXPECT_EQ(TagsOf(calls, "awake"), expected);
    EXPECT_EQ(TagsOf(calls, "start"), expected);
    for (const Case& c : cases) {
        if (!c.discovered) {
            // Looks for a frame hook as well, to show that the deeper nodes are not picked up
            // later by some other route.
            EXPECT_FALSE(Contains(calls, std::string(c.tag) + ".update")) << c.tag;
        }
    }
}

// Membership is fixed when the arrays are built, while being active is checked again every frame.
// Two probes that swap their states after the build show the difference.
TEST_F(EventControllerTest, OnlyObjectsOnWhenTheArraysAreBuiltEverGetHooks) {
    eng::GameObject& host = HostObject();
    ProbeController& offAtBuild = Probe("Off", &host.transform(), false);
    ProbeController& offLater = Probe("Later", &host.transform());
    Boot(host);
    app.RunFrame(kFrame);
    EXPECT_FALSE(Contains(calls, "Off.locate"));
    EXPECT_FALSE(Contains(calls, "Off.awake"));
    EXPECT_TRUE(Contains(calls, "Later.update"));

    // Both states are reversed. A host that searched again each frame would now update Off.
    offAtBuild.gameObject().SetActive(true);
    offLater.gameObject().SetActive(false);
    calls.clear();
    app.RunFrame(kFrame);
    EXPECT_TRUE(TagsOf(calls, "update").empty());  // Off never joined; Later is skipped

    // Switching Later back on is enough to bring it back, because its place in the arrays was kept
    // while it was skipped.
    offLater.gameObject().SetActive(true);
    calls.clear();
    app.RunFrame(kFrame);
    EXPECT_EQ(TagsOf(calls, "update"), std::vector<std::string>{"Later"});
    // Events follow the same membership as frame hooks, so Off hears nothing even though it is
    // active by now.
    EventController::RaiseEvent("Test.PING");
    EXPECT_FALSE(Contains(calls, "Off.event:Test.PING"));
}

// Unlike an inactive controller, which is not located, an inactive group is. The groups also sit
// outside the host object, so they are found through the scene and not among its children.
TEST_F(EventControllerTest, GroupsAreLocatedEvenWhenSwitchedOff) {
    eng::GameObject& host = HostObject();
    eng::GameObject& on = scene().CreateGameObject("GroupOn");
    eng::GameObject& off = scene().CreateGameObject("GroupOff", &on.transform());
    auto& g1 = on.AddComponent<ProbeGroup>();
    auto& g2 = off.AddComponent<ProbeGroup>();
    g1.tag = "on";
    g2.tag = "off";
    g1.log = g2.log = &calls;
    off.SetActive(false);
    Boot(host);
    // No frame has run yet, so the groups were located while the host was being added.
    EXPECT_EQ(TagsOf(calls, "group"), (std::vector<std::string>{"on", "off"}));
}

TEST_F(EventControllerTest, OneHostRunsDiscoveryWakeAndStartInOrderInTheFirstFrame) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform());
    Boot(host);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "EventController Awake"));
    // Exact equality before the first frame shows that locate and awake are done and that start
    // has not run early.
    EXPECT_EQ(calls, (CallLog{"A.locate", "A.awake"}));
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
    app.RunFrame(kFrame);
    // Stops the test here if the log is too short, as reading index 2 would then be out of bounds.
    ASSERT_GE(calls.size(), 3u);
    // Entries 0 and 1 are locate and awake, so this is the first entry of the frame: start comes
    // before any update.
    EXPECT_EQ(calls[2], "A.start");
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "EventController Start"));
    // The host enters itself in the registry, so both ways of looking it up give the same object.
    EXPECT_EQ(Controllers::Get<EventController>(), EventController::Instance());
}

// --- duplicates ------------------------------------------------------------------------

TEST_F(EventControllerTest, TwoFreshHostsFailWithTheExactError) {
    // Both hosts exist before either wakes, as in a loaded scene.
    eng::GameObject& loaded = scene().CreateGameObject("Scene");
    // Under an inactive parent, adding a host does not wake it. Without this the first host would
    // finish waking before the second one existed.
    loaded.SetActive(false);
    eng::GameObject& first = scene().CreateGameObject("Host1", &loaded.transform());
    Probe("A", &first.transform());
    eng::GameObject& second = scene().CreateGameObject("Host2", &loaded.transform());
    first.AddComponent<EventController>();
    second.AddComponent<EventController>();
    // Wakes both hosts in one step, with both already present for the duplicate check.
    loaded.SetActive(true);
    app.RunFrames(3, kFrame);

    // The message names the first host, so the check fails on whichever wakes first and does not
    // let an early one win.
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Awake of Host1 failed: More than 1 EventController on Scene"));
    EXPECT_FALSE(logs.Contains("EventController Awake"));
    // Neither host becomes the instance, and A gets no hook although its own parent host was the
    // first to wake. The three frames show that nothing starts late either.
    EXPECT_EQ(EventController::Instance(), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventControllerTest, FreshHostReplacesTheOneKeptFromTheLastSceneLoad) {
    // Kept across the reload by the second argument of Boot, which makes it the older of the two
    // hosts.
    eng::GameObject& kept = HostObject("Kept");
    EventController& old = Boot(kept, true);
    // Without this frame the next host would look like a second one in the same load and end in
    // the error of the previous test.
    app.RunFrame(kFrame);  // its start clears the duplicate-check mark
    ASSERT_EQ(EventController::Instance(), &old);

    EventController* fresh = nullptr;
    scene().Reload([&](eng::Scene& s) {
        eng::GameObject& next = s.CreateGameObject("Fresh");
        Probe("N", &next.transform());
        fresh = &Boot(next);
    });
    // The swap happens while the fresh host wakes, so it already holds before another frame runs.
    EXPECT_EQ(EventController::Instance(), fresh);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_TRUE(Contains(calls, "N.awake"));
    app.RunFrame(kFrame);
    EXPECT_EQ(scene().Find("Kept"), nullptr);
    // One message for each host that woke; the kept one does not wake again on the reload.
    EXPECT_EQ(logs.Count("EventController Awake"), 2);
}

// --- consent ---------------------------------------------------------------------------

TEST_F(EventControllerTest, NothingWakesOrStartsWhileConsentIsPending) {
    // Serves purely as a unique address. The cast pointer does not refer to a real config, so it
    // may be compared but must never be dereferenced.
    static const int configTag = 0;
    const auto* config = reinterpret_cast<const ServicesConfig*>(&configTag);
    auto& consent = scene().CreateGameObject("Consent").AddComponent<StubConsent>();
    eng::GameObject& host = HostObject();
    // The hub under the host is where the config comes from that the consent stub receives.
    scene().CreateGameObject("Hub", &host.transform()).AddComponent<StubHub>().config = config;
    Probe("A", &host.transform());
    EventController& controller = Boot(host);

    app.RunFrames(5, kFrame);
    // Asked once over five frames, so waiting does not repeat the request.
    EXPECT_EQ(consent.calls, 1);
    EXPECT_EQ(consent.receivedConfig, config);
    // The host switches its own object off while it waits, which keeps frame hooks and start from
    // running.
    EXPECT_FALSE(host.activeSelf());
    EXPECT_FALSE(controller.HasBuiltArrays());
    // Locating does not depend on consent; waking does.
    EXPECT_EQ(calls, CallLog{"A.locate"});
    EXPECT_FALSE(logs.Contains("EventController Start"));

    // Accepting turns the host back on and wakes the controllers inside this call. Start still
    // waits for the next frame.
    consent.Accept();
    EXPECT_TRUE(host.activeSelf());
    EXPECT_EQ(calls, (CallLog{"A.locate", "A.awake"}));
    app.RunFrame(kFrame);
    EXPECT_TRUE(Contains(calls, "A.start"));
    EXPECT_TRUE(logs.Contains("EventController Start"));
}

// A waiting host already counts as the instance, so the raise is not dropped as it would be
// without a host. Its arrays are not built yet, so no controller can hear it.
TEST_F(EventControllerTest, RaiseWhileConsentIsPendingReachesOnlyTheBus) {
    scene().CreateGameObject("Consent").AddComponent<StubConsent>();
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform());
    Boot(host);
    int heard = 0;
    // Kept in a variable because the removal below has to pass the same callback.
    kyv::EventDispatcher::Callback onPing = [&heard] { ++heard; };
    kyv::EventDispatcher::RegisterListener(this, "Test.PENDING", onPing);
    EventController::RaiseEvent("Test.PENDING");
    // The callback holds a reference to a local counter, so it must leave the bus before the test
    // returns.
    kyv::EventDispatcher::UnregisterListener(this, "Test.PENDING", onPing);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Contains(calls, "A.event:Test.PENDING"));
}

// --- raising ---------------------------------------------------------------------------

TEST_F(EventControllerTest, HostRaiseReachesControllersFirstThenTheBus) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform());
    Probe("B", &host.transform());
    Boot(host);
    calls.clear();

    kyv::EventDispatcher::Callback untyped = [this] { calls.push_back("bus.untyped"); };
    kyv::EventDispatcher::TypedCallback<EventParam> typed = [this](const EventParam& p) {
        calls.push_back("bus.param:" + std::to_string(std::any_cast<int>(p.p0)));
    };
    kyv::EventDispatcher::RegisterListener(this, "Test.RAISE", untyped);
    kyv::EventDispatcher::RegisterListener<EventParam>(this, "Test.RAISE", typed);

    struct Case {
        const char* how;
        CallLog expected;
    };
    // With the parameter the controllers come first in array order, then the untyped listener,
    // then the typed one, which prints the 7 it was given. Without a parameter the typed listener
    // is silent. The two bus rows skip the controllers, because just the host knows them.
    const std::vector<Case> cases = {
        {"host+param",
         {"A.event:Test.RAISE+param", "B.event:Test.RAISE+param", "bus.untyped", "bus.param:7"}},
        {"host", {"A.event:Test.RAISE", "B.event:Test.RAISE", "bus.untyped"}},
        {"bus+param", {"bus.untyped", "bus.param:7"}},
        {"bus", {"bus.untyped"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        const std::string how = c.how;
        if (how == "host+param") {
            EventController::RaiseEvent("Test.RAISE", EventParam(nullptr, 7));
        } else if (how == "host") {
            EventController::RaiseEvent("Test.RAISE");
        } else if (how == "bus+param") {
            kyv::EventDispatcher::RaiseEvent<EventParam>(nullptr, "Test.RAISE",
                                                         EventParam(nullptr, 7));
        } else {
            kyv::EventDispatcher::RaiseEvent(nullptr, "Test.RAISE");
        }
        EXPECT_EQ(calls, c.expected) << c.how;
    }
    // Removal needs the same owner, name and callback as the registration, and for the typed
    // listener the same payload type.
    kyv::EventDispatcher::UnregisterListener(this, "Test.RAISE", untyped);
    kyv::EventDispatcher::UnregisterListener<EventParam>(this, "Test.RAISE", typed);
}

// With no host the raise does not even reach the bus, so code that must be heard before a host
// exists has to use the dispatcher directly.
TEST_F(EventControllerTest, RaiseWithoutHostIsDropped) {
    int heard = 0;
    kyv::EventDispatcher::Callback onRaise = [&heard] { ++heard; };
    kyv::EventDispatcher::RegisterListener(this, "Test.NO_HOST", onRaise);
    EventController::RaiseEvent("Test.NO_HOST");
    EventController::RaiseEventDelay(0.1f, "Test.NO_HOST");
    // Twenty frames are about 0.33 s, well past the 0.1 s delay, so a pending raise would have
    // shown up by now.
    app.RunFrames(20, kFrame);
    kyv::EventDispatcher::UnregisterListener(this, "Test.NO_HOST", onRaise);
    EXPECT_EQ(heard, 0);
}

TEST_F(EventControllerTest, DelayedRaiseWaitsScaledTimeAndDiesWithTheHost) {
    eng::GameObject& host = HostObject();
    // Keeps the per-frame hooks out of the log, which would otherwise never be empty after a
    // frame.
    Probe("A", &host.transform()).recordFrames = false;
    Boot(host);
    app.RunFrame(kFrame);
    calls.clear();

    EventController::RaiseEventDelay(0.5f, "Test.LATER", EventParam(nullptr, 1));
    app.RunFrames(25, kFrame);  // about 0.42 s
    EXPECT_TRUE(calls.empty());
    // Brings the total to 35 frames, about 0.58 s, which is past the half second.
    app.RunFrames(10, kFrame);
    EXPECT_EQ(calls, CallLog{"A.event:Test.LATER+param"});

    calls.clear();
    EventController::RaiseEventDelay(0.5f, "Test.NEVER");
    // The delay belongs to the host and ends with it: one full second later the event has still
    // not fired.
    scene().Destroy(host);
    app.RunFrames(60, kFrame);
    EXPECT_TRUE(calls.empty());
}

// --- pause and quit --------------------------------------------------------------------

TEST_F(EventControllerTest, PauseRaisesOnceOnTheBusAndResumeOnlyCallsHooks) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform()).recordFrames = false;
    Boot(host);
    app.RunFrame(kFrame);
    calls.clear();
    int pauses = 0;
    kyv::EventDispatcher::Callback onPause = [&pauses] { ++pauses; };
    kyv::EventDispatcher::RegisterListener(this, "APPLICATION_PAUSE", onPause);

    app.SetPaused(true);
    EXPECT_EQ(pauses, 1);
    // There is no "A.event" entry: the pause event goes to the bus alone, and controllers learn of
    // the pause through their own hook.
    EXPECT_EQ(calls, CallLog{"A.pause:true"});
    app.SetPaused(false);
    // The count stays at one because resuming raises nothing; the hook's false argument is the
    // sign of it.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(calls, (CallLog{"A.pause:true", "A.pause:false"}));
    kyv::EventDispatcher::UnregisterListener(this, "APPLICATION_PAUSE", onPause);
}

TEST_F(EventControllerTest, QuitRaisesOnTheBusThenCallsQuitHooks) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform()).recordFrames = false;
    Boot(host);
    app.RunFrame(kFrame);
    calls.clear();
    // Writes to the same log as the probe, which is what makes the order of bus and hooks visible.
    kyv::EventDispatcher::Callback onQuit = [this] { calls.push_back("bus.quit"); };
    kyv::EventDispatcher::RegisterListener(this, "APPLICATION_QUIT", onQuit);
    app.Quit();
    kyv::EventDispatcher::UnregisterListener(this, "APPLICATION_QUIT", onQuit);
    // Bus listeners run before the quit hooks, so they still find controllers that have not been
    // told to shut down.
    EXPECT_EQ(calls, (CallLog{"bus.quit", "A.quit"}));
}

TEST_F(EventControllerTest, ForwardsFrameHooksWithTheFrameTimes) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform());
    Boot(host);
    // A frame of 1/60 s would leave about 0.0167 s over, and the next 0.05 s would then give three
    // fixed steps instead of two.
    app.RunFrame(0.02f);  // one fixed step, nothing left over
    calls.clear();
    app.RunFrame(0.05f);  // two fixed steps of 0.02 s
    // The fixed steps come first, then update, then late. The remaining 0.01 s is carried over and
    // causes no third step.
    EXPECT_EQ(calls, (CallLog{"A.fixed", "A.fixed", "A.update", "A.late"}));
}

// A coroutine keeps reference parameters as references, so both the wait object and the log must
// live until the routine has resumed.
eng::Task<void> WaitFor(const EventYieldWait& wait, CallLog& log) {
    co_await wait.Wait();
    log.push_back("resumed");
}

TEST_F(EventControllerTest, YieldWaitHoldsARoutineUntilItsFlagIsCleared) {
    eng::GameObject& host = HostObject();
    EventController& controller = Boot(host);
    // A new wait object holds from the start; the flag does not have to be set first.
    EventYieldWait wait;
    controller.StartCoroutine(WaitFor(wait, calls));
    app.RunFrames(3, kFrame);
    EXPECT_TRUE(calls.empty());
    wait.isKeepWaiting = false;
    // The flag is polled by the frame loop, so clearing it resumes nothing until the next frame.
    app.RunFrame(kFrame);
    EXPECT_EQ(calls, CallLog{"resumed"});
}

TEST_F(EventControllerTest, CommonButtonRaisesItsEventThroughTheHostWithAnEmptyParameter) {
    eng::GameObject& host = HostObject();
    Probe("A", &host.transform()).recordFrames = false;
    Boot(host);
    eng::GameObject& object = scene().CreateGameObject("Button");
    auto& button = object.AddComponent<eng::Button>();
    auto& common = object.AddComponent<CommonButton>();
    EXPECT_EQ(common.button(), &button);
    // Put there to be lost: setting an event replaces the handlers the button already had.
    button.onClick().AddListener([this] { calls.push_back("old handler"); });
    common.SetEvent("Test.FIRST");
    // A second call replaces the first event, so one press raises one event and not two.
    common.SetEvent("Test.CLICK");
    calls.clear();
    EXPECT_TRUE(button.Press());
    // The "+param" ending shows that the overload with a parameter was used, even though the
    // button has no values to pass.
    EXPECT_EQ(calls, CallLog{"A.event:Test.CLICK+param"});
}

// --- registry --------------------------------------------------------------------------

struct BaseCtl : eng::Component {};
// Derives from BaseCtl so that a lookup by the base type has an object it could wrongly return.
struct DerivedCtl : BaseCtl {};

TEST_F(EventControllerTest, ControllersMatchTheExactTypeAndLogNull) {
    auto& derived = scene().CreateGameObject("D").AddComponent<DerivedCtl>();
    Controllers::Add<DerivedCtl>(&derived);
    EXPECT_EQ(Controllers::Get<DerivedCtl>(), &derived);
    // The registry is keyed by the type given to Add, and inheritance plays no part.
    EXPECT_EQ(Controllers::Get<BaseCtl>(), nullptr);

    // Adding null logs an error and also removes the entry that was there, as the lookup below
    // shows.
    Controllers::Add<DerivedCtl>(nullptr);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "add null controller"));
    EXPECT_EQ(Controllers::Get<DerivedCtl>(), nullptr);

    // Registered again because the null call emptied the slot; otherwise the last check would pass
    // without proving anything.
    Controllers::Add<DerivedCtl>(&derived);
    // The reference is dead after this call. The registry must notice the destruction itself and
    // return null, as nobody removes the entry.
    scene().DestroyImmediate(derived.gameObject());
    EXPECT_EQ(Controllers::Get<DerivedCtl>(), nullptr);
}

}  // namespace
}  // namespace KYV
