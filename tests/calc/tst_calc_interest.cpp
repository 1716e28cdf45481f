// Interest periods of one item, interest up to filing for every item, and
// interest after filing with the collections of the file.

#include "calc/claimlines.h"
#include "calc/interest.h"
#include "calcfixtures.h"

#include <QTest>

using namespace icra::calc;
using namespace icra::calc::test;

class TestInterest : public QObject {
    Q_OBJECT

private slots:
    void ratePeriods_data();
    void ratePeriods();
    void periodsAreRoundedOneByOne();
    void recordedPeriods();
    void zeroRateStopsTheComputation();
    void ownRateReplacesTableRates();
    void yearlyPeriods();
    void wageInterest_data();
    void wageInterest();
    void fixedRateInterest_data();
    void fixedRateInterest();
    void wholeMonthAdvance();

    void recomputeClaimLines();
    void recomputeRecordsRequestPeriods();

    void collectionAllocation_data();
    void collectionAllocation();
    void typeOneAndTableItemsAfterFiling();
    void closedFileStopsAtClosingDate();
    void typeZeroAfterFiling();
    void collectionsThatDoNotCount();
    void smallCollectionPaysOffSmallPrincipal();
    void oldUnitCollectionsAndRounding();
};

namespace {

const RateTable NineThenTenAndHalf = rates({{D(2015, 1, 1), "9"}, {D(2016, 1, 1), "10.5"}});

PeriodContext context(QDate start, QDate end, const char* principal, int type)
{
    PeriodContext c;
    c.start = start;
    c.end = end;
    c.principal = M(principal);
    c.interestType = type;
    return c;
}

}  // namespace

void TestInterest::ratePeriods_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<RateTable>("rows");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<Money>("interest");
    QTest::addColumn<Money>("lastRate");
    QTest::addColumn<QDate>("startAfter");

    // Two half years at 9 % and 10.5 %: 450 + 525.
    QTest::newRow("two rate periods") << 7 << NineThenTenAndHalf << D(2015, 7, 1) << D(2016, 7, 1) << M("975")
                                      << M("10.5") << D(2016, 7, 1);
    // Before the earliest rate: the earliest rate until the second rate date,
    // every later rate from its own date (450 + 450 + 600 + 750).
    QTest::newRow("start before the earliest rate")
        << 7 << rates({{D(2015, 1, 1), "9"}, {D(2015, 7, 1), "12"}, {D(2016, 1, 1), "15"}}) << D(2014, 7, 1)
        << D(2016, 7, 1) << M("2250") << M("15") << D(2016, 7, 1);
    // Type 0: 2 months and 5 days count as 3 months at 12 %.
    QTest::newRow("type 0 whole months") << 0 << rates({{D(2010, 1, 1), "12"}}) << D(2015, 1, 15) << D(2015, 3, 20)
                                         << M("300") << M("12") << D(2015, 4, 15);
    // Type 0 across a rate date: 1 month at 12 %, then 2 months at 18 %.
    QTest::newRow("type 0 across a rate date")
        << 0 << rates({{D(2015, 1, 1), "12"}, {D(2015, 2, 1), "18"}}) << D(2015, 1, 15) << D(2015, 3, 20) << M("400")
        << M("18") << D(2015, 4, 15);
    // The whole month from 15 January reaches 15 February, past the rate
    // date of 10 February: the stretch to 15 February is paid once, then 2
    // months at 24 % (100 + 400).
    QTest::newRow("type 0 month past the next rate date")
        << 0 << rates({{D(2015, 1, 1), "12"}, {D(2015, 2, 1), "18"}, {D(2015, 2, 10), "24"}}) << D(2015, 1, 15)
        << D(2015, 4, 15) << M("500") << M("24") << D(2015, 4, 15);
    QTest::newRow("start after end") << 7 << NineThenTenAndHalf << D(2016, 8, 1) << D(2016, 7, 1) << M("0")
                                     << M("10.5") << D(2016, 8, 1);
    QTest::newRow("no interest type") << NoInterestType << NineThenTenAndHalf << D(2015, 7, 1) << D(2016, 7, 1)
                                      << M("0") << M("0") << D(2015, 7, 1);
    QTest::newRow("type 99 without rates") << 99 << RateTable{} << D(2015, 7, 1) << D(2016, 7, 1) << M("0") << M("0")
                                           << D(2016, 7, 1);
}

