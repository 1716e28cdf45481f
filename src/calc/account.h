#pragma once
// The current account of a file: what it demanded at filing, what accrued
// since (fees, costs, expenses, interest), what was collected and granted,
// and what is left.

#include "calc/claimlines.h"
#include "calc/figures.h"
#include "calc/inputs.h"

namespace icra::calc {

// Old-lira and lira sums of two paired tables (collections, expenses) in the
// file's unit: sumOld + sumLira × 1 000 000 old lira, converted to lira for a
// new-unit file.
Money CombineLiraTables(const FileRow& file, Money sumOld, Money sumLira);

// Sums of the file's collections: lira (both tables, every row) and foreign
// (rows with an amount above 0 and a date).
Money CollectionsInLira(const FileInputs& in);
Money CollectionsInForeignCurrency(const FileInputs& in);

// The second half of the account: fees, costs, interest after filing,
// collections, discounts and balances. Needs the filing figures in `f`.
// Throws RateTableError when a rate table has no usable rate; the figures
// set until then stay in `f`. Values the database does not hold (fees,
// rates, the tariff) are added to `f.missing`.
PostFilingInterestResult ComputePostFilingFigures(const FileInputs& in, QDate calculationDate, AccountFigures& f,
                                                  PeriodRecorder* recorder = nullptr);

// Every figure of the file on `calculationDate`.
PostFilingInterestResult ComputeAccount(const FileInputs& in, QDate calculationDate, AccountFigures& f);

}  // namespace icra::calc
