#include "calc/dates.h"

namespace icra::calc {

namespace {
const QDate DayZero(1900, 1, 1);
}

int DayNumber(QDate date)
{
    return date.isValid() ? static_cast<int>(DayZero.daysTo(date)) : 0;
}

QDate FromDayNumber(int days)
{
    return DayZero.addDays(days);
}

QDate AddMonths(QDate date, int months)
{
    return date.addMonths(months);  // clips to the last day of the month
}

QDate WholeMonthRuleStart()
{
    return QDate(2003, 4, 1);
}

QDate WageRuleSwitch()
{
    return QDate(2003, 6, 10);
}

QDate NewLiraStart()
{
    return QDate(2005, 1, 1);
}

int WholeMonthsBetween(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid() || start > end)
        return 0;
    int n = (end.year() - start.year()) * 12 + end.month() - start.month();
    // start + n months lies in the month of `end`; one month fewer when past it.
    if (AddMonths(start, n) > end)
        --n;
    return n;
}

YearFractionResult YearFraction(int interestType, QDate end, QDate start)
{
    YearFractionResult r;
    if (!start.isValid() || !end.isValid() || start > end)
        return r;
    const int n = WholeMonthsBetween(start, end);
    const QDate m = AddMonths(start, n);
    const std::int64_t d = m.daysTo(end);
    if (interestType == 0 && m >= WholeMonthRuleStart() && d > 0) {
        r.wholeMonth = true;
        r.wholeMonthCount = n + 1;
        r.over360 = static_cast<std::int64_t>(n + 1) * 30;
        return r;
    }
    r.over360 = static_cast<std::int64_t>(n) * 30 + d;
    return r;
}

bool IsOldUnit(QDate filingDate)
{
    return filingDate.isValid() && filingDate < NewLiraStart();
}

QString LiraLabel(QDate filingDate)
{
    if (filingDate.isValid() && filingDate >= NewLiraStart() && filingDate <= QDate(2008, 12, 31))
        return QStringLiteral("YTL");
    return QStringLiteral("TL");
}

QString ShortDate(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace icra::calc