void TestInterest::ratePeriods()
{
    QFETCH(int, type);
    QFETCH(RateTable, rows);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(Money, interest);
    QFETCH(Money, lastRate);
    QFETCH(QDate, startAfter);
    PeriodContext c = context(start, end, "10000", type);
    AccrueRatePeriods(c, rows);
    QCOMPARE(c.interest, interest);
    QCOMPARE(c.lastRate, lastRate);
    QCOMPARE(c.start, startAfter);
}

void TestInterest::periodsAreRoundedOneByOne()
{
    // Two periods of 15 days: 0.41666 each, 0.42 once rounded, 0.84 in all
    // (one period of 30 days would give 0.83).
    const RateTable rows = rates({{D(2015, 1, 1), "10"}, {D(2015, 1, 16), "10"}});
    PeriodContext c = context(D(2015, 1, 1), D(2015, 1, 31), "100", 7);
    AccrueRatePeriods(c, rows);
    QCOMPARE(c.interest, M("0.84"));
    // Whole units for an old-unit file: 416.66 twice is 417 twice.
    c = context(D(2015, 1, 1), D(2015, 1, 31), "100000", 7);
    c.rounding = Rounding::Whole;
    AccrueRatePeriods(c, rows);
    QCOMPARE(c.interest, M("834"));
}

void TestInterest::recordedPeriods()
{
    PeriodRecorder rec;
    rec.InterestDetailRows = true;
    rec.item.creditor = 4;
    rec.item.claimType = 2;
    PeriodContext c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 7);
    AccrueRatePeriods(c, NineThenTenAndHalf, &rec);
    QCOMPARE(rec.detailRows.size(), std::size_t(2));
    QCOMPARE(rec.detailRows[0].periodText(), QStringLiteral("01.07.2015 - 31.12.2015"));
    QCOMPARE(rec.detailRows[0].interest, M("450"));
    QCOMPARE(rec.detailRows[1].periodText(), QStringLiteral("01.01.2016 - 30.06.2016"));
    QCOMPARE(rec.detailRows[1].rate, M("10.5"));
    QCOMPARE(rec.detailRows[1].creditor, 4);
    QVERIFY(rec.requestRows.empty());

    // A whole-month period is listed to the end of its last month.
    rec.clear();
    c = context(D(2015, 1, 15), D(2015, 3, 20), "10000", 0);
    AccrueRatePeriods(c, rates({{D(2010, 1, 1), "12"}}), &rec);
    QCOMPARE(rec.detailRows.size(), std::size_t(1));
    QCOMPARE(rec.detailRows[0].periodText(), QStringLiteral("15.01.2015 - 14.04.2015"));

    // Switches off: nothing recorded.
    PeriodRecorder off;
    c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 7);
    AccrueRatePeriods(c, NineThenTenAndHalf, &off);
    QVERIFY(off.detailRows.empty() && off.requestRows.empty());
}

