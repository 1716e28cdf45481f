// The computed reference values: the commercial default rate of Law 3095
// art. 2/2 from the advance rate, and the accumulated fees of the lawyer's
// fee tariff brackets.

#include "schema/reference/commercialrate.h"
#include "schema/reference/tariff.h"

#include <QTest>

using namespace icra::reference;

// Checks two reference computations with data-driven Qt tests. commercialDefaultRates turns an
// advance-rate series and a legal-rate series into the commercial default rate series.
// computeAccumulated and bracketProblem fill in and validate the fee tariff brackets. Each _data
// slot builds named rows, and its paired slot fetches them, calls the function and compares. The
// metatype declarations let RateSeries and the two vectors travel as test columns.
Q_DECLARE_METATYPE(icra::reference::RateSeries)
Q_DECLARE_METATYPE(std::vector<icra::reference::TariffBracket>)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// Parses each ISO day string into a QDate and keeps the input order, so a row lists its changes
// oldest first.
RateSeries series(std::initializer_list<std::pair<const char*, double>> rows)
{
    RateSeries out;
    for (const auto& [day, rate] : rows)
        out.push_back({QDate::fromString(day, Qt::ISODate), rate});
    return out;
}

QString show(const RateSeries& s)
{
    QStringList parts;
    for (const DatedRate& r : s)
        parts << r.from.toString(Qt::ISODate) + "=" + QString::number(r.rate);
    return parts.join(", ");
}

}  // namespace

class TestReferenceRules : public QObject {
    Q_OBJECT

private slots:
    void commercialRate_data()
    {
        QTest::addColumn<RateSeries>("advance");
        QTest::addColumn<RateSeries>("legal");
        QTest::addColumn<RateSeries>("expected");
        const RateSeries legal9 = series({{"2006-01-01", 9}});

        // 16 to 12 is a 4-point drop, so the March change is not taken on 1 July; it first appears
        // on 1 January 2011.
        QTest::newRow("a mid-year change under 5 points waits for 1 January")
            << series({{"2009-12-22", 16}, {"2010-03-01", 12}}) << legal9
            << series({{"2010-01-01", 16}, {"2011-01-01", 12}});
        // 16 to 11 is exactly 5 points, which is enough: the March rate takes over on 1 July 2010
        // instead of waiting for the new year.
        QTest::newRow("a change of exactly 5 points switches on 1 July")
            << series({{"2009-12-22", 16}, {"2010-03-01", 11}}) << legal9
            << series({{"2010-01-01", 16}, {"2010-07-01", 11}});
        QTest::newRow("a rise of 5 or more switches too")
            << series({{"2009-12-22", 16}, {"2010-06-30", 24.25}}) << legal9
            << series({{"2010-01-01", 16}, {"2010-07-01", 24.25}});
        // The July check reads the rate of 30 June, which is still 16, so the 30 set on 1 July
        // itself waits for 1 January 2011.
        QTest::newRow("a change on 1 July is not the 30 June rate")
            << series({{"2009-12-22", 16}, {"2010-07-01", 30}}) << legal9
            << series({{"2010-01-01", 16}, {"2011-01-01", 30}});
        QTest::newRow("1 January takes the 31 December rate, not one of 1 January")
            << series({{"2009-12-22", 16}, {"2010-12-31", 20}, {"2011-01-01", 22}}) << legal9
            << series({{"2010-01-01", 16}, {"2011-01-01", 20}, {"2012-01-01", 22}});
        // The advance rate falls to 8 in May, and the 8-point change switches on 1 July. The legal
        // 9 is taken there instead, and when the legal rate becomes 12 on 1 September the result
        // follows on that same day.
        QTest::newRow("never below the legal rate, which changes on its own date")
            << series({{"2009-12-22", 16}, {"2010-05-01", 8}}) << series({{"2006-01-01", 9}, {"2010-09-01", 12}})
            << series({{"2010-01-01", 16}, {"2010-07-01", 9}, {"2010-09-01", 12}});
        QTest::newRow("a legal rate below the advance rate changes nothing")
            << series({{"2009-12-22", 16}}) << series({{"2006-01-01", 9}, {"2010-09-01", 12}})
            << series({{"2010-01-01", 16}});
        // Before 2000 each advance change is copied on its own day; from 2000 the half-year rule
        // applies, so the 10-point March 2000 drop lands on 1 July 2000.
        QTest::newRow("before 2000 the advance rate changes on its own dates")
            << series({{"1997-08-02", 80}, {"1999-12-30", 70}, {"2000-03-01", 60}})
            << series({{"1984-12-19", 30}, {"1998-01-01", 50}})
            << series({{"1997-08-02", 80}, {"1999-12-30", 70}, {"2000-07-01", 60}});
        QTest::newRow("no advance rate, no commercial rate") << RateSeries{} << legal9 << RateSeries{};
    }
    void commercialRate()
    {
        QFETCH(RateSeries, advance);
        QFETCH(RateSeries, legal);
        QFETCH(RateSeries, expected);
        const RateSeries got = commercialDefaultRates(advance, legal);
        QVERIFY2(got == expected, qPrintable("got " + show(got) + "; expected " + show(expected)));
    }

