#pragma once
// The account of many files at once, as the report screen and the file
// lists need it: the reference tables are read once, the files' own rows
// with a few statements for the whole set, and each file is then computed
// exactly as ComputeAccount computes it alone.

#include "calc/figures.h"

#include <QDate>
#include <QString>

#include <vector>

namespace icra::db {
class Database;
}

namespace icra::calc {

struct FileAccount {
    qint64 Icra_sira = 0;
    AccountFigures figures;
    // The message of a rate table without a usable rate ("Faiz tablosunu
    // kontrol ediniz") or of amounts beyond the range of Money; the figures
    // computed before the stop stay. Empty when the computation ran through.
    QString stopped;
};

// The accounts of the files of `keys` on `calculationDate`, in the order of
// `keys`; keys without a file are left out, a key given twice counts once.
// Database errors raise db::DbError, an unreadable stored amount
// StoredAmountError (a db::DbError naming the table and the file).
std::vector<FileAccount> ComputeAccounts(db::Database& db, const std::vector<qint64>& keys, QDate calculationDate);

// The keys of every file of the database, in key order.
std::vector<qint64> AllFileKeys(db::Database& db);

}  // namespace icra::calc