void TestInterest::zeroRateStopsTheComputation()
{
    PeriodContext c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 7);
    try {
        AccrueRatePeriods(c, rates({{D(2015, 1, 1), "9"}, {D(2016, 1, 1), "0"}}));
        QFAIL("a zero rate must stop the computation");
    } catch (const RateTableError& e) {
        QCOMPARE(e.text(), QStringLiteral("Faiz tablosunu kontrol ediniz"));
        QCOMPARE(RateTableError::title(), QStringLiteral("Hatalı Bilgi Girişi"));
    }
    c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 7);
    QVERIFY_THROWS_EXCEPTION(RateTableError, AccrueRatePeriods(c, RateTable{}));
    c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 2);
    try {
        AccrueYearlyPeriods(c, RateTable{});
        QFAIL("a yearly type without rates must stop the computation");
    } catch (const RateTableError& e) {
        QCOMPARE(e.text(), QStringLiteral("Faiz tablosunu kontrol ediniz..."));
    }
    c = context(D(2015, 7, 1), D(2016, 7, 1), "10000", 2);
    QVERIFY_THROWS_EXCEPTION(RateTableError,
                             AccrueYearlyGrid(c, YearlyRateGrid::Build(RateTable{}, D(2015, 7, 1), D(2016, 7, 1))));
}

void TestInterest::ownRateReplacesTableRates()
{
    // The item's 24 % in both periods of the type-1 rows, whatever they hold.
    PeriodContext c = context(D(2015, 1, 1), D(2016, 1, 1), "1000", 1);
    c.overrideRate = M("24");
    AccrueRatePeriods(c, rates({{D(1990, 1, 1), "0"}, {D(2015, 6, 1), "5"}}));
    QCOMPARE(c.interest, M("240"));
    QCOMPARE(c.lastRate, M("24"));
}

void TestInterest::yearlyPeriods()
{
    // 12 months at the rate of 1 July 2015 (9 %), then 2 months at the rate
    // of 1 July 2016 (10.5 %): 900 + 175.
    PeriodContext c = context(D(2015, 7, 1), D(2016, 9, 1), "10000", 2);
    AccrueYearlyPeriods(c, NineThenTenAndHalf);
    QCOMPARE(c.interest, M("1075"));
    QCOMPARE(c.lastRate, M("10.5"));

    // The grid of the same item after filing, from 1 January 2016 on: the
    // period running to 1 July 2016 keeps the 9 % of its first day.
    c = context(D(2016, 1, 1), D(2016, 9, 1), "10000", 2);
    AccrueYearlyGrid(c, YearlyRateGrid::Build(NineThenTenAndHalf, D(2015, 7, 1), D(2016, 9, 1)));
    QCOMPARE(c.interest, M("625"));  // 6 months at 9 % + 2 months at 10.5 %
}

void TestInterest::wageInterest_data()
{
    QTest::addColumn<QDate>("itemStart");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<Money>("interest");
    // 5 months of type 6 at 60 %, then yearly periods of type 2 from
    // 10 June 2003: 12 months at 55 %, 6 months at 38 % (in force on
    // 10 June 2004).
    QTest::newRow("across 10 June 2003") << D(2003, 1, 10) << D(2003, 1, 10) << D(2004, 12, 10) << M("990000");
    QTest::newRow("before 10 June 2003 only") << D(2003, 1, 10) << D(2003, 1, 10) << D(2003, 4, 10) << M("150000");
    // From the item's start in 2004: 10 months at 43 % (the rate of its
    // first day, not the 38 % of June 2004), then 2 months at 38 %.
    QTest::newRow("after 10 June 2003") << D(2004, 1, 1) << D(2004, 3, 1) << D(2005, 3, 1) << M("421666.66");
}

void TestInterest::wageInterest()
{
    QFETCH(QDate, itemStart);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(Money, interest);
    RateBook book;
    book.byType[6] = rates({{D(2002, 1, 1), "60"}});
    book.byType[2] = rates({{D(2002, 1, 1), "55"}, {D(2004, 1, 1), "43"}, {D(2004, 6, 1), "38"}});
    PeriodContext c = context(start, end, "1000000", 5);
    AccrueWageInterest(c, book, itemStart, end);
    QCOMPARE(c.interest, interest);
}

