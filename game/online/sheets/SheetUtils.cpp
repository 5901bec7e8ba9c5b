#include "game/online/sheets/SheetUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>

#include "game/core/utils/StringHelper.h"

namespace kyv {

namespace sheet_detail {

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The number text as from_chars reads it: trimmed, without a leading '+'.
std::string_view NumberText(std::string_view cell) {
    std::string_view text = Trimmed(cell);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::string NameCollector::LowerInvariant(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return lower;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

std::optional<float> ReadFloat(std::string_view cell) {
    const std::string_view text = NumberText(cell);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReadInt(std::string_view cell) {
    const std::string_view text = NumberText(cell);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string EnumText(std::string_view cell) {
    std::string text;
    for (const char c : cell) {
        if (c != ' ') {
            text.push_back(c);
        }
    }
    return std::string(Trimmed(text));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return NameCollector::LowerInvariant(a) == NameCollector::LowerInvariant(b);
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
    if (!IsEditor()) {
        RefuseOutsideEditor(onError);
        return;
    }
    SheetDownloadUtils::DownLoadCsv(client, url, skipFirstLine, std::move(onComplete),
                                    std::move(onError));
}

std::optional<std::string> SheetUtils::ReadLocalFile(const std::string& localUrl) {
    std::ifstream in(localUrl, std::ios::binary);
    if (!in) {
        eng::Log::Error("Cannot read the CSV file " + localUrl);
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string SheetUtils::ColumnKey(std::string_view headerCell) {
    std::string key;
    for (const char c : StringHelper::RemoveBetweenParenthesis(headerCell)) {
        if (c != ' ') {
            key.push_back(c);
        }
    }
    return sheet_detail::NameCollector::LowerInvariant(sheet_detail::EnumText(key));
}

}  // namespace kyv
