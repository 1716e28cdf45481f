#include "calc/fees.h"

#include "calc/filekind.h"

namespace icra::calc {

namespace {
constexpr std::int64_t Million = 1000000;
}

bool TakesAdvanceFee(const QString& proceedingType)
{
    static const QStringList judgmentForms = {"053", "054", "055", "151"};
    return !judgmentForms.contains(FormNumber(proceedingType));
}

Money ComputeAdvanceFee(const FileRow& file, Money filingTotalTl, const Parameters& p)
{
    if (!TakesAdvanceFee(file.Icra_takiptip))
        return Money();
    const Money fee = Money::percentOf(filingTotalTl, p.Parametre_pesinharc);
    if (IsOldUnit(file.Icra_takiptarihi))
        return fee.roundWhole().truncToMultipleOf(100000);
    return fee.roundCents();
}

Money PostalCostFor(const FileRow& file, int debtors, const Parameters& p)
{
    const Money cost = p.Parametre_postagideri * debtors;
    return IsOldUnit(file.Icra_takiptarihi) ? cost * Million : cost;
}

Money DocumentCostFor(const FileRow& file, int debtors, const Parameters& p)
{
    const Money cost = p.Parametre_evrakgideri * debtors;
    return IsOldUnit(file.Icra_takiptarihi) ? cost * Million : cost;
}

Money StampDutyFor(const FileRow& file, Money billsSum, const Parameters& p)
{
    if (!billsSum.isPositive())
        return Money();
    const Money proportional = Money::percentOf(billsSum, p.Parametre_damgapulu1);
    if (IsOldUnit(file.Icra_takiptarihi))
        return proportional.roundWhole() + p.Parametre_damgapulu2;
    return (proportional + OldToNewLira(p.Parametre_damgapulu2)).roundCents();
}

Money BillsSum(const FileInputs& in)
{
    Money sum;
    for (const ClaimItem& item : in.items) {
        if (item.table == ClaimTable::Tip16301)
            sum += item.Tip_alacak;
    }
    return sum;
}

std::vector<InitialCostRow> WriteInitialCosts(const FileInputs& in, const Parameters& p, AccountFigures& f)
{
    const FileRow& file = in.file;
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);
    f.AdvanceFee = ComputeAdvanceFee(file, f.FilingTotalTl, p);
    const std::int64_t scale = oldUnit ? Million : 1;
    f.ApplicationFee = p.Parametre_basvuruharci * scale;
    f.PowerOfAttorneyFee = p.Parametre_vekaletharci * scale;
    f.BarStamp = p.Parametre_baropulu * scale;
    f.FileCost = p.Parametre_dosyamasrafi * scale;
    f.PostalCost = PostalCostFor(file, in.debtorCount, p);
    f.DocumentCost = DocumentCostFor(file, in.debtorCount, p);
    f.StampDuty = file.Icra_takiptip.trimmed() == QLatin1String("16301") ? StampDutyFor(file, BillsSum(in), p) : Money();
    return {
        {QStringLiteral("BAŞVURU HARCI"), f.ApplicationFee.roundCents()},
        {QStringLiteral("VEKALET HARCI"), f.PowerOfAttorneyFee.roundCents()},
        {QStringLiteral("BARO PULU"), f.BarStamp.roundCents()},
        {QStringLiteral("DOSYA MASRAFI"), f.FileCost.roundCents()},
        {QStringLiteral("POSTA GİDERİ"), f.PostalCost.roundCents()},
        {QStringLiteral("EVRAK GİDERİ"), f.DocumentCost.roundCents()},
        {QStringLiteral("DAMGA PULU"), f.StampDuty.roundCents()},
    };
}

Money SumOfInitialCosts(const FileRow& file, Money storedSum)
{
    const Money million = Money::units(Million);
    if (IsOldUnit(file.Icra_takiptarihi))
        return storedSum < million ? storedSum * Million : storedSum;
    return storedSum > million ? storedSum.mulDiv(1, Million) : storedSum;
}

CollectionFeeResult ComputeCollectionFee(const FileRow& file, Money filingTotalTl, const Parameters& p)
{
    CollectionFeeResult r;
    const QString stage = file.Icra_tahsilharci.trimmed();
    if (stage == QLatin1String("0"))
        r.CollectionFeeRate = p.Parametre_tahsilharci1;
    else if (stage == QLatin1String("1"))
        r.CollectionFeeRate = p.Parametre_tahsilharci2;
    else if (stage == QLatin1String("2"))
        r.CollectionFeeRate = p.Parametre_tahsilharci3;
    const Rounding rounding = RoundingFor(file.Icra_takiptarihi);
    r.CollectionFee = UnitRound(Money::percentOf(filingTotalTl, r.CollectionFeeRate), rounding);
    if (file.Icra_tahsilharciharicen)
        r.CollectionFee = UnitRound(r.CollectionFee / 2, rounding);
    return r;
}

}  // namespace icra::calc
