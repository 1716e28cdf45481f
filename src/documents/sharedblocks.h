#pragma once
// Text blocks several documents share: the debtor's name and address on an
// envelope, the account summary of the orders and the cover page, and the
// bank account of the file's enforcement office.

#include "calc/figures.h"

#include <QDate>
#include <QString>

namespace icra::db {
class Database;
class Row;
}  // namespace icra::db

namespace icra::shell {
class Session;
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
    // Why the summary is empty although it was asked for (the check failed
    // or the account could not be computed); empty otherwise.
    QString reason;
};

// The summary "what you owe today" from the account of the file on the
// document's date (`f` holds every figure of ComputeAccount): the filing
// total, the lawyer's fee, the fees, the collection fee, the costs and the
// interest since filing, less the collections and the discount; "Genel
// toplam" is what is left. Empty unless `enabled` and the filing total is
// above zero. The lines are checked against the balance of the account (in
// lira for a foreign-currency file): when they do not add up to it, the
// summary is emptied, with checkFailed set and the reason.
AccountSummary AccountSummaryBlock(bool enabled, bool foreignCurrency, const calc::AccountFigures& f);

// The same for file `icraSira` on `date`: computes the whole account (a
// collection of that day counts, as in the account window) and shows the
// reason when the summary stays empty ("Kontrol").
AccountSummary AccountSummaryBlock(shell::Session& session, qint64 icraSira, bool foreignCurrency, QDate date);

struct OfficeIban {
    QString bankName;  // "PAR_BankaAdi"
    QString iban;      // "PAR_IbanNo"
};

// The branch and account of an enforcement office from "IbanIcra"; an
// office without a number matches only rows without a number.
OfficeIban OfficeIbanFields(db::Database& db, const QString& officeName, const QString& officeNumber);

}  // namespace icra::documents
