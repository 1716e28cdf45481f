/*
 * Produces the SQL that differs between SQLite and PostgreSQL: column types and checks, temporary
 * tables, Turkish case-folded matching and ordering, transaction and lock statements, and value
 * conversion. Dialect::make returns one of two final implementations chosen by engine. Shared
 * Dialect methods build CREATE TABLE, INDEX, VIEW and ADD COLUMN from schema definitions by
 * calling the engine's columnSql. Both engines give text columns the same named width check, so
 * widenTextColumnsSql can find it by name: PostgreSQL swaps the constraint in place, while SQLite
 * rebuilds the table under a new name and renames it back.
 */
#include "schema/dialect.h"
#include "schema/dialect_widen.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace icra::db {

using schema::ColumnDef;
using schema::ColumnKind;

namespace {

// Table and column names are written unquoted everywhere, so that PostgreSQL
// folds them the same way in the DDL and in every statement.
QString plain(const QString& name) { return name; }
// Constraint names carry a readable message and are quoted.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString defaultClause(const ColumnDef& c)
{
    // defaultValue is pasted in as raw SQL, so it has to already be a valid literal or expression
    // for the engine.
    return c.defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultValue;
}

// The name of the width check of a text column.
QString widthCheckName(const QString& column, int width)
{
    // The width is part of the name: column unvan of width 40 gets "unvan en fazla 40 karakter". A
    // new width therefore means a new name, which widenTextColumnsSql relies on to drop the old
    // check.
    return quoted(column + QStringLiteral(" en fazla %1 karakter").arg(width));
}

// Shared by both engines: the width and range checks name the column, so a
// refused value says which field was too long.
QString checks(const ColumnDef& c)
{
    const QString col = plain(c.name);
    switch (c.kind) {
    // Both engines store SmallInt as a wider integer type, so this range check is what holds it to
    // 16 bits.
    case ColumnKind::SmallInt:
        return QStringLiteral(" CONSTRAINT %1 CHECK (%2 BETWEEN -32768 AND 32767)")
            .arg(quoted(c.name + QStringLiteral(" -32768..32767 dışında")), col);
    case ColumnKind::FixedText:
    case ColumnKind::WideText:
        // The width is filled by a second arg() call because the multi-argument overload takes
        // strings only.
        return QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)").arg(widthCheckName(c.name, c.width), col).arg(c.width);
    case ColumnKind::Flag:
        // Flag gets an unnamed check allowing only 0 or 1, the values toDb turns a bool into.
        return QStringLiteral(" CHECK (%1 IN (0, 1))").arg(col);
    default:
        return QString();
    }
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }

    QString columnSql(const ColumnDef& c) const override
    {
        QString type;
        switch (c.kind) {
        // Identity returns early: INTEGER PRIMARY KEY makes the column the rowid, and
        // AUTOINCREMENT keeps ids from being reused by recording the highest one in
        // sqlite_sequence.
        case ColumnKind::Identity: return plain(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        case ColumnKind::SmallInt:
        case ColumnKind::Integer:
        case ColumnKind::Flag: type = QStringLiteral("INTEGER"); break;
        case ColumnKind::Float: type = QStringLiteral("REAL"); break;
        case ColumnKind::DateTime: type = QStringLiteral("TEXT"); break;  // ISO-8601
        case ColumnKind::FixedText:
        case ColumnKind::WideText:
        case ColumnKind::Text: type = QStringLiteral("TEXT"); break;
        case ColumnKind::Blob: type = QStringLiteral("BLOB"); break;
        }
        return plain(c.name) + QLatin1Char(' ') + type + (c.notNull ? QStringLiteral(" NOT NULL") : QString())
               + defaultClause(c) + checks(c);
    }

    QString createTempTableSql(const QString& name, const QString& columnsSql) const override
    {
        return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columnsSql);
    }
    QString createTempTableAsSql(const QString& name, const QString& selectSql) const override
    {
        return QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(name, selectSql);
    }

    // trfold(), trcontains(), trstarts() and the TURKISH collation are
    // registered on every SQLite connection (see sqlitefunctions.cpp).
    QString containsFolded(const QString& column) const override
    {
        return QStringLiteral("trcontains(%1, ?)").arg(column);
    }
    QString startsWithFolded(const QString& column) const override
    {
        return QStringLiteral("trstarts(%1, ?)").arg(column);
    }
    QString equalsFolded(const QString& column) const override
    {
        return QStringLiteral("trfold(trim(%1)) = trfold(trim(?))").arg(column);
    }
    QString orderTurkish(const QString& column) const override
    {
        return column + QStringLiteral(" COLLATE TURKISH");
    }
    QVariant toDb(const QVariant& v) const override
    {
        // Null passes through unchanged so it stays null rather than becoming an empty string.
        if (v.isNull())
            return v;
        switch (v.typeId()) {
        case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // A value at exactly midnight is stored as yyyy-MM-dd alone; any other keeps seconds
            // but drops milliseconds and time zone.
            return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                            : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        // Every other type falls back to the shared conversion, which maps bool to 1 or 0.
        default: return Dialect::toDb(v);
        }
    }
    QString dropTempTableSql(const QString& name) const override
    {
        // The temp. schema prefix means only a temporary table is dropped, never a permanent table
        // of the same name.
        return QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name);
    }
    QString tableExistsSql() const override
    {
        // Views count as existing too, as in the PostgreSQL query.
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?");
    }
    QString nowSql() const override { return QStringLiteral("datetime('now', 'localtime')"); }
    // BEGIN IMMEDIATE takes the write lock when the transaction starts, so a conflicting writer
    // fails at BEGIN, after the busy timeout, rather than partway through.
    QString beginTransactionSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // Returns no statements, leaving the write lock of BEGIN IMMEDIATE as the only lock.
    QStringList exclusiveLockSql() const override { return {}; }
    bool isLockTimeout(const QString& code) const override
    {
        return code == QLatin1String("5") || code == QLatin1String("6");  // SQLITE_BUSY, SQLITE_LOCKED
    }
    QString rowIdColumn() const override { return QStringLiteral("rowid"); }
    QString tableCountSql() const override
    {
        // Leaves out SQLite's internal tables such as sqlite_sequence, whose names begin with
        // "sqlite".
        return QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    QString columnSql(const ColumnDef& c) const override
    {
        QString type;
        switch (c.kind) {
        case ColumnKind::Identity:
            // GENERATED BY DEFAULT still accepts an explicit id, so inserted rows can keep their
            // existing ids.
            return plain(c.name) + QStringLiteral(" integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        case ColumnKind::SmallInt:  // the named check keeps it to 16 bits with a readable error
        case ColumnKind::Integer: type = QStringLiteral("integer"); break;
        // Flag is a smallint holding 0 or 1 under the check from checks().
        case ColumnKind::Flag: type = QStringLiteral("smallint"); break;
        case ColumnKind::Float: type = QStringLiteral("double precision"); break;
        case ColumnKind::DateTime: type = QStringLiteral("timestamp"); break;
        case ColumnKind::FixedText:
        case ColumnKind::WideText:  // the named check limits the width with a readable error
        case ColumnKind::Text: type = QStringLiteral("text"); break;
        case ColumnKind::Blob: type = QStringLiteral("bytea"); break;
        }
        // Every text kind gets the ICU Turkish collation on the column itself, so comparisons and
        // ORDER BY use it by default; the server must provide that collation.
        if (c.kind == ColumnKind::FixedText || c.kind == ColumnKind::WideText || c.kind == ColumnKind::Text)
            type += QStringLiteral(" COLLATE \"tr-x-icu\"");
        return plain(c.name) + QLatin1Char(' ') + type + (c.notNull ? QStringLiteral(" NOT NULL") : QString())
               + defaultClause(c) + checks(c);
    }

    QString createTempTableSql(const QString& name, const QString& columnsSql) const override
    {
        return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columnsSql);
    }
    QString createTempTableAsSql(const QString& name, const QString& selectSql) const override
    {
        return QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(name, selectSql);
    }
    // PostgreSQL folds unquoted names to lower case, so catalog lookups use the lowered name.
    QString catalogName(const QString& name) const override { return name.toLower(); }
    QString containsFolded(const QString& column) const override
    {
        // Casting ? to text gives the parameter a type so COLLATE applies; lower() then uses the
        // Turkish collation, and strpos returns 0 when the text is absent.
        return QStringLiteral("strpos(lower(%1 COLLATE \"tr-x-icu\"), lower(?::text COLLATE \"tr-x-icu\")) > 0")
            .arg(column);
    }
    QString startsWithFolded(const QString& column) const override
    {
        // starts_with is true when the folded column begins with the folded search value.
        return QStringLiteral("starts_with(lower(%1 COLLATE \"tr-x-icu\"), lower(?::text COLLATE \"tr-x-icu\"))")
            .arg(column);
    }
    QString equalsFolded(const QString& column) const override
    {
        return QStringLiteral("lower(trim(%1) COLLATE \"tr-x-icu\") = lower(trim(?::text) COLLATE \"tr-x-icu\")")
            .arg(column);
    }
    QString orderTurkish(const QString& column) const override
    {
        return column + QStringLiteral(" COLLATE \"tr-x-icu\"");
    }
    QString dropTempTableSql(const QString& name) const override
    {
        // pg_temp names the session's own temporary schema, so no permanent table of that name is
        // touched.
        return QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(name);
    }
    QString tableExistsSql() const override
    {
        // lower(?) matches the lower-case name that unquoted DDL stores; views are included, as on
        // SQLite.
        return QStringLiteral("SELECT count(*) FROM information_schema.tables "
                              "WHERE table_schema = current_schema() AND table_name = lower(?)");
    }
    // The (0) precision drops fractional seconds, so the value matches the whole-second text
    // SQLite stores.
    QString nowSql() const override { return QStringLiteral("localtimestamp(0)"); }
    QString beginTransactionSql() const override { return QStringLiteral("BEGIN"); }
    // A waiting run gives up after two minutes rather than hang without a word.
    QStringList exclusiveLockSql() const override
    {
        // SET LOCAL lasts only until the transaction ends, and the transaction-level advisory
        // lock, keyed by the bound value, is released at commit or rollback.
        return {QStringLiteral("SET LOCAL lock_timeout = '120s'"), QStringLiteral("SELECT pg_advisory_xact_lock(?)")};
    }
    bool isLockTimeout(const QString& code) const override
    {
        return code == QLatin1String("55P03");  // lock_not_available
    }
    // ctid is a physical row address that changes when a row is updated, unlike a rowid declared
    // in the table.
    QString rowIdColumn() const override { return QStringLiteral("ctid"); }
    QString tableCountSql() const override
    {
        // BASE TABLE leaves out views and temporary tables.
        return QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE'");
    }
};

}  // namespace

