/*
 * Drives popups through the UI module's show and dismiss calls and compares three results: the
 * order of the controller's stack, the journal of life-cycle hooks and the sorting orders of the
 * canvases. Nothing works before Build(), which creates the module and registers the recording
 * popups. Unanimated calls run their main hooks at once, while the one-frame hooks need a later
 * frame, so the tests run frames before reading the journal. The journal is cleared between
 * preparation and the step under test, so that an expected list holds just the hooks of that step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/popups/BasePopupController.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

using Names = std::vector<std::string>;

class PopupStackTest : public UiTestScene {
  public:
    // Valid only after Build(), because `ui` is null until then and is dereferenced here.
    BasePopupController& Ingame() { return *ui->GetPopupController(ScreenGroupTypes::Ingame); }

    // Names run from the bottom of the stack to the top: showing B over A gives {"A", "B"}.
    Names StackNames(BasePopupController& controller) {
        Names names;
        for (BasePopupUI* popup : controller.Stack()) {
            // The cast is unchecked, so this helper fits only stacks whose popups are all
            // RecordingPopups.
            names.push_back(static_cast<RecordingPopup*>(popup)->name);
        }
        return names;
    }

    // Read in the same bottom-to-top order as StackNames, so entry i of both lists belongs to the
    // same popup.
    std::vector<int> StackOrders(BasePopupController& controller) {
        std::vector<int> orders;
        for (BasePopupUI* popup : controller.Stack()) {
            orders.push_back(popup->canvas()->sortingOrder());
        }
        return orders;
    }

    template <typename T>
    void Show(ShowActions action) {
        // Base names no particular layer: the module finds the controller that holds T, as
        // PopupGlobal and PopupHomeOnly show further down. The first argument turns the animation
        // off, so the main hooks have run when this returns.
        ui->ShowPopup<T>(false, action, {}, ScreenGroupTypes::Base);
    }
    template <typename T>
    void Dismiss() {
        ui->DismissPopup<T>(false, ScreenGroupTypes::Base);
    }
};

// One row of the table. `setup` may be left empty, and `hooks` lists only what `action` causes,
// since the journal is cleared between the two.
struct StackCase {
    const char* name;
    std::function<void(PopupStackTest&)> setup;
    std::function<void(PopupStackTest&)> action;
    Names stack;
    Journal hooks;
};

// The stack and the hooks of each show action on an empty and a filled stack, of showing
// the top popup again and of dismissing the top and a middle popup. The one-frame hooks
// come a frame later and are listed after the others.
TEST_F(PopupStackTest, ShowAndDismissActionsTable) {
    const auto none = ShowActions::None;
    const auto pause = ShowActions::PauseCurrent;
    const auto dismiss = ShowActions::DismissCurrent;
    // The generic lambdas take the fixture as `t`, whose type is dependent, hence the `template`
    // keyword in each call. They capture the three action constants by reference, which is valid
    // because the table is used only inside this function.
    const std::vector<StackCase> cases = {
        {"None on an empty stack",
         {},
         [&](auto& t) { t.template Show<PopupA>(none); },
         {"A"},
         {"A.BeforeShow", "A.AfterShow", "A.AfterShowOneFrame"}},
        {"PauseCurrent on an empty stack",
         {},
         [&](auto& t) { t.template Show<PopupA>(pause); },
         {"A"},
         {"A.BeforeShow", "A.AfterShow", "A.AfterShowOneFrame"}},
        {"DismissCurrent on an empty stack",
         {},
         [&](auto& t) { t.template Show<PopupA>(dismiss); },
         {"A"},
         {"A.BeforeShow", "A.AfterShow", "A.AfterShowOneFrame"}},
        {"None over A",
         [&](auto& t) { t.template Show<PopupA>(none); },
         [&](auto& t) { t.template Show<PopupB>(none); },
         {"A", "B"},
         {"B.BeforeShow", "B.AfterShow", "B.AfterShowOneFrame"}},
        {"PauseCurrent over A",
         [&](auto& t) { t.template Show<PopupA>(none); },
         [&](auto& t) { t.template Show<PopupB>(pause); },
         {"A", "B"},
         {"A.BeforePause", "A.AfterPause", "B.BeforeShow", "B.AfterShow", "B.AfterShowOneFrame"}},
        {"DismissCurrent over A",
         [&](auto& t) { t.template Show<PopupA>(none); },
         [&](auto& t) { t.template Show<PopupB>(dismiss); },
         {"B"},
         {"A.BeforeDismiss", "A.AfterDismiss", "B.BeforeShow", "B.AfterShow",
          "B.AfterShowOneFrame"}},
        {"the top popup shown again",
         [&](auto& t) { t.template Show<PopupA>(none); },
         [&](auto& t) { t.template Show<PopupA>(pause); },
         {"A"},
         {}},
        {"a lower popup shown with PauseCurrent",
         [&](auto& t) {
             // A lies below B here. Showing it again moves it to the top instead of adding a
             // second entry, so {"A", "B"} becomes {"B", "A"}, and A runs its show hooks, not its
             // resume hooks.
             t.template Show<PopupA>(none);
             t.template Show<PopupB>(none);
         },
         [&](auto& t) { t.template Show<PopupA>(pause); },
         {"B", "A"},
         {"B.BeforePause", "B.AfterPause", "A.BeforeShow", "A.AfterShow", "A.AfterShowOneFrame"}},
        {"the top dismissed",
         [&](auto& t) {
             // B is shown with None, so A was never paused, yet A still runs its resume hooks once
             // B is gone.
             t.template Show<PopupA>(none);
             t.template Show<PopupB>(none);
         },
         [&](auto& t) { t.template Dismiss<PopupB>(); },
         {"A"},
         {"B.BeforeDismiss", "B.AfterDismiss", "A.BeforeResume", "A.AfterResume",
          "A.AfterResumeOneFrame"}},
        {"a middle popup dismissed",
         [&](auto& t) {
             // C is on top before and after B goes, and it still gets the resume hooks: they go to
             // whichever popup is on top after a dismissal.
             t.template Show<PopupA>(none);
             t.template Show<PopupB>(none);
             t.template Show<PopupC>(none);
         },
         [&](auto& t) { t.template Dismiss<PopupB>(); },
         {"A", "C"},
         {"B.BeforeDismiss", "B.AfterDismiss", "C.BeforeResume", "C.AfterResume",
          "C.AfterResumeOneFrame"}},
        {"a closed popup dismissed",
         [&](auto& t) { t.template Show<PopupA>(none); },
         [&](auto& t) { t.template Dismiss<PopupC>(); },
         {"A"},
         {}},
        {"everything dismissed",
         [&](auto& t) {
             // The stack is emptied from the top, and each popup uncovered on the way is resumed
             // before it is dismissed itself: C goes, B resumes and goes, A resumes and goes. The
             // one-frame resume hooks of B and A still arrive afterwards, when both are already
             // closed.
             t.template Show<PopupA>(none);
             t.template Show<PopupB>(pause);
             t.template Show<PopupC>(none);
         },
         [&](auto& t) { t.Ingame().DismissAll(false); },
         {},
         {"C.BeforeDismiss", "C.AfterDismiss", "B.BeforeResume", "B.AfterResume", "B.BeforeDismiss",
          "B.AfterDismiss", "A.BeforeResume", "A.AfterResume", "A.BeforeDismiss", "A.AfterDismiss",
          "B.AfterResumeOneFrame", "A.AfterResumeOneFrame"}},
    };
    // Built once for all rows, so each row has to undo what the row before it left open.
    Build();
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ingame().DismissAll(false);
        // Lets the pending one-frame hooks of the reset fire now; otherwise they could land in
        // this row's journal.
        Frames(2);
        // Calling an empty std::function throws, so rows without preparation are skipped here.
        if (c.setup) {
            c.setup(*this);
        }
        Frames(2);
        // Must come after the frames above, so that the late hooks of `setup` are dropped too.
        journal.clear();
        c.action(*this);
        Frames(2);
        EXPECT_EQ(StackNames(Ingame()), c.stack);
        EXPECT_EQ(journal, c.hooks);
        std::vector<int> expectedOrders;
        // The in-game canvas has base 0, so position i must have order i + 1. After B is dismissed
        // from {"A", "B", "C"}, this expects {1, 2} for A and C, which proves that the gap is
        // closed.
        for (std::size_t i = 0; i < c.stack.size(); ++i) {
            expectedOrders.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(StackOrders(Ingame()), expectedOrders);
        // Open popups are switched on; the others are off.
        for (const char* name : {"A", "B", "C"}) {
            const bool open = std::find(c.stack.begin(), c.stack.end(), name) != c.stack.end();
            // A popup paused by the action is left out of the check below, because it is on the
            // stack but need not be switched on. Pauses made in `setup` are not seen here, since
            // their hooks were cleared.
            const bool paused = std::find(c.hooks.begin(), c.hooks.end(),
                                          std::string(name) + ".AfterPause") != c.hooks.end();
            eng::Transform* object = Find(ui->transform(), name);
            if (!paused) {
                EXPECT_EQ(object->gameObject().activeSelf(), open) << name;
            }
        }
    }
}

TEST_F(PopupStackTest, OneFrameHooksComeOnlyAFrameLater) {
    Build();
    Show<PopupA>(ShowActions::None);
    // No frame has run yet, so the one-frame hook must still be absent.
    EXPECT_EQ(journal, (Journal{"A.BeforeShow", "A.AfterShow"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "A.AfterShowOneFrame");
    // Shown and dismissed in the same frame: the one-frame hook still comes.
    journal.clear();
    Show<PopupB>(ShowActions::DismissCurrent);
    Dismiss<PopupB>();
    Frames(1);
    // Searched for instead of compared as a whole list, because A's dismissal and B's own hooks
    // are in the journal as well.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "B.AfterShowOneFrame"), journal.end());
}

TEST_F(PopupStackTest, SortingOrdersStartAtEachLayersBase) {
    Build();
    ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowPopup<PopupB>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowPopup<PopupC>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowPopup<PopupGlobal>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    ui->ShowPopup<PopupHomeOnly>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    // The in-game and home controllers share their group's canvas (base 0); the global
    // layer has a canvas of its own (base 200).
    EXPECT_EQ(StackOrders(Ingame()), (std::vector<int>{1, 2, 3}));
    // The first popup gets base + 1, so 200 becomes 201.
    EXPECT_EQ(StackOrders(*ui->GetPopupController(ScreenGroupTypes::Global)),
              (std::vector<int>{201}));
    EXPECT_EQ(StackOrders(*ui->GetPopupController(ScreenGroupTypes::Home)), (std::vector<int>{1}));
    // Moving A to the top renumbers the stack.
    ui->ShowPopup<PopupA>(false, ShowActions::None, {}, ScreenGroupTypes::Ingame);
    // A was at the bottom of {"A", "B", "C"}; B and C each move down one place.
    EXPECT_EQ(StackNames(Ingame()), (Names{"B", "C", "A"}));
    EXPECT_EQ(StackOrders(Ingame()), (std::vector<int>{1, 2, 3}));
}

TEST_F(PopupStackTest, ClosingDuringTheShowAnimationFinishesTheShowFirst) {
    Build();
    // Shown with the animation this time, so AfterShow has to wait until the animation ends.
    ui->ShowPopup<PopupA>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    // Three frames are 0.05 s, which leaves the show animation unfinished when Close() comes.
    Frames(3);
    EXPECT_EQ(journal, (Journal{"A.BeforeShow"}));
    auto* popup = ui->GetScreen<PopupA>();
    popup->Close();
    // The dismissal's before hook runs first; its animation then ends the show at once.
    EXPECT_EQ(journal, (Journal{"A.BeforeShow", "A.BeforeDismiss", "A.AfterShow"}));
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // Half a second, enough for the dismiss animation to end and switch the object off.
    Frames(30);
    EXPECT_EQ(journal.back(), "A.AfterDismiss");
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // A second close finds it closed.
    journal.clear();
    popup->SafeDismiss();
    Frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PopupStackTest, LogTextsOfMissingPopupsAndScreens) {
    Build([&](eng::GameObject& root) {
        // A second popup of a type the in-game layer holds already.
        AddPopup<PopupA>(root, "IngameGroup", "A2");
    });
    // Logged while Build() initialised the module; `logs` has been capturing since the fixture was
    // constructed.
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Duplicate screen type found: _KYV.PopupA"));
    ui->ShowPopup<PopupNowhere>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    EXPECT_TRUE(
        logs.Contains(eng::LogLevel::Error,
                      "Can't find popup controller that contains popup of _KYV.PopupNowhere"));
    ui->DismissPopup(ScreenType::Of<PopupNowhere>(), false, ScreenGroupTypes::Base);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Can't find popup controller that contains popup of PopupNowhere"));
    // Asks the global controller directly, without the module's search for the right layer, so the
    // controller itself reports that it does not hold PopupA.
    ui->GetPopupController(ScreenGroupTypes::Global)->Show<PopupA>(false, ShowActions::None, {});
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Can't find popup _KYV.PopupA"));
    ui->ShowScreen<PopupNowhere>(false, {});
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Screen _KYV.PopupNowhere not found"));
    // The later of two same-typed screens is the registered one.
    EXPECT_EQ(ui->GetScreen<PopupA>()->name, "A2");
}

}  // namespace
}  // namespace kyv::test
