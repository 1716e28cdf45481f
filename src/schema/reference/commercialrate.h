#pragma once
// Commercial default interest (Law 3095 art. 2/2), derived from the central
// bank's short-term advance rate:
//
// - the advance rate in force on 31 December of the previous year applies
//   from 1 January;
// - it changes on 1 July only when the advance rate in force on 30 June
//   differs from it by 5 points or more, and then the 30 June rate applies;
// - the creditor may ask for the advance rate only when it is above the
//   legal rate (art. 1), so the commercial rate is never below the legal
//   rate in force: a change of the legal rate is a change of the result
//   whenever the legal rate is the higher one.
//
// The 1 January / 1 July rule came with the amendment in force from
// 1 January 2000; before that date the advance rate applied from each of
// its own change dates, still never below the legal rate.

#include "schema/reference/series.h"

namespace icra::reference {

inline constexpr double kMidYearThreshold = 5.0;  // points

// `advance` and `legal` are series in ascending date order. `ruleStart` is a
// 1 January: the first year of the 1 January / 1 July rule. The result
// starts at the first advance entry (or, when none precedes `ruleStart`, at
// the first 1 January with a 31 December rate), runs through 1 January of the
// year after the last advance entry, and holds only the dates on which the
// rate changes.
RateSeries commercialDefaultRates(const RateSeries& advance, const RateSeries& legal,
                                  QDate ruleStart = QDate(2000, 1, 1));

}  // namespace icra::reference
