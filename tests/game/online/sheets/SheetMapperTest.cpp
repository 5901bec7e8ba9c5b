/*
 * Checks how a table of text cells becomes a list of records inside a config object: header cells
 * are matched to field names, cells are converted by the type of their field, and the finished
 * list replaces the old one before the callback runs. Map is the shortcut for tests that need the
 * config and the number of callbacks; tests that look at the caller's rows, the log or a thrown
 * error call ParseCsvToConfigAsset directly. The last test joins the parts, from a sheet's link
 * through a loopback proxy to the list, and then reads a local CSV file. Changes to the locale,
 * the settings and the environment reach beyond one test, so the tests that make them also undo
 * them.
 */
#include "game/online/sheets/SheetUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/config/Settings.h"
#include "game/core/editor/EditorHelper.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace mapper_test {

enum class Tier { Low, High, VeryHigh };

// The defaults that are not zero let a test tell an untouched field from one written as empty:
// label stays "none" when no column names it, but becomes "" when its cell is empty.
struct Reward {
    std::int32_t id = 0;
    std::int32_t rewardAmount = 0;
    float ratio = 0.0f;
    bool flag = false;
    std::string label = "none";
    Tier tier = Tier::High;
    std::vector<std::string> items;
    double other = 7.0;
    MJ_JSON_FIELDS(id, rewardAmount, ratio, flag, label, tier, items, other)
};

// Both lists hold the same record type, so only declaration order or the address of the list can
// decide which one is filled. rewards is declared first and is therefore the default target.
struct RewardConfig {
    std::string name = "RewardConfig";
    std::int32_t version = 1;
    std::vector<Reward> rewards;
    std::vector<Reward> spare;
    MJ_JSON_FIELDS(name, version, rewards, spare)
};

// Its count field matches a column of the sheet used below, yet must stay 3, because an object
// without a list field offers no target.
struct NoLists {
    std::string name = "NoLists";
    std::int32_t count = 3;
    MJ_JSON_FIELDS(name, count)
};

}  // namespace mapper_test

// Gives the mapper the text of each enumerator. A cell may hold the name with case and spaces
// ignored, so "very high" gives VeryHigh, or the number, so "2" gives VeryHigh as well.
template <>
struct kyv::SheetEnumMembers<mapper_test::Tier> {
    static constexpr std::array<std::pair<std::string_view, mapper_test::Tier>, 3> kMembers = {{
        {"Low", mapper_test::Tier::Low},
        {"High", mapper_test::Tier::High},
        {"VeryHigh", mapper_test::Tier::VeryHigh},
    }};
};

