#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/store/PreferenceValue.h"
#include "engine/store/SqliteConnection.h"

namespace eng {

// The file's contents are not a sound preference store: it is not a database, fails
// SQLite's checks, or holds another schema. Only such a file is ever set aside.
class PreferenceFileDamaged : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file may be sound but cannot be opened for writing (permissions, a read-only file
// system or folder). The file is left as it is.
class PreferenceFileUnwritable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The SQLite file behind a preference store: one table of key, kind and value, in WAL
// journal mode with full syncs, so every write is one durable, all-or-nothing transaction.
class PreferenceDatabase {
  public:
    // Opens the file; ReadWrite creates it when missing. Throws PreferenceFileDamaged for a
    // file that is not a database, SqliteError when it cannot be opened (busy, permissions,
    // input/output error).
    explicit PreferenceDatabase(const std::filesystem::path& file,
                                SqliteOpenMode mode = SqliteOpenMode::ReadWrite);

    // Checks the file and reads every entry; an empty file opened for writing gets the
    // schema. Throws PreferenceFileDamaged for a file that is not a sound store,
    // PreferenceFileUnwritable when a file opened for writing turns out read-only,
    // SqliteError otherwise. Opened for reading only, nothing is ever written.
    PreferenceMap Load();

    bool IsReadOnly() const { return readOnly_; }

    // Writes the changes in one transaction; on failure nothing of it reaches the file.
    // Throws SqliteError (SQLITE_READONLY for a file opened for reading only).
    void Write(const PreferenceMap& values, const PendingChanges& changes);

  private:
    void CheckIntegrity();
    // True when the file holds no schema yet.
    bool CheckSchema();
    void CreateSchema();
    PreferenceMap ReadEntries();
    void WriteChanges(const PreferenceMap& values, const PendingChanges& changes);

    SqliteConnection connection_;
    bool readOnly_;
};

}  // namespace eng
