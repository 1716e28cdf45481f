#pragma once
// Text blocks several documents share: the debtor's name and address on an
// envelope, the account summary of the orders and the cover page, and the
// bank account of the file's enforcement office.

#include "calc/figures.h"

#include <QString>

namespace icra::db {
class Database;
class Row;
}  // namespace icra::db

namespace icra::calc {
class TFrmHesapla;
}

namespace icra::documents {

struct DebtorAddress {
    QString Borclu_adi;
    QString Borclu_tckimlikno;
    QString Borclu_adres;
    QString Borclu_ilce;
    QString Borclu_il;
    QString Borclu_vekiliadi;
    QString Borclu_vekiliadres;
    QString Borclu_vekilil;
    QString Borclu_vekililce;

    static DebtorAddress fromRow(const db::Row& row);
};

// "BORCLU_AD_ADRES": the name, then the lawyer's block when the debtor has
// a lawyer, otherwise the identity number and the address.
QString DebtorAddressBlock(const DebtorAddress& d);

struct AccountSummary {
    QString heading;  // "PAR_HesapOzetiBaslik"
    QString body;     // "PAR_HesapOzeti"
    bool checkFailed = false;
};

// The summary from figures already computed: empty unless `enabled` and the
// filing total is above zero; emptied, with checkFailed set, when the
// consistency check against the grand total fails.
AccountSummary AccountSummaryBlock(bool enabled, bool foreignCurrency, const calc::AccountFigures& f);

// The same for the current file of `hesap`: recomputes the lawyer's fee, the
// initial costs and the collection fee first, and shows the "Kontrol"
// message when the check fails.
AccountSummary AccountSummaryBlock(calc::TFrmHesapla& hesap, bool foreignCurrency);

struct OfficeIban {
    QString bankName;  // "PAR_BankaAdi"
    QString iban;      // "PAR_IbanNo"
};

// The branch and account of an enforcement office from "IbanIcra"; an
// office without a number matches only rows without a number.
OfficeIban OfficeIbanFields(db::Database& db, const QString& officeName, const QString& officeNumber);

}  // namespace icra::documents
