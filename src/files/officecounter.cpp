#include "files/officecounter.h"

#include "shell/counter.h"

namespace icra::files {

OfficeFileNumber takeOfficeFileNumber(db::Database& db)
{
    // The increment and the read are one statement: the engine's row lock
    // (PostgreSQL) or write lock (SQLite) orders concurrent callers, and each
    // one sees the value its own update wrote.
    const auto rows = db.rows(QStringLiteral("UPDATE sayac SET Sayac_foyno = COALESCE(Sayac_foyno, 0) + 1 "
                                             "WHERE COALESCE(Sayac_foyno, 0) < ? "
                                             "RETURNING Sayac_calismayili, Sayac_foyno"),
                              {shell::kMaxOfficeFileNumber});
    if (rows.empty()) {
        const bool exists = db.scalar(QStringLiteral("SELECT count(*) FROM sayac")).toInt() > 0;
        throw CounterError(exists ? shell::kCounterTooLarge : kCounterMissing);
    }
    const db::Row& r = rows.front();
    return {static_cast<int>(r.integer(QStringLiteral("Sayac_calismayili"))),
            static_cast<int>(r.integer(QStringLiteral("Sayac_foyno")))};
}

}  // namespace icra::files
