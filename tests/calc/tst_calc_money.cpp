// Money arithmetic and rounding, dates and year fractions.

#include "calc/dates.h"
#include "calc/money.h"
#include "calcfixtures.h"

#include <QTest>
#include <limits>
#include <tuple>

using namespace icra::calc;
using namespace icra::calc::test;

// Checks the fixed-point Money type and the date helpers of the calculation with Qt Test
// data-driven slots. Each *_data slot adds columns and named rows, and the matching slot fetches
// one row at a time and compares the library result with the expected value. The money checks
// cover half-to-even rounding, the lira unit conversion, products and quotients with their 128-bit
// rounding helper, parsing, display and overflow exceptions. The date checks cover day counts over
// 360, day numbers, month addition against QDate across two centuries, and the lira label on a
// date. M builds a Money from text and D a QDate from year, month and day.
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void rounding_data();
    void rounding();
    void oldToNewLira_data();
    void oldToNewLira();
    void productsAndQuotients();
    void fromDouble();
    void parseAndFormat_data();
    void parseAndFormat();
    void display();
    void overflowIsAnError();

    void yearFraction_data();
    void yearFraction();
    void dayNumbersAndMonths();
    void monthArithmeticAgreesWithTheCalendar();
    void liraUnitAndLabel();
};

// Each row gives an amount, its whole-unit rounding and its cent rounding. Exact halves go to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the half and gives 3.
void TestMoney::rounding_data()
{
    QTest::addColumn<Money>("value");
    QTest::addColumn<Money>("whole");
    QTest::addColumn<Money>("cents");
    QTest::newRow("half to even, down") << M("2.5") << M("2") << M("2.5");
    QTest::newRow("half to even, up") << M("3.5") << M("4") << M("3.5");
    QTest::newRow("negative half") << M("-2.5") << M("-2") << M("-2.5");
    QTest::newRow("just over half") << M("2.5001") << M("3") << M("2.5");
    // 0.125 is exactly half a cent and 2 is even, so it stays 0.12. 0.135 lies halfway between
    // 0.13 and 0.14 and goes to the even 0.14.
    QTest::newRow("cent half down") << M("0.125") << M("0") << M("0.12");
    QTest::newRow("cent half up") << M("0.135") << M("0") << M("0.14");
    QTest::newRow("cent over half") << M("0.1251") << M("0") << M("0.13");
    // A negative half also goes to the even neighbour, so -0.125 gives -0.12 rather than -0.13.
    QTest::newRow("negative cent half") << M("-0.125") << M("-0") << M("-0.12");
    QTest::newRow("already whole") << M("1234567") << M("1234567") << M("1234567");
}

void TestMoney::rounding()
{
    QFETCH(Money, value);
    QFETCH(Money, whole);
    QFETCH(Money, cents);
    QCOMPARE(value.roundWhole(), whole);
    QCOMPARE(value.roundCents(), cents);
}

// The expected values divide the old amount by one million and round to cents half to even. For
// example, 1 234 567 is 1.234567 and gives 1.23.
void TestMoney::oldToNewLira_data()
{
    QTest::addColumn<Money>("oldLira");
    QTest::addColumn<Money>("newLira");
    QTest::newRow("1 234 567") << M("1234567") << M("1.23");
    QTest::newRow("987 654 321") << M("987654321") << M("987.65");
    // 1 235 000 is 1.235, an exact half cent. The cent digit 3 is odd, so it goes up to 1.24,
    // while 1 225 000 (1.225) stays at the even 1.22.
    QTest::newRow("exact half, odd cent") << M("1235000") << M("1.24");
    QTest::newRow("exact half, even cent") << M("1225000") << M("1.22");
    // 4 999 is 0.004999, below half a cent, so nothing is left.
    QTest::newRow("below a cent") << M("4999") << M("0");
    QTest::newRow("negative") << M("-5000000") << M("-5");
}

void TestMoney::oldToNewLira()
{
    QFETCH(Money, oldLira);
    QFETCH(Money, newLira);
    QCOMPARE(OldToNewLira(oldLira), newLira);
}

