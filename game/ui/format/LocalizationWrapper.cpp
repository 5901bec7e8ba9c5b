/*
 * Builds the text a component shows from its parts and keeps one record of those parts per live
 * component in a single process-wide list. Each Translation call drops dead records, looks up its
 * own component, then stores the parts and sets the text. Separately, CurrentLanguage works out
 * the language from the locale environment variables.
 */
#include "game/ui/format/LocalizationWrapper.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace kyv {
namespace {

std::vector<TextTransInfo>& Records() {
    static std::vector<TextTransInfo> records;
    return records;
}

// The language part of a locale name such as "fr_FR.UTF-8".
std::string_view LanguageCode(std::string_view locale) {
    // Without a separator find_first_of gives npos and substr keeps the whole name, so "C" stays
    // "C" while "pt_BR.UTF-8" gives "pt".
    return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

std::string LocalizationWrapper::CurrentLanguage() {
    static constexpr std::pair<std::string_view, const char*> kLanguages[] = {
        {"en", "English"},    {"fr", "French"},     {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
        {"ko", "Korean"},     {"zh", "Chinese"},    {"vi", "Vietnamese"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"tr", "Turkish"},    {"nl", "Dutch"},      {"pl", "Polish"},
        {"C", "English"},     {"POSIX", "English"},
    };
    std::string_view locale;
    // This is the POSIX precedence, strongest first; a variable set to an empty string counts as
    // unset and the next one is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (locale.empty()) {
        return "English";
    }
    const std::string_view code = LanguageCode(locale);
    for (const auto& [prefix, name] : kLanguages) {
        // The whole code has to match, so a three-letter code such as "fil" ends as "Unknown".
        if (code == prefix) {
            return name;
        }
    }
    return "Unknown";
}

void LocalizationWrapper::Translation(eng::Text& text, const std::string& term,
                                      const std::string& suffix, const std::string& prefix) {
    Translation(text, {{prefix, false}, {term, true}, {suffix, false}});
}

void LocalizationWrapper::Translation(eng::Text& text, std::vector<LocalizeContent> listContent) {
    auto& records = Records();
    // This has to come before the search, because erasing would invalidate the iterator `found`.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const TextTransInfo& info) { return !info.textTrans; }),
                  records.end());
    auto found = std::find_if(records.begin(), records.end(), [&](const TextTransInfo& info) {
        return info.textTrans.Get() == &text;
    });
    // The text is joined before `listContent` is moved into a record; afterwards the parts could
    // no longer be read from it.
    std::string shown;
    for (const LocalizeContent& part : listContent) {
        shown += part.isLocalize ? GetTranslation(part.content) : part.content;
    }
    if (found != records.end()) {
        found->listContent = std::move(listContent);
    } else {
        records.push_back({eng::WeakRef<eng::Text>(&text), std::move(listContent)});
    }
    text.SetText(std::move(shown));
}

const std::vector<TextTransInfo>& LocalizationWrapper::listTextTransInfo() {
    return Records();
}

void LocalizationWrapper::Reset() {
    Records().clear();
}

}  // namespace kyv
