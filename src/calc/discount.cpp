/*
 * Reads and writes the single discount row a file may have. LoadDiscount takes the file's filing
 * date and currency from `icra`, then the `iskonto` row with its row version. SaveDiscount gets
 * that version back, so a row inserted or changed meanwhile elsewhere is detected rather than
 * overwritten.
 */
#include "calc/discount.h"

#include "schema/rowconflict.h"

#include "calc/dates.h"
#include "calc/filekind.h"
#include "calc/storedamount.h"
#include "schema/database.h"

namespace icra::calc {

namespace {

// A null column gives nullopt, so an empty amount stays apart from 0. A stored value goes through
// StoredAmount, which is told the table, column and file key for the message about a value it
// cannot read.
std::optional<Money> amountOf(const db::Row& r, const QString& column, qint64 icraSira)
{
    if (r.isNull(column))
        return std::nullopt;
    return StoredAmount(r.value(column), QStringLiteral("iskonto"), column, icraSira);
}

// The reverse of amountOf: nullopt becomes a null value, so an empty amount is written back empty.
QVariant toDb(const std::optional<Money>& m)
{
    return m ? QVariant(m->toDouble()) : QVariant();
}

}  // namespace

std::optional<DiscountOfFile> LoadDiscount(db::Database& db, qint64 icraSira)
{
    const db::Row f = db.first(
        QStringLiteral("select Icra_takiptarihi, Icra_parabirimi from icra where Icra_sira = ?"), {icraSira});
    // No `icra` row for the key means there is no file, which differs from a file without a
    // discount.
    if (!f.has(QStringLiteral("Icra_takiptarihi")))
        return std::nullopt;
    DiscountOfFile d;
    d.oldUnit = IsOldUnit(f.date(QStringLiteral("Icra_takiptarihi")));
    d.foreign = !IsLiraCurrency(f.text(QStringLiteral("Icra_parabirimi")));
    const db::Row r = db.first(
        QStringLiteral("select Iskonto_tutar, Iskonto_tutarytl, Iskonto_tutarxx, Satir_surum from iskonto "
                       "where Iskonto_sira = ?"),
        {icraSira});
    // Without a discount row, `exists` stays false and `version` stays 0, which SaveDiscount takes
    // as a request to insert.
    if (r.has(QStringLiteral("Iskonto_tutar"))) {
        d.exists = true;
        d.version = int(r.integer(db::kRowVersion));
        d.values.Iskonto_tutar = amountOf(r, QStringLiteral("Iskonto_tutar"), icraSira);
        d.values.Iskonto_tutarytl = amountOf(r, QStringLiteral("Iskonto_tutarytl"), icraSira);
        d.values.Iskonto_tutarxx = amountOf(r, QStringLiteral("Iskonto_tutarxx"), icraSira);
    }
    return d;
}

int SaveDiscount(db::Database& db, qint64 icraSira, const DiscountValues& values, int version)
{
    db::Transaction tx(db);
    const QVariantList amounts{toDb(values.Iskonto_tutar), toDb(values.Iskonto_tutarytl), toDb(values.Iskonto_tutarxx)};
    if (version > 0) {
        version = db::updateVersioned(db, QStringLiteral("iskonto"),
                                      QStringLiteral("Iskonto_tutar = ?, Iskonto_tutarytl = ?, Iskonto_tutarxx = ?"),
                                      QStringLiteral("Iskonto_sira = ?"), amounts + QVariantList{icraSira}, version);
    } else {
        // None was read: one written meanwhile by another workstation stays.
        if (db.scalar(QStringLiteral("select count(*) from iskonto where Iskonto_sira = ?"), {icraSira}).toInt() > 0)
            throw db::RowChangedElsewhere(db::recordName(QStringLiteral("iskonto")));
        db.exec(QStringLiteral("insert into iskonto (Iskonto_sira, Iskonto_tutar, Iskonto_tutarytl, Iskonto_tutarxx) "
                               "values (?, ?, ?, ?)"),
                QVariantList{icraSira} + amounts);
        version = 1;
    }
    tx.commit();
    return version;
}

}  // namespace icra::calc
