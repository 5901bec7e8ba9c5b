/*
 * Registers cheat menu rows through a CheatCode component and checks what ends up in its two
 * stores: the row index, which lists labels, and the page, which holds ordered HTML fragments and
 * runs the actions. The two can differ in order and content, so many tests compare both. Actions
 * are started by Dispatch on the page, or by Post on a fake host once the page is open, which also
 * records the script calls sent back. Object rows go one step further and write the parsed
 * argument into a field of a shared object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/CheatInputParsing.h"
#include "game/debug/rows/CheatPageHtml.h"
#include "tests/game/debug/FakeCheatPageHost.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

class CheatCodeRegistryTest : public test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        app_ = std::make_unique<eng::Application>();
        cheat_ = &app_->scene().CreateGameObject("CheatCode").AddComponent<CheatCode>();
        // Set before a page is opened, because opening is what asks for a host. The host writes to
        // the fixture's record, which the tests read afterwards.
        cheat_->page().SetHostMaker(
            [this] { return std::make_unique<test::FakeCheatPageHost>(record_); });
    }
    void TearDown() override {
        // The application must go first: record_ is declared after app_, so plain member
        // destruction would end the record while the host still refers to it.
        app_.reset();
        ProcessStateTest::TearDown();
    }

    // The menu's page as it is shown, opened through the registry's state.
    test::FakeCheatPageHost& OpenPage() {
        // The frame after the state change lets the opening finish before the host is read. The
        // unchecked cast holds because the maker in SetUp creates no other type.
        cheat_->SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
        app_->RunFrame(1.0f / 60.0f);
        return *static_cast<test::FakeCheatPageHost*>(cheat_->page().host());
    }
    // Keys come in page order and include the group start and end markers, which the row index
    // does not hold.
    std::vector<std::string> FragmentKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, text] : cheat_->page().fragments()) {
            keys.push_back(key);
        }
        return keys;
    }
    std::vector<std::string> IndexLabels() const {
        std::vector<std::string> labels;
        for (const CheatCodeParam& record : cheat_->rowIndex()) {
            labels.push_back(record.buttonText);
        }
        return labels;
    }

    std::unique_ptr<eng::Application> app_;
    // Owned by the scene, so it is valid only until TearDown resets the application.
    CheatCode* cheat_ = nullptr;
    test::FakeCheatPageHost::Record record_;
};

TEST_F(CheatCodeRegistryTest, ASecondRegistrationReplacesTheRowInPlace) {
    std::vector<std::string> ran;
    cheat_->AddCheatCodeButton("First", [&](CheatCodeParam&) { ran.push_back("first v1"); });
    cheat_->AddCheatCodeButton("Second", [&](CheatCodeParam&) { ran.push_back("second"); });
    cheat_->AddCheatCodeButtonWithInput(
        "First",
        [&](CheatCodeParam& row) { ran.push_back("first v2 " + row.inputParams[0].value); },
        {InputParam{"", "7"}});

    // The index drops the old "First" and appends the new one, while the page swaps the fragment
    // where it stands, so the two orders differ.
    EXPECT_EQ(IndexLabels(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(FragmentKeys(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(cheat_->GetCheatCodeParam("First")->type, CheatCodeType::ButtonWithInputText);
    EXPECT_NE(cheat_->page().fragments()[0].second.find("id=\"input_First\""), std::string::npos);

    // The text before "?" selects the row and the text after it replaces the initial "7". One
    // entry in the list shows that the replaced action is gone.
    cheat_->page().Dispatch("First?3");
    EXPECT_EQ(ran, (std::vector<std::string>{"first v2 3"}));
}

TEST_F(CheatCodeRegistryTest, LabelsThatDifferOnlyByQuestionMarksMakeOneRow) {
    std::string ran;
    cheat_->AddCheatCodeButton("Reset?", [&](CheatCodeParam&) { ran = "first"; });
    cheat_->AddCheatCodeButton("Re?set", [&](CheatCodeParam&) { ran = "second"; });

    // "?" separates key and argument in a message, so the page strips it from keys: "Reset?" and
    // "Re?set" both become "Reset".
    EXPECT_EQ(FragmentKeys(), (std::vector<std::string>{"Reset"}));
    // The row index keeps raw labels; the page keeps one row, the later registration's.
    EXPECT_EQ(IndexLabels(), (std::vector<std::string>{"Reset?", "Re?set"}));
    cheat_->page().Dispatch("Reset");
    EXPECT_EQ(ran, "second");
    EXPECT_EQ(cheat_->page().FindRow("Reset")->buttonText, "Reset");
}

TEST_F(CheatCodeRegistryTest, RemovingALabelLeavesTheRowOnThePage) {
    int presses = 0;
    cheat_->AddCheatCodeButton("Gone", [&](CheatCodeParam&) { ++presses; });
    cheat_->RemoveCheatCodeButtonByName("Gone");

    // Removal reaches the index alone. The page keeps fragment, row and action, so the message
    // below still counts a press.
    EXPECT_EQ(cheat_->GetCheatCodeParam("Gone"), nullptr);
    EXPECT_EQ(FragmentKeys(), (std::vector<std::string>{"Gone"}));
    cheat_->page().Dispatch("Gone");
    EXPECT_EQ(presses, 1);
}

TEST_F(CheatCodeRegistryTest, ADropdownRegisteredTwiceRunsItsActionTwicePerChange) {
    std::vector<int> chosen;
    const auto action = [&](CheatCodeParam& row) { chosen.push_back(row.dropdownParam.value); };
    cheat_->AddCheatCodeButtonWithDropdown("Pick", action, {"a", "b", "c"}, 0);
    cheat_->AddCheatCodeButtonWithDropdown("Pick", action, {"a", "b", "c"}, 0);
    const std::string html = cheat_->page().GetHtml();
    const std::string listener = CheatPageHtml::DropdownListener("Pick");
    // The second search starts one character past the first hit, so it succeeds only if the script
    // holds the same listener twice. Registering again replaces the row but adds another listener.
    const std::size_t first = html.find(listener);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(html.find(listener, first + 1), std::string::npos);

    // The page posts the change once per listener.
    test::FakeCheatPageHost& page = OpenPage();
    page.Post("Pick?2");
    page.Post("Pick?2");
    EXPECT_EQ(chosen, (std::vector<int>{2, 2}));
    EXPECT_EQ(cheat_->page().FindRow("Pick")->dropdownParam.selected(), "c");
}

// One member for each field kind an object row can edit. The starting values are distinct from
// zero or empty, so an untouched field can be told from a cleared one.
struct Fields {
    bool flag = true;
    int count = 3;
    std::int64_t big = 5;
    float ratio = 0.5f;
    double exact = 1.25;
    std::string name = "jar";
};

// The field entries are raw addresses into the object, so they are good only as long as the shared
// pointer stored beside them keeps it alive.
CheatObjectFields FieldsOf(const std::shared_ptr<Fields>& object) {
    return {object,
            {{"flag", &object->flag},
             {"count", &object->count},
             {"big", &object->big},
             {"ratio", &object->ratio},
             {"exact", &object->exact},
             {"name", &object->name}}};
}

TEST_F(CheatCodeRegistryTest, ObjectRowsEditEveryFieldKindAndToggleTheirGroup) {
    auto object = std::make_shared<Fields>();
    int changes = 0;
    cheat_->AddCheatCodeFromObject("Fields", FieldsOf(object), [&] { ++changes; });

    // Nine fragments: the toggle row, two group markers and six fields. The index holds seven
    // entries, because markers are not rows.
    EXPECT_EQ(FragmentKeys(),
              (std::vector<std::string>{"Toggle Fields Params", "group_start_Fields", "Fields/flag",
                                        "Fields/count", "Fields/big", "Fields/ratio",
                                        "Fields/exact", "Fields/name", "group_end_Fields"}));
    EXPECT_EQ(cheat_->page().FindRow("Fields/ratio")->inputParams[0].value, "0.5");
    NewCheatCode& page = cheat_->page();
    // A bool becomes a button with its value in the label. The key stays "Fields/flag" without the
    // value, so messages still find the row after the label changes.
    EXPECT_EQ(page.FindRow("Fields/flag")->buttonText, "Fields/flag: True");
    page.Dispatch("Fields/flag");
    page.Dispatch("Fields/count?42");
    // Nine billion does not fit in 32 bits, so this edit passes only if the field is parsed at its
    // full width.
    page.Dispatch("Fields/big?9000000000");
    // Blanks around a number are accepted; other trailing text is not, as "4x" shows below.
    page.Dispatch("Fields/ratio? 0.25 ");
    page.Dispatch("Fields/exact?-2.5");
    page.Dispatch("Fields/name?lid");
    EXPECT_FALSE(object->flag);
    EXPECT_EQ(object->count, 42);
    EXPECT_EQ(object->big, 9000000000);
    EXPECT_FLOAT_EQ(object->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(object->exact, -2.5);
    EXPECT_EQ(object->name, "lid");
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(page.FindRow("Fields/flag")->buttonText, "Fields/flag: False");

    // A text that is not the field's number leaves the field and skips onChange.
    EXPECT_THROW(page.Dispatch("Fields/count?4x"), CheatFormatError);
    // The digits are valid but exceed a 32-bit int. Parsing fails before the field is written, so
    // count stays 42 and changes stays 6.
    EXPECT_THROW(page.Dispatch("Fields/count?99999999999"), CheatFormatError);
    EXPECT_EQ(object->count, 42);
    EXPECT_EQ(changes, 6);

    // The toggle row takes the field rows out of the index and back.
    test::FakeCheatPageHost& host = OpenPage();
    // Posted through the open page rather than dispatched directly, since the script calls checked
    // next need a host to receive them.
    host.Post("Toggle Fields Params");
    EXPECT_EQ(IndexLabels(), (std::vector<std::string>{"Toggle Fields Params"}));
    EXPECT_EQ(page.FindRow("Toggle Fields Params")->buttonText, "Toggle Fields Params: False");
    ASSERT_GE(record_.calls.size(), 2u);
    // The group is hidden first and the button relabelled second. The element ids are built from
    // the prefixes "group_" and "button_" plus the name or key.
    EXPECT_EQ(record_.calls[0].first, "toggleClass");
    EXPECT_EQ(record_.calls[0].second, (std::vector<std::string>{"group_Fields"}));
    EXPECT_EQ(record_.calls[1].second, (std::vector<std::string>{"button_Toggle Fields Params",
                                                                 "Toggle Fields Params: False"}));
    host.Post("Toggle Fields Params");
    EXPECT_EQ(IndexLabels().size(), 7u);
    EXPECT_EQ(page.FindRow("Toggle Fields Params")->buttonText, "Toggle Fields Params: True");
}

TEST_F(CheatCodeRegistryTest, RegisteringAnObjectAgainReplacesItsRowsInPlace) {
    auto object = std::make_shared<Fields>();
    cheat_->AddCheatCodeFromObject("Fields", FieldsOf(object), nullptr);
    const std::vector<std::string> keys = FragmentKeys();
    // Flips the flag to false, so the second registration builds a different label from the first.
    // If the label were part of the key, a new row would appear.
    cheat_->page().Dispatch("Fields/flag");
    object->count = 12;
    cheat_->AddCheatCodeFromObject("Fields", FieldsOf(object), nullptr);

    // No second row for the changed flag: the rows stay inside their group, with the values
    // of the second registration.
    EXPECT_EQ(FragmentKeys(), keys);
    EXPECT_EQ(IndexLabels().size(), 7u);
    EXPECT_EQ(cheat_->page().FindRow("Fields/flag")->buttonText, "Fields/flag: False");
    EXPECT_EQ(cheat_->page().FindRow("Fields/count")->inputParams[0].value, "12");
    // The flag turns true after one flip. Had the earlier action also stayed registered, two flips
    // would leave it false.
    cheat_->page().Dispatch("Fields/flag");
    EXPECT_TRUE(object->flag);
}

TEST_F(CheatCodeRegistryTest, RowsFromASourceEditTheObjectOfTheMomentOfTheEdit) {
    auto current = std::make_shared<Fields>();
    const auto registered = current;
    // The lambda captures the pointer variable by reference and is called again for an edit, so it
    // sees whatever object the variable holds then. The copy in registered keeps the first object
    // alive to prove it was not touched.
    cheat_->AddCheatCodeFromObject(
        "Fields", [&current] { return FieldsOf(current); }, nullptr);
    // The object is replaced while its rows are on the page.
    current = std::make_shared<Fields>();
    cheat_->page().Dispatch("Fields/count?8");
    cheat_->page().Dispatch("Fields/flag");
    EXPECT_EQ(current->count, 8);
    EXPECT_FALSE(current->flag);
    EXPECT_EQ(registered->count, 3);
    EXPECT_TRUE(registered->flag);
    EXPECT_EQ(cheat_->page().FindRow("Fields/flag")->buttonText, "Fields/flag: False");
}

TEST_F(CheatCodeRegistryTest, RowsKeepTheirObjectAliveAfterItsOwnerDropsIt) {
    auto object = std::make_shared<Fields>();
    cheat_->AddCheatCodeFromObject("Fields", FieldsOf(object), nullptr);
    std::weak_ptr<Fields> watched = object;
    // Drops the test's last strong reference. The weak pointer can only stay unexpired if the
    // row's action owns the object.
    object.reset();
    cheat_->page().Dispatch("Fields/count?8");
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(watched.lock()->count, 8);
}

}  // namespace
}  // namespace kyv
