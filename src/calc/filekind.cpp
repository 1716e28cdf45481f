/*
 * Classifies a file by its proceeding type code and currency, choosing the claim tables to read,
 * and supplies the unit rounding the calculations share. Type codes are trimmed and then compared
 * as exact strings.
 */
#include "calc/filekind.h"

namespace icra::calc {

Rounding RoundingFor(QDate filingDate)
{
    return IsOldUnit(filingDate) ? Rounding::Whole : Rounding::Cents;
}

Money UnitRound(Money amount, Rounding rounding)
{
    return rounding == Rounding::Whole ? amount.roundWhole() : amount.roundCents();
}

Money PercentageCharge(Money base, Money ratePercent, Rounding rounding)
{
    // Example: a base of 1 000 at 5 gives 50, rounded in the file's unit. A zero or negative base
    // or rate gives 0 rather than a negative charge.
    if (!base.isPositive() || !ratePercent.isPositive())
        return Money();
    return UnitRound(Money::percentOf(base, ratePercent), rounding);
}

QString ClaimTableName(ClaimTable table)
{
    switch (table) {
    case ClaimTable::Tip04901: return QStringLiteral("tip04901");
    case ClaimTable::Tip04902: return QStringLiteral("tip04902");
    case ClaimTable::Tip04903: return QStringLiteral("tip04903");
    case ClaimTable::Tip04904: return QStringLiteral("tip04904");
    case ClaimTable::Tip04905: return QStringLiteral("tip04905");
    case ClaimTable::Tip04907: return QStringLiteral("tip04907");
    case ClaimTable::Tip04908: return QStringLiteral("tip04908");
    case ClaimTable::Tip05301: return QStringLiteral("tip05301");
    case ClaimTable::Tip16301: return QStringLiteral("tip16301");
    case ClaimTable::Tip16302: return QStringLiteral("tip16302");
    }
    // Reached only for a value outside the enumerators; it gives an empty name.
    return {};
}

QString FormNumber(const QString& proceedingType)
{
    // Example: " 16301 " gives "163".
    return proceedingType.trimmed().left(3);
}

bool IsJudgmentGroup(const QString& proceedingType)
{
    static const QStringList group = {"05301", "15201", "04999", "05199", "15101", "05401", "05501"};
    return group.contains(proceedingType.trimmed());
}

bool IsEvictionType(const QString& proceedingType)
{
    const QString t = proceedingType.trimmed();
    return t == QLatin1String("05601") || t == QLatin1String("05602");
}

namespace {

bool isBillType(const QString& t)
{
    static const QStringList bills = {"16301", "05201", "15301", "16303"};
    return bills.contains(t);
}

bool isChequeOnlyType(const QString& t)
{
    static const QStringList cheques = {"16302", "05202", "15302"};
    return cheques.contains(t);
}

// Maps a type code to its single claim table. Several codes share one table, for example 05101 and
// 05102 both use `tip04904`. An unmatched code gives an empty list, so such a file reads no claim
// items.
std::vector<ClaimTable> singleTable(const QString& t)
{
    if (t == QLatin1String("04901"))
        return {ClaimTable::Tip04901};
    if (t == QLatin1String("04902"))
        return {ClaimTable::Tip04902};
    if (t == QLatin1String("04903"))
        return {ClaimTable::Tip04903};
    if (t == QLatin1String("04904") || t == QLatin1String("05101") || t == QLatin1String("05102"))
        return {ClaimTable::Tip04904};
    if (t == QLatin1String("04905") || t == QLatin1String("05001"))
        return {ClaimTable::Tip04905};
    if (t == QLatin1String("04907"))
        return {ClaimTable::Tip04907};
    if (t == QLatin1String("04908"))
        return {ClaimTable::Tip04908};
    if (IsJudgmentGroup(t))
        return {ClaimTable::Tip05301};
    return {};
}

}  // namespace

std::vector<ClaimTable> TotalsClaimTables(const QString& proceedingType)
{
    const QString t = proceedingType.trimmed();
    // Bill and cheque types read both tables for totals, always `tip16301` then `tip16302`.
    if (isBillType(t) || isChequeOnlyType(t))
        return {ClaimTable::Tip16301, ClaimTable::Tip16302};
    return singleTable(t);
}

std::vector<ClaimTable> InterestClaimTables(const QString& proceedingType)
{
    const QString t = proceedingType.trimmed();
    if (isBillType(t))
        return {ClaimTable::Tip16301, ClaimTable::Tip16302};
    // Cheque-only types leave `tip16301` out for interest, although their totals still include it.
    if (isChequeOnlyType(t))
        return {ClaimTable::Tip16302};
    return singleTable(t);
}

bool IsLiraCurrency(const QString& currency)
{
    const QString c = currency.trimmed();
    // Only an empty code, "TL" and "YTL", compared exactly after trimming, count as lira.
    return c.isEmpty() || c == QLatin1String("TL") || c == QLatin1String("YTL");
}

Money ForeignToLira(const FileRow& file, Money foreign)
{
    // The file's stored rate is applied as it is, with no lookup by date.
    return file.Icra_dovizkuru * foreign;
}

bool IsYearlyType(int t)
{
    // Any code not listed, NoInterestType included, is not yearly.
    switch (t) {
    case 2: case 3: case 11: case 12: case 13: case 14: case 15: case 21: case 22: case 23:
        return true;
    default:
        return false;
    }
}

}  // namespace icra::calc
