/*
 * Builds the listing query of a party table from a PartyListSource, reads it into PartyListRow
 * values, and counts a party's links to files. The filter adds at most one WHERE condition; the
 * two name filters use the dialect's folded comparisons with the text as their single parameter.
 */
#include "files/partylist.h"

#include "schema/rowconflict.h"

#include "schema/database.h"

namespace icra::files {

PartyList listParties(db::Database& db, const PartyListSource& s, ListFilter filter, const QString& text)
{
    const auto& d = db.dialect();
    QString where;
    QVariantList params;
    switch (filter) {
    case ListFilter::All: break;
    case ListFilter::StartsWith:
        where = QStringLiteral(" WHERE ") + d.startsWithFolded(s.nameColumn);
        params << text;
        break;
    case ListFilter::Contains:
        where = QStringLiteral(" WHERE ") + d.containsFolded(s.nameColumn);
        params << text;
        break;
    case ListFilter::Unattached:
        // A null link would make NOT IN false for every row.
        where = QStringLiteral(" WHERE %1 NOT IN (SELECT %2 FROM %3 WHERE %2 IS NOT NULL)")
                    .arg(s.keyColumn, s.linkColumn, s.linkTable);
        break;
    }
    QStringList columns{s.keyColumn, s.nameColumn};
    columns += s.detailColumns;
    // The version column is read only when the table has one; otherwise each row's version stays
    // 0.
    const bool versioned = db::hasRowVersion(s.table);
    if (versioned)
        columns << db::kRowVersion;
    // The key after the Turkish name order keeps parties with the same name in a fixed order.
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, %5")
                            .arg(columns.join(QStringLiteral(", ")), s.table, where, d.orderTurkish(s.nameColumn),
                                 s.keyColumn);
    PartyList out;
    auto q = db.query(sql, params);
    while (q.next()) {
        PartyListRow row;
        row.key = int(q.integer(s.keyColumn));
        row.name = q.text(s.nameColumn);
        // Details are read in the order of detailColumns, which is the order callers index them
        // by.
        for (const QString& c : s.detailColumns)
            row.details << q.text(c);
        if (versioned)
            row.version = int(q.integer(db::kRowVersion));
        out.push_back(std::move(row));
    }
    return out;
}

int attachedFileCount(db::Database& db, const PartyListSource& s, int key)
{
    // Counts link rows, not distinct files.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(s.linkTable, s.linkColumn), {key}).toInt();
}

}  // namespace icra::files