    void accumulatedFees_data()
    {
        QTest::addColumn<std::vector<TariffBracket>>("brackets");
        QTest::addColumn<std::vector<double>>("expected");
        // A bracket's accumulated fee is the full fee of the brackets below it: 0 for the first,
        // 45000 × 15% = 6750 for the second, and 6750 + 45000 × 14% = 13050 for the third, since
        // 45001..90000 holds 45000 lira counting both ends.
        QTest::newRow("two brackets and the rest")
            << std::vector<TariffBracket>{{1, 1, 45000, 15, -1}, {2, 45001, 90000, 14, -1},
                                          {3, 90001, 999999999999, 12, -1}}
            << std::vector<double>{0, 6750, 13050};
        // 1275000 × 1.8% = 22950, then 22950 + 225000 × 9.5% = 44325, where 225000 is the width of
        // 1275001..1500000 with both ends.
        QTest::newRow("rates with decimals")
            << std::vector<TariffBracket>{{1, 1, 1275000, 1.8, -1}, {2, 1275001, 1500000, 9.5, -1},
                                          {3, 1500001, 999999999999, 1, -1}}
            << std::vector<double>{0, 22950, 44325};
        QTest::newRow("one bracket") << std::vector<TariffBracket>{{1, 1, 999999999999, 16, -1}}
                                     << std::vector<double>{0};
    }
    void accumulatedFees()
    {
        QFETCH(std::vector<TariffBracket>, brackets);
        QFETCH(std::vector<double>, expected);
        QVERIFY(bracketProblem(brackets).isEmpty());
        computeAccumulated(brackets);
        QCOMPARE(brackets.size(), expected.size());
        for (size_t i = 0; i < brackets.size(); ++i)
            QCOMPARE(brackets[i].accumulated, expected[i]);
    }

    void faultyBrackets_data()
    {
        QTest::addColumn<std::vector<TariffBracket>>("brackets");
        QTest::addColumn<QString>("expected");
        using B = TariffBracket;
        QTest::newRow("none") << std::vector<B>{} << "dilim yok";
        QTest::newRow("not from 1") << std::vector<B>{{1, 0, 100, 10, 0}} << "1. dilim: alt sınır 0, 1 olmalı";
        // A bracket must start one above the previous upper bound, so after 100 the lower bound
        // must be 101; a gap (102) and an overlap (100) get the same expected value.
        QTest::newRow("gap") << std::vector<B>{{1, 1, 100, 10, 0}, {2, 102, 200, 5, 0}}
                             << "2. dilim: alt sınır 102, 101 olmalı";
        QTest::newRow("overlap") << std::vector<B>{{1, 1, 100, 10, 0}, {2, 100, 200, 5, 0}}
                                 << "2. dilim: alt sınır 100, 101 olmalı";
        // Bracket numbers in the messages count list positions: the first row carries position 2
        // and is reported as bracket 1.
        QTest::newRow("positions out of order") << std::vector<B>{{2, 1, 100, 10, 0}, {1, 101, 200, 5, 0}}
                                                << "1. dilim: sıra numarası 2, 1 olmalı";
        QTest::newRow("upper below lower") << std::vector<B>{{1, 1, 100, 10, 0}, {2, 101, 50, 5, 0}}
                                           << "2. dilim: üst sınır alt sınırdan küçük";
        QTest::newRow("fraction of a lira") << std::vector<B>{{1, 1, 100.5, 10, 0}} << "sınırlar tam sayı";
        QTest::newRow("rate over 100") << std::vector<B>{{1, 1, 100, 120, 0}} << "oran 0 ile 100";
    }
    void faultyBrackets()
    {
        QFETCH(std::vector<TariffBracket>, brackets);
        QFETCH(QString, expected);
        const QString problem = bracketProblem(brackets);
        QVERIFY2(problem.contains(expected), qPrintable(problem));
    }
};

QTEST_APPLESS_MAIN(TestReferenceRules)
#include "tst_referencerules.moc"
