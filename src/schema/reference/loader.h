#pragma once
// Loads the reference data (provinces, interest types and rates, fee
// parameters, the lawyer's fee tariff and its minimum, claim types, request
// texts, the template library) into the office database.
//
// Only missing rows are added: a row whose natural key is already present
// (type and date of a rate, date of a parameter row, tariff date and
// position, province and district numbers, interest type code, claim type
// name, template number) is left as the office has it, except that a fee
// parameter the office has left empty (null, not known) gets the delivered
// value. Loading the same folder again therefore changes nothing, and a
// newer folder adds only what is new.

#include "schema/database.h"
#include "schema/reference/referenceset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace icra::reference {

struct TableLoad {
    QString table;
    int inserted = 0;  // rows added (for parametretalep: rows added or texts filled in)
    int present = 0;   // rows of the set that the table already had
    int filled = 0;    // parametre: empty values of present rows given the delivered one
};

struct LoadReport {
    std::vector<TableLoad> tables;  // in loading order
    QStringList warnings;           // of the set (files without rows)
    int inserted(const QString& table) const;
    int totalInserted() const;
    int totalFilled() const;
    // The warnings ("Uyarı: ..."), then one line per table, for the command
    // line: "faiz: 12 eklendi, 180 zaten vardı".
    QStringList lines() const;
};

// Reads the CSV files of `folder` (see referenceset.h) and adds what the
// database lacks, all in one transaction. A faulty file raises DataError
// before anything is written; a database error (db::DbError) rolls back.
// Loads are serialised: one that runs beside another waits for it.
LoadReport loadReferenceData(db::Database& db, const QString& folder);

// The same for a set already read.
LoadReport loadReferenceSet(db::Database& db, const ReferenceSet& set);

// The folder of the reference data delivered with the programs, which the
// build places beside them: `programFolder`/data/referans.
QString deliveredReferenceFolder(const QString& programFolder);

}  // namespace icra::reference
