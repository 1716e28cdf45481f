/*
 * Builds the commercial default rate series in two steps. advanceByRule turns the advance series
 * into 1 January and 1 July steps from ruleStart on. commercialDefaultRates then reads that series
 * and the legal series on every date where either changes, and keeps the higher rate.
 */
#include "schema/reference/commercialrate.h"

#include <algorithm>
#include <cmath>

namespace icra::reference {

namespace {

// The advance rate as the rule applies it, before the legal floor.
RateSeries advanceByRule(const RateSeries& advance, QDate ruleStart)
{
    RateSeries out;
    // Entries dated before ruleStart stay on their own dates; from ruleStart on, only the dates
    // the loop below produces count.
    for (const DatedRate& r : advance) {
        if (r.from < ruleStart)
            out.push_back(r);
    }
    // commercialDefaultRates returns early on an empty advance series, so back() has an entry. A
    // last entry on 2005-03-01 gives lastYear 2006, so the loop ends with the 1 January 2006 step.
    const int lastYear = advance.back().from.year() + 1;
    for (int year = ruleStart.year(); year <= lastYear; ++year) {
        const std::optional<double> yearRate = rateInForce(advance, QDate(year - 1, 12, 31));
        if (!yearRate)
            continue;
        out.push_back({QDate(year, 1, 1), *yearRate});
        // Suppose the year rate is 20. A 30 June rate of 26 differs by 6, so 26 applies from 1
        // July; a 30 June rate of 24 differs by 4 and adds nothing.
        const std::optional<double> june = rateInForce(advance, QDate(year, 6, 30));
        // Rates carry at most four decimals; the tolerance only absorbs the
        // binary representation of a difference of exactly five points.
        if (june && std::fabs(*june - *yearRate) >= kMidYearThreshold - 1e-9)
            out.push_back({QDate(year, 7, 1), *june});
    }
    return out;
}

}  // namespace

RateSeries commercialDefaultRates(const RateSeries& advance, const RateSeries& legal, QDate ruleStart)
{
    if (advance.empty())
        return {};
    const RateSeries byRule = advanceByRule(advance, ruleStart);
    if (byRule.empty())
        return {};

    std::vector<QDate> changes;
    for (const DatedRate& r : byRule)
        changes.push_back(r.from);
    for (const DatedRate& r : legal) {
        if (r.from > byRule.front().from)
            changes.push_back(r.from);
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());

    RateSeries out;
    for (const QDate& day : changes) {
        // Every date in changes is on or after byRule's first date, which is why this lookup is
        // dereferenced unchecked.
        double rate = *rateInForce(byRule, day);
        if (const std::optional<double> floor = rateInForce(legal, day))
            rate = std::max(rate, *floor);
        out.push_back({day, roundRate(rate)});
    }
    return withoutRepeats(out);
}

}  // namespace icra::reference
