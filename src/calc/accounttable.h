#pragma once
// The account table (`icrahesaptablosu`): account dates with the collection
// fee rate and the collected-outside mark, listed and edited whole by the
// window "Hesap Tablosu". No computation reads it.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::calc {

struct AccountTableRow {
    qint64 Hesap_sira = 0;
    QDate Hesap_tarihi;                          // invalid when empty
    std::optional<double> Hesap_tahsilharcorani;  // empty when not chosen
    std::optional<bool> Hesap_haricentahsil;     // empty shows unchecked

};
bool operator==(const AccountTableRow& a, const AccountTableRow& b);

// The choices of "Tahsil Harcı".
struct CollectionFeeChoice {
    QString caption;  // "Haciz yok"
    double rate;      // 3.6
};
const std::vector<CollectionFeeChoice>& CollectionFeeChoices();

// Every row of the table, whatever its file, by file and date.
std::vector<AccountTableRow> LoadAccountTable(db::Database& db);
// Saving a row makes it the current file's: `Hesap_sira` = `icraSira`.
// `row` is updated to what was stored.
void InsertAccountTableRow(db::Database& db, qint64 icraSira, AccountTableRow& row);
void UpdateAccountTableRow(db::Database& db, qint64 icraSira, const AccountTableRow& old, AccountTableRow& row);
void DeleteAccountTableRow(db::Database& db, const AccountTableRow& row);

}  // namespace icra::calc
