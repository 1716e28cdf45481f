#pragma once
// Amounts as the database holds them: floating-point columns that may also
// hold text, NaN or an infinite value (SQLite keeps any text in a float
// column; PostgreSQL takes 'NaN' and 'Infinity'). Such a value is never
// taken as 0: it stops the work with a message that names the table, the
// column and the file.

#include "calc/money.h"
#include "schema/database.h"

#include <QString>
#include <QVariant>

namespace icra::calc {

// An amount in the database that cannot be taken: text that is no number,
// NaN, an infinite value or one beyond the range of Money. A database error
// whose text names the table, the column and the file.
class StoredAmountError : public db::DbError {
public:
    StoredAmountError(const QString& table, const QString& column, qint64 icraSira, const QString& value);
    // The amounts of a column of the file that sum beyond the range of Money.
    static StoredAmountError sumOutOfRange(const QString& table, const QString& column, qint64 icraSira);
    const QString& table() const { return table_; }
    qint64 icraSira() const { return icraSira_; }  // 0 for a reference table

private:
    StoredAmountError(const QString& text, const QString& table, qint64 icraSira);
    QString table_;
    qint64 icraSira_ = 0;
};

// The amount of a stored value: null is 0, a number or numeric text its
// nearest ten-thousandth. Anything else raises StoredAmountError naming
// `table`, `column` and the file `icraSira` (0: a reference table, no file).
Money StoredAmount(const QVariant& value, const QString& table, const QString& column, qint64 icraSira = 0);

}  // namespace icra::calc
