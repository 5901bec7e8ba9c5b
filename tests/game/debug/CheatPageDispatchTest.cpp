/*
 * Plays the part of the web page: text messages go to a fake host, are split into key and
 * argument, and reach a row's action, which may lead to a script call back to the page. Dispatch
 * lets an action's exception through to its caller, while the host's path logs it and carries on.
 * The later tests walk through the menu states and follow what each change does to the view, the
 * event system, the banner and the listeners. The fixture gathers these effects in counters and
 * lists that the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/log/LogCapture.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "tests/game/debug/FakeCheatPageHost.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

class CheatPageDispatchTest : public test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        app_ = std::make_unique<eng::Application>();
        events_ = &app_->scene().GetOrAddSystem<eng::EventSystem>();
        cheat_ = &app_->scene().CreateGameObject("CheatCode").AddComponent<CheatCode>();
        cheat_->page().SetHostMaker([this] {
            // Counts how often a view is built, which lets a test prove that reopening reuses the
            // first one.
            ++hostsMade_;
            return std::make_unique<test::FakeCheatPageHost>(record_);
        });
        cheat_->page().setBannerActive = [this](bool shown) { banner_.push_back(shown); };
    }
    void TearDown() override {
        // The host and the callbacks refer to members declared after app_, which would be
        // destroyed before it without this reset.
        app_.reset();
        ProcessStateTest::TearDown();
    }
    void Frame() { app_->RunFrame(1.0f / 60.0f); }
    // The returned reference stays usable after a hide, because later openings show the same host
    // again.
    test::FakeCheatPageHost& Open() {
        cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
        Frame();
        return *static_cast<test::FakeCheatPageHost*>(cheat_->page().host());
    }

    std::unique_ptr<eng::Application> app_;
    eng::EventSystem* events_ = nullptr;
    CheatCode* cheat_ = nullptr;
    test::FakeCheatPageHost::Record record_;
    int hostsMade_ = 0;
    std::vector<bool> banner_;
    // Built with the fixture, before SetUp runs, so it also covers whatever is logged while the
    // application is created.
    eng::LogCapture logs_;
};

TEST_F(CheatPageDispatchTest, MessagesReachTheirRowWithTheArgumentCutAtTheSecondMark) {
    std::vector<std::string> typed;
    cheat_->AddCheatCodeButtonWithInput(
        "Type", [&](CheatCodeParam& row) { typed.push_back(row.inputParams[0].value); },
        {InputParam{"", "start"}});
    test::FakeCheatPageHost& page = Open();

    page.Post("Type?a?b?c");  // a typed "a?b?c" reaches the row cut at its first "?"
    page.Post("Type");        // no "?": the input holds nothing
    page.Post("Type?");
    page.Post("Nothing?1");  // no such row: logged, otherwise ignored
    page.Post("ua=Mozilla/5.0");
    // Three entries for five messages: the unknown key and the "ua=" text reach no row. The
    // initial "start" never shows up, because a missing argument overwrites the input with an
    // empty text.
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "", ""}));
    EXPECT_TRUE(logs_.Contains("CallFromJS[Type?a?b?c]"));
    EXPECT_TRUE(logs_.Contains("CallFromJS[ua=Mozilla/5.0]"));
    // Input rows get no label update; their fragment shows the last sent text next time.
    EXPECT_TRUE(record_.calls.empty());
    page.Post("Type?again");
    // The row's fragment is rebuilt from the sent text, so the next load shows "again" in the
    // input and not the registered "start".
    EXPECT_NE(cheat_->page().GetHtml().find("value=\"again\""), std::string::npos);
}

TEST_F(CheatPageDispatchTest, AnInputRowWithoutInputsGetsOneHoldingTheArgument) {
    std::string seen = "unset";
    // The at(0) call would throw on an empty list, so this action runs through only if Dispatch
    // adds an input before calling it.
    cheat_->AddCheatCodeButtonWithInput(
        "Bare", [&](CheatCodeParam& row) { seen = row.inputParams.at(0).value; }, {});
    cheat_->page().Dispatch("Bare?12");
    EXPECT_EQ(seen, "12");
    EXPECT_EQ(cheat_->page().FindRow("Bare")->inputParams.size(), 1u);
}

TEST_F(CheatPageDispatchTest, DropdownSelectionsRebuildTheRowAndBadIndexesKeepIt) {
    int runs = 0;
    cheat_->AddCheatCodeButtonWithDropdown(
        "Pick", [&](CheatCodeParam&) { ++runs; }, {"a", "b", "c"}, 0);
    cheat_->page().Dispatch("Pick?1");
    EXPECT_EQ(cheat_->page().FindRow("Pick")->dropdownParam.value, 1);
    // The new index is stored in the row and its fragment rebuilt, which moves the selected mark
    // from option 0 to option 1.
    EXPECT_NE(cheat_->page().GetHtml().find("<option value=\"1\" selected>b</option>"),
              std::string::npos);
    // The index is parsed before anything is stored or run, so a bad one leaves the value at 1 and
    // the run count at 1.
    EXPECT_THROW(cheat_->page().Dispatch("Pick?two"), CheatFormatError);
    EXPECT_EQ(cheat_->page().FindRow("Pick")->dropdownParam.value, 1);
    EXPECT_EQ(runs, 1);
    // A message without an index runs the action on the selection as it is.
    cheat_->page().Dispatch("Pick");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cheat_->page().FindRow("Pick")->dropdownParam.selected(), "b");

    // Index 0 lies outside an empty option list. The selected text is then empty rather than a
    // read past the end.
    cheat_->AddCheatCodeButtonWithDropdown("Empty", nullptr, {}, 0);
    EXPECT_EQ(cheat_->page().FindRow("Empty")->dropdownParam.selected(), "");
}

TEST_F(CheatPageDispatchTest, AnActionsErrorIsReportedAtThePageBoundaryAndTheGameGoesOn) {
    int after = 0;
    cheat_->AddCheatCodeButton("Boom", [](CheatCodeParam&) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    });
    // Here the error comes from parsing inside the action: "abc" is stored as the input's text
    // first and rejected only when the action reads it.
    cheat_->AddCheatCodeButtonWithInput(
        "Number", [](CheatCodeParam& row) { ParseCheatInt(row.inputParams[0].value); },
        {InputParam{"", "1"}});
    cheat_->AddCheatCodeButton("After", [&](CheatCodeParam&) { ++after; });
    test::FakeCheatPageHost& page = Open();

    // The same message is sent both ways: a direct Dispatch throws to the caller, while Post
    // swallows the exception and logs its text behind a fixed prefix.
    EXPECT_THROW(cheat_->page().Dispatch("Boom"), std::out_of_range);
    EXPECT_NO_THROW(page.Post("Boom"));
    EXPECT_NO_THROW(page.Post("Number?abc"));
    page.Post("After");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logs_.Contains(
        "Unhandled exception in a debug menu message: Index was outside the bounds of the array."));
    EXPECT_TRUE(logs_.Contains(
        "Unhandled exception in a debug menu message: Input string was not in a correct format: "
        "\"abc\""));
}

TEST_F(CheatPageDispatchTest, ARelabelShowsOnTheOpenPageAndTheRegisteredLabelAfterReopening) {
    // The action changes only the label of the row it is given. The page then sends the new text
    // to the button, whose id still carries the registered key.
    cheat_->AddCheatCodeButton("Show FPS",
                               [](CheatCodeParam& row) { row.buttonText = "Hide FPS"; });
    test::FakeCheatPageHost& page = Open();
    page.Post("Show FPS");
    ASSERT_EQ(record_.calls.size(), 1u);
    EXPECT_EQ(record_.calls[0].first, "updateButtonText");
    EXPECT_EQ(record_.calls[0].second, (std::vector<std::string>{"button_Show FPS", "Hide FPS"}));

    // The message sent by the page's own Close button. It hides the menu instead of looking for a
    // row called "Clear".
    page.Post("Clear");
    EXPECT_EQ(cheat_->showCheatCodeState(), ShowCheatCodeState::Hide);
    EXPECT_FALSE(cheat_->page().IsOpen());
    Open();
    ASSERT_EQ(record_.shown.size(), 2u);
    // Reopening loads the fragment made at registration, and a relabel does not rebuild that, so
    // the old label returns.
    EXPECT_NE(record_.shown[1].find(">Show FPS</button>"), std::string::npos);
    EXPECT_EQ(record_.shown[1].find("Hide FPS"), std::string::npos);
}

TEST_F(CheatPageDispatchTest, OpeningAgainReusesTheOneViewAndShowsRowsAddedByTheOpenNotification) {
    int openings = 0;
    // The owner pointer is the handle by which RemoveListenersOf finds this listener again.
    cheat_->AddOnOpen(this, [&] {
        ++openings;
        cheat_->AddCheatCodeButton("Added on open " + std::to_string(openings), nullptr);
    });
    Open();
    // The row added by the listener is already in the loaded page, so listeners must run before
    // the HTML is put together.
    EXPECT_NE(record_.shown.back().find("Added on open 1"), std::string::npos);
    EXPECT_FALSE(events_->enabled());

    // Shown again while showing: the same view loads the page again.
    cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    Frame();
    EXPECT_EQ(hostsMade_, 1);
    EXPECT_EQ(record_.shown.size(), 2u);
    EXPECT_EQ(record_.hides, 0);
    EXPECT_EQ(openings, 1);  // no new opening: the state was not Hide

    cheat_->SetCheatCodeState(ShowCheatCodeState::Hide);
    EXPECT_TRUE(events_->enabled());
    EXPECT_EQ(record_.hides, 1);
    // Each of the two loads switches the banner off, and the single hide switches it on again.
    EXPECT_EQ(banner_, (std::vector<bool>{false, false, true}));

    cheat_->RemoveListenersOf(this);
    Open();
    EXPECT_EQ(hostsMade_, 1);
    // The count stays at 1 although the menu went from hidden to shown, because the listener was
    // removed before this opening.
    EXPECT_EQ(openings, 1);
}

TEST_F(CheatPageDispatchTest, HidingRunsTheCloseStepsEvenWhenAlreadyHidden) {
    int closes = 0;
    std::vector<ShowCheatCodeState> states;
    cheat_->AddOnClose(this, [&] { ++closes; });
    cheat_->AddOnStateChange(this, [&](ShowCheatCodeState state) { states.push_back(state); });
    // The menu starts hidden, so this call changes nothing, yet it still notifies both listeners.
    // With the hide at the end that makes two closes and three reported states.
    cheat_->SetCheatCodeState(ShowCheatCodeState::Hide);
    cheat_->SetCheatCodeState(ShowCheatCodeState::ShowPasswordInput);
    // Asking for the password blocks the event system just as the menu does, but it starts no
    // page.
    EXPECT_FALSE(events_->enabled());
    EXPECT_FALSE(cheat_->page().IsOpening());
    cheat_->SetCheatCodeState(ShowCheatCodeState::Hide);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(states, (std::vector<ShowCheatCodeState>{ShowCheatCodeState::Hide,
                                                       ShowCheatCodeState::ShowPasswordInput,
                                                       ShowCheatCodeState::Hide}));
    EXPECT_EQ(record_.hides, 0);  // no page was ever shown
}

}  // namespace
}  // namespace kyv
