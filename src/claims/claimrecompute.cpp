/*
 * Recomputes an item's derived columns when one of its cells changes. ApplyChange picks the steps
 * a changed column triggers, and those steps call ApplyChange again for the columns they write. A
 * new principal therefore runs through the interest, then the charge on that interest, then
 * commission and compensation. RecomputeItem chooses between accruing periods from the rate book
 * and the fixed-rate interest. Every step reads the file's values from EntryContext and changes
 * only the row.
 */
#include "claims/claimrecompute.h"

#include "calc/interest.h"

namespace icra::claims {

namespace {

using calc::Money;

const QString kPrincipal = QStringLiteral("Tip_alacak");
const QString kStart = QStringLiteral("Tip_fbt");
const QString kType = QStringLiteral("Tip_faiztip");
const QString kRate = QStringLiteral("Tip_oran");
const QString kInterest = QStringLiteral("Tip_faiz");
const QString kMarker = QStringLiteral("Tip_durum");
const QString kEarlierInterest = QStringLiteral("Tip_oncekifaiz");
const QString kClaimType = QStringLiteral("Tip_alacaktip");

// A form without a charge gets a zero Money; VAT is 18 whole units.
Money chargeRate(const ClaimFormDef& form, const EntryContext& ctx)
{
    switch (form.charge) {
    case InterestCharge::Bsmv: return ctx.parameters.Parametre_bsmv;
    case InterestCharge::Vat: return Money::units(PenaltyVatPercent);
    case InterestCharge::None: break;
    }
    return Money();
}

// The charge on an interest column: `Tip_bsmv` / `Tip_oncekibsmv` on bank
// claims, `Tip_faizkdv` / `Tip_oncekifaizkdv` on water utility claims.
void chargeOn(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx, const QString& interestColumn)
{
    if (form.charge == InterestCharge::None)
        return;
    // The earlier-interest column feeds the earlier charge. Any other interest column feeds the
    // current charge.
    const bool earlier = interestColumn == kEarlierInterest;
    QString target;
    if (form.charge == InterestCharge::Bsmv)
        target = earlier ? QStringLiteral("Tip_oncekibsmv") : QStringLiteral("Tip_bsmv");
    else
        target = earlier ? QStringLiteral("Tip_oncekifaizkdv") : QStringLiteral("Tip_faizkdv");
    // An empty interest counts as 0, so the charge is always written and never cleared.
    row.setAmount(target, calc::PercentageCharge(row.amount(interestColumn).value_or(Money()), chargeRate(form, ctx),
                                                 ctx.rounding));
}

void fixedRateInterest(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx)
{
    // An empty rate or principal goes in as 0, and an empty start as an invalid date.
    row.setAmount(kInterest, calc::FixedRateInterest(ctx.dayBasis, row.date(kStart), ctx.filingDate,
                                                     row.amount(kRate).value_or(Money()),
                                                     row.amount(kPrincipal).value_or(Money()), ctx.rounding));
    // This passes the new interest through ApplyChange, so the form's charge on it follows.
    ApplyChange(row, form, kInterest, ctx);
}

}  // namespace

bool RateIsTyped(const ClaimRow& row) { return row.code(kType) == FixedRateType; }

void RecomputeItem(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx)
{
    const std::optional<Money> principal = row.amount(kPrincipal);
    const QDate start = row.date(kStart);
    const std::optional<int> type = row.code(kType);
    // An item missing its principal, start or type, or one of type 1, takes the fixed-rate path.
    if (!principal || !start.isValid() || !type || *type == FixedRateType) {
        fixedRateInterest(row, form, ctx);
        return;
    }
    calc::PeriodContext c;
    c.start = start;
    c.end = ctx.filingDate;
    c.principal = *principal;
    c.interestType = *type;
    c.rounding = ctx.rounding;
    // The rate table is chosen by the interest type. Yearly types accrue 12-month periods; the
    // other types accrue the periods of their rate table.
    const calc::RateTable& rows = ctx.rates.rows(*type);
    if (calc::IsYearlyType(*type))
        calc::AccrueYearlyPeriods(c, rows);
    else
        calc::AccrueRatePeriods(c, rows);
    // For these types the last period's rate overwrites whatever `Tip_oran` held.
    row.setAmount(kRate, c.lastRate);
    row.setAmount(kInterest, c.interest);
    ApplyChange(row, form, kInterest, ctx);
}

void RecomputeCommission(ClaimRow& row, const EntryContext& ctx)
{
    const QString target = QStringLiteral("Tip_komisyon");
    // Without the tick the commission becomes empty, not 0. With it, a principal of 1,000.00 at a
    // `Parametre_komisyon` of 0.3 gives 3.00.
    if (!row.ticked(kMarker)) {
        row.clear(target);
        return;
    }
    row.setAmount(target, calc::PercentageCharge(row.amount(kPrincipal).value_or(Money()),
                                                 ctx.parameters.Parametre_komisyon, ctx.rounding));
}

void RecomputeCompensation(ClaimRow& row, const EntryContext& ctx)
{
    row.setAmount(QStringLiteral("Tip_tazminat"),
                  calc::PercentageCharge(row.amount(kPrincipal).value_or(Money()), ctx.parameters.Parametre_tazminat,
                                         ctx.rounding));
}

void ApplyChange(ClaimRow& row, const ClaimFormDef& form, const QString& column, const EntryContext& ctx)
{
    if (column == kPrincipal) {
        RecomputeItem(row, form, ctx);
        if (form.commission)
            RecomputeCommission(row, ctx);
        if (form.compensation)
            RecomputeCompensation(row, ctx);
    } else if (column == kStart) {
        RecomputeItem(row, form, ctx);
    } else if (column == kType) {
        // Choosing type 1 seeds the rate with `Parametre_faiz`. The rate branch then computes the
        // fixed-rate interest from it.
        if (RateIsTyped(row)) {
            row.setAmount(kRate, ctx.parameters.Parametre_faiz);
            ApplyChange(row, form, kRate, ctx);
        } else {
            RecomputeItem(row, form, ctx);
        }
    } else if (column == kRate) {
        // For other types the rate is an output of the recomputation, so a change to it triggers
        // nothing.
        if (RateIsTyped(row))
            fixedRateInterest(row, form, ctx);
    } else if (column == kMarker) {
        if (form.commission)
            RecomputeCommission(row, ctx);
    } else if (column == kEarlierInterest || column == kInterest) {
        chargeOn(row, form, ctx, column);
    } else if (column == kClaimType && form.judgment) {
        // The interest is recomputed even when the claim type has no default interest type. When
        // it has one, the type change below recomputes once more.
        RecomputeItem(row, form, ctx);
        const std::optional<int> claimType = row.code(kClaimType);
        if (!claimType)
            return;
        const auto it = ctx.claimTypeInterest.find(*claimType);
        if (it == ctx.claimTypeInterest.end() || !it->second)
            return;
        // The default interest type is written and then handled as if the user had chosen it.
        row.set(kType, *it->second);
        ApplyChange(row, form, kType, ctx);
    }
}

void RecomputeForSave(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx)
{
    // The compensation is not part of the save; it follows only changes to the principal.
    RecomputeItem(row, form, ctx);
    if (form.commission)
        RecomputeCommission(row, ctx);
}

}  // namespace icra::claims
