/*
 * Holds the parts of the sheet mapper that need no template: reading cell texts as numbers or
 * enumeration names, turning header cells into column keys, and limiting downloads to development
 * builds. The mapping templates in the header call these for each cell and column.
 */
#include "game/online/sheets/SheetUtils.h"

#include "engine/core/PlainText.h"
#include "engine/store/TextFile.h"
#include "game/core/utils/StringHelper.h"

namespace kyv {

namespace sheet_detail {

std::optional<float> ReadFloat(std::string_view cell) {
    float value = 0.0f;
    return eng::ParseDecimalNumber(cell, value) ? std::optional<float>(value) : std::nullopt;
}

// An empty result means different things to the callers: Require turns it into a
// SheetConversionError, while SetEnumValue goes on to compare the text with member names.
std::optional<std::int32_t> ReadInt(std::string_view cell) {
    int value = 0;
    return eng::ParseWholeNumber(cell, value) ? std::optional<std::int32_t>(value) : std::nullopt;
}

// Inner spaces go too, so "Very Rare" can match a member named VeryRare.
std::string EnumText(std::string_view cell) {
    std::string text;
    for (const char c : cell) {
        if (c != ' ') {
            text.push_back(c);
        }
    }
    return eng::Trim(text);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return eng::ToLowerAscii(a) == eng::ToLowerAscii(b);
}

}  // namespace sheet_detail

bool SheetUtils::IsEditor() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void SheetUtils::RefuseOutsideEditor(const SheetDownloadUtils::OnError& onError) {
    eng::Log::Error(kEditorOnly);
    if (onError) {
        onError(kEditorOnly);
    }
}

void SheetUtils::DownLoadCsvEditor(eng::HttpClient& client, const std::string& url,
                                   bool skipFirstLine, SheetDownloadUtils::OnComplete onComplete,
                                   SheetDownloadUtils::OnError onError) {
    // Checked before any request is made; on refusal onError runs before this returns.
    if (!IsEditor()) {
        RefuseOutsideEditor(onError);
        return;
    }
    SheetDownloadUtils::DownLoadCsv(client, url, skipFirstLine, std::move(onComplete),
                                    std::move(onError));
}

std::optional<std::string> SheetUtils::ReadLocalFile(const std::string& localUrl) {
    std::optional<std::string> text = eng::ReadTextFile(localUrl);
    if (!text) {
        eng::Log::Error("Cannot read the CSV file " + localUrl);
    }
    return text;
}

// "Max Health (pts)" gives "maxhealth", which matches a field maxHealth because NameCollector
// lower-cases field names as well.
std::string SheetUtils::ColumnKey(std::string_view headerCell) {
    std::string key;
    for (const char c : StringHelper::RemoveBetweenParenthesis(headerCell)) {
        if (c != ' ') {
            key.push_back(c);
        }
    }
    return eng::ToLowerAscii(sheet_detail::EnumText(key));
}

}  // namespace kyv
