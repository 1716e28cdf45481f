#pragma once
// Values in force on a date: the fee parameters, the rate of an interest
// type, and the yearly rate grid of the yearly interest types.

#include "calc/inputs.h"

#include <vector>

namespace icra::calc {

// The parameter row in force on `date`: the last one dated on or before it;
// all zero and every column unknown when there is none. `rows` are in date order.
Parameters ParametersInForce(const std::vector<ParameterRow>& rows, QDate date);

// The parameters of the filing date (LoadFilingParameters), with the
// collection-fee values of `calculationDate` for a pending file
// (LoadCollectionFeeParameters).
Parameters LoadFilingParameters(const std::vector<ParameterRow>& rows, const FileRow& file, QDate calculationDate);
// For a pending file (`Icra_durum` "0") replaces the three collection-fee
// rates and the security-deposit rate by those in force on `calculationDate`;
// any other file keeps the values of its filing date.
void LoadCollectionFeeParameters(Parameters& values, const std::vector<ParameterRow>& rows, const FileRow& file,
                                 QDate calculationDate);

// The rate in force on `date`: the last rate dated on or before it; the
// earliest rate when every rate is later; 0 when the type has no rows.
Money RateInForce(const RateTable& rows, QDate date);

// Twelve-month periods counted from an anchor date (the item's interest
// start), each with the rate in force on its first day, the last one cut at
// the end date.
class YearlyRateGrid {
public:
    struct Entry {
        QDate end;   // last day of the period (exclusive bound of the next query)
        Money rate;  // rate in force on the period's first day
    };

    static YearlyRateGrid Build(const RateTable& rows, QDate anchor, QDate end);

    // The period that contains `date`: the first entry ending after it; a
    // date on or after the last end gets the last entry.
    const Entry& query(QDate date) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace icra::calc