void TestInterest::fixedRateInterest_data()
{
    QTest::addColumn<int>("basis");
    QTest::addColumn<Money>("principal");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<Money>("rate");
    QTest::addColumn<Money>("interest");
    QTest::newRow("365 days, leap year") << 365 << M("10000") << D(2015, 3, 1) << M("24") << M("2406.58");
    QTest::newRow("360 basis: 12 months") << 360 << M("10000") << D(2015, 3, 1) << M("24") << M("2400");
    QTest::newRow("no principal") << 360 << M("0") << D(2015, 3, 1) << M("24") << M("0");
    QTest::newRow("no rate") << 365 << M("10000") << D(2015, 3, 1) << M("0") << M("0");
    QTest::newRow("no start") << 365 << M("10000") << QDate() << M("24") << M("0");
    QTest::newRow("start after end") << 365 << M("10000") << D(2016, 4, 1) << M("24") << M("0");
}

void TestInterest::fixedRateInterest()
{
    QFETCH(int, basis);
    QFETCH(Money, principal);
    QFETCH(QDate, start);
    QFETCH(Money, rate);
    QFETCH(Money, interest);
    QCOMPARE(FixedRateInterest(basis, start, D(2016, 3, 1), rate, principal, Rounding::Cents), interest);
}

void TestInterest::wholeMonthAdvance()
{
    const RateTable rows = rates({{D(2010, 1, 1), "12"}});
    QCOMPARE(WholeMonthAdvance(rows, D(2015, 1, 15), D(2015, 3, 20)), D(2015, 4, 15));
    QCOMPARE(WholeMonthAdvance(rows, D(2015, 1, 15), D(2015, 3, 15)), D(2015, 3, 15));
    // Works without any rate row (no check is made).
    QCOMPARE(WholeMonthAdvance(RateTable{}, D(2015, 1, 15), D(2015, 3, 20)), D(2015, 4, 15));
}

void TestInterest::recomputeClaimLines()
{
    FileInputs in = plainFile(QStringLiteral("04903"), D(2016, 7, 1));
    in.rates.byType[7] = NineThenTenAndHalf;
    in.items.push_back(item(ClaimTable::Tip04903, "10000", D(2015, 7, 1), 7, "3"));
    in.items.push_back(item(ClaimTable::Tip04903, "5000", QDate(), 7, "3"));   // no interest start
    in.items.push_back(item(ClaimTable::Tip04903, "10000", D(2015, 3, 1), 1, "24"));
    in.items[2].Tip_fbt = D(2015, 7, 1);
    Parameters p;
    p.Parametre_bsmv = M("5");
    auto out = RecomputeClaimLines(in, p);
    QCOMPARE(out.size(), std::size_t(3));
    QCOMPARE(out[0].Tip_faiz, M("975"));
    QCOMPARE(out[0].Tip_oran, M("10.5"));
    QVERIFY(out[0].hasBsmv);
    QCOMPARE(out[0].Tip_bsmv, M("48.75"));
    QCOMPARE(out[1].Tip_faiz, M("0"));
    QCOMPARE(out[1].Tip_oran, M("3"));  // kept
    QCOMPARE(out[1].Tip_bsmv, M("0"));
    QCOMPARE(out[2].Tip_faiz, M("2400"));  // own rate, 12 months
    QCOMPARE(out[2].Tip_oran, M("24"));

    // Day basis 365: a type-1 item gets what it got on entry, actual days.
    in.file.Icra_gun365 = 365;
    in.file.Icra_takiptarihi = D(2016, 3, 1);
    in.items[2].Tip_fbt = D(2015, 3, 1);
    out = RecomputeClaimLines(in, p);
    QCOMPARE(out[2].Tip_faiz, M("2406.58"));

    // Water claims get 18 % VAT on the penalty.
    FileInputs water = plainFile(QStringLiteral("04907"), D(2016, 7, 1));
    water.rates.byType[7] = NineThenTenAndHalf;
    water.items.push_back(item(ClaimTable::Tip04907, "10000", D(2015, 7, 1), 7));
    out = RecomputeClaimLines(water, p);
    QVERIFY(out[0].hasFaizkdv);
    QCOMPARE(out[0].Tip_faizkdv, M("175.5"));
}

