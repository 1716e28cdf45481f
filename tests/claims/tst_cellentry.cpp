// Reading typed dates and amounts the way the entry grids do, and the date
// check of the claim grids with its moving upper bound.

#include "claims/cellentry.h"

#include <QTest>

using namespace icra;
using namespace icra::claims;

// Each test slot reads its rows from the matching _data slot through QFETCH. A new case is one
// more newRow line with a value for every column.
class TestCellEntry : public QObject {
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void amounts_data();
    void amounts();
    void amountsOfAField_data();
    void amountsOfAField();
};

namespace {
// The moving bound is worked out from the day passed to ReadDateEntry and DateRefusal. With 10 May
// 2024 the last date taken is the end of the following year. Changing this day changes which of
// the boundary rows below are refused.
const QDate kToday(2024, 5, 10);  // the upper bound is then 31 December 2025
}

// An empty refusal means the entry is accepted. A date can be read and still be refused, as the
// rows before 1990 and after next year show, so the date and the refusal are compared separately.
void TestCellEntry::dates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("refusal");
    const QDate march(2015, 3, 1);
    QTest::newRow("run together") << "01032015" << march << "";
    QTest::newRow("short with dots") << "1.3.2015" << march << "";
    QTest::newRow("long with dots") << "01.03.2015" << march << "";
    QTest::newRow("slashes, blanks") << " 1/3/2015 " << march << "";
    // A two-digit year of 15 reads as 2015, and 95 in the row after reads as 1995.
    QTest::newRow("two-digit year") << "01.03.15" << march << "";
    QTest::newRow("two-digit year run together") << "010315" << march << "";
    QTest::newRow("last century") << "1.3.95" << QDate(1995, 3, 1) << "";
    QTest::newRow("empty clears") << "" << QDate() << "";
    // A day and month alone, whether dotted, run together or ending in a dot, counts as incomplete
    // rather than wrong and gives no date.
    QTest::newRow("day and month") << "01.03" << QDate() << QString(kIncompleteDate);
    QTest::newRow("day and month run together") << "0103" << QDate() << QString(kIncompleteDate);
    QTest::newRow("trailing dot") << "1.3." << QDate() << QString(kIncompleteDate);
    QTest::newRow("no such day") << "31.02.2015" << QDate() << QString(kWrongDate);
    QTest::newRow("letters") << "1 Mart 2015" << QDate() << QString(kWrongDate);
    QTest::newRow("seven digits") << "0103201" << QDate() << QString(kWrongDate);
    // 1 January 1990 is the first date taken; the day before it is read but refused.
    QTest::newRow("before 1990") << "31.12.1989" << QDate(1989, 12, 31) << QString(kWrongDate);
    QTest::newRow("first day") << "01.01.1990" << QDate(1990, 1, 1) << "";
    QTest::newRow("last day of next year") << "31.12.2025" << QDate(2025, 12, 31) << "";
    QTest::newRow("after next year") << "01.01.2026" << QDate(2026, 1, 1) << QString(kWrongDate);
    // A date in 2019 lies well inside the bound worked out from kToday and is accepted.
    QTest::newRow("old fixed bound passed") << "02.01.2019" << QDate(2019, 1, 2) << "";
}

void TestCellEntry::dates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, refusal);
    // The same day goes to reading and to the refusal, so both use one bound.
    const DateEntry e = ReadDateEntry(typed, kToday);
    QCOMPARE(e.date, date);
    QCOMPARE(DateRefusal(e, kToday), refusal);
}