// Money keeps four decimals (0.3333, 0.6667), and each product or quotient rounds back to them
// half to even. The percentOf row equals 10 000 × 24 / 100 × 366 / 365 = 878 400 / 365 =
// 2406.575342…, which is cut to 2406.5753.
void TestMoney::productsAndQuotients()
{
    // 10 000 at 24 % for 366 days on a 365-day year.
    QCOMPARE(Money::percentOf(M("10000"), M("24"), 366, 365), M("2406.5753"));
    QCOMPARE(M("1") / M("3"), M("0.3333"));
    QCOMPARE(M("2") / M("3"), M("0.6667"));
    QCOMPARE(M("3.5") * M("1000"), M("3500"));
    QCOMPARE(M("0.0001") * M("0.5"), M("0"));       // 0.00005: half to even
    QCOMPARE(M("0.0003") * M("0.5"), M("0.0002"));  // 0.00015: half to even
    // mulDiv(3, 20000) is 3 / 20 000 = 0.00015, a half at the fourth decimal, which goes to the
    // even 0.0002.
    QCOMPARE(M("1").mulDiv(3, 20000), M("0.0002"));
    QCOMPARE(M("100") / 3, M("33.3333"));
    // A negative amount divides to the same magnitude. The remainder is a third of the last place,
    // below half.
    QCOMPARE(M("-100") / 3, M("-33.3333"));
    // Large amounts do not lose the last digit in the product.
    QCOMPARE(M("987654321.1234") * M("100"), M("98765432112.34"));
    // Division by a zero Money throws std::domain_error instead of returning a value.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, M("1") / M("0"));

    // Halves to the even neighbour on both sides of the 64-bit range.
    const __int128 top = std::numeric_limits<std::int64_t>::max();
    // top is held in __int128, so the later multiples top * 4 and -top * 6 stay in range. 2^63 − 1
    // is odd, which makes top / 2 an exact half.
    QVERIFY(divRoundHalfEven(top, 2) == top / 2 + 1);        // ...903.5 to ...904
    QVERIFY(divRoundHalfEven(top - 2, 2) == (top - 2) / 2);  // ...902.5 to ...902
    // (4·top + 2) / 4 is top + 0.5, and since top is odd the even neighbour is top + 1. (4·top +
    // 6) / 4 is top + 1.5, which also lands on top + 1 because top + 1 is even.
    QVERIFY(divRoundHalfEven(top * 4 + 2, 4) == top + 1);    // 128 bits: x.5 to even
    QVERIFY(divRoundHalfEven(top * 4 + 6, 4) == top + 1);
    // Mixed signs: -2.5 goes to -2, -3.5 to -4, and 5 / -2 to -2. -8 / 3 is about -2.67, no half,
    // so it goes to the nearest, -3.
    QVERIFY(divRoundHalfEven(-5, 2) == -2);
    QVERIFY(divRoundHalfEven(-7, 2) == -4);
    QVERIFY(divRoundHalfEven(5, -2) == -2);
    QVERIFY(divRoundHalfEven(-8, 3) == -3);
    QVERIFY(divRoundHalfEven(-top * 6 - 3, 2) == -top * 3 - 1);  // -(3·top + 1.5): 3·top + 1 is even
}

void TestMoney::fromDouble()
{
    QCOMPARE(Money::fromDouble(0.1 + 0.2), M("0.3"));
    QCOMPARE(Money::fromDouble(1234.56789), M("1234.5679"));
    QCOMPARE(Money::fromDouble(-27.7), M("-27.7"));
    QCOMPARE(Money::fromDouble(0.00001), M("0"));
    QCOMPARE(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), M("0"));
    QCOMPARE(M("10450.25").toDouble(), 10450.25);
}

// Rows pair input text with the canonical four-decimal text of toString. An empty expected text
// marks input that parse must refuse. A comma is taken as the decimal point, while dot grouping, a
// fifth decimal, letters, empty input and a lone sign are refused.
void TestMoney::parseAndFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("machine");  // empty: refused
    QTest::newRow("whole") << "10450" << "10450.0000";
    QTest::newRow("negative fraction") << "-0.5" << "-0.5000";
    QTest::newRow("comma as point") << "1,25" << "1.2500";
    QTest::newRow("four decimals") << "0.0001" << "0.0001";
    QTest::newRow("five decimals") << "1.23456" << "";
    QTest::newRow("thousands separators") << "1.234.567" << "";
    QTest::newRow("letters") << "12a" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("sign only") << "-" << "";
}

void TestMoney::parseAndFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, machine);
    const auto m = Money::parse(text);
    if (machine.isEmpty()) {
        QVERIFY(!m.has_value());
    } else {
        QVERIFY(m.has_value());
        QCOMPARE(m->toString(), machine);
        // Parsing the canonical text gives back the same amount, so toString and parse round-trip.
        QCOMPARE(Money::parse(m->toString()), m);
    }
}

