#pragma once
// The account summary "TAKİP CETVELİ" of the overview: the rows the
// calculation module gives after ComputeAccount (caption, amount, currency),
// shown with the amount format by filing date.
//
// The calculation module owns the captions and the order of the rows; it
// installs an AccountComputer at startup. Until one is installed the
// summary stays empty.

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
    // The amount as shown, rounded from the exact amount by the calculation
    // module; empty: formatSummaryAmount(tutar).
    QString text = {};
};

// "TL" for files filed before 01.01.2005, "YTL" up to 31.12.2008, "TL" after.
QString liraByDate(QDate filingDate);
// Amounts of the summary: whole units before 01.01.2005, two decimals after.
int summaryDecimals(QDate filingDate);
QString formatSummaryAmount(double amount, QDate filingDate);

// Runs ComputeAccount for the file on session.CalculationDate and gives the
// rows of its summary in their order; nullopt when the computation was
// stopped (the computer has told the user why).
using AccountComputer = std::function<std::optional<std::vector<SummaryRow>>(Session&, qint64 icraSira)>;
void setAccountComputer(AccountComputer computer);
bool hasAccountComputer();

// The summary of the file, or nullopt when no computer is installed or the
// computation was stopped.
std::optional<std::vector<SummaryRow>> buildAccountSummary(Session& session, const FileHeader& file);

}  // namespace icra::shell
