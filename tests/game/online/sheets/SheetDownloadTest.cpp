/*
 * Checks the path from a spreadsheet link to table rows: finding the document and sheet ids,
 * building the export address, decoding queries and CSV text, and downloading through a proxy. The
 * query and CSV tests need nothing but their input. The address and download tests share a fixture
 * that loads a settings file and puts a token in the environment, both process-wide and therefore
 * cleared after each test. Downloads talk to a loopback server that answers on its own thread, and
 * their results reach the test when it drains the dispatcher.
 */
#include "game/online/sheets/SheetDownloadUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/config/Settings.h"
#include "game/core/editor/EditorHelper.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace kyv {
namespace {

using Utils = SheetDownloadUtils;

// Settings of a test: the spreadsheet service and the proxy, with the developer's token in
// the environment as a developer would give it.
class SheetSettingsTest : public ::testing::Test {
  protected:
    // The endpoint is pasted into the JSON as it stands, so it must not contain quotes or
    // backslashes. May be called again within a test to replace the settings loaded before.
    void UseSettings(const std::string& proxyEndpoint) {
        const auto file = folder_.Path() / "settings.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // Load reads the file. A named stream would need closing first.
        std::ofstream(file) << R"({"spreadsheetServiceAddress": "https://sheets.example/",)"
                            << R"("spreadsheetProxyEndpoint": ")" << proxyEndpoint << R"("})";
        // In a helper, a failed ASSERT returns from the helper alone; the calling test would go on
        // without settings or token.
        ASSERT_TRUE(Settings::Load(file));
        // The last argument replaces a value that is already set, so a token from the developer's
        // own shell cannot end up in the bodies compared below.
        setenv(EditorHelper::kProxyTokenVariable, "token-abc", 1);
    }
    // Left in place, the variable and the settings would carry over into the next test of the same
    // process.
    void TearDown() override {
        unsetenv(EditorHelper::kProxyTokenVariable);
        Settings::Clear();
    }

