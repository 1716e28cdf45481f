#pragma once
// Declarative description of the tables of the shared database. The DDL of
// each engine is generated from these descriptions by the dialect, so a
// column is written down once with the kind and width it has everywhere.

#include <QString>
#include <QStringList>
#include <vector>

namespace icra::schema {

enum class ColumnKind {
    Identity,   // integer numbered by the database on insert
    SmallInt,   // 16-bit signed; values outside -32768..32767 are refused
    Integer,    // 32-bit signed
    Float,      // 8-byte floating point (amounts, rates)
    Flag,       // bit that may be null; null reads as false
    DateTime,   // date-time; stored as ISO-8601 text on SQLite
    FixedText,  // text of at most `width` characters; longer values are refused
    WideText,   // same as FixedText, kept apart because the source keeps Unicode here
    Text,       // text of any length
    Blob        // binary data of any length
};

struct ColumnDef {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;           // FixedText / WideText only
    bool notNull = false;
    QString defaultValue;    // SQL literal, engine-neutral ("0", "'TL'"); empty for none
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;
};

struct ViewDef {
    QString name;
    QString selectSql;  // engine-neutral SELECT body
};

// Small builders so that the table lists read like the column tables they come from.
inline ColumnDef identity(const QString& n) { return {n, ColumnKind::Identity, 0, false, {}}; }
inline ColumnDef smallint(const QString& n) { return {n, ColumnKind::SmallInt, 0, false, {}}; }
inline ColumnDef integer(const QString& n) { return {n, ColumnKind::Integer, 0, false, {}}; }
inline ColumnDef floating(const QString& n) { return {n, ColumnKind::Float, 0, false, {}}; }
inline ColumnDef flag(const QString& n) { return {n, ColumnKind::Flag, 0, false, {}}; }
inline ColumnDef datetime(const QString& n) { return {n, ColumnKind::DateTime, 0, false, {}}; }
inline ColumnDef fixed(const QString& n, int width = 20) { return {n, ColumnKind::FixedText, width, false, {}}; }
inline ColumnDef wide(const QString& n, int width) { return {n, ColumnKind::WideText, width, false, {}}; }
inline ColumnDef text(const QString& n) { return {n, ColumnKind::Text, 0, false, {}}; }
inline ColumnDef blob(const QString& n) { return {n, ColumnKind::Blob, 0, false, {}}; }

// Every table and view of the current schema version.
const std::vector<TableDef>& allTables();
const std::vector<ViewDef>& allViews();

// Lookup by table name (case-sensitive as written); nullptr when unknown.
const TableDef* findTable(const QString& name);

// The width of a fixed text column (the most characters it holds), which is
// what an entry field for it takes at most; 0 for a column of another kind,
// -1 when the table has no such column.
int columnWidth(const QString& table, const QString& column);

}  // namespace icra::schema
