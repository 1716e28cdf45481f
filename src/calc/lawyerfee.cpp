/*
 * Works out the lawyer's fee of an enforcement file from dated tariff brackets and a dated
 * minimum-fee table. ComputeLawyerFee picks the tariff with TariffDateUsed and checks the minimum
 * table for a later tariff without brackets or a minimum without an amount, recording each through
 * note. It then takes the minimum from LawyerFeeMinimumOn, charges the bracket that reaches the
 * total, and keeps the fee between the minimum and the total. Old-unit totals are divided by a
 * million before the bracket search, and the fee is multiplied back afterwards.
 */
#include "calc/lawyerfee.h"

#include <algorithm>

namespace icra::calc {

namespace {
// Old-unit amounts are scaled by this factor to and from new lira; OldMinimum is 360 whole units
// (360 × Scale raw).
constexpr std::int64_t Million = 1000000;
const Money OldMinimum = Money::fromRaw(360 * Money::Scale);
}

Money LawyerFeeMinimumOn(const std::vector<LawyerFeeMinimum>& rows, QDate tariffDate)
{
    // Rows are read in vector order, so the last qualifying row in that order wins; a row without
    // an amount keeps the amount found so far.
    Money minimum = OldMinimum;
    for (const LawyerFeeMinimum& r : rows) {
        if (!r.Avukatlikasgari_tarih.isValid() || r.Avukatlikasgari_tarih > tariffDate)
            continue;
        if (r.Avukatlikasgari_tutar)
            minimum = *r.Avukatlikasgari_tutar;
    }
    return minimum;
}

QDate TariffDateUsed(const std::vector<TariffBracket>& tariff, QDate filingDate, QDate calculationDate)
{
    QDate earliest;
    QDate atFiling;
    for (const TariffBracket& b : tariff) {
        const QDate d = b.Parametreav_tarih;
        if (!d.isValid())
            continue;
        if (!earliest.isValid() || d < earliest)
            earliest = d;
        if (d <= filingDate && (!atFiling.isValid() || d > atFiling))
            atFiling = d;
    }
    // With no tariff dated on or before filing, the earliest tariff starts the range. The result
    // is the latest tariff date from there up to calculationDate, and invalid when even that start
    // lies after calculationDate.
    const QDate from = atFiling.isValid() ? atFiling : earliest;
    if (!from.isValid())
        return {};
    QDate used;
    for (const TariffBracket& b : tariff) {
        const QDate d = b.Parametreav_tarih;
        if (d.isValid() && d >= from && d <= calculationDate && (!used.isValid() || d > used))
            used = d;
    }
    return used;
}

namespace {

const QString kTariffWindow = QStringLiteral("Avukat Ücret Tarifesi");

void note(std::vector<MissingValue>* missing, const MissingValue& m)
{
    // Skips a value the list already holds (compared with MissingValue's ==), so the same missing
    // value is named once.
    if (missing && std::find(missing->begin(), missing->end(), m) == missing->end())
        missing->push_back(m);
}

// The date of a tariff without brackets that replaced the tariff `used` on
// or before `calculationDate`: the latest such row of the minimum table.
QDate UnknownTariffAfter(const FileInputs& in, QDate used, QDate calculationDate)
{
    QDate unknown;
    for (const LawyerFeeMinimum& m : in.lawyerMinimums) {
        const QDate d = m.Avukatlikasgari_tarih;
        if (!d.isValid() || d <= used || d > calculationDate)
            continue;
        // A minimum row counts as an unknown tariff only when no bracket carries exactly its date.
        const bool hasBrackets = std::any_of(in.tariff.begin(), in.tariff.end(),
                                             [&](const TariffBracket& b) { return b.Parametreav_tarih == d; });
        if (!hasBrackets && (!unknown.isValid() || d > unknown))
            unknown = d;
    }
    return unknown;
}

// The row of the minimum table in force for the tariff `tariffDate` when it
// has no amount.
std::optional<QDate> MinimumUnknownOn(const std::vector<LawyerFeeMinimum>& rows, QDate tariffDate)
{
    const LawyerFeeMinimum* last = nullptr;
    for (const LawyerFeeMinimum& r : rows) {
        if (r.Avukatlikasgari_tarih.isValid() && r.Avukatlikasgari_tarih <= tariffDate)
            last = &r;
    }
    // Only the last row in vector order dated on or before tariffDate decides; an earlier row
    // without an amount does not count.
    if (last && !last->Avukatlikasgari_tutar)
        return last->Avukatlikasgari_tarih;
    return std::nullopt;
}

}  // namespace

Money ComputeLawyerFee(const FileInputs& in, Money filingTotalTl, QDate calculationDate,
                       std::vector<MissingValue>* missing)
{
    // A file without a lawyer earns no fee, whatever it claims.
    if (!in.hasLawyer)
        return Money();
    const bool oldUnit = IsOldUnit(in.file.Icra_takiptarihi);
    const QDate used = TariffDateUsed(in.tariff, in.file.Icra_takiptarihi, calculationDate);
    if (!oldUnit) {
        if (!used.isValid()) {
            note(missing, {QStringLiteral("avukatlık ücret tarifesi"), calculationDate, kTariffWindow, true, {}});
        } else if (const QDate unknown = UnknownTariffAfter(in, used, calculationDate); unknown.isValid()) {
            // A later tariff without brackets stops the computation: the fee is 0, not the
            // minimum.
            note(missing, {QStringLiteral("avukatlık ücret tarifesi"), unknown, kTariffWindow, false, {}});
            return Money();
        } else if (const auto minimumRow = MinimumUnknownOn(in.lawyerMinimums, used)) {
            note(missing, {QStringLiteral("avukatlık asgari ücreti (icra takipleri)"), *minimumRow, kTariffWindow,
                           false, {}});
        }
    }
    // Without a tariff date the minimum in force on calculationDate is used; old-unit files always
    // use 360.
    const Money minimum =
        oldUnit ? OldMinimum : LawyerFeeMinimumOn(in.lawyerMinimums, used.isValid() ? used : calculationDate);

    // A zero total skips the brackets and gets the minimum; for old-unit files that minimum is
    // scaled back to old lira.
    if (filingTotalTl.isZero())
        return oldUnit ? OldMinimum * Million : minimum;

    const Money total = oldUnit ? filingTotalTl.mulDiv(1, Million) : filingTotalTl;

    // The lowest bracket of the tariff whose upper bound reaches the total.
    Money fee;
    if (used.isValid()) {
        const TariffBracket* bracket = nullptr;
        for (const TariffBracket& b : in.tariff) {
            if (b.Parametreav_tarih != used || b.Parametreav_dilimust < total)
                continue;
            if (!bracket || b.Parametreav_pos < bracket->Parametreav_pos)
                bracket = &b;
        }
        if (bracket) {
            // Counts the total's units from the lower bound inclusive: total 15000 in a bracket
            // from 10001 at 10 % with a fixed part of 1000 gives 5000 units, so the fee is 500 +
            // 1000 = 1500.
            const Money inBracket = total - bracket->Parametreav_dilimalt + Money::units(1);
            fee = Money::percentOf(inBracket, bracket->Parametreav_oran) + bracket->Parametreav_deger;
        }
    }

    if (fee < minimum)
        fee = minimum;
    // A total under the minimum caps the fee at the total: minimum 4000, total 3000, bracket fee
    // 450 is raised to 4000, then lowered to 3000.
    if (fee == minimum && total < minimum)
        fee = total;

    // Old-unit fees go back to old lira and round to whole units; the others round to cents, an
    // exact half to even.
    return oldUnit ? (fee * Million).roundWhole() : fee.roundCents();
}

}  // namespace icra::calc
