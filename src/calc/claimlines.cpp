/*
 * Computes interest on a file's claim items in two stages. RecomputeClaimLines takes each
 * interest-bearing item of the file's claim tables from its interest start to the filing date. For
 * two tables it also adds a charge on that interest, and it returns the new values for the caller
 * to store. ComputePostFilingInterest builds one FaizRecord per item, then walks the dated
 * collections from CollectionsForInterest. Between collections every line accrues interest, and
 * each collection then reduces the principals. An optional PeriodRecorder is given the item's
 * details before each accrual.
 */
#include "calc/claimlines.h"

#include "calc/filekind.h"

#include <algorithm>

namespace icra::calc {

namespace {

// The items of `tables`, table by table in the given order, each table's
// rows in their stored order.
std::vector<std::size_t> itemsOf(const FileInputs& in, const std::vector<ClaimTable>& tables)
{
    // Scans all items once per table, so the output is ordered by table first; items of unlisted
    // tables are never returned.
    std::vector<std::size_t> out;
    for (ClaimTable t : tables) {
        for (std::size_t i = 0; i < in.items.size(); ++i) {
            if (in.items[i].table == t)
                out.push_back(i);
        }
    }
    return out;
}

// computed is false when a stretch was skipped, so the caller keeps the line's previous rate
// instead of overwriting it.
struct LineRun {
    Money interest;
    Money lastRate;
    bool computed = false;
};

}  // namespace

std::vector<RecomputedItem> RecomputeClaimLines(const FileInputs& in, const Parameters& filingParameters,
                                                PeriodRecorder* recorder)
{
    const FileRow& f = in.file;
    const Rounding rounding = RoundingFor(f.Icra_takiptarihi);
    const bool judgment = IsJudgmentGroup(f.Icra_takiptip);
    std::vector<RecomputedItem> out;
    const auto tables = InterestClaimTables(f.Icra_takiptip);
    for (std::size_t index : itemsOf(in, tables)) {
        const ClaimItem& item = in.items[index];
        RecomputedItem r;
        r.index = index;
        r.table = item.table;
        r.Tip_num = item.Tip_num;
        r.Tip_oran = item.Tip_oran;

        // Non-judgment forms record the item's position as the request claim type and -1 as the
        // creditor; judgment forms use the item's own claim type and creditor.
        if (recorder) {
            recorder->item.creditor = judgment ? item.Tip_alacakliadi : 0;
            recorder->item.claimType = judgment ? item.Tip_alacaktip : 0;
            recorder->item.itemStart = item.Tip_fbt;
            recorder->item.requestClaimType = judgment ? item.Tip_alacaktip : item.position;
            recorder->item.requestCreditor = judgment ? item.Tip_alacakliadi : -1;
        }

        // Without an interest start or a filing date the item keeps zero interest and its stored
        // rate.
        if (item.Tip_fbt.isValid() && f.Icra_takiptarihi.isValid()) {
            PeriodContext c;
            c.start = item.Tip_fbt;
            c.end = f.Icra_takiptarihi;
            c.principal = item.Tip_alacak;
            c.interestType = item.Tip_faiztip;
            c.rounding = rounding;
            if (item.Tip_faiztip == 1) {
                // The item's own rate over the whole stretch, on the file's
                // day basis, exactly as when the item was entered.
                r.Tip_faiz = FixedRateInterest(f.Icra_gun365, c.start, c.end, item.Tip_oran, item.Tip_alacak, rounding);
                if (recorder && recorder->on() && r.Tip_faiz.isPositive()) {
                    // Type 1 is passed so that the recorded fraction is plain days over 360,
                    // without the whole-month count that only type 0 gets.
                    const YearFractionResult yf = YearFraction(1, c.end, c.start);
                    recorder->record(c, c.start, c.end, yf, item.Tip_oran, r.Tip_faiz);
                }
            } else {
                if (IsYearlyType(item.Tip_faiztip))
                    AccrueYearlyPeriods(c, in.rates.rows(item.Tip_faiztip), recorder);
                else
                    AccrueRatePeriods(c, in.rates.rows(item.Tip_faiztip), recorder);
                // The item's stored rate becomes the last period's rate, so a variable-rate item
                // shows the rate in force at filing.
                r.Tip_oran = c.lastRate;
                r.Tip_faiz = c.interest;
            }
        }

        // Only these two tables carry a charge on interest: Tip_bsmv at the filing parameters'
        // rate, or Tip_faizkdv at a fixed 18 percent.
        if (item.table == ClaimTable::Tip04903) {
            r.hasBsmv = true;
            r.Tip_bsmv = PercentageCharge(r.Tip_faiz, filingParameters.Parametre_bsmv, rounding);
        } else if (item.table == ClaimTable::Tip04907) {
            r.hasFaizkdv = true;
            r.Tip_faizkdv = PercentageCharge(r.Tip_faiz, Money::units(18), rounding);
        }
        out.push_back(r);
    }
    return out;
}

std::vector<CollectionRow> CollectionsForInterest(const FileInputs& in)
{
    const bool oldUnit = IsOldUnit(in.file.Icra_takiptarihi);
    std::vector<CollectionRow> list;
    auto take = [&](const std::vector<CollectionRow>& rows, auto convert) {
        for (const CollectionRow& r : rows) {
            if (r.Tahsil_tutar.isPositive() && r.Tahsil_tarih.isValid() && DayNumber(r.Tahsil_tarih) > 0)
                list.push_back({r.Tahsil_tarih, convert(r.Tahsil_tutar)});
        }
    };
    // A foreign-currency file uses its own collections unchanged. A lira file merges old-lira and
    // lira collections into one unit: old lira for an old-unit file (lira amounts times 1000000),
    // new lira otherwise.
    if (!IsLiraCurrency(in.file.Icra_parabirimi)) {
        take(in.collectionsForeign, [](Money m) { return m; });
    } else {
        take(in.collectionsOld, [&](Money m) { return oldUnit ? m : OldToNewLira(m); });
        take(in.collectionsLira, [&](Money m) { return oldUnit ? m * 1000000 : m; });
    }
    // The stable sort keeps same-day collections in the order they were taken: old lira before
    // lira.
    std::stable_sort(list.begin(), list.end(),
                     [](const CollectionRow& a, const CollectionRow& b) { return a.Tahsil_tarih < b.Tahsil_tarih; });
    return list;
}

PostFilingInterestResult ComputePostFilingInterest(const FileInputs& in, Money filingTotal, Money postFilingCosts,
                                                   QDate calculationDate, PeriodRecorder* recorder)
{
    const FileRow& f = in.file;
    const Rounding rounding = RoundingFor(f.Icra_takiptarihi);
    const bool judgment = IsJudgmentGroup(f.Icra_takiptip);
    const QDate filingDate = f.Icra_takiptarihi;

    PostFilingInterestResult res;
    // The costs after filing join the running total only for a lira file; the total then grows
    // with each stretch's interest and is weighed against the collections under Icra_bk84.
    res.runningGrandTotal = IsLiraCurrency(f.Icra_parabirimi) ? filingTotal + postFilingCosts : filingTotal;
    // A closed file accrues nothing after its closing date.
    QDate endDate = calculationDate;
    if (f.Icra_kapanistarihi.isValid() && f.Icra_kapanistarihi < endDate)
        endDate = f.Icra_kapanistarihi;
    res.endDate = endDate;

    // The claim lines: items with a principal and an interest start.
    std::vector<FaizRecord>& lines = res.lines;
    for (std::size_t index : itemsOf(in, InterestClaimTables(f.Icra_takiptip))) {
        const ClaimItem& item = in.items[index];
        if (!item.Tip_alacak.isPositive() || !item.Tip_fbt.isValid() || DayNumber(item.Tip_fbt) <= 0)
            continue;
        FaizRecord line;
        line.principal = item.Tip_alacak;
        line.interestType = item.Tip_faiztip;
        line.rate = item.Tip_oran;
        line.interestStart = item.Tip_fbt;
        if (judgment) {
            line.claimType = item.Tip_alacaktip;
            line.creditor = item.Tip_alacakliadi;
        }
        lines.push_back(line);
    }
    // Lowest rate first: without Icra_bk84 a collection pays the cheapest principal first.
    std::stable_sort(lines.begin(), lines.end(), [](const FaizRecord& a, const FaizRecord& b) { return a.rate < b.rate; });

    // Type 0 runs in whole months; the first month after filing starts
    // where the months counted up to filing end.
    const RateTable& type0 = in.rates.rows(0);
    for (FaizRecord& line : lines) {
        if (line.interestType != 0 || !filingDate.isValid())
            continue;
        // If both the start and the filing come before the whole-month rule, interest starts at
        // filing. If only the start does, months are counted from the rule's start. Otherwise they
        // are counted from the item's own start, each time up to the filing date.
        if (line.interestStart < WholeMonthRuleStart() && filingDate < WholeMonthRuleStart())
            line.interestStart = filingDate;
        else if (line.interestStart < WholeMonthRuleStart())
            line.interestStart = WholeMonthAdvance(type0, WholeMonthRuleStart(), filingDate);
        else
            line.interestStart = WholeMonthAdvance(type0, line.interestStart, filingDate);
    }

    // Interest of one line from `from` to `to`.
    auto runLine = [&](FaizRecord& line, QDate from, QDate to) -> LineRun {
        LineRun run;
        if (recorder) {
            recorder->item.creditor = line.creditor;
            recorder->item.claimType = line.claimType;
            recorder->item.itemStart = line.interestStart;
            recorder->item.requestClaimType = line.claimType;
            recorder->item.requestCreditor = judgment ? line.creditor : -1;
        }
        PeriodContext c;
        c.principal = line.principal;
        c.interestType = line.interestType;
        c.end = to;
        c.rounding = rounding;
        const int t = line.interestType;
        if (t == 1) {
            if (!line.rate.isPositive())
                return run;  // an item at its own rate of 0 takes no interest
            c.overrideRate = line.rate;
        }
        // Type 0 ignores `from` and carries its own start. The accrual may move c.start on, and
        // storing it back lets the next stretch begin there; the check below skips a stretch that
        // ends before it.
        if (t == 0) {
            c.start = line.interestStart;
            if (!(to > c.start))
                return run;  // already paid up to a whole month beyond `to`
            AccrueRatePeriods(c, in.rates.rows(0), recorder);
            line.interestStart = c.start;
        } else {
            // No interest before the item's own interest start.
            c.start = std::max(from, line.interestStart);
            // Yearly types and type 5 build their rates over the line's whole span, from its
            // interest start to the end date, but accrue only from c.start to `to`.
            if (IsYearlyType(t))
                AccrueYearlyGrid(c, YearlyRateGrid::Build(in.rates.rows(t), line.interestStart, endDate), recorder);
            else if (t == 5)
                AccrueWageInterest(c, in.rates, line.interestStart, endDate, recorder);
            else
                AccrueRatePeriods(c, in.rates.rows(t), recorder);
        }
        run.interest = c.interest;
        run.lastRate = c.lastRate;
        run.computed = true;
        return run;
    };

    QDate last = filingDate;
    for (const CollectionRow& col : CollectionsForInterest(in)) {
        // Interest runs to the collection, but never past the end date.
        const QDate upTo = std::min(col.Tahsil_tarih, endDate);
        // Every line accrues up to the collection before any principal is reduced, so that
        // stretch's interest is counted on the old principals.
        for (FaizRecord& line : lines) {
            const LineRun run = runLine(line, last, upTo);
            res.PostFilingInterest += run.interest;
            res.runningGrandTotal += run.interest;
            if (run.computed)
                line.rate = run.lastRate;
        }
        Money principals;
        for (const FaizRecord& line : lines)
            principals += line.principal;
        res.Collections += col.Tahsil_tutar;

        if (f.Icra_bk84) {
            // Interest and costs are paid first: the principal drops only by
            // what the collections leave of the debt below it.
            Money debt = res.runningGrandTotal - res.Collections;
            if (debt.isNegative())
                debt = Money();
            // Example: principals of 1000, a running total of 1300 and collections of 500 so far
            // give a debt of 800. So 200 of principal is taken off, from the lowest-rate lines
            // first.
            if (principals > debt) {
                Money excess = principals - debt;
                for (FaizRecord& line : lines) {
                    if (line.principal >= excess) {
                        line.principal -= excess;
                        break;
                    }
                    excess -= line.principal;
                    line.principal = Money();
                }
            }
        } else {
            // The collection pays principal, line by line, until less than one
            // unit of it is left; such a remainder is dropped.
            Money left = col.Tahsil_tutar;
            for (FaizRecord& line : lines) {
                if (line.principal <= left) {
                    left -= line.principal;
                    line.principal = Money();
                } else {
                    line.principal -= left;
                    left = Money();
                }
                // Example: a collection of 150 against lines of 100 and 200 clears the first line
                // and takes the remaining 50 from the second.
                if (left < Money::units(1))
                    break;
            }
        }
        // upTo is capped at the end date, so `last` never passes it.
        if (upTo > last)
            last = upTo;
    }

    // The final stretch runs from the latest collection, or from filing when there was none, to
    // the end date.
    if (last < endDate) {
        for (FaizRecord& line : lines) {
            const LineRun run = runLine(line, last, endDate);
            res.PostFilingInterest += run.interest;
            if (run.computed)
                line.rate = run.lastRate;
        }
    }

    Money daily;
    for (const FaizRecord& line : lines) {
        // Each remaining principal at its last rate for one day of a 360-day year; the sum is
        // rounded once, not line by line.
        daily += Money::percentOf(line.principal, line.rate, 1, 360);
        res.RemainingPrincipal += line.principal;
    }
    res.DailyInterest = UnitRound(daily, rounding);
    return res;
}

}  // namespace icra::calc
