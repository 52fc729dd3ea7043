/// A database whose tables are row types (see TableMap). What changes rows answers how many.
#pragma once

#include "core/sqlite/table_map.h"
#include "core/sqlite/table_query.h"

namespace Orvane::SQLite {

/// What an insert does when it would break a constraint.
enum class OnConflict { Abort, Ignore, Replace };

// Builds SQL from the map that each row type supplies through its static Map() and runs it through
// the base class. Update and Delete take the key's value from the first column but compare it with
// PrimaryKey(), so a map must list its primary key first.
class SQLiteConnection : public Database {
public:
    using Database::Database;

    // A table that already exists is left as it is, even if the row type has gained columns since.
    template <class Row>
    void CreateTable() {
        const TableMap<Row>& map = MapOf<Row>();
        std::string columns;
        for (const Column<Row>& column : map.columns)
            columns += Quote(column.name) + " " + column.type + ", ";
        // Each column ends in a comma, so the key clause can close the list: ("id" INTEGER, "name"
        // TEXT, PRIMARY KEY ("id")).
        Execute("CREATE TABLE IF NOT EXISTS " + Quote(map.name) + " (" + columns + "PRIMARY KEY (" +
                map.PrimaryKey().Quoted() + "))");
    }
    template <class Row>
    int DropTable() {
        return Execute("DROP TABLE IF EXISTS " + Quote(MapOf<Row>().name));
    }

    template <class Row>
    TableQuery<Row> Table() const {
        const Sql source{"SELECT " + MapOf<Row>().ColumnList() + " FROM " + Quote(MapOf<Row>().name)};
        std::vector<std::string> names;
        // The reader pairs names with values by position, so these must follow the order of
        // ColumnList in the SELECT.
        for (const Column<Row>& column : MapOf<Row>().columns)
            names.push_back(column.name);
        return {{this, source}, ReaderOf<Row>(std::move(names))};
    }
    template <class Row>
    Cursor<Row> DeferredQuery(std::string query, Values args = {}) const {
        Statement statement = Prepare({std::move(query), std::move(args)});
        // The names come from the result itself, so a query may choose its own columns and order.
        // They are read before the statement is moved away.
        RowReader<Row> read = ReaderOf<Row>(statement.ColumnNames());
        return {std::move(statement), std::move(read)};
    }
    template <class Row>
    std::vector<Row> Query(std::string query, Values args = {}) const {
        return DeferredQuery<Row>(std::move(query), std::move(args)).ToList();
    }
    /// By a condition or by the primary key. Get throws where Find answers none.
    template <class Row, class Key>
    std::optional<Row> Find(const Key& key) const {
        return Table<Row>().Where(Matching<Row>(key)).FirstOrDefault();
    }
    template <class Row, class Key>
    Row Get(const Key& key) const {
        return Table<Row>().Where(Matching<Row>(key)).First();
    }

    template <class Row>
    int Insert(const Row& row, OnConflict conflict = OnConflict::Abort) {
        // Indexed by OnConflict, so the order must match the enum's.
        constexpr const char* VERBS[] = {"INSERT INTO ", "INSERT OR IGNORE INTO ", "INSERT OR REPLACE INTO "};
        const TableMap<Row>& map = MapOf<Row>();
        // A row skipped under Ignore counts as 0.
        return Run(
            Sql{VERBS[int(conflict)] + Quote(map.name) + " (" + map.ColumnList() + ") VALUES "}.Append(map.Tuple(row)));
    }
    template <class Row>
    int InsertOrReplace(const Row& row) {
        return Insert(row, OnConflict::Replace);
    }
    template <class Row>
    int Update(const Row& row) {
        const TableMap<Row>& map = MapOf<Row>();
        Sql sql{"UPDATE " + Quote(map.name) + " SET (" + map.ColumnList() + ") = "};
        // Gives the shape UPDATE "t" SET ("id", "name") = (?, ?) WHERE "id" IS ?, with the key's
        // value bound last. If no row has that key, nothing changes and the answer is 0.
        return Run(sql.Append(map.Tuple(row)).Append({" WHERE "}).Append(Matching<Row>(map.columns[0].get(row))));
    }
    /// Both change all of the rows or none.
    template <class Row>
    int InsertAll(const std::vector<Row>& rows, OnConflict conflict = OnConflict::Abort) {
        // Under Abort a broken constraint throws and undoes the rows already inserted; under
        // Ignore the others stay.
        return ChangeAll(rows, [&](const Row& row) { return Insert(row, conflict); });
    }
    template <class Row>
    int UpdateAll(const std::vector<Row>& rows) {
        return ChangeAll(rows, [&](const Row& row) { return Update(row); });
    }

    /// By a condition or by the primary key.
    template <class Row, class Key>
    int DeleteWhere(const Key& key) {
        return Run(Sql{"DELETE FROM " + Quote(MapOf<Row>().name) + " WHERE "}.Append(Matching<Row>(key)));
    }
    template <class Row>
    int Delete(const Row& row) {
        return DeleteWhere<Row>(MapOf<Row>().columns[0].get(row));
    }
    template <class Row>
    int DeleteAll() {
        // The constant 1 is true for each row. It is passed as Sql, since a plain number would be
        // taken for a key.
        return DeleteWhere<Row>(Sql{"1"});
    }

private:
    // Built on the first use of a row type and kept until the program ends, so references to it
    // can be held freely.
    template <class Row>
    static const TableMap<Row>& MapOf() {
        static const TableMap<Row> map = Row::Map();
        return map;
    }
    template <class Row>
    static RowReader<Row> ReaderOf(std::vector<std::string> names) {
        // The reader owns its names and refers to no connection, so it can be moved into a cursor
        // or query.
        return [names = std::move(names)](std::span<const Value> values) { return MapOf<Row>().Read(names, values); };
    }
    template <class Row, class Key>
    static Sql Matching(const Key& key) {
        // Only an Sql is a condition. A plain string is a key value and gets bound, never parsed
        // as SQL.
        if constexpr (std::is_same_v<Key, Sql>)
            return key;
        else
            return MapOf<Row>().PrimaryKey() == key;
    }
    template <class Row, class Change>
    int ChangeAll(const std::vector<Row>& rows, Change change) {
        int count = 0;
        // A throw from any row leaves through here after the rollback, so a partial count is never
        // returned. An empty list gives 0.
        RunInTransaction([&] {
            for (const Row& row : rows)
                count += change(row);
        });
        return count;
    }
    int Run(const Sql& sql) { return Execute(sql.text, sql.args); }
};

namespace SQLiteFactory {

inline std::unique_ptr<SQLiteConnection> CreateConnection(const std::filesystem::path& databasePath,
                                                          bool storeDateTimeAsTicks = false) {
    // A database that cannot be opened throws from the constructor, so the result is never null.
    return std::make_unique<SQLiteConnection>(databasePath, storeDateTimeAsTicks);
}

} // namespace SQLiteFactory
} // namespace Orvane::SQLite
