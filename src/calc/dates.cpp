#include "calc/dates.h"

#include <algorithm>
#include <utility>

namespace icra::calc {

namespace {

const QDate DayZero(1900, 1, 1);

// A date taken apart once, so that month arithmetic needs no calendar
// conversion per step. Only for years after 0.
struct Ymd {
    int y = 0;
    int m = 0;
    int d = 0;
};

// Day counts of the proleptic Gregorian calendar, worked out directly: the
// calculation takes dates apart for every interest period.
constexpr qint64 UnixEpochJulianDay = 2440588;  // 1 January 1970
constexpr qint64 FirstJulianDayOfYear1 = 1721426;

Ymd partsOf(QDate date)
{
    const qint64 jd = date.toJulianDay();
    Ymd p;
    if (jd < FirstJulianDayOfYear1) {
        date.getDate(&p.y, &p.m, &p.d);
        return p;
    }
    const qint64 z = jd - UnixEpochJulianDay + 719468;
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    p.d = int(doy - (153 * mp + 2) / 5 + 1);
    p.m = int(mp < 10 ? mp + 3 : mp - 9);
    p.y = int(yoe + era * 400 + (p.m <= 2 ? 1 : 0));
    return p;
}

// The date of valid parts of a year after 0.
QDate dateOf(const Ymd& p)
{
    const qint64 y = p.y - (p.m <= 2 ? 1 : 0);
    const qint64 era = y / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (p.m > 2 ? p.m - 3 : p.m + 9) + 2) / 5 + p.d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return QDate::fromJulianDay(era * 146097 + doe - 719468 + UnixEpochJulianDay);
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && QDate::isLeapYear(y) ? 29 : days[m - 1];
}

// `months` calendar months on, the day clipped to the month's last day, as
// QDate::addMonths does. Both years must be after 0.
Ymd plusMonths(Ymd p, int months)
{
    const int total = p.y * 12 + (p.m - 1) + months;
    Ymd r;
    r.y = total / 12;
    r.m = total % 12 + 1;
    r.d = std::min(p.d, daysInMonth(r.y, r.m));
    return r;
}

bool later(const Ymd& a, const Ymd& b)
{
    if (a.y != b.y)
        return a.y > b.y;
    if (a.m != b.m)
        return a.m > b.m;
    return a.d > b.d;
}

// Whole calendar months from `start` not passing `end` (start <= end, start
// after year 0), and the date they reach.
std::pair<int, Ymd> wholeMonths(const Ymd& start, const Ymd& end)
{
    int n = (end.y - start.y) * 12 + end.m - start.m;
    Ymd reached = plusMonths(start, n);
    // start + n months lies in the month of `end`; one month fewer when past it.
    if (later(reached, end))
        reached = plusMonths(start, --n);
    return {n, reached};
}

}  // namespace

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
    if (!date.isValid() || months == 0)
        return date.addMonths(months);
    const Ymd p = partsOf(date);
    // Around year 0 the calendar's own arithmetic (it has no year 0).
    if (p.y < 1 || p.y * 12 + (p.m - 1) + months < 12)
        return date.addMonths(months);
    return dateOf(plusMonths(p, months));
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
    const Ymd s = partsOf(start);
    const Ymd e = partsOf(end);
    if (s.y < 1) {  // before the common era: the calendar's own arithmetic
        int n = (e.y - s.y) * 12 + e.m - s.m;
        if (start.addMonths(n) > end)
            --n;
        return n;
    }
    return wholeMonths(s, e).first;
}

YearFractionResult YearFraction(int interestType, QDate end, QDate start)
{
    YearFractionResult r;
    if (!start.isValid() || !end.isValid() || start > end)
        return r;
    int n = 0;
    QDate m;
    const Ymd s = partsOf(start);
    if (s.y >= 1) {
        const auto [months, reached] = wholeMonths(s, partsOf(end));
        n = months;
        m = dateOf(reached);
    } else {
        n = WholeMonthsBetween(start, end);
        m = start.addMonths(n);
    }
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
