#include "engine/store/PreferenceDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Marks the file as ours in its header ("MJPR"), so a foreign database is told apart.
constexpr std::int64_t kApplicationId = 0x4D4A5052;
constexpr std::int64_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// SQLite's own length of log at which it copies the log into the file.
constexpr int kCheckpointPages = 1000;
// Every SQLite database file starts with these 16 bytes, and holds at least one page.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
constexpr std::uintmax_t kSmallestPageSize = 512;

constexpr std::string_view kKindString = "string";
constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";

// The value column has no declared type, so SQLite keeps each value exactly as bound.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('string', 'int', 'float')), "
    "value)";

// Result codes that say the file's contents are unusable as a store, as opposed to a
// file that cannot be reached or written (cannot open, permissions, read-only, busy, out of
// memory, disk full, input/output error), which is no damage and is left alone.
bool MeansUnusableFile(int code) {
    switch (code) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

PreferenceValue ReadValue(const SqliteStatement& row) {
    const std::string kind = row.ColumnText(1);
    const int type = row.ColumnType(2);
    if (kind == kKindString && type == SQLITE_TEXT) {
        return row.ColumnText(2);
    }
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        const std::int64_t value = row.ColumnInt(2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    if (kind == kKindFloat && type == SQLITE_NULL) {
        // SQLite cannot hold NaN: binding one stores NULL.
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (kind == kKindFloat && type == SQLITE_FLOAT) {
        const double value = row.ColumnDouble(2);
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(value);
        }
    }
    throw PreferenceFileDamaged("an entry holds a value that does not match its kind");
}

void BindValue(SqliteStatement& statement, const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        statement.BindText(2, kKindString);
        statement.BindText(3, *text);
    } else if (const auto* later = std::get_if<LaterTextPtr>(&value)) {
        statement.BindText(2, kKindString);
        statement.BindText(3, (*later)->Text());
    } else if (const auto* number = std::get_if<int>(&value)) {
        statement.BindText(2, kKindInt);
        statement.BindInt(3, *number);
    } else {
        statement.BindText(2, kKindFloat);
        statement.BindDouble(3, std::get<float>(value));
    }
}

std::uintmax_t SizeOrZero(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// Looks at the file before SQLite does: SQLite takes a file shorter than one page for an
// empty database (and would write over it), and drops a write-ahead log that sits beside an
// empty file. Such files are not ours to change. A rollback journal beside an empty file is
// different: it is what a run killed while creating the store leaves (the switch to WAL
// writes the first page through one), it holds no committed entry, and SQLite rolls it back
// to the empty store it was.
void CheckFileBeforeOpening(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw PreferenceFileDamaged("not a regular file");
    }
    const std::uintmax_t size = SizeOrZero(file);
    if (size == 0) {
        std::filesystem::path log = file;
        log += "-wal";
        if (SizeOrZero(log) > 0) {
            throw PreferenceFileDamaged("empty file beside a leftover journal");
        }
        return;
    }
    std::array<char, kSqliteHeader.size()> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (size < kSmallestPageSize || !in ||
        std::string_view(header.data(), header.size()) != kSqliteHeader) {
        throw PreferenceFileDamaged("file is not a database");
    }
}

SqliteConnection OpenConnection(const std::filesystem::path& file, SqliteOpenMode mode) {
    CheckFileBeforeOpening(file);
    try {
        SqliteConnection connection(file, mode);
        // A file that turns out damaged must keep its bytes, log included.
        connection.SetCheckpointOnClose(false);
        return connection;
    } catch (const SqliteError& error) {
        if (MeansUnusableFile(error.Code())) {
            throw PreferenceFileDamaged(error.what());
        }
        throw;
    }
}

}  // namespace

PreferenceDatabase::PreferenceDatabase(const std::filesystem::path& file, SqliteOpenMode mode)
    : connection_(OpenConnection(file, mode)), readOnly_(mode != SqliteOpenMode::ReadWrite) {}

PreferenceMap PreferenceDatabase::Load() {
    try {
        sqlite3_busy_timeout(connection_.Handle(), kBusyTimeoutMs);
        // Only reads until the file is known to be ours, so a rejected file keeps its bytes.
        CheckIntegrity();
        if (readOnly_) {
            // A file without a schema yet holds no entries.
            return CheckSchema() ? PreferenceMap{} : ReadEntries();
        }
        if (connection_.IsReadOnly()) {
            throw PreferenceFileUnwritable("the file cannot be written");
        }
        const bool empty = CheckSchema();
        if (empty) {
            CreateSchema();
        } else {
            // Files of this store are always in WAL mode already; this keeps it so.
            connection_.QueryText("PRAGMA journal_mode = WAL");
        }
        connection_.Execute("PRAGMA synchronous = FULL");
        // Replaces SQLite's copy of the log into the file at the end of a commit: that copy
        // (and its syncs) would make the save that happens to cross the log's limit wait.
        sqlite3_wal_hook(connection_.Handle(), &PreferenceDatabase::NoteLogPages, this);
        PreferenceMap values = ReadEntries();
        connection_.SetCheckpointOnClose(true);
        return values;
    } catch (const SqliteError& error) {
        if (MeansUnusableFile(error.Code())) {
            throw PreferenceFileDamaged(error.what());
        }
        throw;
    }
}

void PreferenceDatabase::CheckIntegrity() {
    SqliteStatement check = connection_.Prepare("PRAGMA quick_check");
    std::vector<std::string> findings;
    while (check.Step()) {
        findings.push_back(check.ColumnText(0));
    }
    if (findings.size() != 1 || findings.front() != "ok") {
        throw PreferenceFileDamaged("integrity check failed: " +
                                    (findings.empty() ? std::string("no answer") : findings[0]));
    }
}