namespace kyv {
namespace {

using mapper_test::NoLists;
using mapper_test::Reward;
using mapper_test::RewardConfig;
using mapper_test::Tier;

// Maps `rows` into `config` and reports how many times the callback ran.
int Map(SheetRows rows, RewardConfig& config, const void* listToParse = nullptr) {
    // rows was taken by value, so the header is removed from this copy and callers can pass a
    // braced table.
    int calls = 0;
    // A call with true adds 1 and a call with false adds 100, so a result of 1 means exactly one
    // callback and that it reported success.
    SheetUtils::ParseCsvToConfigAsset(
        rows, config, [&](bool done) { calls += done ? 1 : 100; }, listToParse);
    return calls;
}

TEST(SheetMapperTest, HeaderCellsNameFieldsAndOtherColumnsAreIgnored) {
    RewardConfig config;
    SheetRows rows = {
        {"Id", "Reward Amount (gems)", "Notes"}, {"1", "50", "first"}, {"2", "", "x"}};
    int calls = 0;
    SheetUtils::ParseCsvToConfigAsset(rows, config, [&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    // The caller's rows lose their header.
    EXPECT_EQ(rows.size(), 2u);
    ASSERT_EQ(config.rewards.size(), 2u);
    EXPECT_EQ(config.rewards[0].id, 1);
    EXPECT_EQ(config.rewards[0].rewardAmount, 50);
    // No column names label, so it keeps the default of a new record; the empty amount in the
    // second row has a column and is written as 0.
    EXPECT_EQ(config.rewards[0].label, "none");
    EXPECT_EQ(config.rewards[1].id, 2);
    EXPECT_EQ(config.rewards[1].rewardAmount, 0);
    EXPECT_TRUE(config.spare.empty());
}

TEST(SheetMapperTest, ColumnKeysDropTheFirstParenthesesAndSpacesAndIgnoreCase) {
    // Only the first pair of parentheses goes, together with its text: "a(b)c(d)" loses "(b)" and
    // keeps "(d)". An empty pair, as in "()x", stays. "Reward Amount (gems)" becomes
    // "rewardamount", which is the field name rewardAmount in lower case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Reward Amount (gems)", "rewardamount"},
        {"  ID ", "id"},
        {"a(b)c(d)", "ac(d)"},
        {"()x", "()x"},
        {"Items (1)", "items"},
        {"LABEL", "label"},
    };
    for (const auto& [header, key] : cases) {
        EXPECT_EQ(SheetUtils::ColumnKey(header), key) << header;
    }
}

TEST(SheetMapperTest, CellsConvertByTheirFieldsType) {
    RewardConfig config;
    // The later rows show what a number cell may look like: " 4 " is trimmed, "+5" may carry its
    // sign, "-2e1" is read with its exponent as -20, and an empty cell gives 0.
    EXPECT_EQ(Map({{"id", "ratio", "flag", "label", "tier", "other"},
                   {"3", "1.5", "FALSE", "hello", "very high", "9"},
                   {" 4 ", "", "", "", "", ""},
                   {"+5", "-2e1", " ", "x", "2", ""},
                   {"6", "0.25", "0", "y", "low", ""}},
                  config),
              1);
    ASSERT_EQ(config.rewards.size(), 4u);
    const Reward& a = config.rewards[0];
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(a.ratio, 1.5f);
    EXPECT_TRUE(a.flag);  // any text, FALSE included
    EXPECT_EQ(a.label, "hello");
    EXPECT_EQ(a.tier, Tier::VeryHigh);
    EXPECT_EQ(a.other, 0.0);  // a type the mapper does not write is cleared
    const Reward& b = config.rewards[1];
    EXPECT_EQ(b.id, 4);
    EXPECT_EQ(b.ratio, 0.0f);
    EXPECT_FALSE(b.flag);
    EXPECT_EQ(b.label, "");
    EXPECT_EQ(b.tier, Tier::High);  // a blank enumeration cell keeps the default
    const Reward& c = config.rewards[2];
    EXPECT_EQ(c.id, 5);
    EXPECT_EQ(c.ratio, -20.0f);
    EXPECT_TRUE(c.flag);                // white space is not empty
    EXPECT_EQ(c.tier, Tier::VeryHigh);  // by number
    EXPECT_EQ(config.rewards[3].tier, Tier::Low);
}

TEST(SheetMapperTest, BlankRowsYieldNoRecordAndShortRowsReadEmptyCells) {
    RewardConfig config;
    // Only mapped columns decide whether a row is blank, so the text under "notes" does not save
    // the first row. The row {"7"} is shorter than the header; its label reads as an empty cell
    // and becomes "", not the default "none".
    EXPECT_EQ(Map({{"id", "label", "notes"}, {"", "\t ", "text in an ignored column"}, {"7"}, {}},
                  config),
              1);
    ASSERT_EQ(config.rewards.size(), 1u);
    EXPECT_EQ(config.rewards[0].id, 7);
    EXPECT_EQ(config.rewards[0].label, "");

    // No mapped column at all: every row is dropped.
    EXPECT_EQ(Map({{"notes"}, {"a"}, {"b"}}, config), 1);
    // The record with id 7 is gone: a table that yields no records still replaces the list.
    EXPECT_TRUE(config.rewards.empty());
}

TEST(SheetMapperTest, SeveralColumnsFillAListFieldInColumnOrder) {
    RewardConfig config;
    // Both headers reduce to the key "items", and the numbers in parentheses do not sort them: the
    // left column comes first, giving b before a. An empty cell keeps its place as "", so
    // positions match between rows.
    EXPECT_EQ(Map({{"id", "items (2)", "items (1)"}, {"1", "b", "a"}, {"2", "", "c"}}, config), 1);
    ASSERT_EQ(config.rewards.size(), 2u);
    EXPECT_EQ(config.rewards[0].items, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(config.rewards[1].items, (std::vector<std::string>{"", "c"}));
}

TEST(SheetMapperTest, TheTargetIsTheGivenListOrTheFirstList) {
    RewardConfig config;
    // The target is recognised by its address, which is why rewards stays empty although it comes
    // first.
    EXPECT_EQ(Map({{"id"}, {"1"}}, config, &config.spare), 1);
    EXPECT_TRUE(config.rewards.empty());
    ASSERT_EQ(config.spare.size(), 1u);

    // No list field, or a list that is not one of the asset's: nothing happens.
    NoLists none;
    SheetRows rows = {{"count"}, {"9"}};
    int calls = 0;
    SheetUtils::ParseCsvToConfigAsset(rows, none, [&](bool) { ++calls; });
    // The element type fits, but the address belongs to no field of config, so nothing is mapped.
    std::vector<Reward> stranger;
    EXPECT_EQ(Map({{"id"}, {"2"}}, config, &stranger), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(none.count, 3);
    // The header is still in place: without a target the call ends before taking it off.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(config.spare.size(), 1u);
    // No rows at all, not even a header: nothing changes and there is no callback.
    EXPECT_EQ(Map({}, config, &config.spare), 0);
    EXPECT_EQ(config.spare.size(), 1u);
}

TEST(SheetMapperTest, ACellThatDoesNotConvertLeavesTheListAsItWas) {
    RewardConfig config;
    config.rewards.resize(2);
    // Naming the type of the first element lets the loop deduce it for the bare braces that
    // follow. The four rows fail on text for an integer, a decimal comma, a fraction for an
    // integer and an unknown enumerator name.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"abc", "1"}, {"1", "1,5"}, {"1.0", "1"}, {"1", "low", "nope"}}) {
        SheetRows rows = {{"id", "ratio", "tier"}, {"1", "1", "low"}, bad};
        int calls = 0;
        EXPECT_THROW(SheetUtils::ParseCsvToConfigAsset(rows, config, [&](bool) { ++calls; }),
                     SheetConversionError);
        EXPECT_EQ(calls, 0);
        // Each table has a good row before the bad one, so a partly built list would show here as
        // size 1.
        EXPECT_EQ(config.rewards.size(), 2u);
    }
}

TEST(SheetMapperTest, TheChangeCountIsLoggedAndTheCallbackSeesTheNewList) {
    RewardConfig config;
    // Fills the list before the log is captured, giving the next call three old records to compare
    // with.
    Map({{"id"}, {"1"}, {"2"}, {"3"}}, config);
    eng::LogCapture log;
    std::size_t seen = 0;
    SheetRows rows = {{"id"}, {"1"}, {"9"}, {"3"}};
    SheetUtils::ParseCsvToConfigAsset(rows, config, [&](bool) { seen = config.rewards.size(); });
    // Ids 1, 2, 3 become 1, 9, 3: only the second position differs.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "RewardConfig Change Count: 1"));
    EXPECT_EQ(seen, 3u);

    log.Clear();
    // The table is written out anew with its header, since the previous call removed the header
    // from rows.
    rows = {{"id"}, {"1"}, {"9"}, {"3"}, {"4"}, {"5"}};
    // The old list holds 3 records, so seeing 5 in the callback shows that the new list is already
    // in place. The change count is 2 because the first three records are equal and two were
    // added.
    SheetUtils::ParseCsvToConfigAsset(rows, config, [&](bool) { seen = config.rewards.size(); });
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "RewardConfig Change Count: 2"));
    EXPECT_EQ(seen, 5u);

    std::vector<Reward> three(3);
    // When one list is null, every record of the other counts as changed.
    EXPECT_EQ(SheetUtils::CalculateChange<Reward>(nullptr, &three), 3);
    EXPECT_EQ(SheetUtils::CalculateChange<Reward>(&three, nullptr), 3);
    EXPECT_EQ(SheetUtils::CalculateChange<Reward>(nullptr, nullptr), 0);
}

// A comma as decimal point, for the C++ and (when installed) the C library's locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(SheetMapperTest, NumbersReadTheSameUnderACommaDecimalLocale) {
    // The locale takes ownership of the facet, so nothing here deletes it. The call returns the
    // earlier global locale, which is put back below.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    RewardConfig config;
    SheetRows rows = {{"id", "ratio"}, {"1", "2.5"}, {"2", "1000.125"}};
    SheetUtils::ParseCsvToConfigAsset(rows, config, nullptr);
    SheetRows comma = {{"ratio"}, {"2,5"}};
    EXPECT_THROW(SheetUtils::ParseCsvToConfigAsset(comma, config, nullptr), SheetConversionError);
    // Both locales are restored before the ASSERT below, which leaves the test on failure and
    // would otherwise let later tests run with the comma.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    ASSERT_EQ(config.rewards.size(), 2u);
    EXPECT_EQ(config.rewards[0].ratio, 2.5f);
    EXPECT_EQ(config.rewards[1].ratio, 1000.125f);
}

TEST(SheetMapperTest, OutsideADevelopmentBuildTheDownloadIsRefused) {
    eng::LogCapture log;
    std::string error;
    // Called directly because these tests run in a development build, where the download itself is
    // not refused. The same text must reach both the callback and the error log.
    SheetUtils::RefuseOutsideEditor([&](std::string text) { error = std::move(text); });
    EXPECT_EQ(error, SheetUtils::kEditorOnly);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, SheetUtils::kEditorOnly));
}

