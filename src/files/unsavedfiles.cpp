/*
 * Records which workstation opened each new, unsaved file, and removes the abandoned ones.
 * markNewFile stamps a file when it is opened; removeAbandonedNewFiles later deletes the matching
 * files together with their party rows. Both do nothing when recordsWorkstation does not find both
 * columns.
 */
#include "files/unsavedfiles.h"

#include "files/filecodes.h"

#include <QSysInfo>

namespace icra::files {

namespace {

const QString kWorkstationColumn = QStringLiteral("icra_istasyon");
const QString kOpenedColumn = QStringLiteral("icra_acilistarihi");

}  // namespace

QString workstationName()
{
    QString name = QSysInfo::machineHostName().trimmed();
    // An empty host name becomes "?", so the stored name is never empty; the name is then cut to
    // 50 characters.
    if (name.isEmpty())
        name = QStringLiteral("?");
    return name.left(50);
}

bool recordsWorkstation(db::Database& db)
{
    const QStringList columns = db.columnNames(QStringLiteral("icra"));
    return columns.contains(kWorkstationColumn) && columns.contains(kOpenedColumn);
}

void markNewFile(db::Database& db, qint64 icraSira, const QString& workstation, const QDateTime& now)
{
    if (!recordsWorkstation(db))
        return;
    db.exec(QStringLiteral("UPDATE icra SET Icra_istasyon = ?, Icra_acilistarihi = ? WHERE Icra_sira = ?"),
            {workstation, now, icraSira});
}

int removeAbandonedNewFiles(db::Database& db, const QString& workstation, const QDateTime& now)
{
    if (!recordsWorkstation(db))
        return 0;
    // The files to remove, as one condition on icra used by every statement.
    const QString which = QStringLiteral(
        "SELECT Icra_sira FROM icra WHERE Icra_takiptip = ? "
        "AND (Icra_istasyon = ? OR Icra_acilistarihi IS NULL OR Icra_acilistarihi < ?)");
    // A file counts as abandoned when it still has the unsaved type and either belongs to this
    // workstation, has no opening time, or was opened more than a day before now.
    const QVariantList params{kUnsavedType, workstation, now.addDays(-1)};
    // The child tables are emptied first, inside one transaction, while their files still match
    // the condition. The count returned covers the icra rows only.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira IN (%1)").arg(which), params);
    db.exec(QStringLiteral("DELETE FROM icradavaci WHERE Icradavaci_kartsira IN (%1)").arg(which), params);
    db.exec(QStringLiteral("DELETE FROM icradavali WHERE Icradavali_kartsira IN (%1)").arg(which), params);
    const int removed = db.exec(QStringLiteral("DELETE FROM icra WHERE Icra_sira IN (%1)").arg(which), params);
    tx.commit();
    return removed;
}

}  // namespace icra::files
