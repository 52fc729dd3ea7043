/// Narrows, orders and pages rows. Each step answers a new query and leaves this one as it is; nothing is read before
/// rows or a count are asked for. The database must outlive its queries.
#pragma once

#include "core/sqlite/database.h"

namespace Orvane::SQLite {

template <class Row>
using RowReader = std::function<Row(std::span<const Value>)>;

/// Rows read on demand.
template <class Row>
class Cursor {
public:
    Cursor(Statement statement, RowReader<Row> read) : _statement(std::move(statement)), _read(std::move(read)) {}

    std::optional<Row> Next() {
        const auto values = _statement.Next();
        return values ? std::optional(_read(*values)) : std::nullopt;
    }
    /// Those not read yet.
    std::vector<Row> ToList() {
        std::vector<Row> rows;
        while (auto row = Next())
            rows.push_back(std::move(*row));
        return rows;
    }

private:
    Statement _statement;
    RowReader<Row> _read;
};

/// The part of a query that does not depend on the row type.
struct Selection {
    const Database* database = nullptr;
    /// "SELECT ... FROM ...".
    Sql source;
    Sql where{"1"};
    std::string order;
    /// A negative limit is none.
    std::int64_t limit = -1, offset = 0;

    Sql ToSql() const {
        return Sql(source).Append({" WHERE "}).Append(where).Append({order + " LIMIT ? OFFSET ?", {limit, offset}});
    }
};

template <class Row>
class TableQuery {
public:
    TableQuery(Selection selection, RowReader<Row> read) : _selection(std::move(selection)), _read(std::move(read)) {}

    /// Conditions and orderings apply before Skip and Take, wherever they stand.
    TableQuery Where(const Sql& condition) const {
        return With([&](Selection& s) { s.where = s.where && condition; });
    }
    TableQuery OrderBy(const Field& field) const { return Ordered(field.Quoted()); }
    TableQuery OrderByDescending(const Field& field) const { return Ordered(field.Quoted() + " DESC"); }
    TableQuery Skip(int count) const {
        return With([&](Selection& s) {
            s.offset += std::max(count, 0);
            s.limit = s.limit < 0 ? s.limit : std::max<std::int64_t>(s.limit - std::max(count, 0), 0);
        });
    }
    TableQuery Take(int count) const {
        const std::int64_t limit = std::max(count, 0);
        return With([&](Selection& s) { s.limit = s.limit < 0 ? limit : std::min(s.limit, limit); });
    }

    template <class Selector, class Result = std::invoke_result_t<Selector, Row>>
    TableQuery<Result> Select(Selector selector) const {
        return {_selection, [read = _read, selector](auto values) { return selector(read(values)); }};
    }

    /// Every pair of rows whose keys are equal, through `selector(outerRow, innerRow)`.
    template <class Inner, class Selector, class Result = std::invoke_result_t<Selector, Row, Inner>>
    TableQuery<Result> Join(const TableQuery<Inner>& inner, const Field& outerKey, const Field& innerKey,
                            Selector selector) const {
        Sql source{"SELECT * FROM ("};
        source.Append(_selection.ToSql()).Append({") AS o JOIN ("}).Append(inner._selection.ToSql());
        source.Append({") AS i ON o." + outerKey.Quoted() + " = i." + innerKey.Quoted()});
        const std::size_t width = Prepare().ColumnNames().size();
        return {{_selection.database, source}, [read = _read, readInner = inner._read, width, selector](auto values) {
                    return selector(read(values.first(width)), readInner(values.subspan(width)));
                }};
    }

    Cursor<Row> Deferred() const { return {Prepare(), _read}; }
    std::vector<Row> ToList() const { return Deferred().ToList(); }
    int Count() const {
        const Sql sql = _selection.ToSql();
        return _selection.database->template ExecuteScalar<int>("SELECT count(*) FROM (" + sql.text + ")", sql.args);
    }
    std::optional<Row> FirstOrDefault() const { return Take(1).Deferred().Next(); }
    /// These two throw when there is no such row.
    Row First() const {
        if (auto row = FirstOrDefault())
            return std::move(*row);
        throw SQLiteError("the query has no such row");
    }
    Row ElementAt(int index) const { return (index < 0 ? Take(0) : Skip(index)).First(); }

private:
    template <class>
    friend class TableQuery;

    template <class Change>
    TableQuery With(Change change) const {
        TableQuery query = *this;
        change(query._selection);
        return query;
    }
    TableQuery Ordered(const std::string& term) const {
        return With([&](Selection& s) { s.order += (s.order.empty() ? " ORDER BY " : ", ") + term; });
    }
    Statement Prepare() const { return _selection.database->Prepare(_selection.ToSql()); }

    Selection _selection;
    RowReader<Row> _read;
};

} // namespace Orvane::SQLite
