/*
 * Maps party rows to `Fields` maps and back, and builds every INSERT, UPDATE and DELETE from the
 * schema's table definitions, so only known column names reach the SQL text and each value is a
 * bound parameter. Looking up an unknown table or column raises db::DbError naming it. A write
 * passes its `Fields` through knownColumns, which checks and orders the columns, and then through
 * boundValue, which turns blanks into nulls. Tables with a row version are written through
 * db::updateVersioned or db::deleteVersioned, with the version taken from the `Fields` by
 * readVersion. valueEmpty and sameValue give the loose equality behind fieldsDiffer and
 * fieldsEmpty.
 */
#include "files/fields.h"

#include "schema/rowconflict.h"
#include "schema/tabledef.h"

#include <QDate>

namespace icra::files {

using schema::ColumnDef;
using schema::ColumnKind;

namespace {

const schema::TableDef& tableDef(const QString& table)
{
    // A null result means the schema has no such table; throwing here keeps every caller from
    // dereferencing it.
    const schema::TableDef* t = schema::findTable(table);
    if (!t)
        throw db::DbError(QStringLiteral("Tanımsız tablo: %1").arg(table));
    return *t;
}

const ColumnDef& columnDef(const schema::TableDef& t, const QString& column)
{
    // A linear search by exact name. It is also called only for its throw, to check a key column
    // before that name is pasted into SQL text.
    for (const ColumnDef& c : t.columns) {
        if (c.name == column)
            return c;
    }
    throw db::DbError(QStringLiteral("Tanımsız sütun: %1.%2").arg(t.name, column));
}

bool isText(ColumnKind k)
{
    return k == ColumnKind::FixedText || k == ColumnKind::WideText || k == ColumnKind::Text;
}

// What a column shows when it holds nothing: empty text, false, or an invalid date. Numbers and
// other kinds get a null QVariant.
QVariant emptyValue(const ColumnDef& c)
{
    if (isText(c.kind))
        return QString();
    if (c.kind == ColumnKind::Flag)
        return false;
    if (c.kind == ColumnKind::DateTime)
        return QDate();
    return QVariant();
}

// The value as it is bound: blank text, a missing date and an empty number
// are stored as null.
QVariant boundValue(const ColumnDef& c, const QVariant& v)
{
    // Text is trimmed, so "  " and "" both bind as null and a stored value never keeps surrounding
    // spaces.
    if (isText(c.kind)) {
        const QString s = v.toString().trimmed();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    // A flag is never bound as null: a null or missing value binds as false.
    if (c.kind == ColumnKind::Flag)
        return v.toBool();
    if (c.kind == ColumnKind::DateTime) {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    // The remaining kinds are numbers. A blank string typed into a number field binds as null, so
    // " " gives null while 0 passes through unchanged.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    return v;
}

// Blank text, false and an invalid date count as empty. Any other non-null value does not,
// including the number 0, so fieldsEmpty is false for a map holding a 0.
bool valueEmpty(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().trimmed().isEmpty();
    case QMetaType::Bool: return !v.toBool();
    case QMetaType::QDate: return !v.toDate().isValid();
    default: return false;
    }
}

// Two empty values are equal only when neither side is a bool, for example "" against a null
// QVariant or an invalid QDate. A bool side falls through to the toBool comparison, where false
// matches null and true does not.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (valueEmpty(a) && valueEmpty(b) && a.typeId() != QMetaType::Bool && b.typeId() != QMetaType::Bool)
        return true;
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    // Text is compared after trimming, so "abc " equals "abc".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().trimmed() == b.toString().trimmed();
    return a == b;
}

// Columns of `values` checked against the table, in a fixed order. The row
// version is never written as a value: the database layer raises it.
QList<const ColumnDef*> knownColumns(const schema::TableDef& t, const Fields& values)
{
    // `Fields` is a QMap, so iteration runs in ascending key order. This list fixes the column
    // order that insertSql, updateFields and params all share, which keeps the placeholders and
    // the values aligned.
    QList<const ColumnDef*> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key() == db::kRowVersion)
            continue;
        const ColumnDef& c = columnDef(t, it.key());
        // An identity column is refused rather than skipped, so a caller that passes a key value
        // fails before any SQL runs.
        if (c.kind == ColumnKind::Identity)
            throw db::DbError(QStringLiteral("Anahtar sütun yazılamaz: %1").arg(c.name));
        out << &c;
    }
    // Having nothing to write also raises, for example `values` holding only the row version.
    if (out.isEmpty())
        throw db::DbError(QStringLiteral("Yazılacak sütun yok: %1").arg(t.name));
    return out;
}

// The first Identity column of the table; insertReturningId needs its name to hand back the
// generated key.
QString identityColumn(const schema::TableDef& t)
{
    for (const ColumnDef& c : t.columns) {
        if (c.kind == ColumnKind::Identity)
            return c.name;
    }
    throw db::DbError(QStringLiteral("Anahtar sütunu olmayan tablo: %1").arg(t.name));
}

