#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A failed SQLite call: the primary result code and SQLite's own message.
class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& message);
    int Code() const { return code_; }

  private:
    int code_;
};

// One prepared statement. Values only ever reach SQL through the Bind calls.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(SqliteStatement&&) noexcept = default;
    SqliteStatement& operator=(SqliteStatement&&) noexcept = default;

    // Parameters count from 1, as in SQLite.
    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);

    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool Step();
    // Makes the statement ready to run again and clears its bindings.
    void Reset();

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    std::string ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// How a database file is opened.
enum class SqliteOpenMode {
    // For reading and writing, creating the file when missing.
    ReadWrite,
    // For reading only; SQLite may still need to create the WAL's companion files.
    ReadOnly,
    // For reading only, taking the file as one nobody changes: SQLite then needs no lock
    // and no companion file, so this works in a folder that cannot be written. A WAL
    // beside the file is not read.
    Immutable,
};

// An open SQLite database file, closed when destroyed.
class SqliteConnection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file,
                              SqliteOpenMode mode = SqliteOpenMode::ReadWrite);
    SqliteConnection(SqliteConnection&&) noexcept = default;
    SqliteConnection& operator=(SqliteConnection&&) noexcept = default;

    // Runs one statement of fixed SQL text that takes no values (schema, pragmas,
    // transaction control).
    void Execute(std::string_view sql);
    // As Execute, but reports failure instead of throwing (for clean-up paths).
    bool TryExecute(std::string_view sql) noexcept;
    SqliteStatement Prepare(std::string_view sql);
    // The first column of the first row of fixed SQL text, such as a pragma query.
    std::int64_t QueryInt(std::string_view sql);
    std::string QueryText(std::string_view sql);

    bool IsReadOnly() const;
    // Whether closing the last connection copies the WAL into the file (SQLite's default).
    void SetCheckpointOnClose(bool enabled);
    sqlite3* Handle() const { return db_.get(); }

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace eng
