#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/core/json/Dictionary.h"

namespace kyv {

// Rows of a sheet: each row a list of cell texts, the header row first.
using SheetRows = std::vector<std::vector<std::string>>;

// Configuration tables kept in shared online spreadsheets, turned into rows: a sheet's link
// gives its CSV export address, the sheet proxy fetches that sheet and answers its rows as
// a JSON array of arrays of cell texts. Also a parser for CSV text of the same tables.
// Development tooling: no flow of the game calls it.
class SheetDownloadUtils {
  public:
    static constexpr const char* StartDocIdSearch = "spreadsheets/d/";
    static constexpr const char* EndDocIdSearch = "/";
    static constexpr const char* SpreadSheetId = "gid";
    // A comma outside double quotes (followed by an even number of them up to the line's end).
    static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr const char* LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    static constexpr const char* TRIM_CHARS = "\"";

    // The setting that holds the spreadsheet service's address (scheme and host).
    static constexpr const char* kServiceAddressSetting = "spreadsheetServiceAddress";
    // The setting that holds the edit link the self-test downloads.
    static constexpr const char* kTestSheetSetting = "spreadsheetTestSheetUrl";
    // The text of a download whose answer holds no rows.
    static constexpr const char* kNullDataError = "Unknown Error, null Data";

    using OnComplete = std::function<void(SheetRows)>;
    using OnError = std::function<void(std::string)>;
    using QueryParameters = json::Dictionary<std::string>;

    // The text after the first `start` and before the last `end` that follows it; empty
    // when `start` is missing or no `end` follows it.
    static std::string GetBetweenString(std::string_view text, std::string_view start,
                                        std::string_view end);
    // The document id of a sheet link.
    static std::string GetDocId(std::string_view url);
    // The sheet (tab) id of a link's "gid", read after every "#" became "?"; none when
    // absent or the link is not an absolute address.
    static std::optional<std::string> GetSheetId(std::string_view url);
    // The query of an absolute address as key -> value, in order of first appearance, the
    // values of a repeated key joined with ","; nothing is percent-decoded. No address
    // throws std::invalid_argument naming "uri".
    static QueryParameters DecodeQueryParameters(std::optional<std::string_view> uri);

    // The CSV export address of a sheet link, or of a document and sheet id (without a sheet
    // id, the document's first sheet).
    static std::string ParseSheetUrl(std::string_view url);
    static std::string ParseSheetUrl(std::string_view docId,
                                     const std::optional<std::string>& sheetId);

    // Starts a download through `client` and returns at once; later exactly one of
    // `onComplete` and `onError` is called (a missing one is skipped), on the main thread.
    static eng::HttpRequestHandle DownLoadCsv(eng::HttpClient& client, std::string_view url,
                                              bool skipFirstLine, OnComplete onComplete,
                                              OnError onError);
    static eng::HttpRequestHandle DownLoadCsv(eng::HttpClient& client, std::string_view docId,
                                              const std::optional<std::string>& sheetId,
                                              bool skipFirstLine, OnComplete onComplete,
                                              OnError onError);

    // The rows of a proxy answer, the first one left out when `skipFirstLine`; nothing for
    // an empty answer or the JSON null. Throws std::runtime_error for an answer that is not
    // an array of rows of cell texts, or a first row to leave out that is not there.
    static std::optional<SheetRows> ReadRows(const std::string& answer, bool skipFirstLine);

    // CSV text as rows: cut to the header line's width, quoted commas and line breaks kept
    // inside their cells.
    static SheetRows ParseCSV(std::string_view text, bool skipFirstLine);
    // Doubled double quotes become an apostrophe; inside quotes, a line feed becomes "<br>"
    // and a comma "<c>"; the quotes themselves go.
    static std::string CleanReturnInCsvTexts(std::string_view text);
    // A cell without surrounding double quotes and backslashes, its markers turned back
    // into a line feed and a comma.
    static std::string DecodeSpecialCharsFromCSV(std::string_view value);
    // The cells of one CSV line, cut at every comma outside double quotes.
    static std::vector<std::string> SplitCells(std::string_view line);
    // The lines of CSV text, cut at "\r\n", "\n\r", "\n" and "\r".
    static std::vector<std::string> SplitLines(std::string_view text);

  protected:
    // Only the component that offers the same operations is made.
    SheetDownloadUtils() = default;
};

}  // namespace kyv
