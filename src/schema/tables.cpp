// The full table and view lists of the current schema version, built once.

#include "schema/rowconflict.h"
#include "schema/tables_groups.h"

#include <iterator>

namespace icra::schema {

const std::vector<TableDef>& allTables()
{
    // Built on the first call only; later calls return the same vector, so the pointers findTable
    // hands out stay valid.
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> all;
        // Moves each group's tables onto the end, so the order is file, claim, document and
        // activity tables.
        auto append = [&all](std::vector<TableDef> group) {
            all.insert(all.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
        };
        append(fileTables());
        append(claimTables());
        append(documentTables());
        append(activityTables());
        // The tables people edit in windows carry a row version, last.
        for (TableDef& t : all) {
            if (db::hasRowVersion(t.name)) {
                // Pushed after the group's own columns, so the version is the table's last column:
                // not null, starting at 1.
                ColumnDef version = integer(db::kRowVersion);
                version.notNull = true;
                version.defaultValue = QStringLiteral("1");
                t.columns.push_back(version);
            }
        }
        return all;
    }();
    return tables;
}

const std::vector<ViewDef>& allViews()
{
    static const std::vector<ViewDef> views = searchViews();
    return views;
}

const TableDef* findTable(const QString& name)
{
    // Exact, case-sensitive match; the first table of that name wins.
    for (const TableDef& t : allTables()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

int columnWidth(const QString& table, const QString& column)
{
    // Example: ("icrahaciz", "Haciz_borcluadi") gives 80, ("icrahaciz", "Haciz_muhafaza") a flag
    // gives 0, and an unknown table or column falls through to -1.
    if (const TableDef* t = findTable(table)) {
        for (const ColumnDef& c : t->columns) {
            if (c.name == column)
                return c.kind == ColumnKind::FixedText || c.kind == ColumnKind::WideText ? c.width : 0;
        }
    }
    return -1;
}

}  // namespace icra::schema
