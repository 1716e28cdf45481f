#pragma once
// Bank accounts of the enforcement offices (`IbanIcra`), into which debtors
// pay. An office is named by its place and, where the place has several
// offices, its number; a place with one office has no number (null).

#include "schema/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace icra::files {

struct OfficeAccount {
    int key = 0;  // Iban_sira; 0 for a row not saved yet
    QString name;
    std::optional<int> number;
    QString iban;
    QString branch;
    int version = 0;  // row version as read or last written
};

// Every account, by office name (Turkish order) and then number, a place
// without number first.
std::vector<OfficeAccount> officeAccounts(db::Database& db);

// The account of the office `name` (compared without regard to case) and
// `number`; an office without number is matched by a row whose number is null.
std::optional<OfficeAccount> findOfficeAccount(db::Database& db, const QString& name, std::optional<int> number);

// An office name as stored: trimmed and in Turkish upper case.
QString officeName(const QString& typed);

// Reads the typed office number: empty text is no number; otherwise a whole
// number from 1 to 99. Returns false for anything else.
bool readOfficeNumber(const QString& typed, std::optional<int>* number);

// The checks of "Kaydet" and of a row of the table: an empty message when
// the account may be saved.
QString checkOfficeAccount(const QString& name, const QString& numberText, const QString& iban, const QString& branch);
extern const QString kCheckTheEntries;     // "Lütfen, bilgilerin doğruluğunu kontrol edin !"
extern const QString kOfficeNumberWrong;   // a number that is not a whole number 1..99

// Adds the account and returns its key; updates an existing one while it
// has the row version it was read with and returns its new version;
// deletes one under the same rule. An account changed or deleted on
// another workstation meanwhile raises db::RowChangedElsewhere.
int addOfficeAccount(db::Database& db, const OfficeAccount& a);
int updateOfficeAccount(db::Database& db, const OfficeAccount& a);
void deleteOfficeAccount(db::Database& db, int key, int version);

}  // namespace icra::files
