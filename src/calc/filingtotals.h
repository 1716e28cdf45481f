#pragma once
// What a file demands at filing: the sums of its claim items, the penalty
// clause, the costs of a precautionary attachment decided before filing,
// and the list of these figures with their captions.

#include "calc/figures.h"
#include "calc/inputs.h"

#include <vector>

namespace icra::calc {

// Sets every figure of `f` to 0, then computes the filing figures.
void ComputeFilingTotals(const FileInputs& in, AccountFigures& f);

// The filing figures with their captions and currencies, in list order.
// Single figures of 0 are left out.
std::vector<FilingFigureRow> FilingFigureList(const FileInputs& in, const AccountFigures& f);

}  // namespace icra::calc