// toDisplay groups thousands with dots and shows two decimals after a comma by default. 999.995 is
// a half at the shown cent, rounds away from zero and carries into a new thousands group:
// 1.000,00.
void TestMoney::display()
{
    QCOMPARE(M("1234567.5").toDisplay(), QStringLiteral("1.234.567,50"));
    QCOMPARE(M("-1234.5").toDisplay(), QStringLiteral("-1.234,50"));
    QCOMPARE(M("0").toDisplay(), QStringLiteral("0,00"));
    QCOMPARE(M("999.995").toDisplay(), QStringLiteral("1.000,00"));
    QCOMPARE(M("1234567.5").toDisplay(0), QStringLiteral("1.234.568"));
    QCOMPARE(M("123").toDisplay(), QStringLiteral("123,00"));
    // Shown amounts round an exact half away from zero, once, at the shown
    // precision (the figures' own steps keep half to even).
    const std::tuple<const char*, int, const char*, const char*> shown[] = {
        {"0.125", 2, "0,13", "0.1300"},          {"-0.125", 2, "-0,13", "-0.1300"},
        {"870958.985", 2, "870.958,99", "870958.9900"}, {"383698.5", 0, "383.699", "383699.0000"},
        {"2.5", 0, "3", "3.0000"},              {"-2.5", 0, "-3", "-3.0000"},
        {"2.4999", 0, "2", "2.0000"},           {"-0.004", 2, "0,00", "0.0000"},
        {"1.2345", 3, "1,235", "1.2350"}};
    // For each row, toDisplay and rounded(decimals) must agree on the digits. For example,
    // 870958.985 ends in ,99 and -0.125 gives -0,13, while -0.004 shows as 0,00 without a minus
    // sign.
    for (const auto& [exact, decimals, text, machine] : shown) {
        QCOMPARE(M(exact).toDisplay(decimals), QString::fromLatin1(text));
        QCOMPARE(M(exact).rounded(decimals).toString(), QString::fromLatin1(machine));
    }
    // roundCents still rounds half to even, unlike rounded(2), which gives 0.1300 for the same
    // amount above.
    QCOMPARE(M("0.125").roundCents().toString(), QStringLiteral("0.1200"));
    // The largest amount shows whole without running out of range.
    QCOMPARE(Money::fromRaw(INT64_MAX).toDisplay(0), QStringLiteral("922.337.203.685.478"));
    // toGeneral shows only the decimals the amount has, with a comma and no trailing zeros.
    QCOMPARE(M("3.5").toGeneral(), QStringLiteral("3,5"));
    QCOMPARE(M("18").toGeneral(), QStringLiteral("18"));
    QCOMPARE(M("-0.0001").toGeneral(), QStringLiteral("-0,0001"));
}

// Each operation that would leave the 64-bit raw range throws MoneyOverflow: one raw step past the
// top, 10^15 whole units (10^19 raw units at four decimals), a product of 10^18, and a double far
// beyond the range.
void TestMoney::overflowIsAnError()
{
    const Money top = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    QVERIFY_THROWS_EXCEPTION(MoneyOverflow, top + Money::fromRaw(1));
    QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::units(1000000000000000LL));
    QVERIFY_THROWS_EXCEPTION(MoneyOverflow, M("1000000000") * M("1000000000"));
    QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromDouble(1e300));
}

// Rows give a type, start and end, the expected day count over 360, and, only where whole-month
// counting applies, the month count.
void TestMoney::yearFraction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("over360");
    QTest::addColumn<int>("wholeMonths");  // 0: not counted as whole months
    // 10 January to 25 February is one month and 15 days: 30 + 15 = 45.
    QTest::newRow("1 month 15 days") << 2 << D(2015, 1, 10) << D(2015, 2, 25) << 45 << 0;
    QTest::newRow("12 months") << 2 << D(2015, 3, 1) << D(2016, 3, 1) << 360 << 0;
    // With type 7, a month from 31 January ends on 28 February, which gives 30 days. One more day,
    // to 1 March, gives 31.
    QTest::newRow("31 Jan to 28 Feb is a month") << 7 << D(2015, 1, 31) << D(2015, 2, 28) << 30 << 0;
    QTest::newRow("31 Jan to 1 Mar") << 7 << D(2015, 1, 31) << D(2015, 3, 1) << 31 << 0;
    QTest::newRow("same day") << 7 << D(2015, 1, 31) << D(2015, 1, 31) << 0 << 0;
    // A start after the end gives 0, the same as equal dates.
    QTest::newRow("start after end") << 7 << D(2015, 2, 1) << D(2015, 1, 1) << 0 << 0;
    // Type 0 counts a part month as a whole one. 15 January to 20 March is two months and five
    // days, counted as 3 months or 90 days, while ending exactly on the 15th gives 60 with no
    // whole-month flag.
    QTest::newRow("type 0: 2 months 5 days count 3") << 0 << D(2015, 1, 15) << D(2015, 3, 20) << 90 << 3;
    QTest::newRow("type 0 exactly 2 months") << 0 << D(2015, 1, 15) << D(2015, 3, 15) << 60 << 0;
    // The same span in 2002 is not rounded up and gives 60 + 5 = 65. The row reaching April 2003
    // is rounded up again to 3 months.
    QTest::newRow("type 0 before April 2003") << 0 << D(2002, 1, 15) << D(2002, 3, 20) << 65 << 0;
    QTest::newRow("type 0 reaching April 2003") << 0 << D(2003, 2, 15) << D(2003, 4, 20) << 90 << 3;
}

