#pragma once
// The money rows of one file in one collection or expense table: amount,
// date, description and status letter, with the file key in a column of
// the table's own name (`Tahsil_sira`, `Masraf_sira`).
//
// `icratahsil` and `icratahsily` number their rows (`Tahsil_num`), so each
// row is written on its own. `icratahsilxx`, `icramasraf` and `icramasrafy`
// have no key column: a change to one of their rows is written by putting
// the file's whole set of rows back in one transaction, which keeps rows
// that are alike apart.
//
// Nothing another workstation wrote is overwritten: a keyed row is written
// only while it has the row version it was read with, and the set of a
// table without a key only while the file's rows are still the ones read.
// Otherwise db::RowChangedElsewhere is raised and nothing is written.

#include "calc/money.h"
#include "schema/database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace icra::activity {

// The columns of one table. The column names are the prefix followed by
// "sira", "tutar", "tarih", "aciklama" and "durum".
struct EntryTableDef {
    QString table;      // "icratahsily"
    QString prefix;     // "Tahsil_"
    QString keyColumn;  // "Tahsil_num"; empty for a table without one
    int textWidth = 60; // width of the description column
    // Set for a table that keeps two lists apart by the status letter (the
    // client account's "A" and "V"): only rows of this letter are read, and
    // every row written gets it.
    QString onlyStatus = QString();

    QString fileColumn() const { return prefix + QStringLiteral("sira"); }
    QString amountColumn() const { return prefix + QStringLiteral("tutar"); }
    QString dateColumn() const { return prefix + QStringLiteral("tarih"); }
    QString textColumn() const { return prefix + QStringLiteral("aciklama"); }
    QString statusColumn() const { return prefix + QStringLiteral("durum"); }
    bool keyed() const { return !keyColumn.isEmpty(); }
};

struct EntryRow {
    qint64 key = 0;  // the row number of a keyed table; 0 before the row is written
    calc::Money amount;
    QDate date;      // invalid when empty
    QString text;    // the description, trimmed
    QString status;  // the status letter, copied but not interpreted
    int version = 0; // the row version of a keyed table as read or last written

    // Nothing typed: no amount, no date, no description.
    bool blank() const { return amount.isZero() && !date.isValid() && text.trimmed().isEmpty(); }
};

class EntryTable {
public:
    EntryTable(db::Database& db, EntryTableDef def, qint64 fileKey);

    const EntryTableDef& def() const { return def_; }
    qint64 fileKey() const { return fileKey_; }

    // The file's rows: by row number in a keyed table, by date in the others.
    std::vector<EntryRow> load() const;

    // Keyed tables: one row at a time. insert() returns the new row number
    // (the new row has version 1), update() the row's new version.
    qint64 insert(const EntryRow& row);
    int update(const EntryRow& row);
    void remove(const EntryRow& row);

    // Tables without a key: the file's rows, which were `asRead`, become
    // exactly `rows`.
    void replaceAll(const std::vector<EntryRow>& asRead, const std::vector<EntryRow>& rows);

private:
    QVariantList values(const EntryRow& row) const;
    // The same rows as stored, in any order.
    bool sameRows(const std::vector<EntryRow>& a, const std::vector<EntryRow>& b) const;
    QString columnList() const;

    db::Database& db_;
    EntryTableDef def_;
    qint64 fileKey_;
};

}  // namespace icra::activity