void TestInterest::recomputeRecordsRequestPeriods()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2016, 7, 1));
    in.rates.byType[7] = NineThenTenAndHalf;
    in.items.push_back(item(ClaimTable::Tip04905, "10000", D(2015, 7, 1), 7));
    in.items.back().position = 1;
    in.items.push_back(item(ClaimTable::Tip04905, "2000", D(2016, 2, 1), 7));
    in.items.back().position = 2;
    PeriodRecorder rec;
    rec.RequestRatePeriods = true;
    rec.showInterestDetail = false;
    RecomputeClaimLines(in, Parameters(), &rec);
    QCOMPARE(rec.requestRows.size(), std::size_t(3));
    QCOMPARE(rec.requestRows[0].periodStart, D(2015, 7, 1));
    QCOMPARE(rec.requestRows[1].periodStart, D(2016, 1, 1));
    QCOMPARE(rec.requestRows[1].rate, M("10.5"));
    QCOMPARE(rec.requestRows[2].claimType, 2);  // the item's row number
    QCOMPARE(rec.requestRows[2].creditor, -1);
    QVERIFY(!rec.requestRows[2].itemStart.isValid());

    // Judgment forms name the claim type and the creditor.
    in.file.Icra_takiptip = QStringLiteral("05301");
    for (ClaimItem& i : in.items) {
        i.table = ClaimTable::Tip05301;
        i.Tip_alacaktip = 3;
        i.Tip_alacakliadi = 8;
    }
    rec.clear();
    rec.showInterestDetail = true;
    RecomputeClaimLines(in, Parameters(), &rec);
    QCOMPARE(rec.requestRows[0].claimType, 3);
    QCOMPARE(rec.requestRows[0].creditor, 8);
    QCOMPARE(rec.requestRows[0].itemStart, D(2015, 7, 1));
}

void TestInterest::collectionAllocation_data()
{
    QTest::addColumn<bool>("bk84");
    QTest::addColumn<QStringList>("collections");  // amounts, all on 1 July 2015
    QTest::addColumn<Money>("lowRatePrincipal");
    QTest::addColumn<Money>("highRatePrincipal");

    // Filing total 10 000 (principals 3 000 at 10 % and 5 000 at 20 %),
    // costs after filing 1 000, interest to the collection 150 + 500.
    // With Icra_bk84 the debt left (10 650 - 2 000) exceeds the principals:
    // nothing of them is paid.
    QTest::newRow("bk84, debt above principal") << true << QStringList{"2000"} << M("3000") << M("5000");
    // A further 9 000 leaves a debt of 650: the principals drop to 650.
    QTest::newRow("bk84, debt below principal") << true << QStringList{"2000", "9000"} << M("0") << M("650");
    // Without it the collection pays the cheapest principal first.
    QTest::newRow("principal first") << false << QStringList{"2000"} << M("1000") << M("5000");
    QTest::newRow("principal first, two lines") << false << QStringList{"4000"} << M("0") << M("4000");
    // Less than one unit left after a line is paid off is dropped.
    QTest::newRow("remainder under one unit") << false << QStringList{"3000.60"} << M("0") << M("5000");
    QTest::newRow("overpaid") << false << QStringList{"9000"} << M("0") << M("0");
}

