/*
 * Renames a file and its companions to a shared new name, trying numbered candidates until one is
 * free. NameSetIsFree rules out names known to be taken, while RenameNoReplace has the final say,
 * since another process may create the name in between. The main file moves first, and its
 * companions follow under the candidate it got.
 */
#include "engine/store/DamagedFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/core/Clock.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxNameAttempts = 1000;

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // Links are not followed, so a dangling symbolic link counts as existing. A path whose status
    // cannot be read counts too, because its type is then something other than not_found: a
    // doubtful name is skipped.
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

bool NameSetIsFree(const std::filesystem::path& candidate) {
    if (Exists(candidate)) {
        return false;
    }
    // The companions keep their suffixes on the new name, so those names must be free as well.
    for (std::string_view suffix : kCompanionSuffixes) {
        if (Exists(WithSuffix(candidate, suffix))) {
            return false;
        }
    }
    return true;
}

// Renames without ever replacing an existing target; returns 0 or an errno value.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only these two codes, which can mean that the flag or the call is not supported, lead to the
    // fallback. EEXIST is returned at once, and the caller tries another name.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target too.
    if (link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (unlink(from.c_str()) != 0) {
        return errno;
    }
    return 0;
}

std::string TimestampText() {
    const CivilDateTime now = TicksToCivil(Clock::UtcNowTicks());
    // Zero padding keeps the width fixed: hour 7, minute 8 and second 9 give "070809".
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                       now.minute, now.second);
}

}  // namespace

std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::string& error) {
    const std::filesystem::path base = WithSuffix(file, ".damaged-" + TimestampText());
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        // The first attempt uses the bare name, the second adds "-2", and the last adds "-1000".
        const std::filesystem::path candidate =
            attempt == 1 ? base : WithSuffix(base, fmt::format("-{}", attempt));
        if (!NameSetIsFree(candidate)) {
            continue;
        }
        const int failure = RenameNoReplace(file, candidate);
        if (failure == EEXIST) {
            continue;
        }
        if (failure != 0) {
            error = std::strerror(failure);
            return std::nullopt;
        }
        for (std::string_view suffix : kCompanionSuffixes) {
            const std::filesystem::path companion = WithSuffix(file, suffix);
            if (!Exists(companion)) {
                continue;
            }
            const int companionFailure = RenameNoReplace(companion, WithSuffix(candidate, suffix));
            if (companionFailure != 0) {
                error = fmt::format("\"{}\" could not be moved: {}", companion.string(),
                                    std::strerror(companionFailure));
                return std::nullopt;
            }
        }
        return candidate;
    }
    error = "no free name to keep it under";
    return std::nullopt;
}

}  // namespace eng
