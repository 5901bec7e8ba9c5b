/*
 * Keeps a list of application versions with their variant names and renders its tail as text.
 * AddUserVersion guards the one-entry-per-version rule, and the readers rely on insertion order
 * for "last".
 */
#include "game/services/ab_tests/UserVersionData.h"

#include <algorithm>

#include "game/services/ab_tests/VariantName.h"

namespace KYV {

int UserVersion::Date() const {
    return ParseVariantName(abFullName).Date().value_or(0);
}

void UserVersionData::AddUserVersion(const UserVersion& entry, bool isOverrideUserVer) {
    const auto same = std::find_if(listInfo.begin(), listInfo.end(), [&](const UserVersion& held) {
        return held.version == entry.version;
    });
    if (same == listInfo.end()) {
        listInfo.push_back(entry);
        return;
    }
    if (isOverrideUserVer) {
        // Only the name changes; the entry keeps its position and its flags.
        same->abFullName = entry.abFullName;
    }
}

const UserVersion* UserVersionData::LastVersion() const {
    return listInfo.empty() ? nullptr : &listInfo.back();
}

std::vector<UserVersion> UserVersionData::GetLastVersions(int count) const {
    // A negative count is raised to 0 before the cast, which would otherwise make it huge. Five
    // entries and a count of 3 start at index 2.
    const std::size_t keep =
        std::min(listInfo.size(), static_cast<std::size_t>(std::max(count, 0)));
    return {listInfo.end() - static_cast<std::ptrdiff_t>(keep), listInfo.end()};
}

std::string UserVersionData::GetVersionHistoryParam(int count) const {
    std::string history;
    for (const UserVersion& entry : GetLastVersions(count)) {
        history += entry.version + "-" + entry.abFullName;
    }
    return history;
}

}  // namespace KYV
