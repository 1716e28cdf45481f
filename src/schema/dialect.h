#pragma once
// Every difference between the two database engines lives here: column
// types, identity columns, temporary tables, Turkish case-insensitive
// matching and ordering, date storage and the conversion of bound values.

#include "schema/tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace icra::db {

enum class Engine { Sqlite, Postgres };

class Dialect {
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> make(Engine engine);

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;

    // DDL
    virtual QString columnSql(const schema::ColumnDef& c) const = 0;
    QString createTableSql(const schema::TableDef& t) const;
    QString createIndexSql(const schema::TableDef& t, const schema::IndexDef& i) const;
    QString createViewSql(const schema::ViewDef& v) const;
    virtual QString addColumnSql(const QString& table, const schema::ColumnDef& c) const;

    // "#temptakip" -> the name used in statements.
    virtual QString tempTableName(const QString& hashName) const;
    virtual QString createTempTableSql(const QString& name, const QString& columnsSql) const = 0;
    virtual QString createTempTableAsSql(const QString& name, const QString& selectSql) const = 0;
    virtual QString dropTempTableSql(const QString& name) const = 0;
    // The name under which the engine's catalogue knows a table (PostgreSQL
    // folds unquoted names to lower case).
    virtual QString catalogName(const QString& name) const { return name; }
    // One bound parameter: the table or view name.
    virtual QString tableExistsSql() const = 0;

    // An expression true when `column` contains / starts with the bound
    // parameter, compared the Turkish way without regard to case
    // ("ahmet" finds "AHMET", "i" finds "İ", "ı" finds "I").
    // The caller binds the plain typed text once for the "?" it holds.
    virtual QString containsFolded(const QString& column) const = 0;
    virtual QString startsWithFolded(const QString& column) const = 0;
    virtual QString equalsFolded(const QString& column) const = 0;
    // ORDER BY term sorting text in Turkish alphabetical order.
    virtual QString orderTurkish(const QString& column) const = 0;

    // Converts a value for binding (dates as ISO text on SQLite; booleans as 0/1).
    virtual QVariant toDb(const QVariant& v) const;

    // Current date-time expression and string concatenation, for the few
    // statements that need them.
    virtual QString nowSql() const = 0;

    // Transactions. SQLite takes the write lock when the transaction begins
    // (so a second writer waits out the busy timeout instead of failing when
    // it first writes); PostgreSQL locks rows as they are written.
    virtual QString beginTransactionSql() const = 0;
    // Statements that hold an exclusive lock named by a number until the
    // transaction ends; the "?" of a statement takes the number. Empty where
    // the write transaction already excludes every other writer (SQLite).
    virtual QStringList exclusiveLockSql() const = 0;
    // True when the engine's error code means a lock was not obtained in time.
    virtual bool isLockTimeout(const QString& nativeErrorCode) const = 0;

    // A column that tells the rows of a table without a key apart, for
    // statements that keep one row of several equal ones.
    virtual QString rowIdColumn() const = 0;
    // Counts the tables of the database (without the engine's own).
    virtual QString tableCountSql() const = 0;
};

}  // namespace icra::db
