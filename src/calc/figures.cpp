/*
 * Builds the text of a missing value, keeps the list of missing values free of repeats, and lists
 * the money figures by name in a fixed order.
 */
#include "calc/figures.h"

#include <algorithm>

namespace icra::calc {

QString MissingValue::text() const
{
    // A note replaces the whole generated sentence, window and date included.
    if (!note.isEmpty())
        return note;
    // A yearly value is named by its year only; any other value is named by its full date as
    // dd.MM.yyyy.
    const QString when = yearly ? QStringLiteral("%1 yılı").arg(date.year())
                                : QStringLiteral("%1 tarihli").arg(date.toString(QStringLiteral("dd.MM.yyyy")));
    return QStringLiteral("%1 %2 tanımlı değil (%3).").arg(when, what, window);
}

void AccountFigures::addMissing(const MissingValue& m)
{
    // Equality compares only what, date and window. A second report that differs only in its note
    // or yearly flag is dropped, and the first one's text is kept. The list keeps the order of
    // first reports.
    if (std::find(missing.begin(), missing.end(), m) == missing.end())
        missing.push_back(m);
}

std::vector<std::pair<QString, Money>> AccountFigures::namedValues() const
{
// The macro turns the member name into a string, so each figure's name is exactly its identifier.
// Only Money members are listed; AttachmentBeforeFiling and missing are not.
#define ICRA_FIGURE(name) {QStringLiteral(#name), name}
    return {
        ICRA_FIGURE(Principal),
        ICRA_FIGURE(PreFilingInterest),
        ICRA_FIGURE(LateFee),
        ICRA_FIGURE(PenaltyVat),
        ICRA_FIGURE(CleaningTax),
        ICRA_FIGURE(PenaltyCleaningTax),
        ICRA_FIGURE(PreFilingBsmv),
        ICRA_FIGURE(ChequeCompensation),
        ICRA_FIGURE(Commission),
        ICRA_FIGURE(PenaltyClause),
        ICRA_FIGURE(FilingTotal),
        ICRA_FIGURE(NoticeCost),
        ICRA_FIGURE(ProtestCost),
        ICRA_FIGURE(AttachmentLawyerFee),
        ICRA_FIGURE(AttachmentCost),
        ICRA_FIGURE(FilingTlItems),
        ICRA_FIGURE(FilingTotalTl),
        ICRA_FIGURE(ApplicationFee),
        ICRA_FIGURE(PowerOfAttorneyFee),
        ICRA_FIGURE(BarStamp),
        ICRA_FIGURE(FileCost),
        ICRA_FIGURE(PostalCost),
        ICRA_FIGURE(DocumentCost),
        ICRA_FIGURE(StampDuty),
        ICRA_FIGURE(AdvanceFee),
        ICRA_FIGURE(InitialCosts),
        ICRA_FIGURE(CollectionFee),
        ICRA_FIGURE(CollectionFeeRate),
        ICRA_FIGURE(LawyerFee),
        ICRA_FIGURE(PostFilingInterest),
        ICRA_FIGURE(PostFilingBsmv),
        ICRA_FIGURE(DailyInterest),
        ICRA_FIGURE(RemainingPrincipal),
        ICRA_FIGURE(Expenses),
        ICRA_FIGURE(PostFilingCosts),
        ICRA_FIGURE(GrandTotal),
        ICRA_FIGURE(GrandTotalTl),
        ICRA_FIGURE(Collections),
        ICRA_FIGURE(CollectionsForeign),
        ICRA_FIGURE(CollectionsTl),
        ICRA_FIGURE(Discount),
        ICRA_FIGURE(DiscountForeign),
        ICRA_FIGURE(Balance),
        ICRA_FIGURE(BalanceTl),
    };
#undef ICRA_FIGURE
}

}  // namespace icra::calc
