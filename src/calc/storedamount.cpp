/*
 * Turns a value read from an amount column into Money, and builds the StoredAmountError raised
 * when that fails. StoredAmount reads null as zero, trims text before converting it, converts
 * other values directly, and passes finite results to Money::fromDouble. Text that is no number,
 * NaN, an infinite value and an overflow of Money all end in the same error. Its message names the
 * table, the column as the schema spells it, the file when there is one, and at most 40 characters
 * of the value.
 */
#include "calc/storedamount.h"

#include "schema/tabledef.h"

#include <cmath>

namespace icra::calc {

namespace {

// The column as the schema names it (PostgreSQL gives names in lower case).
QString schemaName(const QString& table, const QString& column)
{
    // A table missing from the schema, or a column with no case-insensitive match, leaves the name
    // as it was given.
    if (const schema::TableDef* def = schema::findTable(table)) {
        for (const schema::ColumnDef& c : def->columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.name;
    }
    return column;
}

QString message(const QString& table, const QString& columnAsGiven, qint64 icraSira, const QString& value)
{
    const QString column = schemaName(table, columnAsGiven);
    const QString shown = value.trimmed().isEmpty() ? QStringLiteral("?") : value.trimmed().left(40);
    // A positive icraSira picks the message that names the file; 0 means a reference table, so the
    // message without a file number is used.
    if (icraSira > 0)
        return QStringLiteral("%1 numaralı dosyanın %2 tablosundaki %3 tutarı okunamadı (\"%4\"). "
                              "Tutarı düzeltiniz.")
            .arg(QString::number(icraSira), table, column, shown);
    return QStringLiteral("%1 tablosundaki %2 tutarı okunamadı (\"%3\"). Tutarı düzeltiniz.").arg(table, column, shown);
}

}  // namespace

StoredAmountError::StoredAmountError(const QString& table, const QString& column, qint64 icraSira, const QString& value)
    : db::DbError(message(table, column, icraSira, value)), table_(table), icraSira_(icraSira)
{
}

StoredAmountError::StoredAmountError(const QString& text, const QString& table, qint64 icraSira)
    : db::DbError(text), table_(table), icraSira_(icraSira)
{
}

// This message always carries the file number, even when icraSira is 0.
StoredAmountError StoredAmountError::sumOutOfRange(const QString& table, const QString& column, qint64 icraSira)
{
    return StoredAmountError(QStringLiteral("%1 numaralı dosyanın %2 tablosundaki %3 tutarlarının toplamı "
                                            "hesaplanabilecek sınırı aşıyor. Tutarları düzeltiniz.")
                                 .arg(QString::number(icraSira), table, column),
                             table, icraSira);
}

Money StoredAmount(const QVariant& value, const QString& table, const QString& column, qint64 icraSira)
{
    if (value.isNull())
        return Money();
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                          : value.toDouble(&ok);
    // A conversion can succeed and still give NaN or an infinite value, so both checks are needed
    // before fromDouble.
    if (ok && std::isfinite(d)) {
        try {
            // A MoneyOverflow is caught here so that a number out of range gives the same
            // StoredAmountError as unreadable text.
            return Money::fromDouble(d);
        } catch (const MoneyOverflow&) {
        }
    }
    throw StoredAmountError(table, column, icraSira, value.toString());
}

}  // namespace icra::calc
