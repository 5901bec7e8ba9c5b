/*
 * Stamps a saved ServiceData record with the running version and local times, then leaves it to
 * the caller to save. Apply decides between first launch, same version and new version, and both
 * it and the legacy repair write times through FormatTime.
 */
#include "game/services/hub/ServiceVersionBook.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"
#include "game/services/hub/ServiceData.h"

namespace KYV {
namespace {

// A stored time read as a date: ISO 8601, also with a space between date and time.
std::optional<std::int64_t> ParseLegacyTime(std::string text) {
    // Index 10 is the character after a ten-character date, so "2021-03-04 05:06:07" becomes
    // "2021-03-04T05:06:07"; the size test keeps the index in range.
    if (text.size() > 10 && text[10] == ' ') {
        text[10] = 'T';
    }
    if (std::optional<eng::IsoDateTime> parsed = eng::ParseIso8601(text)) {
        return parsed->ticks;
    }
    return std::nullopt;
}

}  // namespace

std::string ServiceVersionBook::FormatTime(std::int64_t localTicks) {
    const eng::CivilDateTime civil = eng::TicksToCivil(localTicks);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", civil.year, civil.month, civil.day,
                       civil.hour, civil.minute, civil.second);
}

void ServiceVersionBook::Apply(ServiceData& data, const std::string& rawVersion,
                               std::int64_t nowLocalTicks) {
    const std::string version = eng::Trim(rawVersion);
    const std::string now = FormatTime(nowLocalTicks);
    if (!data.firstVersion || data.firstVersion->empty()) {
        data.firstVersion = version;
        data.currentVersion = version;
        data.installTime = now;
        data.updateTime = now;
        return;
    }
    // An absent current version never equals a string, so such a record falls through and is
    // filled in below.
    if (data.currentVersion == version) {
        return;
    }
    // Text that does not parse is kept as it stands, so an install time is never lost here.
    if (data.installTime && data.installTime->find('Z') == std::string::npos) {
        if (std::optional<std::int64_t> legacy = ParseLegacyTime(*data.installTime)) {
            data.installTime = FormatTime(*legacy);
        }
    }
    data.currentVersion = version;
    data.updateTime = now;
}

}  // namespace KYV