void TestInterest::collectionAllocation()
{
    QFETCH(bool, bk84);
    QFETCH(QStringList, collections);
    QFETCH(Money, lowRatePrincipal);
    QFETCH(Money, highRatePrincipal);

    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 1, 1));
    in.file.Icra_bk84 = bk84;
    in.items.push_back(item(ClaimTable::Tip04905, "5000", D(2014, 6, 1), 1, "20"));
    in.items.push_back(item(ClaimTable::Tip04905, "3000", D(2014, 6, 1), 1, "10"));
    for (const QString& a : collections)
        in.collectionsLira.push_back({D(2015, 7, 1), *Money::parse(a)});

    const auto r = ComputePostFilingInterest(in, M("10000"), M("1000"), D(2015, 7, 1));
    QCOMPARE(r.PostFilingInterest, M("650"));
    QCOMPARE(r.lines.size(), std::size_t(2));
    QCOMPARE(r.lines[0].rate, M("10"));  // lowest rate first
    QCOMPARE(r.lines[0].principal, lowRatePrincipal);
    QCOMPARE(r.lines[1].principal, highRatePrincipal);
    QCOMPARE(r.RemainingPrincipal, lowRatePrincipal + highRatePrincipal);
}

void TestInterest::typeOneAndTableItemsAfterFiling()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 1, 1));
    in.rates.byType[1] = rates({{D(1990, 1, 1), "0"}, {D(2015, 6, 1), "5"}});
    in.rates.byType[7] = rates({{D(2010, 1, 1), "12"}});
    in.items.push_back(item(ClaimTable::Tip04905, "1000", D(2014, 6, 1), 1, "24"));
    in.items.push_back(item(ClaimTable::Tip04905, "1000", D(2014, 6, 1), 7, "30"));
    in.items.push_back(item(ClaimTable::Tip04905, "1000", D(2015, 4, 1), 7, "31"));  // starts after filing
    in.items.push_back(item(ClaimTable::Tip04905, "0", D(2014, 6, 1), 7));       // no principal
    const auto r = ComputePostFilingInterest(in, M("3000"), M("0"), D(2016, 1, 1));
    // 240 at its own 24 %, 120 at the table's 12 %, 90 from 1 April.
    QCOMPARE(r.PostFilingInterest, M("450"));
    QCOMPARE(r.lines.size(), std::size_t(3));
    QCOMPARE(r.lines[0].rate, M("24"));
    QCOMPARE(r.lines[1].rate, M("12"));  // the last rate used
    QCOMPARE(r.DailyInterest, M("1.33"));  // 1000 × (24 + 12 + 12) / 100 / 360
    QCOMPARE(r.RemainingPrincipal, M("3000"));
}

void TestInterest::closedFileStopsAtClosingDate()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2016, 1, 1));
    in.file.Icra_durum = QStringLiteral("1");
    in.file.Icra_kapanistarihi = D(2016, 3, 1);
    in.rates.byType[7] = rates({{D(2010, 1, 1), "12"}});
    in.items.push_back(item(ClaimTable::Tip04905, "10000", D(2015, 6, 1), 7));
    QCOMPARE(ComputePostFilingInterest(in, {}, {}, D(2016, 6, 1)).PostFilingInterest, M("200"));
    // Asked for a day before the closing date: to that day.
    QCOMPARE(ComputePostFilingInterest(in, {}, {}, D(2016, 2, 1)).PostFilingInterest, M("100"));
    // A collection after the closing date adds no interest.
    in.collectionsLira.push_back({D(2016, 5, 1), M("1000")});
    QCOMPARE(ComputePostFilingInterest(in, {}, {}, D(2016, 6, 1)).PostFilingInterest, M("200"));
}

