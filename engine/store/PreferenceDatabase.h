#pragma once

#include <filesystem>
#include <optional>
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
// A commit never copies the log into the file: the owner does that with CheckpointIfDue,
// once the commit is reported, so that no write waits for the copy.
class PreferenceDatabase {
  public:
    // Opens the file; ReadWrite creates it when missing. Throws PreferenceFileDamaged for a
    // file that is not a database, SqliteError when it cannot be opened (busy, permissions,
    // input/output error).
    explicit PreferenceDatabase(const std::filesystem::path& file,
                                SqliteOpenMode mode = SqliteOpenMode::ReadWrite);
    // SQLite reports the log's length to this object while it commits.
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Checks the file and reads every entry; an empty file opened for writing gets the
    // schema. Throws PreferenceFileDamaged for a file that is not a sound store,
    // PreferenceFileUnwritable when a file opened for writing turns out read-only,
    // SqliteError otherwise. Opened for reading only, nothing is ever written.
    PreferenceMap Load();

    bool IsReadOnly() const { return readOnly_; }

    // Writes the changes in one transaction; on failure nothing of it reaches the file.
    // Throws SqliteError (SQLITE_READONLY for a file opened for reading only).
    void Write(const PreferenceMap& values, const PendingChanges& changes);

    // Copies the log's committed pages into the file once the log has grown long since the
    // last copy, without waiting for readers or writers (the saves are durable in the log
    // already; the copy only keeps the log short). True when a copy ran and finished. A
    // failure is logged and tried again after a later write. Call from the writing thread.
    bool CheckpointIfDue();

  private:
    void CheckIntegrity();
    // True when the file holds no schema yet.
    bool CheckSchema();
    void CreateSchema();
    PreferenceMap ReadEntries();
    void WriteChanges(const PreferenceMap& values, const PendingChanges& changes);
    // SQLite's report after each commit: the number of pages in the log.
    static int NoteLogPages(void* database, sqlite3* db, const char* name, int pages);

    // The statements of a write, prepared at the first one and kept for the connection.
    struct WriteStatements {
        SqliteStatement begin;
        SqliteStatement commit;
        SqliteStatement rollback;
        SqliteStatement upsert;
        SqliteStatement remove;
    };
    WriteStatements& Statements();

    SqliteConnection connection_;
    bool readOnly_;
    std::optional<WriteStatements> statements_;
    // Pages in the log after the last commit; zero once a copy into the file was tried.
    int logPages_ = 0;
};

}  // namespace eng
