/*
 * Pins down the contract of the static EventDispatcher: which listeners a raise reaches and in
 * what order, which callbacks count as equal on removal, and what happens when listeners change
 * while a raise is walking them. Tests register callbacks of tagged Probe objects, or closures,
 * under a name, raise it with or without a payload, and compare the shared log with the expected
 * call order. A name behaves as an untyped list, walked first, followed by a typed one. The bus is
 * shared, so tables of cases take a new name per row instead of clearing it.
 */
#include "game/core/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/events/EventList.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using CallLog = std::vector<std::string>;

// A listener object whose member callbacks write its tag to a shared log. Member callbacks
// rebuilt from the same object and method are equal, as components use them.
struct Probe {
    // Keeps a reference to the caller's log, which has to outlive the probe.
    Probe(std::string tag_, CallLog& log_) : tag(std::move(tag_)), log(log_) {}

    void OnEvent() { log.push_back(tag); }
    void OnOther() { log.push_back(tag + ":other"); }
    void OnInt(const int& value) { log.push_back(tag + ":int=" + std::to_string(value)); }
    void OnBool(const bool& value) { log.push_back(tag + ":bool=" + (value ? "true" : "false")); }

    // Each call builds a new callback from the object and the method. A test can therefore
    // register probe.Untyped() and remove it later with another probe.Untyped(), without keeping
    // the first one.
    EventDispatcher::Callback Untyped() { return {this, &Probe::OnEvent}; }
    EventDispatcher::TypedCallback<int> Int() { return {this, &Probe::OnInt}; }
    EventDispatcher::TypedCallback<bool> Bool() { return {this, &Probe::OnBool}; }

    std::string tag;
    CallLog& log;
};

class EventDispatcherTest : public test::ProcessStateTest {
  protected:
    // Every test starts on an empty bus; each table row still works on names that no other
    // row registered.
    std::string FreshName(std::string_view label = "EVENT") {
        // The counter rises on each call, so two names from one test differ even when the label is
        // the same. In a test called T, a second call with the default label gives
        // "Test.T.EVENT.2".
        return std::string("Test.") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
               std::string(label) + "." + std::to_string(++counter_);
    }

    Probe& ProbeFor(const std::string& tag) {
        // The same tag gives the same object for the whole test, which is what makes rebuilt
        // callbacks equal. Looking up a new tag creates an empty slot, filled below. The
        // unique_ptr keeps the probe at one address, because registered callbacks point to it.
        auto& slot = probes_[tag];
        if (!slot) {
            slot = std::make_unique<Probe>(tag, log);
        }
        return *slot;
    }

    // Declared before probes_, so it is destroyed after the probes that refer to it.
    CallLog log;

  private:
    int counter_ = 0;
    std::map<std::string, std::unique_ptr<Probe>> probes_;
};

// --- dispatch order -------------------------------------------------------------------

enum class Kind { Untyped, Int, Bool };
// Has Long on top of the kinds a listener can have here, for a payload that no listener in the
// table expects.
enum class Raise { Untyped, Int, Bool, Long };

struct Registration {
    Kind kind;
    const char* tag;
};

struct OrderCase {
    const char* label;
    std::vector<Registration> registrations;
    Raise raise;
    CallLog expected;
};

