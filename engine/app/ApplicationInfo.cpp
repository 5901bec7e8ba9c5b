/*
 * Keeps the application's facts in one process-wide state, built on first use, and asks uname for
 * the system and machine names each time they are read. The getters return references into that
 * state, so a later setter changes what they show.
 */
#include "engine/app/ApplicationInfo.h"

#include <sys/utsname.h>

#include "engine/store/DataDirectory.h"

namespace eng {
namespace {
struct InfoState {
    std::filesystem::path dataDirectory;
    std::string identifier = "com.mergejar.game";
    std::string productName = "Merge Jar";
    std::string version = "0.0.0";
};
InfoState& State() {
    static InfoState state;
    return state;
}
}  // namespace

const std::filesystem::path& ApplicationInfo::dataDirectory() {
    InfoState& state = State();
    // An empty path means not set: the default is looked up on the first read and then kept.
    // Setting an empty path brings the default back.
    if (state.dataDirectory.empty()) {
        state.dataDirectory = DefaultDataDirectory();
    }
    return state.dataDirectory;
}

void ApplicationInfo::SetDataDirectory(std::filesystem::path folder) {
    State().dataDirectory = std::move(folder);
}

bool ApplicationInfo::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

const std::string& ApplicationInfo::identifier() {
    return State().identifier;
}
const std::string& ApplicationInfo::productName() {
    return State().productName;
}
const std::string& ApplicationInfo::version() {
    return State().version;
}
void ApplicationInfo::SetVersion(std::string version) {
    State().version = std::move(version);
}

std::string ApplicationInfo::operatingSystem() {
    utsname name{};
    // The fields hold system names only if uname succeeds, so a failure gives a fixed name.
    if (uname(&name) != 0) {
        return "Linux";
    }
    return std::string(name.sysname) + " " + name.release;
}

std::string ApplicationInfo::deviceModel() {
    utsname name{};
    if (uname(&name) != 0) {
        return "Desktop";
    }
    return std::string("Desktop ") + name.machine;
}

}  // namespace eng