    eng::test::TempFolder folder_{"mj-sheets"};
};

class SheetAddressTest : public SheetSettingsTest {
  protected:
    void SetUp() override { UseSettings("https://proxy.example/sheets"); }
};

TEST_F(SheetAddressTest, LinksGiveTheirDocumentSheetAndExportAddress) {
    struct Case {
        std::string link;
        std::string docId;
        std::optional<std::string> sheetId;
        std::string exportAddress;
    };
    // Export addresses are built on the configured service, not on the link's host: the last row's
    // link names elsewhere.example and still gives an address under this service.
    const std::string base = "https://sheets.example/spreadsheets/d/";
    // A gid after "#" is found as if it stood in the query. Repeated keys are joined with a comma,
    // so gid=7&gid=8 gives 7,8, and the comma is then encoded as %2C in the export address.
    const std::vector<Case> cases = {
        {base + "ABC/edit#gid=42", "ABC", "42", base + "ABC/export?format=csv&gid=42"},
        {base + "ABC/edit", "ABC", std::nullopt, base + "ABC/export?format=csv"},
        // Once "#" became "?", the only key is usp, whose value is sharing?gid=42.
        {base + "ABC/edit?usp=sharing#gid=42", "ABC", std::nullopt, base + "ABC/export?format=csv"},
        {base + "ABC/edit?gid=7&gid=8", "ABC", "7,8", base + "ABC/export?format=csv&gid=7%2C8"},
        // Not an absolute address: no sheet id.
        {"spreadsheets/d/ABC/edit#gid=1", "ABC", std::nullopt, base + "ABC/export?format=csv"},
        // No document part: an empty id, and the request goes out with it.
        {"https://elsewhere.example/file#gid=3", "", "3", base + "/export?format=csv&gid=3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::GetDocId(c.link), c.docId) << c.link;
        EXPECT_EQ(Utils::GetSheetId(c.link), c.sheetId) << c.link;
        EXPECT_EQ(Utils::ParseSheetUrl(c.link), c.exportAddress) << c.link;
    }
    // This form takes the ids directly. An empty sheet id counts like a missing one and leaves gid
    // out.
    EXPECT_EQ(Utils::ParseSheetUrl("ABC", std::string()), base + "ABC/export?format=csv");
    // Ids are percent-encoded as they are placed.
    EXPECT_EQ(Utils::ParseSheetUrl("A B/?", std::string("1&2")),
              base + "A%20B%2F%3F/export?format=csv&gid=1%262");
}

TEST(SheetQueryTest, QueriesDecodeAsOrderedKeysWithJoinedValues) {
    struct Case {
        std::string address;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    const std::vector<Case> cases = {
        {"https://h/p?gid=1&gid=2", {{"gid", "1,2"}}},
        {"https://h/p?a=b=c", {{"a", "b=c"}}},
        {"https://h/p?a=", {{"a", ""}}},
        {"https://h/p?a", {{"a", ""}}},
        {"https://h/p??;b=1&&a=2;b=3", {{"b", "1,3"}, {"a", "2"}}},
        {"https://h/p?k=%20x#frag=1", {{"k", "%20x"}}},
        {"https://h/p", {}},
        {"https://h/p?", {}},
    };
    for (const Case& c : cases) {
        const Utils::QueryParameters decoded = Utils::DecodeQueryParameters(c.address);
        // Copied to a plain list so that the comparison covers the order of the keys too.
        const std::vector<std::pair<std::string, std::string>> got(decoded.begin(), decoded.end());
        EXPECT_EQ(got, c.parameters) << c.address;
    }
    // A missing address is an error, unlike an address without a query, which gives an empty list.
    // The failure line is reached when nothing was thrown.
    try {
        Utils::DecodeQueryParameters(std::nullopt);
        ADD_FAILURE() << "no address must be refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "uri");
    }
}

TEST(SheetCsvTest, CsvTextBecomesRowsWithQuotedCommasAndLineBreaksKept) {
    struct Case {
        std::string name;
        std::string text;
        bool skipFirstLine;
        SheetRows rows;
    };
    const std::vector<Case> cases = {
        {"quoted comma", "a,\"x, y\",c", false, {{"a", "x, y", "c"}}},
        {"doubled quotes", "a,\"\"hi\"\",c", false, {{"a", "'hi'", "c"}}},
        {"quoted line break",
         "h1,h2\na,\"one\ntwo\"\nb,c",
         false,
         {{"h1", "h2"}, {"a", "one\ntwo"}, {"b", "c"}}},
        {"line ends", "h\r\na\n\rb\rc\nd", false, {{"h"}, {"a"}, {"b"}, {"c"}, {"d"}}},
        {"longer line cut to the header", "a,b\n1,2,3", false, {{"a", "b"}, {"1", "2"}}},
        {"shorter line keeps its cells", "a,b,c\n1", false, {{"a", "b", "c"}, {"1"}}},
        {"empty line", "a,b\n\nc,d", false, {{"a", "b"}, {""}, {"c", "d"}}},
        {"header left out", "a,b\n1,2", true, {{"1", "2"}}},
        {"backslashes deleted", "a\\b,c", false, {{"ab", "c"}}},
        {"empty text", "", false, {{""}}},
        {"empty text without its header", "", true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::ParseCSV(c.text, c.skipFirstLine), c.rows) << c.name;
    }
    EXPECT_EQ(Utils::CleanReturnInCsvTexts("plain, text\n"), "plain, text\n");
    // Inside quotes a comma becomes <c> and a line break <br>, while the comma after the closing
    // quote stays. The text can then be split at plain commas and line ends.
    EXPECT_EQ(Utils::CleanReturnInCsvTexts("\"a,b\nc\",d"), "a<c>b<br>c,d");
    // The way back for one cell: the marks become a comma and a line break again, and quotes and
    // backslashes are removed.
    EXPECT_EQ(Utils::DecodeSpecialCharsFromCSV("\"\"x<c>y<br>z\\\""), "x,y\nz");
}

// The sheet proxy on a loopback port: it records what it was sent and answers as told.
class SheetDownloadTest : public SheetSettingsTest {
  protected:
    void SetUp() override {
        server_.Http().set_keep_alive_max_count(1);
        // Runs on a server thread, so the fields shared with the test are touched under lock_ and
        // the counter is atomic.
        server_.Http().Post("/sheets", [this](const httplib::Request& req, httplib::Response& res) {
            ++asked_;
            {
                std::lock_guard guard(lock_);
                body_ = req.body;
                contentType_ = req.get_header_value("Content-Type");
                res.status = status_;
                res.set_content(answer_, "application/json");
            }
        });
        // The server's own address is needed here, so this SetUp calls UseSettings with it instead
        // of a fixed endpoint.
        UseSettings(server_.Url("/sheets"));
    }

    void Answer(int status, std::string answer) {
        std::lock_guard guard(lock_);
        status_ = status;
        answer_ = std::move(answer);
    }

    // One download to its end: the rows or the error text, and how many callbacks ran.
    struct Outcome {
        // Both stay empty until a callback runs, so a test can tell an empty table from no table.
        std::optional<SheetRows> rows;
        std::optional<std::string> error;
        int callbacks = 0;
    };
    // The callbacks hold `outcome` by reference, so this function must not return while one is
    // still to come.
    Outcome Download(const std::string& link, bool skipFirstLine) {
        Outcome outcome;
        Utils::DownLoadCsv(
            client_, link, skipFirstLine,
            [&](SheetRows rows) {
                outcome.rows = std::move(rows);
                ++outcome.callbacks;
            },
            [&](std::string error) {
                outcome.error = std::move(error);
                ++outcome.callbacks;
            });
        // Draining runs the waiting callbacks on this thread, so `outcome` needs no lock.
        EXPECT_TRUE(eng::test::DrainUntil(dispatcher_, [&] { return outcome.callbacks > 0; }));
        // Nothing more comes afterwards.
        dispatcher_.Drain();
        return outcome;
    }

    // Guards the body, content type, status and answer below.
    std::mutex lock_;
    std::atomic<int> asked_{0};
    std::string body_;
    std::string contentType_;
    int status_ = 200;
    std::string answer_ = "[]";
    // Declared after the fields its handler uses, so it is destroyed before them. In the same way
    // client_ follows the dispatcher it is built on and goes first.
    eng::test::LoopbackServer server_;
    eng::MainThreadDispatcher dispatcher_;
    eng::HttpClient client_{dispatcher_};
};

TEST_F(SheetDownloadTest, TheProxyIsAskedForTheExportAndItsRowsAreHandedOn) {
    const std::string link = "https://sheets.example/spreadsheets/d/DOC/edit#gid=5";
    // Cells of different kinds: the number 1 must arrive as the text "1" and null as an empty
    // text. The first row is the one left out.
    Answer(200, R"([["id","name"],[1,"x"],["2",null]])");
    eng::LogCapture log;
    Outcome outcome = Download(link, true);
    ASSERT_TRUE(outcome.rows) << outcome.error.value_or("");
    EXPECT_EQ(*outcome.rows, (SheetRows{{"1", "x"}, {"2", ""}}));
    EXPECT_EQ(outcome.callbacks, 1);
    {
        // The token does belong in the request body. The sheet address in it is the export address
        // built from the link, with gid=5 taken from behind the "#".
        std::lock_guard guard(lock_);
        EXPECT_EQ(body_,
                  R"({"token":"token-abc","sheetUrl":"https://sheets.example/spreadsheets/d/)"
                  R"(DOC/export?format=csv&gid=5","format":"jsonarray"})");
        EXPECT_EQ(contentType_, "application/json");
    }
    EXPECT_TRUE(log.Contains(
        "DownloadCSV: https://sheets.example/spreadsheets/d/DOC/export?format=csv&gid=5"));
    EXPECT_TRUE(log.Contains("csvContent: "));
    // The addresses may be logged, the token may not, at whatever level the line was written.
    for (const std::string& line : log.Messages()) {
        EXPECT_EQ(line.find("token-abc"), std::string::npos) << line;
    }

    // Without skipping, the header row comes too.
    outcome = Download(link, false);
    ASSERT_TRUE(outcome.rows);
    EXPECT_EQ(outcome.rows->size(), 3u);
}

TEST_F(SheetDownloadTest, EveryFailureEndsInTheErrorCallbackOnly) {
    struct Case {
        int status;
        std::string answer;
        bool skipFirstLine;
        std::string error;  // the start of the error text
    };
    // The first answer fails because there is no row to leave out; the same answer without
    // skipping is accepted at the end of the test. JSON null and an empty body share one error.
    // The last row shows that the status decides: its rows are well formed, but 500 is still a
    // failure.
    const std::vector<Case> cases = {
        {200, "[]", true, "the sheet answer has no first row to leave out\n"},
        {200, "null", false, "Unknown Error, null Data"},
        {200, "", false, "Unknown Error, null Data"},
        {200, "[[\"a\"", false, "the sheet answer is not JSON\n"},
        {200, R"({"rows":[]})", false, "the sheet answer is not a list of rows\n"},
        {200, R"([["a",{"b":1}]])", false, "a cell of the sheet answer is not a text"},
        {500, R"([["a"]])", false, "HTTP 500"},
    };
    for (const Case& c : cases) {
        Answer(c.status, c.answer);
        eng::LogCapture log;
        const Outcome outcome = Download("https://s/spreadsheets/d/D/edit", c.skipFirstLine);
        EXPECT_FALSE(outcome.rows) << c.answer;
        EXPECT_EQ(outcome.callbacks, 1) << c.answer;
        ASSERT_TRUE(outcome.error) << c.answer;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; the error may go on with details after the expected part.
        EXPECT_EQ(outcome.error->rfind(c.error, 0), 0u) << *outcome.error;
        // The error is logged either as it is or behind "Error downloading: ", depending on the
        // failure, so both forms are accepted.
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, *outcome.error) ||
                    log.Contains(eng::LogLevel::Error, "Error downloading: " + *outcome.error))
            << *outcome.error;
    }
    // An empty array without skipping is an empty table, not a failure.
    Answer(200, "[]");
    const Outcome empty = Download("https://s/spreadsheets/d/D/edit", false);
    ASSERT_TRUE(empty.rows);
    EXPECT_TRUE(empty.rows->empty());
}

TEST_F(SheetDownloadTest, TheTokenNeverGoesToAProxyInTheClear) {
    // Replaces the loopback endpoint from SetUp, which is plain http too but on this machine and
    // therefore allowed.
    UseSettings("http://proxy.example/sheets");
    const Outcome outcome = Download("https://s/spreadsheets/d/D/edit", false);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, "the sheet proxy is neither https nor on this machine");
    // asked_ counts calls to the loopback server, so 0 means that the refused download did not
    // turn to the earlier endpoint.
    EXPECT_EQ(asked_.load(), 0);
}

}  // namespace
}  // namespace kyv
