#pragma once
// The computed figures of one file and the list of filing figures.

#include "calc/money.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace icra::calc {

// A value the database does not hold for the date the calculation needs it
// (a fee, a rate, the lawyer's fee tariff). The figure that needs it is
// left out (0 in the sums) and the account is incomplete until it is entered.
struct MissingValue {
    QString what;     // "başvurma harcı"
    QDate date;       // the date the value is sought for
    QString window;   // where it is entered: "Ön Değerler"
    bool yearly = true;  // named by its year ("2026 yılı ..."), else by its date
    QString note;        // when set, the whole text instead of the one above
    // "2026 yılı başvurma harcı tanımlı değil (Ön Değerler)."
    QString text() const;
    bool operator==(const MissingValue& o) const { return what == o.what && date == o.date && window == o.window; }
};

struct AccountFigures {
    // At filing.
    Money Principal;
    Money PreFilingInterest;
    Money LateFee;
    Money PenaltyVat;
    Money CleaningTax;
    Money PenaltyCleaningTax;
    Money PreFilingBsmv;
    Money ChequeCompensation;
    Money Commission;
    Money PenaltyClause;
    Money FilingTotal;
    Money NoticeCost;
    Money ProtestCost;
    Money AttachmentLawyerFee;
    Money AttachmentCost;
    Money FilingTlItems;
    Money FilingTotalTl;
    // The precautionary attachment was decided on or before the filing date.
    bool AttachmentBeforeFiling = false;

    // Fees and costs.
    Money ApplicationFee;
    Money PowerOfAttorneyFee;
    Money BarStamp;
    Money FileCost;
    Money PostalCost;
    Money DocumentCost;
    Money StampDuty;
    Money AdvanceFee;
    Money InitialCosts;
    Money CollectionFee;
    Money CollectionFeeRate;
    Money LawyerFee;

    // After filing and the account.
    Money PostFilingInterest;
    Money PostFilingBsmv;
    Money DailyInterest;
    Money RemainingPrincipal;
    Money Expenses;
    Money PostFilingCosts;
    Money GrandTotal;
    Money GrandTotalTl;
    Money Collections;
    Money CollectionsForeign;
    // Foreign-currency file: the lira collections and the collections in the
    // file's currency at its rate, what BalanceTl deducts. 0 for a lira file.
    Money CollectionsTl;
    Money Discount;
    Money DiscountForeign;
    Money Balance;
    Money BalanceTl;

    // Values the figures above needed and the database does not hold; empty
    // when the account is complete.
    std::vector<MissingValue> missing;
    void addMissing(const MissingValue& m);

    // Every money figure as (name, value), always in the order above.
    std::vector<std::pair<QString, Money>> namedValues() const;
};

// One row of the filing figure list: caption, amount, currency.
struct FilingFigureRow {
    QString adi;
    Money tutar;
    QString parabirimi;
};

}  // namespace icra::calc
