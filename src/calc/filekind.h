#pragma once
// What kind of file a proceeding type and currency make: its claim tables,
// its calculation group, its currency and the rounding of its figures.

#include "calc/inputs.h"

#include <QString>
#include <vector>

namespace icra::calc {

// The unit rounding of a file: whole units for an old-unit file, cents otherwise.
enum class Rounding { Cents, Whole };
Rounding RoundingFor(QDate filingDate);
Money UnitRound(Money amount, Rounding rounding);
// A percentage charge on an amount (BSMV, VAT, commission, compensation):
// base × rate / 100 with the unit rounding; 0 when base or rate is not above 0.
Money PercentageCharge(Money base, Money ratePercent, Rounding rounding);

QString ClaimTableName(ClaimTable table);

// The official form number: the first three characters of the type code.
QString FormNumber(const QString& proceedingType);
// Judgment-based types whose items are in `tip05301`: 05301, 15201, 04999,
// 05199, 15101, 05401, 05501.
bool IsJudgmentGroup(const QString& proceedingType);
// Eviction without judgment (05601, 05602): no claim items, no interest.
bool IsEvictionType(const QString& proceedingType);
// Claim tables summed for the filing totals (both tables for every bill and
// cheque type), in reading order. Empty for a type without claim items.
std::vector<ClaimTable> TotalsClaimTables(const QString& proceedingType);
// Claim tables whose items take interest, in reading order: as above, except
// that the cheque-only types (16302, 05202, 15302) read `tip16302` alone.
std::vector<ClaimTable> InterestClaimTables(const QString& proceedingType);

// "TL" and "YTL" are lira; any other code is a foreign currency. A file
// without a currency is a lira file.
bool IsLiraCurrency(const QString& currency);
// An amount in a foreign-currency file's currency in lira: at the file's
// rate (Icra_dovizkuru, the rate of the filing date), to four decimals. Every
// lira figure of such a file converts through here.
Money ForeignToLira(const FileRow& file, Money foreign);

// Interest types computed in 12-month periods from the item's own start.
bool IsYearlyType(int interestType);

}  // namespace icra::calc
