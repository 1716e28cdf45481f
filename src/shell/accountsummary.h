#pragma once
// The account summary "TAKİP CETVELİ" of the overview: the rows built from
// the figures of the calculation module after ComputeAccount, with the
// currency of each row and the amount format by filing date.
//
// The calculation module installs an AccountComputer at startup; until one
// is installed the summary stays empty.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace icra::shell {

class Session;
struct FileHeader;

struct SummaryRow {
    QString adi;
    double tutar = 0;
    QString parabirimi;
};

// The figures the summary shows, under the names of the calculation
// module, each converted from its four-decimal amount at this boundary.
struct SummaryFigures {
    double Principal = 0;
    double PreFilingInterest = 0;
    double LateFee = 0;
    double PenaltyVat = 0;
    double CleaningTax = 0;
    double PenaltyCleaningTax = 0;
    double PreFilingBsmv = 0;
    double ChequeCompensation = 0;
    double Commission = 0;
    double PenaltyClause = 0;
    double FilingTotal = 0;
    double NoticeCost = 0;
    double ProtestCost = 0;
    double AttachmentLawyerFee = 0;
    double AttachmentCost = 0;
    bool AttachmentBeforeFiling = false;
    double FilingTotalTl = 0;
    double PostFilingInterest = 0;
    double PostFilingBsmv = 0;
    double LawyerFee = 0;
    double InitialCosts = 0;
    double CollectionFee = 0;
    double CollectionFeeRate = 0;
    double Expenses = 0;
    double GrandTotal = 0;
    double GrandTotalTl = 0;
    double Collections = 0;
    double CollectionsForeign = 0;
    double Discount = 0;
    double DiscountForeign = 0;
    double Balance = 0;
    double BalanceTl = 0;
};

// "TL" for files filed before 01.01.2005, "YTL" up to 31.12.2008, "TL" after.
QString liraByDate(QDate filingDate);
// Amounts of the summary: whole units before 01.01.2005, two decimals after.
int summaryDecimals(QDate filingDate);
QString formatSummaryAmount(double amount, QDate filingDate);

// Judgment-like types list the principal by claim kind.
bool summaryByClaimKind(const QString& proceedingType);
// One row per claim kind of the file (caption, sum), added even when zero.
std::vector<SummaryRow> claimKindRows(db::Database& db, qint64 icraSira, const QString& fileCurrency);

// The rows of the summary in their order.
std::vector<SummaryRow> accountSummaryRows(const FileHeader& file, const SummaryFigures& f,
                                           const std::vector<SummaryRow>& claimKinds);

// Runs ComputeAccount for the file on session.CalculationDate and gives its
// figures; nullopt when the computation was stopped (the computer has told
// the user why).
using AccountComputer = std::function<std::optional<SummaryFigures>(Session&, qint64 icraSira)>;
void setAccountComputer(AccountComputer computer);
bool hasAccountComputer();

// The summary of the file, or nullopt when no computer is installed or the
// computation was stopped.
std::optional<std::vector<SummaryRow>> buildAccountSummary(Session& session, const FileHeader& file);

}  // namespace icra::shell