void TestMoney::yearFraction()
{
    QFETCH(int, type);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, over360);
    QFETCH(int, wholeMonths);
    // YearFraction takes the end date before the start date.
    const YearFractionResult r = YearFraction(type, end, start);
    QCOMPARE(r.over360, over360);
    QCOMPARE(r.wholeMonth, wholeMonths > 0);
    if (wholeMonths > 0)
        QCOMPARE(r.wholeMonthCount, wholeMonths);
}

void TestMoney::dayNumbersAndMonths()
{
    // Day number 0 is 1 January 1900 and 42003 is 1 January 2015, and FromDayNumber inverts
    // DayNumber. An invalid QDate also gives 0.
    QCOMPARE(DayNumber(D(1900, 1, 1)), 0);
    QCOMPARE(DayNumber(D(2015, 1, 1)), 42003);
    QCOMPARE(FromDayNumber(42003), D(2015, 1, 1));
    QCOMPARE(DayNumber(QDate()), 0);
    // AddMonths clamps to the last day of the target month: 28 February in 2015, 29 February in
    // the leap year 2016, and 28 February again after 12 months from 29 February 2016.
    QCOMPARE(AddMonths(D(2015, 1, 31), 1), D(2015, 2, 28));
    QCOMPARE(AddMonths(D(2016, 1, 31), 1), D(2016, 2, 29));
    QCOMPARE(AddMonths(D(2016, 2, 29), 12), D(2017, 2, 28));
}

// The month arithmetic of the interest periods is worked out without the
// calendar's conversions; over every day of several centuries (leap days,
// month ends, 1900 and 2000) it agrees with the calendar's own.
void TestMoney::monthArithmeticAgreesWithTheCalendar()
{
    int checked = 0;
    // Start dates run daily from December 1899 to March 2101, so they cross 1900 (not a leap year)
    // and 2000 (a leap year). Each start is compared with QDate::addMonths for forward and
    // backward steps.
    for (QDate start = D(1899, 12, 1); start <= D(2101, 3, 1); start = start.addDays(1)) {
        const int day = DayNumber(start);
        for (int months : {1, 11, 12, 13, 25, -1, -14}) {
            if (AddMonths(start, months) != start.addMonths(months))
                QFAIL(qPrintable(QStringLiteral("%1 + %2 months").arg(start.toString(Qt::ISODate)).arg(months)));
        }
        // Ends a stretch away that depends on the day, so all month lengths meet.
        for (int days : {0, 27 + day % 7, 58 + day % 5, 364 + day % 3, 1500 + day % 61}) {
            const QDate end = start.addDays(days);
            // n is the reference whole-month count: the difference in calendar months, less one
            // when stepping n months from the start passes the end. For example, 31 January to 28
            // February gives n = 1, because addMonths(1) clamps to 28 February.
            int n = (end.year() - start.year()) * 12 + end.month() - start.month();
            if (start.addMonths(n) > end)
                --n;
            if (WholeMonthsBetween(start, end) != n)
                QFAIL(qPrintable(QStringLiteral("months %1 to %2").arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate))));
            const YearFractionResult r = YearFraction(7, end, start);
            // Type 7's day count must be 30 for each whole month plus the days left after them.
            if (r.over360 != n * 30 + start.addMonths(n).daysTo(end))
                QFAIL(qPrintable(QStringLiteral("fraction %1 to %2").arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate))));
            ++checked;
        }
    }
    // About 73 500 start days × 5 ends gives some 367 000 checks. The bound fails the test if the
    // loops ran short.
    QVERIFY(checked > 300000);
    // An invalid date stays invalid under AddMonths.
    QCOMPARE(AddMonths(QDate(), 1), QDate());
}

// The old unit applies through 31 December 2004. The label is TL then, YTL from 2005 through 2008,
// and TL again from 2009.
void TestMoney::liraUnitAndLabel()
{
    QVERIFY(IsOldUnit(D(2004, 12, 31)));
    QVERIFY(!IsOldUnit(D(2005, 1, 1)));
    QCOMPARE(LiraLabel(D(2004, 12, 31)), QStringLiteral("TL"));
    QCOMPARE(LiraLabel(D(2005, 1, 1)), QStringLiteral("YTL"));
    QCOMPARE(LiraLabel(D(2008, 12, 31)), QStringLiteral("YTL"));
    QCOMPARE(LiraLabel(D(2009, 1, 1)), QStringLiteral("TL"));
}

// The checks need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_calc_money.moc"