void TestInterest::typeZeroAfterFiling()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 3, 20));
    in.rates.byType[0] = rates({{D(2000, 1, 1), "12"}});
    in.items.push_back(item(ClaimTable::Tip04905, "10000", D(2015, 1, 15), 0));
    // Months counted up to filing end on 15 April; from there 2 whole months
    // to 20 May (1 month and 5 days).
    auto r = ComputePostFilingInterest(in, {}, {}, D(2015, 5, 20));
    QCOMPARE(r.PostFilingInterest, M("200"));
    QCOMPARE(r.lines[0].interestStart, D(2015, 6, 15));
    // Before 15 April nothing is due yet.
    QCOMPARE(ComputePostFilingInterest(in, {}, {}, D(2015, 4, 10)).PostFilingInterest, M("0"));

    // Start and filing before 1 April 2003: months count from the filing date.
    in.file.Icra_takiptarihi = D(2003, 2, 1);
    in.items[0].Tip_fbt = D(2002, 1, 15);
    r = ComputePostFilingInterest(in, {}, {}, D(2003, 6, 10));
    QCOMPARE(r.PostFilingInterest, M("500"));  // 4 months and 9 days: 5 months
    QCOMPARE(r.lines[0].interestStart, D(2003, 7, 1));
    // Only the start before 1 April 2003: months count from 1 April.
    in.file.Icra_takiptarihi = D(2003, 5, 20);
    r = ComputePostFilingInterest(in, {}, {}, D(2003, 6, 1));
    QCOMPARE(r.PostFilingInterest, M("0"));
    QCOMPARE(r.lines[0].interestStart, D(2003, 6, 1));
}

void TestInterest::collectionsThatDoNotCount()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 1, 1));
    in.rates.byType[7] = rates({{D(2010, 1, 1), "12"}});
    in.items.push_back(item(ClaimTable::Tip04905, "10000", D(2014, 6, 1), 7));
    in.collectionsLira.push_back({QDate(), M("5000")});           // no date
    in.collectionsLira.push_back({D(2015, 4, 1), M("-5000")});    // negative
    in.collectionsLira.push_back({D(2015, 12, 1), M("5000")});    // after the end date
    const auto r = ComputePostFilingInterest(in, {}, {}, D(2015, 7, 1));
    QCOMPARE(r.PostFilingInterest, M("600"));
    QCOMPARE(r.Collections, M("5000"));
    QCOMPARE(r.RemainingPrincipal, M("5000"));
    QCOMPARE(r.DailyInterest, M("1.67"));
}

void TestInterest::smallCollectionPaysOffSmallPrincipal()
{
    // 0.50 collected against 0.40 of principal: the principal is paid, the
    // 0.10 left over is dropped.
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 1, 1));
    in.items.push_back(item(ClaimTable::Tip04905, "0.40", D(2014, 6, 1), 99));
    in.rates.byType[99] = rates({{D(1900, 1, 2), "0"}});
    in.collectionsLira.push_back({D(2015, 2, 1), M("0.50")});
    const auto r = ComputePostFilingInterest(in, M("0.40"), {}, D(2015, 7, 1));
    QCOMPARE(r.RemainingPrincipal, M("0"));
    QCOMPARE(r.PostFilingInterest, M("0"));
    QCOMPARE(r.Collections, M("0.50"));
}

void TestInterest::oldUnitCollectionsAndRounding()
{
    // An old-unit file: lira collections count a million times, interest is
    // rounded to whole units.
    FileInputs in = plainFile(QStringLiteral("04905"), D(2004, 1, 1));
    in.rates.byType[7] = rates({{D(2000, 1, 1), "40"}});
    in.items.push_back(item(ClaimTable::Tip04905, "999999999", D(2003, 6, 1), 7));
    in.collectionsOld.push_back({D(2004, 7, 1), M("99999999")});
    in.collectionsLira.push_back({D(2004, 10, 1), M("50")});
    const auto r = ComputePostFilingInterest(in, {}, {}, D(2005, 1, 1));
    // 6 months on 999 999 999, 3 on 900 000 000, 3 on 850 000 000.
    QCOMPARE(r.PostFilingInterest, M("375000000"));
    QCOMPARE(r.RemainingPrincipal, M("850000000"));
    QCOMPARE(r.Collections, M("149999999"));

    // The same collections in a new-unit file: old lira converted.
    FileInputs newer = in;
    newer.file.Icra_takiptarihi = D(2005, 1, 1);
    const auto list = CollectionsForInterest(newer);
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(list[0].Tahsil_tutar, M("100"));
    QCOMPARE(list[1].Tahsil_tutar, M("50"));
}

QTEST_GUILESS_MAIN(TestInterest)
#include "tst_calc_interest.moc"
