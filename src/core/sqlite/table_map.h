/// How a row type is stored. A row type has a static Map:
///
///     static TableMap<Moon> Map() { return {"moons", {{"id", &Moon::id}, {"name", &Moon::name}}}; }
///
/// The first column is the primary key.
#pragma once

#include "core/sqlite/sql.h"

#include <functional>

namespace Orvane::SQLite {

template <class Row>
struct Column {
    template <class T>
    Column(std::string name, T Row::*member)
        : name(std::move(name)), get([member](const Row& row) { return Value(row.*member); }),
          set([member](Row& row, const Value& value) { row.*member = ValueAs<T>(value); }) {
        type = std::is_integral_v<T>            ? "INTEGER"
               : std::is_floating_point_v<T>    ? "REAL"
               : std::is_same_v<T, std::string> ? "TEXT"
                                                : "BLOB";
    }

    std::string name;
    const char* type = nullptr;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, const Value&)> set;
};

template <class Row>
struct TableMap {
    std::string name;
    std::vector<Column<Row>> columns;

    Field PrimaryKey() const { return Field(columns.front().name); }
    /// The quoted column names, with commas between.
    std::string ColumnList() const {
        std::string list;
        for (const Column<Row>& column : columns)
            list += (list.empty() ? "" : ", ") + Quote(column.name);
        return list;
    }
    /// "(?, ?)" with the row's values.
    Sql Tuple(const Row& row) const {
        Sql tuple;
        for (const Column<Row>& column : columns)
            tuple.Append({tuple.args.empty() ? "(?" : ", ?", {column.get(row)}});
        return tuple.Append({")"});
    }
    /// Values under names that the row type does not have are left out.
    Row Read(std::span<const std::string> names, std::span<const Value> values) const {
        Row row{};
        for (std::size_t i = 0; i < names.size(); ++i)
            for (const Column<Row>& column : columns)
                if (column.name == names[i])
                    column.set(row, values[i]);
        return row;
    }
};

} // namespace Orvane::SQLite
