#pragma once

#include <string>
#include <vector>

namespace KYV {

// One entry of the run's version history: the application version and the A/B variant the
// player had in it.
struct UserVersion {
    std::string version;
    std::string abFullName;
    bool isOverride = false;
    bool isAbTestOldUser = false;

    // The integer of the variant name's second "_" part (the test's date); 0 when none.
    int Date() const;
};

// The version history of this run, in insertion order, at most one entry per application
// version. It lives in the Pool and is not saved: every run starts with an empty history.
class UserVersionData {
  public:
    static constexpr const char* KEY = "UserVersionData";

    std::vector<UserVersion> listInfo;

    // Appends `entry` unless its version is there; with `isOverrideUserVer` the entry of
    // that version then takes the new variant name.
    void AddUserVersion(const UserVersion& entry, bool isOverrideUserVer);
    bool IsEmpty() const { return listInfo.empty(); }
    // The last entry; nullptr for an empty history.
    const UserVersion* LastVersion() const;
    // The last `count` entries, all when there are fewer.
    std::vector<UserVersion> GetLastVersions(int count) const;
    // The last `count` entries as version + "-" + variant name, joined with nothing.
    std::string GetVersionHistoryParam(int count) const;
};

}  // namespace KYV