// Any engine other than Postgres gets the SQLite dialect.
std::unique_ptr<Dialect> Dialect::make(Engine engine)
{
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString Dialect::createTableSql(const schema::TableDef& t) const
{
    QStringList cols;
    for (const auto& c : t.columns)
        cols << columnSql(c);
    // Each column goes on its own indented line, joined by commas, so a table with two columns
    // yields three lines between the parentheses.
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(plain(t.name), cols.join(QStringLiteral(",\n  ")));
}

QString Dialect::createIndexSql(const schema::TableDef& t, const schema::IndexDef& i) const
{
    QStringList cols;
    for (const auto& c : i.columns)
        cols << plain(c);
    // IF NOT EXISTS lets index statements run again on a database that already has them, without
    // error.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), plain(i.name), plain(t.name),
             cols.join(QStringLiteral(", ")));
}

QString Dialect::createViewSql(const schema::ViewDef& v) const
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(plain(v.name), v.selectSql);
}

QString Dialect::addColumnSql(const QString& table, const schema::ColumnDef& c) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(plain(table), columnSql(c));
}

QString Dialect::tempTableName(const QString& hashName) const
{
    // Strips one leading '#': "#liste" becomes "liste"; other names pass unchanged.
    return hashName.startsWith(QLatin1Char('#')) ? hashName.mid(1) : hashName;
}

