#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Moves a damaged store file out of the way under a fresh name,
// "<file>.damaged-<yyyyMMdd-HHmmss>" (UTC, from the engine clock) with "-2", "-3", ...
// added when that name is taken. SQLite's companion files ("-wal", "-shm", "-journal")
// move along under the same new name, so a stale log is never applied to a new store.
// Nothing is ever replaced or deleted. Returns the file's new path, or nullopt with the
// reason in `error`.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace eng