bool PreferenceDatabase::CheckSchema() {
    const std::int64_t applicationId = connection_.QueryInt("PRAGMA application_id");
    const std::int64_t version = connection_.QueryInt("PRAGMA user_version");
    const std::int64_t objects = connection_.QueryInt("SELECT count(*) FROM sqlite_schema");
    if (applicationId == 0 && version == 0 && objects == 0) {
        return true;
    }
    if (applicationId != kApplicationId) {
        throw PreferenceFileDamaged("not a preference store");
    }
    if (version != kSchemaVersion) {
        throw PreferenceFileDamaged("unknown schema version " + std::to_string(version));
    }
    SqliteStatement columns = connection_.Prepare(
        "SELECT name, type, pk FROM pragma_table_info('preferences') ORDER BY cid");
    const char* expected[][3] = {{"key", "TEXT", "1"}, {"kind", "TEXT", "0"}, {"value", "", "0"}};
    std::size_t count = 0;
    while (columns.Step()) {
        if (count >= std::size(expected) || columns.ColumnText(0) != expected[count][0] ||
            columns.ColumnText(1) != expected[count][1] ||
            std::to_string(columns.ColumnInt(2)) != expected[count][2]) {
            throw PreferenceFileDamaged("wrong schema");
        }
        ++count;
    }
    if (count != std::size(expected)) {
        throw PreferenceFileDamaged("wrong schema");
    }
    return false;
}

void PreferenceDatabase::CreateSchema() {
    const std::string mode = connection_.QueryText("PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        Log::WarningF("Preference store runs in journal mode \"{}\" instead of WAL", mode);
    }
    connection_.Execute("BEGIN IMMEDIATE");
    try {
        connection_.Execute(kCreateTable);
        // Pragmas take no bound parameters; these numbers are the store's own constants.
        connection_.Execute(fmt::format("PRAGMA application_id = {}", kApplicationId));
        connection_.Execute(fmt::format("PRAGMA user_version = {}", kSchemaVersion));
        connection_.Execute("COMMIT");
    } catch (...) {
        connection_.TryExecute("ROLLBACK");
        throw;
    }
}

PreferenceMap PreferenceDatabase::ReadEntries() {
    PreferenceMap values;
    SqliteStatement rows = connection_.Prepare("SELECT key, kind, value FROM preferences");
    while (rows.Step()) {
        if (rows.ColumnType(0) != SQLITE_TEXT) {
            throw PreferenceFileDamaged("an entry has a key that is not text");
        }
        values.emplace(rows.ColumnText(0), ReadValue(rows));
    }
    return values;
}

PreferenceDatabase::WriteStatements& PreferenceDatabase::Statements() {
    if (!statements_) {
        statements_.emplace(WriteStatements{
            connection_.Prepare("BEGIN IMMEDIATE"),
            connection_.Prepare("COMMIT"),
            connection_.Prepare("ROLLBACK"),
            connection_.Prepare(
                "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
            connection_.Prepare("DELETE FROM preferences WHERE key = ?1"),
        });
    }
    return *statements_;
}

namespace {

// Runs a kept statement to its end and makes it ready for the next run, also on failure.
void RunKept(SqliteStatement& statement) {
    try {
        while (statement.Step()) {
        }
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
}

}  // namespace

void PreferenceDatabase::Write(const PreferenceMap& values, const PendingChanges& changes) {
    if (readOnly_) {
        throw SqliteError(SQLITE_READONLY, "the file is open for reading only");
    }
    WriteStatements& statements = Statements();
    RunKept(statements.begin);
    try {
        WriteChanges(values, changes);
        RunKept(statements.commit);
    } catch (...) {
        try {
            RunKept(statements.rollback);
        } catch (const SqliteError&) {
            // SQLite rolled the transaction back itself (or it never began).
        }
        throw;
    }
}

void PreferenceDatabase::WriteChanges(const PreferenceMap& values, const PendingChanges& changes) {
    if (changes.clearAll) {
        connection_.Execute("DELETE FROM preferences");
    }
    WriteStatements& statements = Statements();
    for (const std::string& key : changes.keys) {
        const auto found = values.find(key);
        if (found != values.end()) {
            statements.upsert.BindText(1, key);
            BindValue(statements.upsert, found->second);
            RunKept(statements.upsert);
        } else if (!changes.clearAll) {
            statements.remove.BindText(1, key);
            RunKept(statements.remove);
        }
    }
}

int PreferenceDatabase::NoteLogPages(void* database, sqlite3* /*db*/, const char* /*name*/,
                                     int pages) {
    static_cast<PreferenceDatabase*>(database)->logPages_ = pages;
    return SQLITE_OK;
}

bool PreferenceDatabase::CheckpointIfDue() {
    if (readOnly_ || logPages_ < kCheckpointPages) {
        return false;
    }
    logPages_ = 0;
    // Passive: copies what no reader still needs and never waits; what is left is copied
    // at a later try. With full syncs the file is synced before the log may be reused.
    const int code = sqlite3_wal_checkpoint_v2(connection_.Handle(), "main",
                                               SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        Log::WarningF(
            "Preference store log could not be copied into its file ({}): the saves stay in "
            "the log and the copy is tried again after a later save",
            sqlite3_errmsg(connection_.Handle()));
    }
    return code == SQLITE_OK;
}

}  // namespace eng
