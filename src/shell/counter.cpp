/*
 * Reads and writes the single sayac row, checking the file number against the 16-bit limit and the
 * working year against the moving date bounds before any write.
 */
#include "shell/counter.h"

#include "shell/datelimits.h"

namespace icra::shell {

OfficeCounter readCounter(db::Database& db)
{
    const db::Row r = db.first(QStringLiteral("SELECT * FROM sayac"));
    // An empty table yields the current year, number 0 and exists false.
    if (!r.has(QStringLiteral("Sayac_foyno")))
        return {QDate::currentDate().year(), 0, false};
    return {static_cast<int>(r.integer(QStringLiteral("Sayac_calismayili"))),
            static_cast<int>(r.integer(QStringLiteral("Sayac_foyno"))), true};
}

QString saveCounter(db::Database& db, const OfficeCounter& c)
{
    if (c.Sayac_foyno < 0 || c.Sayac_foyno > kMaxOfficeFileNumber)
        return kCounterTooLarge;
    // Today in 2025, latestYear() is 2026, so the years 1990 to 2026 are accepted.
    if (c.Sayac_calismayili < earliestYear() || c.Sayac_calismayili > latestYear())
        return QStringLiteral("Çalışma yılı %1 ile %2 arasında olmalıdır!").arg(earliestYear()).arg(latestYear());
    db::Transaction tx(db);
    // The UPDATE has no WHERE and changes every row; zero changed rows means the table is empty,
    // and the row is inserted in the same transaction.
    const int n = db.exec(QStringLiteral("UPDATE sayac SET Sayac_calismayili = ?, Sayac_foyno = ?"),
                          {c.Sayac_calismayili, c.Sayac_foyno});
    if (n == 0)
        db.exec(QStringLiteral("INSERT INTO sayac (Sayac_calismayili, Sayac_foyno) VALUES (?, ?)"),
                {c.Sayac_calismayili, c.Sayac_foyno});
    tx.commit();
    return {};
}

}  // namespace icra::shell