// The whole road of the tooling: a sheet's link, the proxy's rows, the asset's list.
TEST(SheetMapperTest, ASheetLinkIsDownloadedAndMappedIntoTheAsset) {
    ASSERT_TRUE(SheetUtils::IsEditor()) << "the tests run in a development build";
    eng::test::LoopbackServer proxy;
    // Allows one request per connection, so the server closes it after the answer instead of
    // waiting for another.
    proxy.Http().set_keep_alive_max_count(1);
    proxy.Http().Post("/sheets", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"j([["Id","Label (shown)"],["1","one, two"],["2","three"]])j",
                        "application/json");
    });
    eng::test::TempFolder folder("mj-sheets");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when Settings::Load reads it.
    std::ofstream(folder.Path() / "settings.json")
        << R"({"spreadsheetServiceAddress": "https://s", "spreadsheetProxyEndpoint": ")"
        << proxy.Url("/sheets") << R"("})";
    ASSERT_TRUE(Settings::Load(folder.Path() / "settings.json"));
    setenv(EditorHelper::kProxyTokenVariable, "tok", 1);

    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    auto config = std::make_shared<RewardConfig>();
    bool loaded = false;
    SheetUtils::ParseSheetDocToConfigAsset(client, "https://s/spreadsheets/d/D/edit#gid=1", config,
                                           [&](bool done) { loaded = done; });
    // The result comes through the dispatcher, so the test has to drain it until the callback has
    // set loaded. An EXPECT is used so that the cleanup below runs even if this fails.
    EXPECT_TRUE(eng::test::DrainUntil(dispatcher, [&] { return loaded; }));
    unsetenv(EditorHelper::kProxyTokenVariable);
    Settings::Clear();

    ASSERT_EQ(config->rewards.size(), 2u);
    EXPECT_EQ(config->rewards[0].label, "one, two");
    EXPECT_EQ(config->rewards[1].id, 2);

    // A local CSV file of the same table.
    std::ofstream(folder.Path() / "table.csv") << "id,label\n5,\"a,b\"\n";
    bool local = false;
    // No dispatcher is involved here: the callback has run by the time the call returns, so local
    // can be checked at once.
    SheetUtils::ParseLocalCsvToConfigAsset((folder.Path() / "table.csv").string(), *config,
                                           [&](bool done) { local = done; });
    EXPECT_TRUE(local);
    // The one record from the file replaces the two downloaded ones; lists are not appended to.
    ASSERT_EQ(config->rewards.size(), 1u);
    EXPECT_EQ(config->rewards[0].label, "a,b");
}

}  // namespace
}  // namespace kyv
