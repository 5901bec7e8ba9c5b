#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/store/PreferenceValue.h"
#include "engine/store/SqliteConnection.h"

namespace eng {

// The file is not usable as a preference store: it cannot be opened or written, is not a
// database, is damaged, or holds another schema.
class PreferenceFileDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The SQLite file behind a preference store: one table of key, kind and value, in WAL
// journal mode with full syncs, so every write is one durable, all-or-nothing transaction.
class PreferenceDatabase {
  public:
    // Opens (or creates) the file. Throws PreferenceFileDamaged when the file cannot be
    // opened, SqliteError for a passing failure.
    explicit PreferenceDatabase(const std::filesystem::path& file);

    // Checks the file and reads every entry; an empty file gets the schema. Throws
    // PreferenceFileDamaged for a file that is not a sound store, SqliteError otherwise.
    PreferenceMap Load();

    // Writes the changes in one transaction; on failure nothing of it reaches the file.
    // Throws SqliteError.
    void Write(const PreferenceMap& values, const PendingChanges& changes);

  private:
    void CheckIntegrity();
    // True when the file holds no schema yet.
    bool CheckSchema();
    void CreateSchema();
    PreferenceMap ReadEntries();
    void WriteChanges(const PreferenceMap& values, const PendingChanges& changes);

    SqliteConnection connection_;
};

}  // namespace eng