// Values are compared as Money text with four decimals. Empty and refused entries carry zero. A
// dot followed by exactly three digits, as in "1.234", groups thousands, while "1234.5" reads it
// as the decimal mark.
void TestCellEntry::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("value");
    const int valid = static_cast<int>(AmountEntry::State::Valid);
    const int invalid = static_cast<int>(AmountEntry::State::Invalid);
    QTest::newRow("Turkish display") << "1.234,50" << valid << "1234.5000";
    QTest::newRow("comma decimals") << "1234,5" << valid << "1234.5000";
    QTest::newRow("whole") << "10000" << valid << "10000.0000";
    QTest::newRow("dot decimals") << "1234.5" << valid << "1234.5000";
    QTest::newRow("dot thousands") << "1.234" << valid << "1234.0000";
    QTest::newRow("millions") << "1.234.567,89" << valid << "1234567.8900";
    QTest::newRow("leading comma") << ",75" << valid << "0.7500";
    QTest::newRow("zero point") << "0.125" << valid << "0.1250";
    QTest::newRow("negative") << "-12,5" << valid << "-12.5000";
    QTest::newRow("four decimals") << "1,2345" << valid << "1.2345";
    QTest::newRow("empty") << "  " << static_cast<int>(AmountEntry::State::Empty) << "0.0000";
    QTest::newRow("five decimals") << "1,23456" << invalid << "0.0000";
    QTest::newRow("two commas") << "1,2,3" << invalid << "0.0000";
    // After the first group, groups must have three digits, so "12.34,5" is refused.
    QTest::newRow("bad grouping") << "12.34,5" << invalid << "0.0000";
    QTest::newRow("letters") << "12a" << invalid << "0.0000";
    QTest::newRow("two decimal dots") << "1.2.3" << invalid << "0.0000";
    // Twelve whole digits with two decimals is the largest amount taken; thirteen whole digits are
    // refused.
    QTest::newRow("largest") << "999.999.999.999,99" << valid << "999999999999.9900";
    QTest::newRow("thirteen digits") << "1234567890123" << invalid << "0.0000";
}

void TestCellEntry::amounts()
{
    QFETCH(QString, typed);
    QFETCH(int, state);
    QFETCH(QString, value);
    const AmountEntry e = ReadAmountEntry(typed);
    QCOMPARE(static_cast<int>(e.state), state);
    QCOMPARE(e.value.toString(), value);
    // The editor text of a valid value must read back to the same Money, so AmountEditText and
    // ReadAmountEntry stay in step.
    if (e.state == AmountEntry::State::Valid)  // what the editor shows reads back the same
        QCOMPARE(ReadAmountEntry(AmountEditText(e.value)).value, e.value);
}

// Here the field's own decimals decide: 2 for kuruş, 4 for rates, 0 for whole units. Trailing
// zeros past the limit do not count, so "12,500" passes a two-decimal field.
void TestCellEntry::amountsOfAField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");  // the field's
    QTest::addColumn<QString>("value");  // "" when refused
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown");  // with at least two decimals, all that are stored
    const QString kurus = QStringLiteral("Bu alana virgülden sonra en fazla 2 basamak girilebilir.");
    QTest::newRow("kuruş") << "1500,75" << 2 << "1500.7500" << "" << "1.500,75";
    QTest::newRow("dot decimals") << "1500.75" << 2 << "1500.7500" << "" << "1.500,75";
    QTest::newRow("zeros say nothing") << "12,500" << 2 << "12.5000" << "" << "12,50";
    QTest::newRow("three decimals") << "1500,755" << 2 << "" << kurus << "";
    QTest::newRow("rate") << "0,075" << 4 << "0.0750" << "" << "0,075";
    QTest::newRow("rate of four") << "13,1255" << 4 << "13.1255" << "" << "13,1255";
    QTest::newRow("rate of five") << "13,12555" << 4 << ""
                                  << "Bu alana virgülden sonra en fazla 4 basamak girilebilir." << "";
    QTest::newRow("whole units") << "1.500" << 0 << "1500.0000" << "" << "1.500,00";
    QTest::newRow("decimals in whole units") << "1500,5" << 0 << "" << "Bu alana ondalıklı sayı girilemez." << "";
    QTest::newRow("not a number") << "on beş" << 2 << "" << "Sayı bilgisini yanlış girdiniz!" << "";
}

// A field reads what is typed with its own number of decimals, refuses more
// with a message, and a stored value is shown with every decimal it holds.
void TestCellEntry::amountsOfAField()
{
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    // These are the calc overloads that take the field's decimals, not the claims functions tested
    // above.
    const calc::AmountEntry e = calc::ReadAmountEntry(typed, decimals);
    QCOMPARE(calc::AmountRefusal(e, decimals), refusal);
    QCOMPARE(e.state == calc::AmountEntry::State::Valid, !value.isEmpty());
    if (value.isEmpty())
        return;
    QCOMPARE(e.value.toString(), value);
    // With a minimum of 2, a stored value shows at least two decimals and any further stored ones.
    // So 0,075 keeps its third decimal, and 1.500 shows as 1.500,00.
    QCOMPARE(calc::StoredValueText(e.value, 2), shown);
}

QTEST_GUILESS_MAIN(TestCellEntry)
#include "tst_cellentry.moc"
