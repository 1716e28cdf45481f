/*
 * Looks up, deduplicates and rounds dated rate series, whose entries each run from their date
 * until the next entry's date.
 */
#include "schema/reference/series.h"

#include <cmath>

namespace icra::reference {

std::optional<double> rateInForce(const RateSeries& series, QDate day)
{
    std::optional<double> found;
    for (const DatedRate& r : series) {
        // The early break relies on ascending dates; an entry dated on the day itself still
        // counts.
        if (r.from > day)
            break;
        found = r.rate;
    }
    return found;
}

RateSeries withoutRepeats(const RateSeries& series)
{
    RateSeries out;
    for (const DatedRate& r : series) {
        if (out.empty() || out.back().rate != r.rate)
            out.push_back(r);
    }
    return out;
}

double roundRate(double rate) { return std::round(rate * 10000.0) / 10000.0; }

double yearlyFromMonthly(double monthlyPercent) { return roundRate(monthlyPercent * 12.0); }

}  // namespace icra::reference
