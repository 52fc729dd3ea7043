/// An open SQLite file: statements and transactions, without row types. Failures throw SQLiteError.
/// One thread at a time.
#pragma once

#include "core/sqlite/sql.h"

#include <chrono>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Orvane::SQLite {

/// Reads its rows on demand.
class Statement {
public:
    explicit Statement(sqlite3_stmt* prepared);

    /// None after the last row.
    std::optional<Values> Next();
    std::vector<std::string> ColumnNames() const;

private:
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement;
    bool _done = false;
};

class Database {
public:
    /// Creates the file if need be.
    explicit Database(std::filesystem::path databasePath, bool storeDateTimeAsTicks = false);

    const std::filesystem::path& DatabasePath() const { return _path; }
    bool StoreDateTimeAsTicks() const { return _storeDateTimeAsTicks; }
    void Close() { _handle.reset(); }

    /// How long to wait for another connection's lock.
    std::chrono::milliseconds BusyTimeout() const { return _busyTimeout; }
    void SetBusyTimeout(std::chrono::milliseconds timeout);

    Statement Prepare(const Sql& sql) const;
    /// Answers the number of rows changed.
    int Execute(std::string query, Values args = {});
    /// The first column of the first row; T's default when there is none.
    template <class T>
    T ExecuteScalar(std::string query, Values args = {}) const {
        const auto row = Prepare({std::move(query), std::move(args)}).Next();
        return row ? ValueAs<T>(row->front()) : T{};
    }

    bool IsInTransaction() const;
    void BeginTransaction();
    /// Both do nothing outside a transaction.
    void Commit();
    void Rollback();
    /// Begins a transaction if none is open; answers the savepoint's name.
    std::string SaveTransactionPoint();
    void Release(std::string_view savepoint);
    void RollbackTo(std::string_view savepoint);
    /// Undoes the action's changes if it throws. These nest.
    void RunInTransaction(const std::function<void()>& action);

    /// Log each statement (without its values), and how long each Execute takes.
    bool trace = false, timeExecution = false;

private:
    sqlite3* Handle() const;

    std::filesystem::path _path;
    bool _storeDateTimeAsTicks;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
    std::chrono::milliseconds _busyTimeout{100};
    int _savepointCount = 0;
};

} // namespace Orvane::SQLite
