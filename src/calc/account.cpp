/*
 * Works out the second half of a file's account once the filing totals are known: lawyer fee,
 * initial costs, collection fee, expenses, post-filing interest and BSMV, then collections,
 * discount and balances. CombineLiraTables merges each pair of old-lira and lira sums into the
 * file's unit and serves both the collection and the expense totals. ComputeAccount clears
 * f.missing and runs ComputeFilingTotals before ComputePostFilingFigures, which reads FilingTotal
 * and FilingTotalTl from f.
 */
#include "calc/account.h"

#include "calc/fees.h"
#include "calc/filekind.h"
#include "calc/filingtotals.h"
#include "calc/lawyerfee.h"
#include "calc/rates.h"

namespace icra::calc {

namespace {
constexpr std::int64_t Million = 1000000;
}

// Example for a new-unit file: sumOld 2 500 000 and sumLira 3 give (2 500 000 + 3 000 000) / 1 000
// 000 = 5.5 lira. For an old-unit file the same sums give 5 500 000 old lira.
Money CombineLiraTables(const FileRow& file, Money sumOld, Money sumLira)
{
    if (IsOldUnit(file.Icra_takiptarihi))
        return sumOld + sumLira * Million;
    // (old + lira × 1 000 000) / 1 000 000, worked out without leaving 128 bits.
    const __int128 oldLiraRaw = static_cast<__int128>(sumOld.raw()) + static_cast<__int128>(sumLira.raw()) * Million;
    // The raw quotient is rounded half-even before the cents rounding below, so a half step goes
    // to the even neighbour.
    const __int128 liraRaw = divRoundHalfEven(oldLiraRaw, Million);
    // A result outside the 64-bit raw range throws MoneyOverflow instead of wrapping.
    if (liraRaw > INT64_MAX || liraRaw < INT64_MIN)
        throw MoneyOverflow();
    return Money::fromRaw(static_cast<std::int64_t>(liraRaw)).roundCents();
}

Money CollectionsInLira(const FileInputs& in)
{
    Money sumOld;
    Money sumLira;
    for (const CollectionRow& r : in.collectionsOld)
        sumOld += r.Tahsil_tutar;
    for (const CollectionRow& r : in.collectionsLira)
        sumLira += r.Tahsil_tutar;
    return CombineLiraTables(in.file, sumOld, sumLira);
}

Money CollectionsInForeignCurrency(const FileInputs& in)
{
    Money sum;
    for (const CollectionRow& r : in.collectionsForeign) {
        // Rows with a zero or negative amount, an invalid date or a day number of 0 or less are
        // left out of the foreign sum.
        if (r.Tahsil_tutar.isPositive() && r.Tahsil_tarih.isValid() && DayNumber(r.Tahsil_tarih) > 0)
            sum += r.Tahsil_tutar;
    }
    return sum;
}

PostFilingInterestResult ComputePostFilingFigures(const FileInputs& in, QDate calculationDate, AccountFigures& f,
                                                  PeriodRecorder* recorder)
{
    const FileRow& file = in.file;
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);
    const Rounding rounding = RoundingFor(file.Icra_takiptarihi);

    f.LawyerFee = ComputeLawyerFee(in, f.FilingTotalTl, calculationDate, &f.missing);
    f.InitialCosts = SumOfInitialCosts(file, in.initialCostsSum);
    const Parameters p = LoadFilingParameters(in.parameters, file, calculationDate);
    RecordUnknownInitialCosts(in, p, f);
    const CollectionFeeResult fee = ComputeCollectionFee(file, f.FilingTotalTl, p);
    {
        // The rate of the file's stage, of the calculation date for a pending file.
        const QString stage = file.Icra_tahsilharci.trimmed();
        // Stages "0", "1" and "2" map to rate tables 1, 2 and 3; any other stage checks no rate.
        const int n = stage == QLatin1String("0") ? 1 : stage == QLatin1String("1") ? 2 : stage == QLatin1String("2") ? 3 : 0;
        if (n > 0)
            CheckKnown(p, QStringLiteral("Parametre_tahsilharci%1").arg(n),
                       file.Icra_durum.trimmed() == QLatin1String("0") ? calculationDate : file.Icra_takiptarihi, f);
    }
    f.CollectionFee = fee.CollectionFee;
    f.CollectionFeeRate = fee.CollectionFeeRate;

