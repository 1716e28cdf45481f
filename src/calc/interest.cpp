/*
 * Computes interest on a principal over a span of dates, period by period. Each accrual takes a
 * PeriodContext holding principal, interest type, start, end and rounding. It resets the interest,
 * does nothing when the context lacks a type or a date, and then moves `c.start` forward to
 * `c.end` while adding one rounded part per period. The periods come from rate dates, from
 * 12-month steps, or from a yearly rate grid. A zero rate raises RateTableError except for
 * interest type 99. A PeriodRecorder, when given and on, collects a detail row and a rate-period
 * row for each period. Wage interest joins type 6 rates up to a switch date with the yearly grid
 * of type 2 after it.
 */
#include "calc/interest.h"

#include <algorithm>

namespace icra::calc {

namespace {

// The yearly walk throws the second text, which differs only by its trailing dots.
const QString CheckRateTable = QStringLiteral("Faiz tablosunu kontrol ediniz");
const QString CheckRateTableYearly = QStringLiteral("Faiz tablosunu kontrol ediniz...");

// Without an interest type or either date the accruals leave the interest at 0.
bool usable(const PeriodContext& c)
{
    return c.interestType != NoInterestType && c.start.isValid() && c.end.isValid();
}

Money periodInterest(const PeriodContext& c, Money rate, const YearFractionResult& yf)
{
    // Each period is rounded on its own, so the total is the sum of rounded parts.
    return UnitRound(Money::percentOf(c.principal, rate, yf.over360, 360), c.rounding);
}

// Walks the rate periods of the context's type from its start to its end.
// With `accrue` the interest of each period is added (and recorded);
// without it only the start moves, as the whole-month advance needs.
void walkRatePeriods(PeriodContext& c, const RateTable& rows, PeriodRecorder* recorder, bool accrue)
{
    const std::size_t n = rows.size();
    // The first rate dated after the start is the first boundary; the rate
    // in force up to it is the row before it, or the earliest row when the
    // start lies before every rate date.
    std::size_t k = 0;
    // Skips every rate dated on or before the start, so a rate dated on the start day is in force
    // from the start. With rates dated d1 < d2 < d3 and a start between d2 and d3, k is 2: the
    // boundary is d3 and the rate is d2's.
    while (k < n && rows[k].Faiz_tarih <= c.start)
        ++k;
    for (;;) {
        QDate boundary;
        Money tableRate;
        if (k < n) {
            boundary = rows[k].Faiz_tarih;
            tableRate = rows[k > 0 ? k - 1 : 0].Faiz_oran;
        } else {
            // Past the last rate date the boundary lies beyond the end, so it is clamped to the
            // end and this is the last period. An empty table gives rate 0, which throws when
            // accruing unless the type is 99.
            boundary = c.end.addDays(9);
            tableRate = n > 0 ? rows[n - 1].Faiz_oran : Money();
        }
        bool last = false;
        if (boundary >= c.end) {
            boundary = c.end;
            last = true;
        }
        // A positive override rate replaces the table rate in every period.
        const Money rate = c.overrideRate.isPositive() ? c.overrideRate : tableRate;
        const YearFractionResult yf = YearFraction(c.interestType, boundary, c.start);
        if (accrue) {
            if (rate.isZero() && c.interestType != 99)
                throw RateTableError(CheckRateTable, c.interestType, c.start);
            c.lastRate = rate;
            const Money part = periodInterest(c, rate, yf);
            c.interest += part;
            // A whole-month step may have carried the start past this
            // boundary: that stretch is already paid and is not listed.
            if (recorder && recorder->on() && c.start <= boundary)
                recorder->record(c, c.start, boundary, yf, rate, part);
        }
        // A whole-month step moves the start by whole months and can pass the boundary; otherwise
        // the start moves to the boundary but never back.
        if (yf.wholeMonth)
            c.start = AddMonths(c.start, yf.wholeMonthCount);
        else
            c.start = std::max(c.start, boundary);
        if (last)
            break;
        // Capped at n, so once the rates run out every later period takes the last rate.
        k = std::min(k + 1, n);
    }
}

}  // namespace

QString InterestDetailRow::periodText() const
{
    return ShortDate(start) + QStringLiteral(" - ") + ShortDate(lastDay);
}

void PeriodRecorder::clear()
{
    detailRows.clear();
    requestRows.clear();
}

void PeriodRecorder::record(const PeriodContext& c, QDate periodStart, QDate periodEnd, const YearFractionResult& yf,
                            Money rate, Money interest)
{
    // The two lists are filled independently, each only when its own switch is set.
    if (InterestDetailRows) {
        InterestDetailRow row;
        row.afterFiling = afterFiling;
        row.creditor = item.creditor;
        row.claimType = item.claimType;
        row.principal = c.principal;
        row.start = periodStart;
        // A whole-month period ends where its months end, not at the boundary given.
        const QDate end = yf.wholeMonth ? AddMonths(periodStart, yf.wholeMonthCount) : periodEnd;
        // The shown last day is the day before the period's end, so adjoining periods do not share
        // a day.
        row.lastDay = end.addDays(-1);
        row.rate = rate;
        row.interest = interest;
        row.interestType = c.interestType;
        detailRows.push_back(row);
    }
    if (RequestRatePeriods) {
        RequestRatePeriod row;
        row.interestType = c.interestType;
        row.rate = rate;
        row.periodStart = periodStart;
        row.itemStart = showInterestDetail ? item.itemStart : QDate();
        row.claimType = item.requestClaimType;
        row.creditor = item.requestCreditor;
        requestRows.push_back(row);
    }
}

Money FixedRateInterest(int dayBasis, QDate start, QDate end, Money rate, Money principal, Rounding rounding)
{
    // No interest for a principal or rate that is not positive, or a missing date.
    if (!principal.isPositive() || !rate.isPositive() || !start.isValid() || !end.isValid())
        return Money();
    // An end before the start counts as 0 days.
    const std::int64_t days = std::max<std::int64_t>(0, start.daysTo(end));
    Money x;
    // Basis 365 uses the actual days; any other basis takes the 360-day measure of YearFraction
    // for type 1.
    if (dayBasis == 365)
        x = Money::percentOf(principal, rate, days, 365);
    else
        x = Money::percentOf(principal, rate, YearFraction(1, end, start).over360, 360);
    return UnitRound(x, rounding);
}

void AccrueRatePeriods(PeriodContext& c, const RateTable& rows, PeriodRecorder* recorder)
{
    // Reset, so a context used before starts again from 0.
    c.interest = Money();
    c.lastRate = Money();
    if (!usable(c))
        return;
    walkRatePeriods(c, rows, recorder, true);
}

void AccrueYearlyPeriods(PeriodContext& c, const RateTable& rows, PeriodRecorder* recorder)
{
    c.interest = Money();
    c.lastRate = Money();
    if (!usable(c))
        return;
    // Periods run 12 months from the start. Each takes the rate in force on its first day, so a
    // rate change inside a year waits for the next period.
    QDate p = AddMonths(c.start, 12);
    for (;;) {
        bool last = false;
        if (p >= c.end) {
            p = c.end;
            last = true;
        }
        const Money rate = RateInForce(rows, c.start);
        c.lastRate = rate;
        if (rate.isZero() && c.interestType != 99)
            throw RateTableError(CheckRateTableYearly, c.interestType, c.start);
        const YearFractionResult yf = YearFraction(c.interestType, p, c.start);
        const Money part = periodInterest(c, rate, yf);
        c.interest += part;
        if (recorder && recorder->on() && c.start <= p)
            recorder->record(c, c.start, p, yf, rate, part);
        c.start = p;
        if (last)
            break;
        p = AddMonths(p, 12);
    }
}

void AccrueYearlyGrid(PeriodContext& c, const YearlyRateGrid& grid, PeriodRecorder* recorder)
{
    c.interest = Money();
    if (!usable(c))
        return;
    // The grid gives the first rate and where its period ends; later boundaries step 12 months
    // from there, with the rate looked up again at each new start.
    const YearlyRateGrid::Entry& first = grid.query(c.start);
    Money rate = first.rate;
    QDate boundary = first.end;
    for (;;) {
        bool last = false;
        if (boundary >= c.end) {
            boundary = c.end;
            last = true;
        }
        c.lastRate = rate;
        if (rate.isZero() && c.interestType != 99)
            throw RateTableError(CheckRateTable, c.interestType, c.start);
        const YearFractionResult yf = YearFraction(c.interestType, boundary, c.start);
        const Money part = periodInterest(c, rate, yf);
        c.interest += part;
        if (recorder && recorder->on() && c.start <= boundary)
            recorder->record(c, c.start, boundary, yf, rate, part);
        c.start = std::max(c.start, boundary);
        if (last)
            break;
        rate = grid.query(c.start).rate;
        boundary = AddMonths(boundary, 12);
    }
}

void AccrueWageInterest(PeriodContext& c, const RateBook& rates, QDate itemStart, QDate calculationDate,
                        PeriodRecorder* recorder)
{
    // The type is changed while the parts run and restored at the end, so the caller gets its own
    // type back.
    const int ownType = c.interestType;
    const QDate sw = WageRuleSwitch();
    // A start before the switch accrues type 6 rates up to the switch and the yearly grid of type
    // 2 after it. The first part is saved because AccrueYearlyGrid resets the interest.
    if (c.start.isValid() && c.start < sw) {
        c.interestType = 6;
        if (c.end < sw) {
            AccrueRatePeriods(c, rates.rows(6), recorder);
        } else {
            const QDate end = c.end;
            c.end = sw;
            AccrueRatePeriods(c, rates.rows(6), recorder);
            const Money before = c.interest;
            c.interestType = 2;
            c.end = end;
            c.start = sw;
            AccrueYearlyGrid(c, YearlyRateGrid::Build(rates.rows(2), sw, calculationDate), recorder);
            c.interest += before;
        }
    } else {
        c.interestType = 2;
        // A start on or after the switch, or a missing start, anchors the grid at the later of the
        // item start and the switch.
        const QDate anchor = std::max(itemStart, sw);
        AccrueYearlyGrid(c, YearlyRateGrid::Build(rates.rows(2), anchor, calculationDate), recorder);
    }
    c.interestType = ownType;
}

QDate WholeMonthAdvance(const RateTable& type0Rows, QDate start, QDate end)
{
    // Walks the type 0 rates without accruing and returns where the start ends up; a missing date
    // returns the start unchanged.
    PeriodContext c;
    c.start = start;
    c.end = end;
    c.interestType = 0;
    if (!usable(c))
        return start;
    walkRatePeriods(c, type0Rows, nullptr, false);
    return c.start;
}

}  // namespace icra::calc
