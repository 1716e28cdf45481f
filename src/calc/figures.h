#pragma once
// The computed figures of one file and the list of filing figures.

#include "calc/money.h"

#include <QString>

#include <utility>
#include <vector>

namespace icra::calc {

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
    Money Discount;
    Money DiscountForeign;
    Money Balance;
    Money BalanceTl;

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
