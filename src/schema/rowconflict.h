#pragma once
// A write that found no row as it was read: another workstation changed or
// deleted the record after this one loaded it. Every update and delete of a
// record a user edits states what it read (its row version, or all of its
// values for tables without a key); when nothing matches, nothing is written
// and this is raised so the window can tell the user and offer to reload.
//
// Row versions: the tables people edit in windows carry the column
// `Satir_surum` (1 for a new row). updateVersioned() raises it by one in the
// same statement that writes the row and only when the row still has the
// version that was read, so the check costs no statement of its own.

#include "schema/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace icra::db {

class RowChangedElsewhere : public DbError {
public:
    // `what` names the record for the user ("borçlu", "tahsilat satırı" ...).
    explicit RowChangedElsewhere(const QString& what)
        : DbError(messageFor(what)), what_(what) {}

    const QString& record() const { return what_; }

    static QString messageFor(const QString& what)
    {
        return QStringLiteral("Bu kayıt (%1) siz açtıktan sonra başka bir iş istasyonunda değiştirildi "
                              "veya silindi. Değişiklikleriniz kaydedilmedi.")
            .arg(what);
    }

private:
    QString what_;
};

// The question that follows the message in a window.
inline QString reloadQuestion()
{
    return QStringLiteral("Kaydın güncel hâli yeniden yüklensin mi?");
}

// Raises RowChangedElsewhere when an update or delete touched no row.
inline void requireRow(int affected, const QString& what)
{
    if (affected == 0)
        throw RowChangedElsewhere(what);
}

// The row version column.
inline const QString kRowVersion = QStringLiteral("Satir_surum");

// True when rows of `table` carry a row version.
bool hasRowVersion(const QString& table);
// Every table with a row version, in schema order of declaration.
QStringList versionedTables();
// The record of `table` as the user knows it ("borçlu", "alacak kalemi"),
// for the message; the table name itself for a table not listed.
QString recordName(const QString& table);

// UPDATE table SET <assignments>, Satir_surum = Satir_surum + 1
//   WHERE <where> AND Satir_surum = <version>
// `assignments` ("A = ?, B = ?") may be empty: the row is only marked as
// changed (a debtor whose address rows were written again). `params` binds
// the "?" of the assignments, then those of `where`, which must pick one row
// by its key. Raises RowChangedElsewhere when the row is gone or has another
// version; returns the version the row has now.
int updateVersioned(Database& db, const QString& table, const QString& assignments, const QString& where,
                    QVariantList params, int version);
// DELETE FROM table WHERE <where> AND Satir_surum = <version>; raises
// RowChangedElsewhere when the row is gone or has another version. Returns
// the number of rows deleted (more than one only for identical rows of a
// table without a key).
int deleteVersioned(Database& db, const QString& table, const QString& where, QVariantList params, int version);

// Rows without a key of their own (expenses, foreign-currency collections,
// initial costs, seizures, the account table) are found by the values that
// were read. A write of such rows first takes this lock on the rows of
// `table` that belong to `owner` (the file), held until the transaction ends:
// a second workstation writing the same rows waits for the first one to end
// and then compares against what it wrote, so it is refused instead of
// writing a duplicate or losing a row. Call inside a transaction. On SQLite
// the write transaction already excludes every other writer.
void lockKeylessRows(Database& db, const QString& table, qint64 owner);
// The number of that lock: one per table and owner, apart from every other
// lock the program takes.
qint64 keylessLockKey(const QString& table, qint64 owner);

// What differs between a record as it was opened and as it is now, for the
// message: one "column: old → new" line per changed column (at most `limit`).
QStringList describeChanges(const QVariantMap& opened, const QVariantMap& now, int limit = 8);

}  // namespace icra::db
