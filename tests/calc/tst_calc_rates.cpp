// Values in force on a date: fee parameters, rates and the yearly grid.

#include "calc/rates.h"
#include "calcfixtures.h"

#include <QTest>

using namespace icra::calc;
using namespace icra::calc::test;

// Checks the lookups of values in force on a date: the parameter row effective on a date, the
// filing parameters of a file whose fee rates depend on Icra_durum, the rate table lookup, and
// YearlyRateGrid. The grid splits a span into yearly periods, each carrying the rate in force on
// its first day. twoParameterRows supplies two rows, effective 1 January 2015 and 1 January 2016,
// to the first two tests.
class TestRates : public QObject {
    Q_OBJECT

private slots:
    void parameterRowInForce();
    void collectionFeeRatesOfPendingFile();
    void rateInForce_data();
    void rateInForce();
    void yearlyGrid();
};

namespace {

std::vector<ParameterRow> twoParameterRows()
{
    ParameterRow a;
    a.Parametre_tarih = D(2015, 1, 1);
    a.values.Parametre_basvuruharci = M("27.70");
    a.values.Parametre_tahsilharci1 = M("4.55");
    a.values.Parametre_tahsilharci2 = M("9.10");
    a.values.Parametre_tahsilharci3 = M("11.38");
    a.values.Parametre_teminatorani = M("15");
    ParameterRow b;
    b.Parametre_tarih = D(2016, 1, 1);
    b.values.Parametre_basvuruharci = M("30.50");
    b.values.Parametre_tahsilharci1 = M("5");
    b.values.Parametre_tahsilharci2 = M("10");
    b.values.Parametre_tahsilharci3 = M("12");
    b.values.Parametre_teminatorani = M("20");
    return {a, b};
}

}  // namespace

void TestRates::parameterRowInForce()
{
    const auto rows = twoParameterRows();
    // The row in force is the latest one dated on or before the date. Before the first row every
    // value is zero, as with no rows at all.
    QCOMPARE(ParametersInForce(rows, D(2015, 12, 31)).Parametre_basvuruharci, M("27.70"));
    QCOMPARE(ParametersInForce(rows, D(2016, 1, 1)).Parametre_basvuruharci, M("30.50"));
    QCOMPARE(ParametersInForce(rows, D(2014, 12, 31)).Parametre_basvuruharci, M("0"));
    QCOMPARE(ParametersInForce({}, D(2016, 1, 1)).Parametre_tahsilharci1, M("0"));
}

void TestRates::collectionFeeRatesOfPendingFile()
{
    const auto rows = twoParameterRows();
    FileRow file;
    file.Icra_takiptarihi = D(2015, 6, 1);
    file.Icra_durum = QStringLiteral("0");
    // With Icra_durum "0", the tahsilharci and teminatorani values come from the row of the
    // calculation date while Parametre_basvuruharci keeps the filing date's.
    Parameters p = LoadFilingParameters(rows, file, D(2016, 3, 1));
    QCOMPARE(p.Parametre_basvuruharci, M("27.70"));  // filing date
    QCOMPARE(p.Parametre_tahsilharci1, M("5"));      // calculation date
    QCOMPARE(p.Parametre_tahsilharci3, M("12"));
    QCOMPARE(p.Parametre_teminatorani, M("20"));

    file.Icra_durum = QStringLiteral("1");  // executed: rates of the filing date
    // With "1", the same fields fall back to the 2015 row in force on the filing date.
    p = LoadFilingParameters(rows, file, D(2016, 3, 1));
    QCOMPARE(p.Parametre_tahsilharci1, M("4.55"));
    QCOMPARE(p.Parametre_teminatorani, M("15"));
}

void TestRates::rateInForce_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Money>("rate");
    QTest::newRow("30 June: January rate") << D(2015, 6, 30) << M("9");
    QTest::newRow("1 July: July rate") << D(2015, 7, 1) << M("10.5");
    // Before the first rate the earliest rate is returned, not zero as ParametersInForce gives.
    QTest::newRow("before every rate: earliest") << D(2014, 12, 31) << M("9");
    QTest::newRow("long after: last") << D(2030, 1, 1) << M("10.5");
}

void TestRates::rateInForce()
{
    QFETCH(QDate, date);
    QFETCH(Money, rate);
    QCOMPARE(RateInForce(rates({{D(2015, 1, 1), "9"}, {D(2015, 7, 1), "10.5"}}), date), rate);
}

void TestRates::yearlyGrid()
{
    const RateTable rows = rates({{D(2010, 1, 1), "10"}, {D(2011, 3, 15), "12"}, {D(2012, 1, 1), "13"}});
    // From 15 March 2010 to 1 June 2012, the periods end on each anniversary of the start, and the
    // last one is cut short at the end date.
    const YearlyRateGrid g = YearlyRateGrid::Build(rows, D(2010, 3, 15), D(2012, 6, 1));
    QCOMPARE(g.entries().size(), std::size_t(3));
    QCOMPARE(g.entries()[0].end, D(2011, 3, 15));
    QCOMPARE(g.entries()[1].end, D(2012, 3, 15));
    QCOMPARE(g.entries()[2].end, D(2012, 6, 1));
    // Each period takes the rate in force on its first day.
    QCOMPARE(g.entries()[0].rate, M("10"));
    QCOMPARE(g.entries()[1].rate, M("12"));
    QCOMPARE(g.entries()[2].rate, M("13"));
    // query returns the period whose end lies after the date, so a date equal to an end belongs to
    // the next period.
    QCOMPARE(g.query(D(2011, 4, 20)).end, D(2012, 3, 15));
    QCOMPARE(g.query(D(2011, 3, 15)).end, D(2012, 3, 15));
    // On or after the last end date: the last period.
    QCOMPARE(g.query(D(2012, 6, 1)).end, D(2012, 6, 1));
    QCOMPARE(g.query(D(2020, 1, 1)).rate, M("13"));
    // More than 30 years of periods.
    const YearlyRateGrid longGrid = YearlyRateGrid::Build(rows, D(1980, 1, 1), D(2020, 1, 1));
    // Forty years give forty periods, with no cap at thirty.
    QCOMPARE(longGrid.entries().size(), std::size_t(40));
}

QTEST_GUILESS_MAIN(TestRates)
#include "tst_calc_rates.moc"
