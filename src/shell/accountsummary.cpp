/*
 * Keeps the single installed account computer in a function-local static and formats summary
 * amounts by filing date. buildAccountSummary passes the work to the computer only after
 * setAccountComputer has installed one.
 */
#include "shell/accountsummary.h"

#include "shell/currentfile.h"

#include <QLocale>
#include <cmath>

namespace icra::shell {

namespace {
AccountComputer& installed()
{
    static AccountComputer c;
    return c;
}
}  // namespace

QString liraByDate(QDate filingDate)
{
    // For example, a filing date of 15.06.2006 gives "YTL", and an invalid date gives "TL".
    if (filingDate.isValid() && filingDate >= QDate(2005, 1, 1) && filingDate <= QDate(2008, 12, 31))
        return QStringLiteral("YTL");
    return QStringLiteral("TL");
}

int summaryDecimals(QDate filingDate) { return filingDate.isValid() && filingDate < QDate(2005, 1, 1) ? 0 : 2; }

QString formatSummaryAmount(double amount, QDate filingDate)
{
    const int d = summaryDecimals(filingDate);
    // With zero decimals the amount is rounded first: before 2005, 1234.6 shows as "1.235" in
    // Turkish grouping; an invalid date gets two decimals.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d == 0 ? std::round(amount) : amount, 'f', d);
}

void setAccountComputer(AccountComputer computer) { installed() = std::move(computer); }
bool hasAccountComputer() { return static_cast<bool>(installed()); }

std::optional<std::vector<SummaryRow>> buildAccountSummary(Session& session, const FileHeader& file)
{
    if (!installed())
        return std::nullopt;
    return installed()(session, file.Icra_sira);
}

}  // namespace icra::shell
