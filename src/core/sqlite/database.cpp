/*
 * Wraps SQLite's C interface: a connection prepares statements and binds their values, a statement
 * is stepped one row at a time, and error codes become exceptions. Execute and the transaction
 * commands go through Prepare, which takes the connection from Handle and so throws after Close.
 * Nested transactions are built from numbered savepoints.
 */
#include "core/sqlite/database.h"

#include "engine/base/log.h"

#include <sqlite3.h>

namespace Orvane::SQLite {
namespace {

// The message is that of the connection's latest call, so check a status before calling SQLite
// again.
void Check(int status, sqlite3* database) {
    if (status != SQLITE_OK)
        throw SQLiteError(sqlite3_errmsg(database));
}

struct Binder {
    sqlite3_stmt* statement;
    // SQLite counts parameters from 1.
    int index;
    bool datesAsTicks;

    int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
    int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(const std::string& text) const {
        // SQLITE_TRANSIENT makes SQLite copy the bytes; the arguments, or the text made from a
        // date, may be gone before the first step.
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    int operator()(const Engine::Bytes& bytes) const {
        // An empty vector may have a null data pointer, which SQLite would bind as NULL instead of
        // an empty blob.
        return bytes.empty() ? sqlite3_bind_zeroblob(statement, index, 0)
                             : sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    // Visits again with the stored form, an integer or a text, so this goes only one level deep.
    int operator()(const DateTime& date) const { return std::visit(*this, StoredDate(date, datesAsTicks)); }
};

Value ReadColumn(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL)
        return {};
    if (type == SQLITE_INTEGER)
        return std::int64_t(sqlite3_column_int64(statement, column));
    if (type == SQLITE_FLOAT)
        return sqlite3_column_double(statement, column);
    // The length is asked after the pointer, as SQLite advises. An empty blob gives null and 0,
    // hence an empty range; text is taken by length, so embedded NULs survive.
    const auto* begin = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    const auto* end = begin + sqlite3_column_bytes(statement, column);
    return type == SQLITE_TEXT ? Value(std::string(begin, end)) : Value(Engine::Bytes(begin, end));
}

} // namespace

Statement::Statement(sqlite3_stmt* prepared) : _statement(prepared, sqlite3_finalize) {}

std::optional<Values> Statement::Next() {
    sqlite3_stmt* statement = _statement.get();
    // Stepping a finished statement again would make SQLite restart it, so the end is remembered.
    // Empty SQL prepares to a null statement and counts as having no rows.
    const int status = _done || !statement ? SQLITE_DONE : sqlite3_step(statement);
    // Set before the throw below, so a failed statement is not stepped again either.
    _done = status != SQLITE_ROW;
    if (status == SQLITE_DONE)
        return std::nullopt;
    if (status != SQLITE_ROW)
        Check(status, sqlite3_db_handle(statement));
    Values row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        row.push_back(ReadColumn(statement, column));
    return row;
}

std::vector<std::string> Statement::ColumnNames() const {
    std::vector<std::string> names(sqlite3_column_count(_statement.get()));
    for (int column = 0; column < int(names.size()); ++column)
        names[column] = sqlite3_column_name(_statement.get(), column);
    return names;
}

// With sqlite3_close_v2 a Statement may outlive Close; SQLite frees the connection when the last
// one is finalized.
Database::Database(std::filesystem::path databasePath, bool storeDateTimeAsTicks)
    : _path(std::move(databasePath)), _storeDateTimeAsTicks(storeDateTimeAsTicks), _handle(nullptr, sqlite3_close_v2) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open(_path.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails. It is owned before the check, so
    // the message can be read and the handle is still closed on a throw.
    _handle.reset(handle);
    Check(status, handle);
    // Otherwise a misspelt column name would be taken for a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    SetBusyTimeout(_busyTimeout);
}

void Database::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(Handle(), int(timeout.count()));
    _busyTimeout = timeout;
}

Statement Database::Prepare(const Sql& sql) const {
    if (trace)
        Engine::Log::Info("SQL: {}", sql.text);
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement of the text is compiled; what follows its semicolon is not run.
    Check(sqlite3_prepare_v2(Handle(), sql.text.c_str(), -1, &prepared, nullptr), Handle());
    // Owned before the binding, so a failed bind still finalizes it.
    Statement statement(prepared);
    for (int i = 0; i < int(sql.args.size()); ++i)
        Check(std::visit(Binder{prepared, i + 1, _storeDateTimeAsTicks}, sql.args[i]), Handle());
    return statement;
}

int Database::Execute(std::string query, Values args) {
    const auto start = std::chrono::steady_clock::now();
    // A difference of totals gives 0 for statements that change no rows, such as BEGIN, where
    // sqlite3_changes would repeat an earlier count. It includes rows changed by triggers.
    const int changesBefore = sqlite3_total_changes(Handle());
    Statement statement = Prepare({std::move(query), std::move(args)});
    while (statement.Next()) {
    }
    if (timeExecution)
        Engine::Log::Info("SQL took {:.3f} ms",
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return sqlite3_total_changes(Handle()) - changesBefore;
}

bool Database::IsInTransaction() const {
    // SQLite leaves autocommit mode while a transaction is open, including one begun by a
    // savepoint.
    return !sqlite3_get_autocommit(Handle());
}

void Database::BeginTransaction() {
    Execute("BEGIN");
}

void Database::Commit() {
    if (IsInTransaction())
        Execute("COMMIT");
}

void Database::Rollback() {
    if (IsInTransaction())
        Execute("ROLLBACK");
}

std::string Database::SaveTransactionPoint() {
    // The number only grows, so nested savepoints of a connection have different names: S1, then
    // S2 inside it.
    std::string name = fmt::format("S{}", ++_savepointCount);
    Execute("SAVEPOINT " + Quote(name));
    return name;
}

void Database::Release(std::string_view savepoint) {
    Execute("RELEASE " + Quote(savepoint));
}

void Database::RollbackTo(std::string_view savepoint) {
    Execute("ROLLBACK TO " + Quote(savepoint));
}

void Database::RunInTransaction(const std::function<void()>& action) {
    const std::string savepoint = SaveTransactionPoint();
    try {
        action();
        // Releasing the outermost savepoint commits. Being inside the try, a commit that fails is
        // rolled back too.
        Release(savepoint);
    } catch (...) {
        // Some failures make SQLite roll the whole transaction back by itself.
        if (IsInTransaction()) {
            // ROLLBACK TO undoes the changes but keeps the savepoint; without the release, an
            // outermost one would leave its transaction open.
            RollbackTo(savepoint);
            Release(savepoint);
        }
        throw;
    }
}

sqlite3* Database::Handle() const {
    if (!_handle)
        throw SQLiteError("the database is closed");
    return _handle.get();
}

} // namespace Orvane::SQLite
