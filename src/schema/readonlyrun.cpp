/*
 * Runs a report's statement read-only: runReadOnly() rejects blank text, then hands the work to
 * the PostgreSQL or SQLite runner by the database's engine. The Turkish messages for these
 * outcomes are defined here, and RowBudget stops a result once its row count or estimated memory
 * would pass the limits.
 */
#include "schema/readonlyrun.h"

#include "schema/readonlyrun_engines.h"

#include <QLocale>

namespace icra::db {

const QString kReadOnlyMessage =
    QStringLiteral("Rapor yalnızca okuyabilir; veritabanını değiştiren komutlar çalıştırılmaz.");
const QString kOneStatementMessage = QStringLiteral(
    "Rapor dosyası tek bir sorgu içermelidir; ilk sorgudan sonra gelen komutlar çalıştırılmaz.");

QString timeLimitMessage(int timeLimitMs)
{
    // Turkish formatting with at most 4 significant digits: 30000 ms gives "30", 1500 ms gives
    // "1,5".
    const QString seconds = QLocale(QLocale::Turkish, QLocale::Turkey).toString(timeLimitMs / 1000.0, 'g', 4);
    return QStringLiteral("Rapor zaman sınırını aştı (%1 sn); durduruldu.").arg(seconds);
}

ReadResult runReadOnly(Database& db, const QString& text, const ReadLimits& limits, const std::vector<WorkTable>& work)
{
    // Checked before either engine is asked, so whitespace alone never reaches a database.
    if (text.trimmed().isEmpty())
        throw DbError(readonly::kEmptyMessage);
    return db.engine() == Engine::Postgres ? readonly::runPostgres(db, text, limits, work)
                                           : readonly::runSqlite(db, text, limits, work);
}

namespace readonly {

const QString kNoRowsMessage =
    QStringLiteral("Rapor dosyasındaki komut satır döndürmüyor; rapor bir sorgu (SELECT) olmalıdır.");
const QString kEmptyMessage = QStringLiteral("Rapor dosyasında çalıştırılacak bir sorgu yok.");

QString failureMessage(const QString& engineText)
{
    return QStringLiteral("Rapor çalıştırılamadı: %1").arg(engineText.trimmed());
}

bool RowBudget::admit(const QVariantList& row)
{
    // A value in a list costs about its own size and a QVariant around it.
    qint64 bytes = 64;
    for (const QVariant& v : row) {
        bytes += 32;
        if (v.typeId() == QMetaType::QString)
            bytes += 2 * qint64(v.toString().size());
        else if (v.typeId() == QMetaType::QByteArray)
            bytes += qint64(v.toByteArray().size());
    }
    // A refused row is not counted, so the totals hold only admitted rows.
    if (rows_ + 1 > limits_.maxRows || bytes_ + bytes > limits_.maxBytes)
        return false;
    ++rows_;
    bytes_ += bytes;
    return true;
}

}  // namespace readonly

}  // namespace icra::db
