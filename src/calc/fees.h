#pragma once
// Initial costs, the advance court fee, the stamp duty on bills, the sum of
// a file's initial costs and the collection fee.

#include "calc/figures.h"
#include "calc/inputs.h"

#include <QString>
#include <vector>

namespace icra::calc {

// One row of `icrailkmasraf` to insert. A fee not known on the filing date
// is written without an amount (null), never as 0.
struct InitialCostRow {
    QString Ilkmasraf_aciklama;
    Money Ilkmasraf_tutar;
    bool known = true;
};

// The name the office knows a column of `parametre` by ("başvurma harcı");
// empty for a column that is the office's own choice (file and document cost).
QString ParameterName(const QString& column);

// True when `p` holds `column`; otherwise records in `f` that the value is
// missing for `date` (in "Ön Değerler") and returns false.
bool CheckKnown(const Parameters& p, const QString& column, QDate date, AccountFigures& f);

// The file's initial cost rows saved without an amount: each is recorded in
// `f` as missing. `filing` are the parameters of the filing date: a fee
// entered there since is named as such, to be written by "Tazele" in "Harçlar".
void RecordUnknownInitialCosts(const FileInputs& in, const Parameters& filing, AccountFigures& f);

// Judgment-based forms (053, 054, 055, 151) take no advance fee.
bool TakesAdvanceFee(const QString& proceedingType);

// Advance court fee on the filing total in lira: cents for a new-unit file;
// whole units cut down to a multiple of 100 000 for an old-unit file.
Money ComputeAdvanceFee(const FileRow& file, Money filingTotalTl, const Parameters& p);

// Postage and document cost for `debtors` debtors (old-unit file: the
// parameters are new lira and are scaled to old lira).
Money PostalCostFor(const FileRow& file, int debtors, const Parameters& p);
Money DocumentCostFor(const FileRow& file, int debtors, const Parameters& p);

// Stamp duty on the bills' principal `billsSum`; 0 when the sum is not above 0.
// The fixed part `Parametre_damgapulu2` is kept in old lira.
Money StampDutyFor(const FileRow& file, Money billsSum, const Parameters& p);

// Sum of the bills (`tip16301`) of the file.
Money BillsSum(const FileInputs& in);

// The initial costs of a new file: sets the fee figures of `f` and returns
// the seven rows to insert, in order (rows of 0 included). Needs the filing
// totals in `f`. A fee the parameters do not hold is a row without an amount
// and is recorded in `f.missing`.
std::vector<InitialCostRow> WriteInitialCosts(const FileInputs& in, const Parameters& p, AccountFigures& f);

// The sum of the file's initial cost rows in the file's unit: a new-unit
// file's sum above 1 000 000 is taken to be old lira, an old-unit file's
// sum below 1 000 000 to be new lira.
Money SumOfInitialCosts(const FileRow& file, Money storedSum);

struct CollectionFeeResult {
    Money CollectionFee;
    Money CollectionFeeRate;
};
// Collection fee on the filing total in lira at the rate of the file's
// stage ("0" before seizure, "1" after seizure, "2" after sale); half of it
// when collected outside the office.
CollectionFeeResult ComputeCollectionFee(const FileRow& file, Money filingTotalTl, const Parameters& p);

}  // namespace icra::calc
