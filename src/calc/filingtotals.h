#pragma once
// What a file demands at filing: the sums of its claim items, the penalty
// clause, the costs of a precautionary attachment decided before filing,
// and the list of these figures with their captions. The captions of the
// account summary of the main window are built here too, from the same list.

#include "calc/figures.h"
#include "calc/inputs.h"

#include <vector>

namespace icra::calc {

// Sets every figure of `f` to 0, then computes the filing figures.
void ComputeFilingTotals(const FileInputs& in, AccountFigures& f);

// The filing figures with their captions and currencies, in list order, the
// total last under `totalCaption` (the account summary of the main window
// calls it "TAKİP TOPLAM"). Single figures of 0 are left out; the claim
// type rows of a judgment file are listed even when 0, by name. An empty
// file currency is "TL".
std::vector<FilingFigureRow> FilingFigureList(const FileInputs& in, const AccountFigures& f,
                                              const QString& totalCaption = QStringLiteral("TAKİP TOPLAMI"));

// The rows of the account summary "TAKİP CETVELİ" of the main window after
// ComputeAccount: the filing figures as listed above (the total "TAKİP
// TOPLAM"), then interest and costs after filing, the grand total,
// collections, discount and the balance (shown when not 0, even below 0);
// a foreign-currency file lists these in its currency and again in lira.
std::vector<FilingFigureRow> AccountSummaryRows(const FileInputs& in, const AccountFigures& f);

}  // namespace icra::calc
