#include "calc/rowvalues.h"

#include "schema/database.h"
#include "schema/rowconflict.h"

#include <QStringList>

namespace icra::calc {

namespace {

// "a = ? and b is null ..." with the values of the non-null columns.
QString whereOf(const ColumnValues& values, QVariantList& params)
{
    QStringList parts;
    for (const auto& [column, value] : values) {
        if (value.isNull()) {
            parts << column + QStringLiteral(" is null");
        } else {
            parts << column + QStringLiteral(" = ?");
            params << value;
        }
    }
    return parts.join(QStringLiteral(" and "));
}

// The rows of one file: the first column holds the file's key.
void lockRowsOf(db::Database& db, const QString& table, const ColumnValues& values)
{
    db::lockKeylessRows(db, table, values.empty() ? 0 : values.front().second.toLongLong());
}

// Removes every row holding `old` and puts back all but one of them.
// None left: the row was changed or deleted elsewhere since it was read.
void takeOne(db::Database& db, const QString& table, const ColumnValues& old)
{
    QVariantList params;
    const QString where = whereOf(old, params);
    const int count =
        db.scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params).toInt();
    db::requireRow(count, db::recordName(table));
    db.exec(QStringLiteral("delete from %1 where %2").arg(table, where), params);
    for (int i = 1; i < count; ++i)
        InsertRow(db, table, old);
}

}  // namespace

void InsertRow(db::Database& db, const QString& table, const ColumnValues& values)
{
    db::Transaction tx(db);
    lockRowsOf(db, table, values);
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
    tx.commit();
}

void ReplaceRow(db::Database& db, const QString& table, const ColumnValues& old, const ColumnValues& now)
{
    db::Transaction tx(db);
    lockRowsOf(db, table, old);
    takeOne(db, table, old);
    InsertRow(db, table, now);
    tx.commit();
}

void DeleteRow(db::Database& db, const QString& table, const ColumnValues& old)
{
    db::Transaction tx(db);
    lockRowsOf(db, table, old);
    takeOne(db, table, old);
    tx.commit();
}

}  // namespace icra::calc