// For columns A and B this gives "INSERT INTO t (A, B) VALUES (?, ?)".
QString insertSql(const schema::TableDef& t, const QList<const ColumnDef*>& cols)
{
    QStringList names, marks;
    for (const ColumnDef* c : cols) {
        names << c->name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(t.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariantList params(const QList<const ColumnDef*>& cols, const Fields& values)
{
    QVariantList out;
    for (const ColumnDef* c : cols)
        out << boundValue(*c, values.value(c->name));
    return out;
}

}  // namespace

int columnWidth(const QString& table, const QString& column)
{
    // schema::columnWidth marks an unknown table or column with a negative width.
    const int width = schema::columnWidth(table, column);
    if (width < 0)
        columnDef(tableDef(table), column);  // says which table or column is unknown
    return width;
}

Fields readFields(const QString& table, const db::Row& row)
{
    Fields out;
    // The identity column is skipped, so the result never carries the key. A missing or null
    // column gets emptyValue, so a row where nothing was found reads as all empty values. Integers
    // are narrowed to int.
    for (const ColumnDef& c : tableDef(table).columns) {
        if (c.kind == ColumnKind::Identity)
            continue;
        if (!row.has(c.name) || row.isNull(c.name))
            out.insert(c.name, emptyValue(c));
        else if (isText(c.kind))
            out.insert(c.name, row.text(c.name));
        else if (c.kind == ColumnKind::Flag)
            out.insert(c.name, row.flag(c.name));
        else if (c.kind == ColumnKind::DateTime)
            out.insert(c.name, row.date(c.name));
        else if (c.kind == ColumnKind::Float)
            out.insert(c.name, row.real(c.name));
        else
            out.insert(c.name, int(row.integer(c.name)));
    }
    return out;
}

Fields emptyFields(const QString& table)
{
    Fields out;
    for (const ColumnDef& c : tableDef(table).columns) {
        if (c.kind != ColumnKind::Identity)
            out.insert(c.name, emptyValue(c));
    }
    return out;
}

qint64 insertFields(db::Database& db, const QString& table, const Fields& values)
{
    const schema::TableDef& t = tableDef(table);
    // knownColumns raises before any statement is built when a column is unknown or is the
    // identity column.
    const auto cols = knownColumns(t, values);
    return db.insertReturningId(insertSql(t, cols), identityColumn(t), params(cols, values));
}

void insertPlainFields(db::Database& db, const QString& table, const Fields& values)
{
    const schema::TableDef& t = tableDef(table);
    const auto cols = knownColumns(t, values);
    db.exec(insertSql(t, cols), params(cols, values));
}

int updateFields(db::Database& db, const QString& table, const QString& keyColumn, qint64 key,
                 const Fields& values)
{
    const schema::TableDef& t = tableDef(table);
    // Checks `keyColumn` against the table before it is concatenated into the WHERE text; an
    // unknown name throws.
    columnDef(t, keyColumn);
    const auto cols = knownColumns(t, values);
    QStringList sets;
    for (const ColumnDef* c : cols)
        sets << c->name + QStringLiteral(" = ?");
    QVariantList p = params(cols, values);
    // The key is appended last because the WHERE placeholder comes after all SET placeholders.
    p << key;
    const QString where = keyColumn + QStringLiteral(" = ?");
    // `values` must carry the row version the row was read with; otherwise readVersion raises
    // before anything is written.
    if (db::hasRowVersion(t.name))
        return db::updateVersioned(db, t.name, sets.join(QStringLiteral(", ")), where, p, readVersion(values));
    // For a table without a row version, the plain UPDATE result goes to requireRow with the
    // record name, and 0 is returned because there is no version.
    db::requireRow(db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.name, sets.join(QStringLiteral(", ")), where), p),
                   db::recordName(t.name));
    return 0;
}

void deleteFields(db::Database& db, const QString& table, const QString& keyColumn, qint64 key, const Fields& read)
{
    const schema::TableDef& t = tableDef(table);
    // The same key-column check as in updateFields, done before the name enters the SQL.
    columnDef(t, keyColumn);
    const QString where = keyColumn + QStringLiteral(" = ?");
    if (db::hasRowVersion(t.name))
        db::deleteVersioned(db, t.name, where, {key}, readVersion(read));
    else
        db::requireRow(db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.name, where), {key}),
                       db::recordName(t.name));
}

int readVersion(const Fields& values)
{
    const QVariant v = values.value(db::kRowVersion);
    // Both an absent key (an invalid QVariant) and a stored null raise, so a row read without its
    // version is not written.
    if (v.isNull() || !v.isValid())
        throw db::DbError(QStringLiteral("Kaydın sürüm bilgisi okunmadı; kayıt yeniden açılmalı."));
    return v.toInt();
}

bool fieldsDiffer(const Fields& original, const Fields& edited)
{
    // Only columns present in `edited` are compared. A column missing from `original` reads as an
    // invalid QVariant, which equals an empty edited value.
    for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
        if (!sameValue(original.value(it.key()), it.value()))
            return true;
    }
    return false;
}

bool fieldsEmpty(const Fields& values)
{
    // An empty map counts as empty.
    for (const QVariant& v : values) {
        if (!valueEmpty(v))
            return false;
    }
    return true;
}

}  // namespace icra::files