    f.Expenses = CombineLiraTables(file, in.expensesOld, in.expensesLira);
    f.PostFilingCosts = f.LawyerFee + f.InitialCosts + f.CollectionFee + f.Expenses;
    // The attachment fee and cost join the post-filing costs only when the attachment was not made
    // before filing.
    if (!f.AttachmentBeforeFiling)
        f.PostFilingCosts += f.AttachmentLawyerFee + f.AttachmentCost;

    PostFilingInterestResult interest;
    // Eviction types get no post-filing interest: the interest fields keep whatever f held and a
    // default result is returned.
    if (!IsEvictionType(file.Icra_takiptip)) {
        interest = ComputePostFilingInterest(in, f.FilingTotal, f.PostFilingCosts, calculationDate, recorder);
        f.PostFilingInterest = interest.PostFilingInterest;
        f.RemainingPrincipal = interest.RemainingPrincipal;
        f.DailyInterest = interest.DailyInterest;
    }
    // For type "04903" the BSMV rate is checked only when there is interest for it to apply to,
    // though the BSMV figure is computed either way.
    if (file.Icra_takiptip.trimmed() == QLatin1String("04903") && f.PostFilingInterest.isPositive())
        CheckKnown(p, QStringLiteral("Parametre_bsmv"), file.Icra_takiptarihi, f);
    if (file.Icra_takiptip.trimmed() == QLatin1String("04903"))
        f.PostFilingBsmv = UnitRound(Money::percentOf(f.PostFilingInterest, p.Parametre_bsmv), rounding);

    Money discountLira;
    Money discountForeign;
    if (in.discount) {
        // Old-unit files take Iskonto_tutar, new-unit files Iskonto_tutarytl; without a discount
        // row both sums stay zero.
        discountLira = oldUnit ? in.discount->Iskonto_tutar : in.discount->Iskonto_tutarytl;
        discountForeign = in.discount->Iskonto_tutarxx;
    }
    f.Collections = CollectionsInLira(in);
    f.Discount = discountLira;

    if (IsLiraCurrency(file.Icra_parabirimi)) {
        f.GrandTotal = f.FilingTotal + f.PostFilingCosts + f.PostFilingInterest + f.PostFilingBsmv;
        // Lira files carry every cost in the grand total and clear the separate lira figures.
        f.Balance = f.GrandTotal - f.Collections - f.Discount;
        f.CollectionsForeign = Money();
        f.GrandTotalTl = Money();
        f.CollectionsTl = Money();
        f.BalanceTl = Money();
    } else {
        // For a foreign-currency file the grand total and balance are in the file's currency and
        // leave the post-filing costs out. Those costs are counted only in GrandTotalTl, which
        // adds them to FilingTotalTl.
        f.GrandTotal = f.FilingTotal + f.PostFilingInterest + f.PostFilingBsmv;
        f.CollectionsForeign = CollectionsInForeignCurrency(in);
        f.DiscountForeign = discountForeign;
        f.Balance = f.GrandTotal - f.CollectionsForeign - f.DiscountForeign;
        f.GrandTotalTl = f.FilingTotalTl + f.PostFilingCosts;
        // The lira figures count the collections in the file's currency too.
        f.CollectionsTl = f.Collections + ForeignToLira(file, f.CollectionsForeign);
        f.BalanceTl = f.GrandTotalTl - f.CollectionsTl - f.Discount;
    }
    return interest;
}

PostFilingInterestResult ComputeAccount(const FileInputs& in, QDate calculationDate, AccountFigures& f)
{
    // Cleared first so a repeated calculation lists only this run's missing values.
    f.missing.clear();
    ComputeFilingTotals(in, f);
    return ComputePostFilingFigures(in, calculationDate, f);
}

}  // namespace icra::calc
