#pragma once
// The lawyer's fee of an enforcement file by the dated official tariff.

#include "calc/figures.h"
#include "calc/inputs.h"

#include <vector>

namespace icra::calc {

// The minimum fee of the tariff dated `tariffDate`: the last known amount
// dated on or before it (a row without an amount keeps the one before it);
// 360 before the first row.
Money LawyerFeeMinimumOn(const std::vector<LawyerFeeMinimum>& rows, QDate tariffDate);

// The tariff applied to a file: the last tariff date between the tariff in
// force at filing (or the earliest tariff, when none was yet) and
// `calculationDate`. Invalid when there is none.
QDate TariffDateUsed(const std::vector<TariffBracket>& tariff, QDate filingDate, QDate calculationDate);

// The fee on `filingTotalTl` under the tariff in force on `calculationDate`,
// at least the tariff's minimum but never more than the total itself; 0 for
// a file without a lawyer, except that a total of 0 gets the minimum.
// Old-unit files are computed in new lira and scaled back; their minimum is 360.
// A tariff known only by its date (a row of the minimum table, dated after
// the last bracket table, whose brackets are not held) gives no fee: 0, and
// `missing` (when given) names it. So does a tariff whose minimum is not
// known (the last known one is used) and a missing tariff table.
Money ComputeLawyerFee(const FileInputs& in, Money filingTotalTl, QDate calculationDate,
                       std::vector<MissingValue>* missing = nullptr);

}  // namespace icra::calc
