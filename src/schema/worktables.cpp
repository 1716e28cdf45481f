/*
 * Creates one connection-local work table by finding its name in tempTables() and turning each
 * column into SQL with the database dialect.
 */
#include "schema/worktables.h"

#include "schema/tables_groups.h"

#include <QStringList>

namespace icra::schema {

void recreateWorkTable(db::Database& db, const QString& name)
{
    for (const TableDef& t : tempTables()) {
        if (t.name != name)
            continue;
        QStringList columns;
        for (const ColumnDef& c : t.columns)
            columns << db.dialect().columnSql(c);
        db.createTemp(QLatin1Char('#') + name, columns.join(QStringLiteral(", ")));
        return;
    }
    // This is reached only when no work table definition has the given name.
    throw db::DbError(QStringLiteral("unknown work table %1").arg(name));
}

}  // namespace icra::schema