// With the five mixed listeners, raising the int 7 calls B and D, then A and E: registration order
// holds within each list, yet A comes after B although it was registered first. The bool listener
// C is passed over. The long row shows that payloads are not converted, as 7L does not reach the
// int listeners.
TEST_F(EventDispatcherTest, DispatchesUntypedFirstThenTypedOfExactlyThePayloadType) {
    const std::vector<Registration> mixed = {{Kind::Int, "A"},
                                             {Kind::Untyped, "B"},
                                             {Kind::Bool, "C"},
                                             {Kind::Untyped, "D"},
                                             {Kind::Int, "E"}};
    const std::vector<OrderCase> cases = {
        {"typed int raise", mixed, Raise::Int, {"B", "D", "A:int=7", "E:int=7"}},
        {"untyped raise skips every typed listener", mixed, Raise::Untyped, {"B", "D"}},
        {"typed bool raise", mixed, Raise::Bool, {"B", "D", "C:bool=true"}},
        {"payload type nobody expects", mixed, Raise::Long, {"B", "D"}},
        {"only typed listeners, untyped raise",
         {{Kind::Int, "A"}, {Kind::Bool, "C"}},
         Raise::Untyped,
         {}},
        {"nobody registered", {}, Raise::Int, {}},
        {"same callback twice runs twice",
         {{Kind::Untyped, "A"}, {Kind::Untyped, "A"}, {Kind::Int, "B"}, {Kind::Int, "B"}},
         Raise::Int,
         {"A", "A", "B:int=7", "B:int=7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        // Listeners of earlier rows stay registered, so a reused name would add their calls to
        // this row's log.
        const std::string name = FreshName();
        for (const auto& r : c.registrations) {
            Probe& probe = ProbeFor(r.tag);
            switch (r.kind) {
                case Kind::Untyped:
                    EventDispatcher::RegisterListener(&probe, name, probe.Untyped());
                    break;
                case Kind::Int:
                    EventDispatcher::RegisterListener(&probe, name, probe.Int());
                    break;
                case Kind::Bool:
                    EventDispatcher::RegisterListener(&probe, name, probe.Bool());
                    break;
            }
        }
        // The payload type comes from the literal: 7 is int, true is bool and 7L is long. The bool
        // case also covers the form of RaiseEvent that takes no raiser.
        switch (c.raise) {
            case Raise::Untyped:
                EventDispatcher::RaiseEvent(this, name);
                break;
            case Raise::Int:
                EventDispatcher::RaiseEvent(this, name, 7);
                break;
            case Raise::Bool:
                EventDispatcher::RaiseEvent(name, true);
                break;
            case Raise::Long:
                EventDispatcher::RaiseEvent(this, name, 7L);
                break;
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, NamesAreComparedExactly) {
    const std::string name = FreshName("GamePlay");
    std::string otherCase = name;
    otherCase[5] = 'g';  // "Test.gamePlay…" differs only by case
    Probe& probe = ProbeFor("A");
    EventDispatcher::RegisterListener(&probe, name, probe.Untyped());
    EventDispatcher::RaiseEvent(nullptr, otherCase);
    EXPECT_TRUE(log.empty());
    EventDispatcher::RaiseEvent(nullptr, name);
    EXPECT_EQ(log, CallLog{"A"});
}

// --- registration and removal ---------------------------------------------------------

struct Step {
    bool add;  // register, else unregister
    const char* tag;
};

struct RemovalCase {
    const char* label;
    std::vector<Step> steps;
    std::vector<std::string> expected;  // tags, in call order
};

// Runs each list of steps with untyped and then with typed callbacks, since both follow the same
// rule. For A, B, A and one removal of A the survivors are B, A; taking the last equal entry would
// have left A, B. Surplus removals, and removals under a name nobody registered, do nothing.
TEST_F(EventDispatcherTest, UnregisterRemovesTheFirstEqualEntryOnly) {
    const std::vector<RemovalCase> cases = {
        {"registered twice", {{true, "A"}, {true, "A"}}, {"A", "A"}},
        {"one of two equal registrations removed", {{true, "A"}, {true, "A"}, {false, "A"}}, {"A"}},
        {"both removed", {{true, "A"}, {true, "A"}, {false, "A"}, {false, "A"}}, {}},
        {"removing more often than registered is harmless",
         {{true, "A"}, {false, "A"}, {false, "A"}, {false, "A"}},
         {}},
        {"the first of the equal entries goes",
         {{true, "A"}, {true, "B"}, {true, "A"}, {false, "A"}},
         {"B", "A"}},
        {"never registered", {{true, "A"}, {false, "B"}}, {"A"}},
        {"name never registered", {{false, "A"}}, {}},
        {"registered again after removal", {{true, "A"}, {false, "A"}, {true, "A"}}, {"A"}},
    };
    for (bool typed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (typed ? " (typed)" : " (untyped)"));
            log.clear();
            const std::string name = FreshName();
            for (const auto& step : c.steps) {
                Probe& probe = ProbeFor(step.tag);
                // The registering object has no effect: removal passes another one.
                const void* owner = step.add ? static_cast<const void*>(&probe) : nullptr;
                if (typed && step.add) {
                    EventDispatcher::RegisterListener(owner, name, probe.Int());
                } else if (typed) {
                    EventDispatcher::UnregisterListener(owner, name, probe.Int());
                } else if (step.add) {
                    EventDispatcher::RegisterListener(owner, name, probe.Untyped());
                } else {
                    EventDispatcher::UnregisterListener(owner, name, probe.Untyped());
                }
            }
            // One raise with the int 1 serves both passes, because untyped listeners are called
            // for a typed raise too. Only the expected entry differs: "A" for an untyped callback,
            // "A:int=1" for a typed one.
            EventDispatcher::RaiseEvent(this, name, 1);
            CallLog expected;
            for (const auto& tag : c.expected) {
                expected.push_back(typed ? tag + ":int=1" : tag);
            }
            EXPECT_EQ(log, expected);
        }
    }
}

// Plain functions cannot capture the fixture's log, so they count their calls here. The counter
// outlives a single test, so a test that reads it sets it to zero before each row.
int freeCalls = 0;
void CountFreeCall() {
    ++freeCalls;
}
void CountFreeIntCall(const int&) {
    ++freeCalls;
}
void OtherFreeCall() {}

// Registers one callback, removes with another and raises once: no call means the two were equal,
// one call means they were not. Member callbacks compare by object and method, both of which must
// agree. Copies of one closure callback match, but a second lambda with the same body does not, so
// whoever wants to remove a closure must keep the callback it registered.
TEST_F(EventDispatcherTest, MemberAndFunctionCallbacksEqualWhenRebuiltClosuresOnlyTheirCopies) {
    Probe& a = ProbeFor("A");
    Probe& b = ProbeFor("B");
    const EventDispatcher::Callback closure = [this] { log.push_back("A"); };
    struct EqualityCase {
        const char* label;
        EventDispatcher::Callback registered;
        EventDispatcher::Callback removal;
        bool removed;
    };
    const std::vector<EqualityCase> cases = {
        {"member rebuilt", a.Untyped(), a.Untyped(), true},
        {"same method, other object", a.Untyped(), b.Untyped(), false},
        {"other method, same object", a.Untyped(), {&a, &Probe::OnOther}, false},
        {"closure copy", closure, closure, true},
        {"closure with the same code", closure, [this] { log.push_back("A"); }, false},
        {"free function", &CountFreeCall, &CountFreeCall, true},
        {"other free function", &CountFreeCall, &OtherFreeCall, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        freeCalls = 0;
        const std::string name = FreshName();
        EventDispatcher::RegisterListener(this, name, c.registered);
        EventDispatcher::UnregisterListener(this, name, c.removal);
        EventDispatcher::RaiseEvent(this, name);
        // A row's callback writes either to the log or to freeCalls, so the sum is the number of
        // calls whatever form the callback has.
        const int calls = static_cast<int>(log.size()) + freeCalls;
        EXPECT_EQ(calls, c.removed ? 0 : 1);
    }
}

// The same register, remove and raise check for callbacks that take an int. The raise has to carry
// an int, as an untyped one would skip these listeners and make each row look as if the removal
// had worked.
TEST_F(EventDispatcherTest, TypedCallbacksFollowTheSameEquality) {
    Probe& a = ProbeFor("A");
    Probe& b = ProbeFor("B");
    const EventDispatcher::TypedCallback<int> closure = [this](const int&) { log.push_back("c"); };
    struct EqualityCase {
        const char* label;
        EventDispatcher::TypedCallback<int> registered;
        EventDispatcher::TypedCallback<int> removal;
        bool removed;
    };
    const std::vector<EqualityCase> cases = {
        {"member rebuilt", a.Int(), a.Int(), true},
        {"same method, other object", a.Int(), b.Int(), false},
        {"closure copy", closure, closure, true},
        {"closure with the same code", closure, [this](const int&) { log.push_back("c"); }, false},
        {"free function", &CountFreeIntCall, &CountFreeIntCall, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        freeCalls = 0;
        const std::string name = FreshName();
        EventDispatcher::RegisterListener(this, name, c.registered);
        EventDispatcher::UnregisterListener(this, name, c.removal);
        EventDispatcher::RaiseEvent(this, name, 3);
        const int calls = static_cast<int>(log.size()) + freeCalls;
        EXPECT_EQ(calls, c.removed ? 0 : 1);
    }
}

// A removal finds an entry only if the kind, the payload type and the callback all agree. The four
// removals below each miss on at least one of these, so both entries must still answer the first
// raise.
TEST_F(EventDispatcherTest, UnregisteringWithAnotherPayloadTypeOrKindRemovesNothing) {
    Probe& a = ProbeFor("A");
    const std::string name = FreshName();
    EventDispatcher::RegisterListener(&a, name, a.Untyped());
    EventDispatcher::RegisterListener(&a, name, a.Int());

    EventDispatcher::UnregisterListener(&a, name, a.Bool());
    // A closure typed for bool that happens to do the same work is no match either.
    EventDispatcher::UnregisterListener<bool>(&a, name, [&](const bool&) { a.OnInt(1); });
    // The payload type is written out, since a lambda gives the template nothing to deduce it
    // from.
    EventDispatcher::UnregisterListener<long>(
        &a, name, +[](const long&) {});
    EventDispatcher::UnregisterListener(&a, name, EventDispatcher::Callback{&a, &Probe::OnOther});

    EventDispatcher::RaiseEvent(this, name, 2);
    EXPECT_EQ(log, (CallLog{"A", "A:int=2"}));

    // Typed removal leaves the untyped entry alone and the other way round.
    EventDispatcher::UnregisterListener(&a, name, a.Int());
    log.clear();
    // This raise still carries an int, so the absence of "A:int=2" shows that the typed entry is
    // gone and was not merely skipped.
    EventDispatcher::RaiseEvent(this, name, 2);
    EXPECT_EQ(log, CallLog{"A"});
}

// An empty callback may sit in either list without stopping a raise. The empty ones are registered
// first, so the probes are reached only if the walk gets past them.
TEST_F(EventDispatcherTest, EmptyCallbacksAreKeptButSkipped) {
    Probe& a = ProbeFor("A");
    const std::string name = FreshName();
    EventDispatcher::RegisterListener(this, name, EventDispatcher::Callback{});
    EventDispatcher::RegisterListener(this, name, EventDispatcher::TypedCallback<int>{});
    EventDispatcher::RegisterListener(&a, name, a.Untyped());
    EventDispatcher::RegisterListener(&a, name, a.Int());
    EventDispatcher::RaiseEvent(this, name, 4);
    EXPECT_EQ(log, (CallLog{"A", "A:int=4"}));

    EventDispatcher::UnregisterListener(this, name, EventDispatcher::Callback{});
    log.clear();
    // Raised without a payload, so of the two probe callbacks only the untyped one answers.
    EventDispatcher::RaiseEvent(this, name);
    EXPECT_EQ(log, CallLog{"A"});
}

// --- change of a list during its own raise --------------------------------------------

// What a handler may see: the event's name, a second name, its own callback (so that it
// can remove itself) and a spare listener to add.
struct ChangeContext {
    std::string name;
    std::string otherName;
    // Filled in before the handler is registered. Removal through it works because the registered
    // callback is a copy of this one.
    EventDispatcher::Callback selfUntyped;
    EventDispatcher::TypedCallback<int> selfTyped;
    // Points to a probe that the fixture owns.
    Probe* spare = nullptr;
};

struct ChangeCase {
    const char* label;
    bool handlerTyped;  // the changing handler sits in the typed (int) list
    // Read for the untyped handler only; a typed handler is placed between tFirst and tLast
    // whatever this says.
    bool handlerLast;   // ... at the end of its list, else between a first and a last entry
    bool raiseTyped;    // raise with the int 5, else untyped
    std::function<void(ChangeContext&)> change;
    bool throws;
    // The expected value of the error's Typed(), looked at only in rows that throw.
    bool thrownForTypedList;
    CallLog expected;
};

// Each row has uFirst and uLast as untyped listeners, tFirst and tLast as int listeners, and a
// handler H that makes one change while it runs. If the change alters the list being walked, the
// raise throws once H has returned, and the listeners behind H are not called. Only the list in
// progress matters: changing the name's other list, or another name, is no error.
TEST_F(EventDispatcherTest, ChangingTheListBeingWalkedFailsTheRaiseAfterTheHandler) {
    const std::vector<ChangeCase> cases = {
        {"untyped handler removes itself",
         false,
         false,
         false,
         [](ChangeContext& c) {
             EventDispatcher::UnregisterListener(nullptr, c.name, c.selfUntyped);
         },
         true,
         false,
         {"uFirst", "H"}},
        {"last listener removes itself",
         false,
         true,
         false,
         [](ChangeContext& c) {
             // H is the last untyped listener, and an untyped raise has nobody left to call, yet
             // it still fails. The check is therefore made after the last handler too, not only
             // before moving on to a next one.
             EventDispatcher::UnregisterListener(nullptr, c.name, c.selfUntyped);
         },
         true,
         false,
         {"uFirst", "uLast", "H"}},
        {"untyped handler adds to its list",
         false,
         false,
         false,
         [](ChangeContext& c) {
             // The spare is appended to the list but does not appear in the log, since the raise
             // ends right after H.
             EventDispatcher::RegisterListener(nullptr, c.name, c.spare->Untyped());
         },
         true,
         false,
         {"uFirst", "H"}},
        {"typed handler removes itself",
         true,
         false,
         true,
         [](ChangeContext& c) {
             // The untyped listeners have all run by now, so uLast is in the log although the
             // raise fails, and the error names the typed list.
             EventDispatcher::UnregisterListener(nullptr, c.name, c.selfTyped);
         },
         true,
         true,
         {"uFirst", "uLast", "tFirst:int=5", "H"}},
        {"typed handler adds a listener of another payload type",
         true,
         false,
         true,
         [](ChangeContext& c) {
             // A bool listener would not be called for the int 5, but it joins the same typed
             // list, so adding it fails the raise like adding an int listener would.
             EventDispatcher::RegisterListener(nullptr, c.name, c.spare->Bool());
         },
         true,
         true,
         {"uFirst", "uLast", "tFirst:int=5", "H"}},
        {"removing what is not there",
         false,
         false,
         false,
         [](ChangeContext& c) {
             // The spare is not registered under this name. A removal that finds no entry leaves
             // the list as it was, so the raise goes on to uLast.
             EventDispatcher::UnregisterListener(nullptr, c.name, c.spare->Untyped());
         },
         false,
         false,
         {"uFirst", "H", "uLast"}},
        {"changing another name",
         false,
         false,
         false,
         [](ChangeContext& c) {
             EventDispatcher::RegisterListener(nullptr, c.otherName, c.spare->Untyped());
         },
         false,
         false,
         {"uFirst", "H", "uLast"}},
        {"typed handler changes the untyped list of its name",
         true,
         false,
         true,
         [](ChangeContext& c) {
             // The walk of the untyped list is over when a typed handler runs. Adding to it is no
             // error, and the spare misses this raise.
             EventDispatcher::RegisterListener(nullptr, c.name, c.spare->Untyped());
         },
         false,
         false,
         {"uFirst", "uLast", "tFirst:int=5", "H", "tLast:int=5"}},
        {"untyped handler adds a typed listener, called in the same raise",
         false,
         false,
         true,
         [](ChangeContext& c) {
             // The typed list is walked only after the untyped one has ended, so the spare is
             // already in place by then. It stands behind tLast and gets the 5 last.
             EventDispatcher::RegisterListener(nullptr, c.name, c.spare->Int());
         },
         false,
         false,
         {"uFirst", "H", "uLast", "tFirst:int=5", "tLast:int=5", "spare:int=5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        // The handlers hold references to this object, so they may run only during this iteration.
        // The fresh names see to that: later rows do not raise this row's name.
        ChangeContext context;
        context.name = FreshName();
        context.otherName = FreshName("OTHER");
        context.spare = &ProbeFor("spare");
        // The handler is a closure with state of its own, so removing itself exercises
        // keeping a running callback alive.
        const std::string handlerTag = "H";
        // Logs before it makes the change, so H shows up in the log whether or not the raise
        // fails.
        context.selfUntyped = [this, &context, &c, handlerTag] {
            log.push_back(handlerTag);
            c.change(context);
        };
        context.selfTyped = [this, &context, &c, handlerTag](const int&) {
            log.push_back(handlerTag);
            c.change(context);
        };
        Probe& uFirst = ProbeFor("uFirst");
        Probe& uLast = ProbeFor("uLast");
        Probe& tFirst = ProbeFor("tFirst");
        Probe& tLast = ProbeFor("tLast");
        EventDispatcher::RegisterListener(nullptr, context.name, uFirst.Untyped());
        // Registration order is call order, so the position of this call and of its twin below
        // decides whether H stands between uFirst and uLast or behind both.
        if (!c.handlerTyped && !c.handlerLast) {
            EventDispatcher::RegisterListener(nullptr, context.name, context.selfUntyped);
        }
        EventDispatcher::RegisterListener(nullptr, context.name, uLast.Untyped());
        if (!c.handlerTyped && c.handlerLast) {
            EventDispatcher::RegisterListener(nullptr, context.name, context.selfUntyped);
        }
        EventDispatcher::RegisterListener(nullptr, context.name, tFirst.Int());
        if (c.handlerTyped) {
            EventDispatcher::RegisterListener(nullptr, context.name, context.selfTyped);
        }
        EventDispatcher::RegisterListener(nullptr, context.name, tLast.Int());

        // A flag takes the place of EXPECT_THROW, since only some rows throw and the contents of
        // the error are compared as well.
        bool thrown = false;
        try {
            if (c.raiseTyped) {
                EventDispatcher::RaiseEvent(this, context.name, 5);
            } else {
                EventDispatcher::RaiseEvent(this, context.name);
            }
        } catch (const EventListChangedError& error) {
            thrown = true;
            EXPECT_EQ(error.EventName(), context.name);
            EXPECT_EQ(error.Typed(), c.thrownForTypedList);
            EXPECT_NE(std::string(error.what()).find(context.name), std::string::npos);
        }
        EXPECT_EQ(thrown, c.throws);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, AHandlerThatRemovesItselfRunsToItsEndAndIsGoneAfterwards) {
    const std::string name = FreshName();
    Probe& a = ProbeFor("A");
    // Declared before the closure is assigned to it, because the closure refers to it in order to
    // remove itself.
    EventDispatcher::Callback self;
    // The registered copy of this closure is the one removed while it runs; it still reads
    // its own captured text afterwards, which must be alive.
    self = [&, tag = std::string("a handler whose captured state lives on the heap")] {
        // The bus holds a copy of self, so this removes the entry whose closure is running at the
        // moment. The next line can read tag only if the dispatcher keeps that closure alive until
        // it returns.
        EventDispatcher::UnregisterListener(nullptr, name, self);
        log.push_back(tag);
    };
    EventDispatcher::RegisterListener(nullptr, name, self);
    EventDispatcher::RegisterListener(nullptr, name, a.Untyped());
    EXPECT_THROW(EventDispatcher::RaiseEvent(nullptr, name), EventListChangedError);
    EXPECT_EQ(log, CallLog{"a handler whose captured state lives on the heap"});
    log.clear();
    // The first raise failed before it reached A. Now the self-removing handler is gone and A is
    // called.
    EventDispatcher::RaiseEvent(nullptr, name);
    EXPECT_EQ(log, CallLog{"A"});
}

// --- nested raises and handler errors -------------------------------------------------

TEST_F(EventDispatcherTest, NestedRaisesAreDeliveredDepthFirst) {
    // Raising the outer name with 1 logs "A". The int closure then raises the inner name with 2,
    // and "B" and "B:int=2" follow before the outer walk goes on to "A:int=1". A nested raise is
    // thus finished when its RaiseEvent call returns; it is not queued.
    const std::string outer = FreshName("OUTER");
    const std::string inner = FreshName("INNER");
    Probe& a = ProbeFor("A");
    Probe& b = ProbeFor("B");
    EventDispatcher::RegisterListener(nullptr, outer, a.Untyped());
    EventDispatcher::RegisterListener<int>(nullptr, outer, [&](const int& value) {
        log.push_back("raise inner");
        EventDispatcher::RaiseEvent(nullptr, inner, value + 1);
    });
    EventDispatcher::RegisterListener(nullptr, outer, a.Int());
    EventDispatcher::RegisterListener(nullptr, inner, b.Untyped());
    EventDispatcher::RegisterListener(nullptr, inner, b.Int());

    EventDispatcher::RaiseEvent(nullptr, outer, 1);
    EXPECT_EQ(log, (CallLog{"A", "raise inner", "B", "B:int=2", "A:int=1"}));
}

TEST_F(EventDispatcherTest, AHandlerMayRaiseItsOwnEventAgain) {
    const std::string name = FreshName();
    Probe& after = ProbeFor("after");
    EventDispatcher::RegisterListener<int>(nullptr, name, [&](const int& depth) {
        log.push_back("depth " + std::to_string(depth));
        // Ends the recursion at depth 2. The innermost walk is the first to get past this handler,
        // so the after probe hears 2, then 1, then 0.
        if (depth < 2) {
            EventDispatcher::RaiseEvent(nullptr, name, depth + 1);
        }
    });
    EventDispatcher::RegisterListener(nullptr, name, after.Int());
    EventDispatcher::RaiseEvent(nullptr, name, 0);
    EXPECT_EQ(log, (CallLog{"depth 0", "depth 1", "depth 2", "after:int=2", "after:int=1",
                            "after:int=0"}));
}

TEST_F(EventDispatcherTest, AChangeInsideANestedRaiseOfTheSameListReachesTheOuterRaiser) {
    const std::string name = FreshName();
    Probe& last = ProbeFor("last");
    EventDispatcher::Callback remover;
    bool nested = false;
    // One registration plays two parts. Its first run raises the same name again; its second run,
    // inside that nested raise, removes it. The nested raise throws, the exception passes through
    // the first run into the outer raise, and neither walk gets as far as last.
    remover = [&] {
        if (!nested) {
            nested = true;
            log.push_back("outer");
            EventDispatcher::RaiseEvent(nullptr, name);
            return;
        }
        log.push_back("inner removes");
        EventDispatcher::UnregisterListener(nullptr, name, remover);
    };
    EventDispatcher::RegisterListener(nullptr, name, remover);
    EventDispatcher::RegisterListener(nullptr, name, last.Untyped());
    EXPECT_THROW(EventDispatcher::RaiseEvent(nullptr, name), EventListChangedError);
    EXPECT_EQ(log, (CallLog{"outer", "inner removes"}));
}

// Listeners before the failing one have been called and stay called; those behind it are not
// reached. The dispatcher does not swallow the exception, so the code that raises an event must
// expect its handlers' errors.
TEST_F(EventDispatcherTest, AHandlerExceptionEndsTheRaiseAndReachesTheRaiser) {
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untyped");
        log.clear();
        const std::string name = FreshName();
        Probe& first = ProbeFor("first");
        Probe& last = ProbeFor("last");
        if (typed) {
            EventDispatcher::RegisterListener(nullptr, name, first.Int());
            EventDispatcher::RegisterListener<int>(
                nullptr, name, +[](const int&) { throw std::runtime_error("handler failed"); });
            EventDispatcher::RegisterListener(nullptr, name, last.Int());
        } else {
            EventDispatcher::RegisterListener(nullptr, name, first.Untyped());
            EventDispatcher::RegisterListener(
                nullptr, name, +[] { throw std::runtime_error("handler failed"); });
            EventDispatcher::RegisterListener(nullptr, name, last.Untyped());
        }
        // The int 9 reaches untyped listeners as well, so the same raise fits both passes.
        EXPECT_THROW(EventDispatcher::RaiseEvent(nullptr, name, 9), std::runtime_error);
        EXPECT_EQ(log, CallLog{typed ? "first:int=9" : "first"});
    }
}

// --- owners, reset and deferred changes -------------------------------------------------

TEST_F(EventDispatcherTest, RemovingAnOwnerDropsAllItsRegistrationsOfBothKindsOnEveryName) {
    // The first argument of RegisterListener names the owner. UnregisterListener pays no heed to
    // it, but RemoveListenersOf goes by it alone. The owner's closure is dropped although no equal
    // callback is at hand, and the int callback of other stays because it was registered without
    // an owner.
    const std::string first = FreshName("FIRST");
    const std::string second = FreshName("SECOND");
    Probe& owner = ProbeFor("owner");
    Probe& other = ProbeFor("other");
    EventDispatcher::RegisterListener(&owner, first, owner.Untyped());
    EventDispatcher::RegisterListener(&owner, first, [&] { log.push_back("owner closure"); });
    EventDispatcher::RegisterListener(&owner, second, owner.Int());
    EventDispatcher::RegisterListener(&other, first, other.Untyped());
    EventDispatcher::RegisterListener(nullptr, second, other.Int());

    EventDispatcher::RemoveListenersOf(&owner);
    EventDispatcher::RemoveListenersOf(nullptr);  // ownerless registrations stay
    EventDispatcher::RaiseEvent(nullptr, first, 1);
    EventDispatcher::RaiseEvent(nullptr, second, 2);
    EXPECT_EQ(log, (CallLog{"other", "other:int=2"}));
    // One entry is left on each name, one untyped and one int: the count covers both kinds across
    // names.
    EXPECT_EQ(EventDispatcher::ListenerCount(), 2u);
}

// Differs from UnregisterListener, which fails the raise when it alters the list being walked.
// Here the second listener removes the owner of the third: gone is passed over when its turn
// comes, last is still called and nothing is thrown. A handler can therefore drop another object's
// listeners in the middle of a raise.
TEST_F(EventDispatcherTest, AnOwnerRemovedDuringARaiseIsSkippedAndTheRaiseGoesOn) {
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untyped");
        log.clear();
        const std::string name = FreshName();
        Probe& first = ProbeFor("first");
        Probe& gone = ProbeFor("gone");
        Probe& last = ProbeFor("last");
        if (typed) {
            EventDispatcher::RegisterListener(&first, name, first.Int());
            EventDispatcher::RegisterListener<int>(
                nullptr, name, [&](const int&) { EventDispatcher::RemoveListenersOf(&gone); });
            EventDispatcher::RegisterListener(&gone, name, gone.Int());
            EventDispatcher::RegisterListener(&last, name, last.Int());
        } else {
            EventDispatcher::RegisterListener(&first, name, first.Untyped());
            EventDispatcher::RegisterListener(nullptr, name,
                                              [&] { EventDispatcher::RemoveListenersOf(&gone); });
            EventDispatcher::RegisterListener(&gone, name, gone.Untyped());
            EventDispatcher::RegisterListener(&last, name, last.Untyped());
        }
        EXPECT_NO_THROW(EventDispatcher::RaiseEvent(nullptr, name, 4));
        EXPECT_EQ(log, CallLog({typed ? "first:int=4" : "first", typed ? "last:int=4" : "last"}));
    }
}

// The second untyped listener resets the bus. The raise then ends quietly: B's untyped entry
// behind it and B's int entry in the typed list are both left out, without the error that a direct
// removal from the walked list would bring.
TEST_F(EventDispatcherTest, ResetForgetsEverythingAlsoDuringARaise) {
    const std::string name = FreshName();
    Probe& a = ProbeFor("A");
    Probe& b = ProbeFor("B");
    EventDispatcher::RegisterListener(&a, name, a.Untyped());
    EventDispatcher::RegisterListener(nullptr, name, [] { EventDispatcher::Reset(); });
    EventDispatcher::RegisterListener(&b, name, b.Untyped());
    EventDispatcher::RegisterListener(&b, name, b.Int());
    EXPECT_NO_THROW(EventDispatcher::RaiseEvent(nullptr, name, 1));
    EXPECT_EQ(log, CallLog{"A"});
    EXPECT_EQ(EventDispatcher::ListenerCount(), 0u);

    // The bus works as new afterwards.
    EventDispatcher::RegisterListener(&b, name, b.Untyped());
    log.clear();
    EventDispatcher::RaiseEvent(nullptr, name);
    EXPECT_EQ(log, CallLog{"B"});
    EventDispatcher::Reset();
    EventDispatcher::RaiseEvent(nullptr, name);
    // The log was not cleared after the previous raise, so the single "B" is the old one and the
    // reset bus added nothing.
    EXPECT_EQ(log, CallLog{"B"});
}

TEST_F(EventDispatcherTest, ADeferredChangeRunsOnceTheOutermostRaiseHasEnded) {
    const std::string name = FreshName();
    const std::string inner = FreshName("INNER");
    Probe& a = ProbeFor("A");
    Probe& later = ProbeFor("later");
    EventDispatcher::Callback closeSelf;
    // Traced through the first raise: "close" is logged and the change is put aside, the nested
    // raise logs "inner", the outer walk goes on to "A", and only then does "change" appear. The
    // end of the nested raise does not release the change, because the outer walk is still under
    // way.
    closeSelf = [&] {
        log.push_back("close");
        // A view unsubscribing from the very event it handles, and subscribing another.
        EventDispatcher::DeferSubscriptionChange([&] {
            // No raise is in progress here, so the removal and the registration touch no list
            // being walked and the raise does not throw. The change runs before the outer
            // RaiseEvent returns, which is why it may refer to the test's local variables.
            EXPECT_FALSE(EventDispatcher::IsRaising());
            log.push_back("change");
            EventDispatcher::UnregisterListener(nullptr, name, closeSelf);
            EventDispatcher::RegisterListener(nullptr, name, later.Untyped());
        });
        EventDispatcher::RaiseEvent(nullptr, inner);  // the change waits for the outer raise
    };
    EventDispatcher::RegisterListener(nullptr, inner, [&] { log.push_back("inner"); });
    EventDispatcher::RegisterListener(nullptr, name, closeSelf);
    EventDispatcher::RegisterListener(nullptr, name, a.Untyped());

    EXPECT_NO_THROW(EventDispatcher::RaiseEvent(nullptr, name));
    EXPECT_EQ(log, (CallLog{"close", "inner", "A", "change"}));
    log.clear();
    EventDispatcher::RaiseEvent(nullptr, name);
    // The later probe was appended behind A, and closeSelf no longer answers.
    EXPECT_EQ(log, (CallLog{"A", "later"}));

    // Outside a raise the change is made at once.
    log.clear();
    EventDispatcher::DeferSubscriptionChange([&] { log.push_back("now"); });
    EXPECT_EQ(log, CallLog{"now"});
}

// A handler's exception does not lose the change it deferred. By the time the exception reaches
// the raiser the change has run and IsRaising is false again, so changes made after a failed raise
// are not held back.
TEST_F(EventDispatcherTest, ADeferredChangeStillRunsWhenTheRaiseFails) {
    const std::string name = FreshName();
    EventDispatcher::RegisterListener(nullptr, name, [&] {
        EventDispatcher::DeferSubscriptionChange([&] { log.push_back("change"); });
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(EventDispatcher::RaiseEvent(nullptr, name), std::runtime_error);
    EXPECT_EQ(log, CallLog{"change"});
    EXPECT_FALSE(EventDispatcher::IsRaising());

    // The list-changed error still reaches the raiser when the change is made directly.
    const std::string other = FreshName("OTHER");
    EventDispatcher::Callback direct;
    // Calls UnregisterListener without deferring it. Wrapped in DeferSubscriptionChange, as in the
    // test before, the same removal would let the raise succeed.
    direct = [&] { EventDispatcher::UnregisterListener(nullptr, other, direct); };
    EventDispatcher::RegisterListener(nullptr, other, direct);
    EventDispatcher::RegisterListener(nullptr, other, [] {});
    EXPECT_THROW(EventDispatcher::RaiseEvent(nullptr, other), EventListChangedError);
}

// --- keys and names -------------------------------------------------------------------

TEST_F(EventDispatcherTest, AKeyAndItsNameTextReachTheSameListeners) {
    // Saved data, configurations and the controller host name events by text; code names
    // them by key. Both meet on one list per name.
    const auto key = EventList::StarChest::UPDATE_LEVEL_WIN_STARS;
    // The text of a key is its group, a dot and the constant's name.
    const std::string text = "StarChest.UPDATE_LEVEL_WIN_STARS";
    Probe& byKey = ProbeFor("key");
    Probe& byText = ProbeFor("text");
    EventDispatcher::RegisterListener(&byKey, key, byKey.Int());
    EventDispatcher::RegisterListener(&byText, text, byText.Untyped());
    EventDispatcher::RaiseEvent(this, key, 3);
    EventDispatcher::RaiseEvent(this, text, 4);
    // Both raises reach both listeners, whichever form was used to register or to raise. The
    // untyped one comes first each time although it was registered second.
    EXPECT_EQ(log, (CallLog{"text", "key:int=3", "text", "key:int=4"}));

    log.clear();
    // Each listener is removed through the form it was not registered with, so removal has to
    // treat key and text as one name too.
    EventDispatcher::UnregisterListener(&byKey, text, byKey.Int());
    EventDispatcher::UnregisterListener(&byText, key, byText.Untyped());
    EventDispatcher::RaiseEvent(key, 5);
    EXPECT_TRUE(log.empty());
}

// The warning depends on the pair of payload type and listener type. Two bool raises against an
// int listener give one warning, and a long raise adds a second. The expected texts are compared
// with what the dispatcher logs, type names included, so rewording its message means changing them
// here.
TEST_F(EventDispatcherTest, APayloadNoListenerOfTheNameExpectsIsLoggedOncePerPairOfTypes) {
    const std::string name = FreshName();
    const std::string mismatch = "event \"" + name +
                                 "\" raised with payload bool, a listener expects int: that "
                                 "listener is not called";
    Probe& probe = ProbeFor("A");
    EventDispatcher::RegisterListener(&probe, name, probe.Int());
    EventDispatcher::RegisterListener(&probe, name, probe.Untyped());
    // Collects the log messages of this test, including those after the Reset below, so the counts
    // further down are running totals.
    eng::LogCapture capture;

    EventDispatcher::RaiseEvent(this, name, 1);
    EXPECT_TRUE(capture.Messages(eng::LogLevel::Warning).empty());  // the right payload
    EventDispatcher::RaiseEvent(this, name, true);
    EventDispatcher::RaiseEvent(this, name, false);  // a raise every frame reports once
    EXPECT_EQ(capture.Count(mismatch), 1);
    EventDispatcher::RaiseEvent(this, name, 2L);  // another wrong type is its own fault
    EXPECT_EQ(capture.Messages(eng::LogLevel::Warning).size(), 2U);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning,
                                 "event \"" + name +
                                     "\" raised with payload long, a listener expects int: "
                                     "that listener is not called"));
    // The untyped listener still hears every raise, the int one only its own payload.
    EXPECT_EQ(log, (CallLog{"A", "A:int=1", "A", "A", "A"}));

    // Reset drops the listeners together with the record of what was reported, so the int listener
    // has to be registered again. The capture still holds the first message, which brings the
    // count to 2.
    EventDispatcher::Reset();  // a reset bus reports again
    EventDispatcher::RegisterListener(&probe, name, probe.Int());
    EventDispatcher::RaiseEvent(this, name, true);
    EXPECT_EQ(capture.Count(mismatch), 2);
}

}  // namespace
}  // namespace kyv