QVariant Dialect::toDb(const QVariant& v) const
{
    // Only a non-null bool is converted; every other value, nulls included, passes through
    // unchanged.
    if (!v.isNull() && v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v;
}

QStringList widenTextColumnsSql(const Dialect& d, const schema::TableDef& t,
                                const std::vector<std::pair<QString, int>>& oldWidths)
{
    QStringList out;
    if (d.engine() == Engine::Postgres) {
        // For each widened column, the old-width check and any check already at the new width are
        // dropped and the new one is added in one ALTER TABLE. Width 30 to 60 drops "… en fazla 30
        // karakter" and adds "… en fazla 60 karakter" with length <= 60. Names in oldWidths
        // missing from t.columns produce nothing.
        for (const auto& [column, oldWidth] : oldWidths)
            for (const ColumnDef& c : t.columns)
                if (c.name == column)
                    out << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2, DROP CONSTRAINT IF EXISTS %3, "
                                          "ADD CONSTRAINT %3 CHECK (length(%4) <= %5)")
                               .arg(plain(t.name), widthCheckName(c.name, oldWidth), widthCheckName(c.name, c.width),
                                    plain(c.name))
                               .arg(c.width);
        return out;
    }
    // SQLite cannot change a CHECK constraint in place, so the table is rebuilt. A copy named
    // <table>_genis is created from the new definition and filled by column name, then the
    // original is dropped and the copy renamed.
    const QString fresh = t.name + QStringLiteral("_genis");
    schema::TableDef made = t;
    made.name = fresh;
    QStringList cols;
    bool numbered = false;
    for (const ColumnDef& c : t.columns) {
        cols << plain(c.name);
        numbered = numbered || c.kind == ColumnKind::Identity;
    }
    const QString list = cols.join(QStringLiteral(", "));
    // DROP TABLE IF EXISTS clears a copy left behind if an earlier rebuild stopped midway.
    out << QStringLiteral("DROP TABLE IF EXISTS %1").arg(fresh) << d.createTableSql(made)
        << QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(fresh, list, plain(t.name));
    // The INSERT records the copy's highest inserted id in sqlite_sequence; that row is replaced
    // by the original table's counter, so ids of deleted rows are still not reused.
    if (numbered)
        out << QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'").arg(fresh)
            << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT '%1', seq FROM sqlite_sequence WHERE name = '%2'")
                   .arg(fresh, t.name);
    // The original is dropped only after the copy holds every row.
    out << QStringLiteral("DROP TABLE %1").arg(plain(t.name))
        << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fresh, plain(t.name));
    return out;
}

}  // namespace icra::db
