/*
 * Derives a test's facts from its texts: the date from the key, a variant's number from its name,
 * the action names from the date. Nothing derived is cached, so a change to the key or the variant
 * list shows in the next call. Unreadable numbers and indexes outside the list give 0 or empty
 * text instead of an error, so a caller cannot tell such a 0 from a real one.
 */
#include "game/services/ab_tests/ABTestConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/PlainText.h"
#include "engine/core/Random.h"

namespace KYV {
namespace {

// The integer that follows the last `mark` of `text`; 0 when there is none or it is no
// number.
int IntegerAfterLast(const std::string& text, char mark) {
    const std::size_t at = text.rfind(mark);
    if (at == std::string::npos) {
        return 0;
    }
    int value = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole rest must be a number: "AB_20250724" gives 20250724, while a rest of "12x" stops
    // short of last and gives 0.
    return error == std::errc() && end == last ? value : 0;
}

}  // namespace

std::string ABTestDate::FullVersion() const {
    return fmt::format("{}_v{}", config ? config->KeyName : std::string(), version);
}

int ABTestConfig::Date() const {
    return IntegerAfterLast(KeyName, '_');
}

int ABTestConfig::GetVersion(int index) const {
    return IntegerAfterLast(VariantName(index), 'v');
}

ABTestDate ABTestConfig::GetAbTestDate(int index) const {
    // lock() leaves config null when no shared_ptr owns this test; FullVersion then has no key
    // before "_v".
    return ABTestDate{weak_from_this().lock(), Date(), GetVersion(index)};
}

std::string ABTestConfig::GetAbTestAction(const std::string& prefix) const {
    return prefix == UPDATE_PREFIX ? GetUpdateAbTestAction() : GetResultAbTestAction();
}

std::string ABTestConfig::GetUpdateAbTestAction() const {
    return eng::IsBlank(customUpdateAction) ? UPDATE_PREFIX + std::to_string(Date())
                                            : customUpdateAction;
}

std::string ABTestConfig::GetResultAbTestAction() const {
    return eng::IsBlank(customResultAction) ? RESULT_PREFIX + std::to_string(Date())
                                            : customResultAction;
}

bool ABTestConfig::IsPlatform(const std::string& name) const {
    if (eng::IsBlank(name) || eng::IsBlank(platform)) {
        return true;
    }
    // The four-iterator form also demands equal lengths, and unsigned char keeps std::tolower
    // defined for bytes above 127.
    return std::equal(
        name.begin(), name.end(), platform.begin(), platform.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string ABTestConfig::GetLastAbName() const {
    return ListEventsAB.empty() ? std::string() : ListEventsAB.back();
}

bool ABTestConfig::CheckSemiOverride() const {
    // Written as a negation so that NaN is refused too.
    if (!(percentOverride > 0.0f)) {
        return false;
    }
    return eng::Random::Range(0.0f, 100.0f) <= percentOverride;
}

void ABTestConfig::SetDefaultRatioAndAB() {
    std::fill(ListRandomRatio.begin(), ListRandomRatio.end(), 1);
    if (ListEventsAB.empty()) {
        return;
    }
    const std::size_t mark = ListEventsAB.front().find("_v");
    int first = 0;
    if (mark != std::string::npos) {
        const std::string& name = ListEventsAB.front();
        std::from_chars(name.data() + mark + 2, name.data() + name.size(), first);
    }
    // The first name stays as it is and sets the count: after "AB_20250724_v3" come _v4 and _v5.
    for (std::size_t i = 1; i < ListEventsAB.size(); ++i) {
        ListEventsAB[i] = fmt::format("{0}_v{1}", KeyName, first + static_cast<int>(i));
    }
}

std::string ABTestConfig::VariantName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= ListEventsAB.size()) {
        return {};
    }
    return ListEventsAB[static_cast<std::size_t>(index)];
}

}  // namespace KYV
