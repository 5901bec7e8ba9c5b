/*
 * Fetches a spreadsheet as rows of text cells by way of a proxy. A sheet's link is taken apart
 * into a document id and a sheet id, rebuilt as an export address, wrapped by EditorHelper into a
 * proxy request and posted; ReadRows turns the JSON answer into rows for the caller's callback. A
 * separate path reads raw CSV text: ParseCSV has quoted commas and line breaks replaced by tokens,
 * splits lines and cells, and then decodes the tokens. No state is kept between calls.
 */
#include "game/online/sheets/SheetDownloadUtils.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"
#include "game/core/config/Settings.h"
#include "game/core/editor/EditorHelper.h"
#include "game/online/NetworkBase.h"

namespace kyv {

namespace {

// The proxy request has no time-out of its own; this bound only keeps a proxy that never
// answers from holding the request for the rest of the run.
constexpr std::chrono::minutes kProxyPatience{10};

// The search goes on behind the inserted text, so a replacement is never replaced again. The text
// searched for must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Any one character of separators splits, and empty pieces vanish: "a&&b" with "&;" gives "a" and
// "b". The loop also runs with start equal to the size, where it adds nothing and ends.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) {
            pieces.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// Null becomes an empty cell, and booleans become "True" or "False" with a capital. An object or a
// list as a cell throws, which makes the whole answer fail.
std::string CellText(const nlohmann::json& cell) {
    if (cell.is_string()) {
        return cell.get<std::string>();
    }
    if (cell.is_null()) {
        return {};
    }
    if (cell.is_boolean()) {
        return cell.get<bool>() ? "True" : "False";
    }
    if (cell.is_number()) {
        // Writing the number out and parsing it again turns it into the ordered JSON type that is
        // handed to ValueText.
        return KYV::NetworkBase::ValueText(nlohmann::ordered_json::parse(cell.dump()));
    }
    throw std::runtime_error("a cell of the sheet answer is not a text: " + cell.dump());
}

void Fail(const SheetDownloadUtils::OnError& onError, const std::string& text) {
    if (onError) {
        onError(text);
    }
}

}  // namespace

// Spans from the first start mark to the last end mark behind it: "a[b]c]d" between "[" and "]"
// gives "b]c". When either mark is missing the result is empty.
std::string SheetDownloadUtils::GetBetweenString(std::string_view text, std::string_view start,
                                                 std::string_view end) {
    const std::size_t at = text.find(start);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = text.substr(at + start.size());
    const std::size_t last = rest.rfind(end);
    if (last == std::string_view::npos) {
        return {};
    }
    return std::string(rest.substr(0, last));
}

std::string SheetDownloadUtils::GetDocId(std::string_view url) {
    return GetBetweenString(url, StartDocIdSearch, EndDocIdSearch);
}

std::optional<std::string> SheetDownloadUtils::GetSheetId(std::string_view url) {
    std::string address(url);
    // A sheet link may carry its id in the fragment. Turning "#" into "?" lets the query decoder
    // see it: "#k=7" is read as "?k=7".
    ReplaceAll(address, "#", "?");
    const auto parsed = eng::HttpAddress::Parse(address);
    if (!parsed || parsed->scheme.empty() || parsed->host.empty()) {
        return std::nullopt;
    }
    const QueryParameters query = DecodeQueryParameters(address);
    const auto gid = query.find(SpreadSheetId);
    if (gid == query.end()) {
        return std::nullopt;
    }
    return gid->second;
}

// Collects the parameters behind the first question mark, up to a fragment. An absent uri throws,
// while one without a question mark gives an empty map. Names and values are kept as written, with
// no percent-decoding.
SheetDownloadUtils::QueryParameters SheetDownloadUtils::DecodeQueryParameters(
    std::optional<std::string_view> uri) {
    if (!uri) {
        throw std::invalid_argument("uri");
    }
    QueryParameters parameters;
    const std::size_t mark = uri->find('?');
    if (mark == std::string_view::npos) {
        return parameters;
    }
    std::string_view query = uri->substr(mark);
    query = query.substr(0, query.find('#'));
    while (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    for (const std::string& piece : SplitDroppingEmpty(query, "&;")) {
        // The split drops the equals signs and the loop below puts them back between later parts:
        // "a=b=c" gives the name "a" and the value "b=c". A name alone gets an empty value.
        const std::vector<std::string> parts = SplitDroppingEmpty(piece, "=");
        if (parts.empty()) {
            continue;
        }
        std::string value;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            value += (i > 1 ? "=" : "") + parts[i];
        }
        const auto known = parameters.find(parts[0]);
        if (known == parameters.end()) {
            parameters.emplace(parts[0], std::move(value));
        } else {
            // A repeated name keeps one entry with its values joined: "k=1&k=2" gives "1,2".
            known->second += "," + value;
        }
    }
    return parameters;
}

std::string SheetDownloadUtils::ParseSheetUrl(std::string_view url) {
    return ParseSheetUrl(GetDocId(url), GetSheetId(url));
}

// Trailing slashes of the configured service address are removed, so that exactly one stands
// before the document part. Both ids are percent-encoded. An absent or empty sheet id leaves its
// parameter out.
std::string SheetDownloadUtils::ParseSheetUrl(std::string_view docId,
                                              const std::optional<std::string>& sheetId) {
    std::string service = Settings::GetString(kServiceAddressSetting);
    while (!service.empty() && service.back() == '/') {
        service.pop_back();
    }
    std::string address = service + "/" + StartDocIdSearch +
                          KYV::NetworkBase::PercentEncode(docId) + "/export?format=csv";
    if (sheetId && !sheetId->empty()) {
        address +=
            "&" + std::string(SpreadSheetId) + "=" + KYV::NetworkBase::PercentEncode(*sheetId);
    }
    return address;
}

// Takes both ids from the link and leaves the rest to the overload below. A link without a
// recognisable document id arrives there as an empty id, which is not rejected.
eng::HttpRequestHandle SheetDownloadUtils::DownLoadCsv(eng::HttpClient& client,
                                                       std::string_view url, bool skipFirstLine,
                                                       OnComplete onComplete, OnError onError) {
    return DownLoadCsv(client, GetDocId(url), GetSheetId(url), skipFirstLine, std::move(onComplete),
                       std::move(onError));
}

eng::HttpRequestHandle SheetDownloadUtils::DownLoadCsv(eng::HttpClient& client,
                                                       std::string_view docId,
                                                       const std::optional<std::string>& sheetId,
                                                       bool skipFirstLine, OnComplete onComplete,
                                                       OnError onError) {
    const std::string exportAddress = ParseSheetUrl(docId, sheetId);
    eng::Log::Info("DownloadCSV: " + exportAddress);
    // The export address is not fetched directly: it goes into a request for the proxy, whose
    // address, headers and body are copied below.
    const WebRequest proxy = EditorHelper::GetWebRequestCsvFromAuthUrl(exportAddress);

    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = proxy.url;
    for (const auto& [name, value] : proxy.headers) {
        request.headers.push_back({name, value});
    }
    request.body = proxy.BodyText();
    request.timeout = kProxyPatience;
    // The body carries the proxy's token: it never travels in the clear.
    const auto endpoint = eng::HttpAddress::Parse(proxy.url);
    if (!endpoint || !endpoint->IsSecureOrLoopback()) {
        // The marker address also tells the callback that the request was refused here. It is
        // still passed to Send, so the caller hears of a refusal through onError, as with other
        // failures.
        request.url = "invalid:";
        request.body.clear();
    }

    eng::HttpCallbacks callbacks;
    // The captures are evaluated now, before request is moved into Send, so the comparison still
    // sees the final address.
    callbacks.onComplete = [skipFirstLine, onComplete = std::move(onComplete),
                            onError = std::move(onError),
                            refused = request.url == "invalid:"](eng::HttpResponse response) {
        if (refused || !response.Ok()) {
            // The reason is chosen in order: refusal by this function, then the transport's own
            // message or else the name of its error, then the status, such as "HTTP 404".
            const std::string why =
                refused ? std::string("the sheet proxy is neither https nor on this machine")
                : response.error != eng::HttpError::None
                    ? (response.errorMessage.empty()
                           ? std::string(eng::HttpErrorName(response.error))
                           : response.errorMessage)
                    : "HTTP " + std::to_string(response.status);
            eng::Log::Error("Error downloading: " + why);
            Fail(onError, why);
            return;
        }
        std::optional<SheetRows> rows;
        // Only the reading is guarded. The caller's onComplete runs after this block, so an
        // exception it throws is not reported as a reading error.
        try {
            eng::Log::Info("csvContent: ");
            eng::Log::Info(response.body);
            rows = ReadRows(response.body, skipFirstLine);
        } catch (const std::exception& error) {
            const std::string text =
                std::string(error.what()) + "\n" + "in SheetDownloadUtils::ReadRows";
            eng::Log::Error(text);
            Fail(onError, text);
            return;
        }
        // An answer that is blank or JSON null is an error of its own, whereas an empty list
        // counts as a result with no rows.
        if (!rows) {
            eng::Log::Error(kNullDataError);
            Fail(onError, kNullDataError);
            return;
        }
        if (onComplete) {
            onComplete(std::move(*rows));
        }
    };
    return client.Send(std::move(request), std::move(callbacks));
}

// Distinguishes three outcomes: no value for a blank or null answer, an exception for one of the
// wrong shape, and rows otherwise. The rows keep their own lengths and are not padded to a common
// width.
std::optional<SheetRows> SheetDownloadUtils::ReadRows(const std::string& answer,
                                                      bool skipFirstLine) {
    if (std::all_of(answer.begin(), answer.end(),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        return std::nullopt;
    }
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) {
        throw std::runtime_error("the sheet answer is not JSON");
    }
    if (parsed.is_null()) {
        return std::nullopt;
    }
    if (!parsed.is_array()) {
        throw std::runtime_error("the sheet answer is not a list of rows");
    }
    SheetRows rows;
    rows.reserve(parsed.size());
    for (const nlohmann::json& row : parsed) {
        if (!row.is_array()) {
            throw std::runtime_error("a row of the sheet answer is not a list of cells");
        }
        std::vector<std::string> cells;
        cells.reserve(row.size());
        for (const nlohmann::json& cell : row) {
            cells.push_back(CellText(cell));
        }
        rows.push_back(std::move(cells));
    }
    if (skipFirstLine) {
        // Erasing from an empty list would be undefined, so "[]" with a first line to skip throws,
        // while "[]" without one returns no rows.
        if (rows.empty()) {
            throw std::runtime_error("the sheet answer has no first row to leave out");
        }
        rows.erase(rows.begin());
    }
    return rows;
}

// Makes CSV text splittable on plain commas and line breaks. Doubled quotes become an apostrophe
// first, so the quotes left over are the ones that open and close cells. For example, "say ""hi"",
// ok" with its outer quotes becomes say 'hi'<c> ok.
std::string SheetDownloadUtils::CleanReturnInCsvTexts(std::string_view text) {
    std::string replaced(text);
    ReplaceAll(replaced, "\"\"", "'");
    if (replaced.find('"') == std::string::npos) {
        return replaced;
    }
    std::string cleaned;
    cleaned.reserve(replaced.size());
    bool insideQuotes = false;
    for (const char c : replaced) {
        if (c == '"') {
            // The quotes themselves are dropped, so the returned text contains none.
            insideQuotes = !insideQuotes;
        } else if (insideQuotes && c == '\n') {
            cleaned += "<br>";
        } else if (insideQuotes && c == ',') {
            cleaned += "<c>";
        } else {
            cleaned.push_back(c);
        }
    }
    return cleaned;
}

// Undoes the tokens after the cells have been split. The trim character is removed from both ends,
// then all backslashes are dropped, and last the tokens become a line break and a comma again:
// a<c>b gives a,b.
std::string SheetDownloadUtils::DecodeSpecialCharsFromCSV(std::string_view value) {
    while (!value.empty() && value.front() == TRIM_CHARS[0]) {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == TRIM_CHARS[0]) {
        value.remove_suffix(1);
    }
    std::string decoded;
    decoded.reserve(value.size());
    for (const char c : value) {
        if (c != '\\') {
            decoded.push_back(c);
        }
    }
    ReplaceAll(decoded, "<br>", "\n");
    ReplaceAll(decoded, "<c>", ",");
    return decoded;
}

// In a,"b,c",d there are two quotes. The first comma has two after it and splits, the second has
// one and does not, and the third has none and splits, which gives three cells with the quotes
// kept. An empty line gives one empty cell.
std::vector<std::string> SheetDownloadUtils::SplitCells(std::string_view line) {
    // A comma splits when the quotes after it are even in number, that is when the quotes
    // before it have the parity of all the line's quotes.
    const auto total = std::count(line.begin(), line.end(), '"');
    std::vector<std::string> cells;
    std::size_t start = 0;
    std::ptrdiff_t before = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            ++before;
        } else if (line[i] == ',' && (total - before) % 2 == 0) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

// Accepts either line-end character alone or the two in either order as one break. Two equal ones
// in a row are two breaks, so "a\n\nb" has an empty line in the middle.
std::vector<std::string> SheetDownloadUtils::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) {
            ++i;
        }
        start = i + 1;
    }
    // Added even when empty, so the result always has at least one line, which ParseCSV relies on.
    // A text that ends in a line break therefore ends with an empty line.
    lines.emplace_back(text.substr(start));
    return lines;
}

// The order matters: cells are decoded only after all splitting, since decoding brings back commas
// and line breaks that would otherwise split again.
SheetRows SheetDownloadUtils::ParseCSV(std::string_view text, bool skipFirstLine) {
    const std::vector<std::string> lines = SplitLines(CleanReturnInCsvTexts(text));
    // The first line sets the width even when it is skipped as a header. Under "a,b" the line
    // "1,2,3" keeps 1 and 2, while "5" stays a row of one cell.
    const std::size_t width = SplitCells(lines.front()).size();
    SheetRows rows;
    for (std::size_t i = skipFirstLine ? 1 : 0; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(lines[i]);
        std::vector<std::string> row;
        const std::size_t kept = std::min(width, cells.size());
        row.reserve(kept);
        for (std::size_t c = 0; c < kept; ++c) {
            row.push_back(DecodeSpecialCharsFromCSV(cells[c]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kyv
