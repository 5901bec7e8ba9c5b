/*
 * Works out where the game keeps its data and whether a file there can be opened.
 * DefaultDataDirectory tries its sources in order, XDG_DATA_HOME, HOME, the user database and last
 * the current folder, and only builds a path: it creates nothing on disk.
 */
#include "engine/store/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace eng {
namespace {

// An empty value counts as unset and a relative one is ignored, so both make the caller go on to
// its next source.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> HomeFromUserDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry yields 0 with a null result, so both are checked. pw_dir points into
    // buffer, and the path built below copies it.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_dir == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path home(result->pw_dir);
    if (!home.is_absolute()) {
        return std::nullopt;
    }
    return home;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / kDataFolderName;
    }
    std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME");
    if (!home) {
        home = HomeFromUserDatabase();
    }
    if (!home) {
        std::error_code error;
        // On failure this returns an empty path, and the result is then just the relative folder
        // name.
        std::filesystem::path here = std::filesystem::current_path(error);
        Log::ErrorF("No home folder is known: data goes to \"{}\"",
                    (here / kDataFolderName).string());
        return here / kDataFolderName;
    }
    return *home / ".local" / "share" / kDataFolderName;
}

std::filesystem::path PreferenceStorePath(const std::filesystem::path& dataDirectory) {
    return dataDirectory / kPreferenceStoreFileName;
}

std::optional<std::string> UnreadableFileReason(const std::filesystem::path& file) {
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, which counts as no reason below.
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor >= 0) {
        close(descriptor);
        return std::nullopt;
    }
    const int failure = errno;
    if (failure == ENOENT || failure == ELOOP || failure == EISDIR) {
        // Absent, or no regular file: the store's own checks deal with those.
        return std::nullopt;
    }
    return std::string(std::strerror(failure));
}

}  // namespace eng
