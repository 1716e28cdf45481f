/*
 * Reads the `icra` rows that an export writes into ExportFile values, either for a list of keys or
 * for one key. ticked fills the temporary table "#tempbul" with the keys inside one transaction
 * and then selects the rows whose key is in that table. current selects one row by its key. Both
 * use kColumns and read. tickedKeys turns a search result into the key list that ticked takes.
 */
#include "etakip/selection.h"

namespace icra::etakip {

namespace {

// The text ends in a blank so that a WHERE clause can be appended to it directly.
const QString kColumns = QStringLiteral(
    "SELECT Icra_sira, Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_bk84, Icra_parabirimi FROM icra ");

// Copies each row of q into an ExportFile in the query's order; an empty result gives an empty
// vector. The year and number are narrowed to int.
std::vector<ExportFile> read(db::Query q)
{
    std::vector<ExportFile> out;
    while (q.next()) {
        ExportFile f;
        f.Icra_sira = q.integer(QStringLiteral("Icra_sira"));
        f.Icra_foyyil = int(q.integer(QStringLiteral("Icra_foyyil")));
        f.Icra_foyno = int(q.integer(QStringLiteral("Icra_foyno")));
        f.Icra_takiptip = q.text(QStringLiteral("Icra_takiptip"));
        f.Icra_takiptarihi = q.date(QStringLiteral("Icra_takiptarihi"));
        f.Icra_bk84 = q.flag(QStringLiteral("Icra_bk84"));
        f.Icra_parabirimi = q.text(QStringLiteral("Icra_parabirimi"));
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

std::vector<ExportFile> ExportSelection::ticked(db::Database& db, const QList<qint64>& keys)
{
    const QString bul = QStringLiteral("#tempbul");
    // Dropping and creating the table again means no keys from an earlier export stay behind.
    db.dropTemp(bul);
    db.createTemp(bul, QStringLiteral("icra_sira integer"));
    // SQL uses the name the database returns, which can differ from "#tempbul".
    const QString table = db.tempName(bul);
    {
        // All keys are inserted in one transaction. A key listed twice is inserted twice, but the
        // IN subquery still yields its row once. A key with no row matches nothing.
        db::Transaction tx(db);
        for (qint64 key : keys)
            db.exec(QStringLiteral("INSERT INTO %1 (icra_sira) VALUES (?)").arg(table), {key});
        tx.commit();
    }
    return read(db.query(kColumns
                         + QStringLiteral("WHERE Icra_sira IN (SELECT icra_sira FROM %1) "
                                          "ORDER BY Icra_foyyil, Icra_foyno, Icra_sira")
                               .arg(table)));
}

std::vector<ExportFile> ExportSelection::current(db::Database& db, qint64 icraSira)
{
    // Zero or a negative key means there is no current file, so no query is run.
    if (icraSira <= 0)
        return {};
    return read(db.query(kColumns + QStringLiteral("WHERE Icra_sira = ?"), {icraSira}));
}

QList<qint64> ExportSelection::tickedKeys(const std::vector<files::SearchRow>& rows)
{
    QList<qint64> keys;
    for (const auto& r : rows)
        if (r.c)
            keys << r.Icra_sira;
    return keys;
}

}  // namespace icra::etakip
