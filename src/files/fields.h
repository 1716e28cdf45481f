#pragma once
// Column values of one party row, read and written by column name. The column
// names and kinds come from the table definitions of the schema, so a window
// binds its fields to column names once and the statements are built only
// from known column names; every value is a bound parameter.

#include "schema/database.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace icra::files {

// Text columns hold a trimmed QString, flags a bool, date-times a QDate
// (invalid for none), whole numbers an int or a null QVariant.
using Fields = QMap<QString, QVariant>;

// Width of a fixed text column (the most characters it takes); 0 for others
// (schema::columnWidth); a column the table does not have raises.
int columnWidth(const QString& table, const QString& column);

// Every column of `table` except its identity column, read from `row`;
// a row without the columns (nothing found) gives the empty values.
Fields readFields(const QString& table, const db::Row& row);

// Empty values for every column of `table` except its identity column.
Fields emptyFields(const QString& table);

// Inserts a row with the given values; returns the identity the database gave.
qint64 insertFields(db::Database& db, const QString& table, const Fields& values);
// Inserts a row of a table without identity column.
void insertPlainFields(db::Database& db, const QString& table, const Fields& values);
// Updates the given columns of the row whose key column holds `key`. A table
// with a row version is written only while the row still has the version
// `values` were read with (its `Satir_surum`); the new version is returned.
// A row changed or deleted meanwhile raises db::RowChangedElsewhere.
int updateFields(db::Database& db, const QString& table, const QString& keyColumn, qint64 key,
                 const Fields& values);
// Deletes the row whose key column holds `key`, under the same rule, with
// the version of `read`.
void deleteFields(db::Database& db, const QString& table, const QString& keyColumn, qint64 key, const Fields& read);
// The row version `values` were read with; raises when they carry none.
int readVersion(const Fields& values);

// True when a value of `edited` differs from the same column of `original`
// (empty text and null count as equal).
bool fieldsDiffer(const Fields& original, const Fields& edited);
// True when every value of `values` is empty (blank text, false, no date, null).
bool fieldsEmpty(const Fields& values);

}  // namespace icra::files
