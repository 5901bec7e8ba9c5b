/*
 * Wraps SQLite's C handles in owning objects and turns its result codes into exceptions. A
 * connection opens the file and hands out statements; a statement is bound, stepped row by row,
 * read by column and reset for another run. The statement owns its compiled form but only borrows
 * the database handle, which it needs for error messages. Execute and the Query calls build a
 * statement for one use and finalize it on return.
 */
#include "engine/store/SqliteConnection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <string>

namespace eng {
namespace {

// The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
// SQLITE_BUSY. Without a handle, only the generic text for the code is available.
[[noreturn]] void Fail(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code & 0xff, message);
}

void Check(sqlite3* db, int code) {
    if (code != SQLITE_OK) {
        Fail(db, code);
    }
}

// SQLite takes these lengths as int, and a plain cast of a larger size would give a wrong or
// negative length.
int CheckedLength(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw SqliteError(SQLITE_TOOBIG, "text too long");
    }
    return static_cast<int>(text.size());
}

// "file:<path>?immutable=1", the path percent-encoded so that none of its characters can
// be taken for a part of the URI.
std::string ImmutableUri(const std::filesystem::path& file) {
    // Made absolute so that the URI does not depend on how a relative path is read. "/a b?.db"
    // becomes "file:/a%20b%3F.db?immutable=1"; left as it was, the "?" would begin the query part.
    const std::string path = std::filesystem::absolute(file).string();
    std::string uri = "file:";
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri.push_back(c);
        } else {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    // The null last argument discards the position where parsing stopped, so only the first
    // statement in the text is compiled.
    const int code = sqlite3_prepare_v2(db, sql.data(), CheckedLength(sql), &raw, nullptr);
    statement_.reset(raw);
    Check(db_, code);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // Step.
    Check(db_, sqlite3_bind_text(statement_.get(), index, text.data(), CheckedLength(text),
                                 SQLITE_TRANSIENT));
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    Check(db_, sqlite3_bind_int64(statement_.get(), index, value));
}

void SqliteStatement::BindDouble(int index, double value) {
    Check(db_, sqlite3_bind_double(statement_.get(), index, value));
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // Whatever is neither a row nor the end is thrown, a busy database included.
    Fail(db_, code);
}

void SqliteStatement::Reset() {
    // The result is ignored because sqlite3_reset repeats the error of the last step, which Step
    // has already thrown. Resetting alone would keep the old bindings; once cleared, a parameter
    // that is not bound again reads as NULL.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

// Ask for the type before reading the value: a Column call that converts the value leaves the type
// undefined.
int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted form. Taking the length from SQLite also keeps embedded zero bytes. NULL
    // comes back as an empty string, so only ColumnType can tell the two apart.
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int length = sqlite3_column_bytes(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

void SqliteConnection::Closer::operator()(sqlite3* db) const {
    // With the v2 form, the real close waits until the last unfinalized statement is gone.
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteOpenMode mode) {
    sqlite3* raw = nullptr;
    int code = SQLITE_OK;
    switch (mode) {
        case SqliteOpenMode::ReadWrite:
            code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
            break;
        case SqliteOpenMode::ReadOnly:
            code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
            break;
        case SqliteOpenMode::Immutable:
            code = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    // SQLite usually gives a handle even when opening fails. Owning it before the check lets Fail
    // read its message and still gets it closed when the constructor throws.
    db_.reset(raw);
    if (code != SQLITE_OK) {
        Fail(db_.get(), code);
    }
}

void SqliteConnection::Execute(std::string_view sql) {
    SqliteStatement statement(db_.get(), sql);
    while (statement.Step()) {
    }
}

bool SqliteConnection::TryExecute(std::string_view sql) noexcept {
    try {
        Execute(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    return SqliteStatement(db_.get(), sql);
}

std::int64_t SqliteConnection::QueryInt(std::string_view sql) {
    SqliteStatement statement(db_.get(), sql);
    // No row and a stored 0 give the same answer; QueryText likewise gives an empty string for no
    // row.
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

std::string SqliteConnection::QueryText(std::string_view sql) {
    SqliteStatement statement(db_.get(), sql);
    return statement.Step() ? statement.ColumnText(0) : std::string();
}

void SqliteConnection::SetCheckpointOnClose(bool enabled) {
    // The SQLite option is the negative one, "no checkpoint on close", hence the swapped 0 and 1.
    Check(db_.get(),
          sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr));
}

bool SqliteConnection::IsReadOnly() const {
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name.
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

}  // namespace eng
