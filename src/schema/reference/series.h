#pragma once
// Dated rate series as the rate tables hold them: each entry applies from its
// date until the day before the next entry's date.

#include <QDate>

#include <optional>
#include <vector>

namespace icra::reference {

struct DatedRate {
    QDate from;
    double rate = 0;  // % per year
    bool operator==(const DatedRate&) const = default;
};

using RateSeries = std::vector<DatedRate>;  // ascending dates, one entry per date

// The rate of the last entry dated on or before `day`; nullopt when every
// entry is later (or the series is empty).
std::optional<double> rateInForce(const RateSeries& series, QDate day);

// Drops entries that repeat the rate of the entry before them; the series
// then changes at every entry and means the same.
RateSeries withoutRepeats(const RateSeries& series);

// Rounds a rate to four decimals, the precision of stored rates.
double roundRate(double rate);

// Yearly rate from a rate per month, as the late-payment surcharge on public
// receivables is published: the monthly rate times twelve.
double yearlyFromMonthly(double monthlyPercent);

}  // namespace icra::reference
