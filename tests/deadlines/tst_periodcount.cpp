// Counting a period by İİK 19 over the delivered holiday calendar: the end
// date, the 13:00 end of half days, bridge days that move nothing, month
// ends, the stops of 2020 and 2023, e-tebligat, a year without religious
// holidays, and the explanation that names what was used.

#include "deadlines/periodcount.h"
#include "schema/reference/referenceset.h"

#include <QTest>

using namespace icra;
using namespace icra::deadlines;

namespace {

// Checks countPeriod and parseLength against the holiday calendar read from the reference data
// folder. Each endDates row gives an event date, a written length and the e-tebligat, earthquake
// and Saturday-closed flags. It expects the end text, the unverified flag and one phrase the
// explanation must hold, besides "İİK 19", which every explanation must name.
// lengthsAreReadAsWritten covers the accepted spellings of a length and the rejected ones, and
// checks that an invalid event date gives no end at all.
const Calendar& deliveredCalendar()
{
    // Built once on first use by the static local's one-time initialization, then shared by every
    // row; each reference holiday becomes one CalendarDay carrying its half, bridge and religious
    // flags.
    static const Calendar calendar = [] {
        std::vector<CalendarDay> days;
        for (const reference::Holiday& h :
             reference::readReferenceFolder(QStringLiteral(ICRA_REFERENCE_DATA_DIR)).holidays)
            days.push_back({h.date, h.name, h.half, h.bridge, h.religious});
        return Calendar(days);
    }();
    // Callers get a const reference; endDates copies it before changing the Saturday setting, so
    // no row leaks into the next.
    return calendar;
}

// Parses an ISO "yyyy-MM-dd" literal; a malformed one gives an invalid QDate.
QDate d(const char* iso) { return QDate::fromString(QLatin1String(iso), Qt::ISODate); }

}  // namespace

class TestPeriodCount : public QObject {
    Q_OBJECT

private slots:
    void endDates_data()
    {
        QTest::addColumn<QDate>("event");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("eTebligat");
        QTest::addColumn<bool>("earthquake");
        QTest::addColumn<bool>("saturdayClosed");
        // " 13.00" follows the date when the last day is a half day that ends at 13:00.
        QTest::addColumn<QString>("end");  // "dd.MM.yyyy" or "dd.MM.yyyy 13.00"
        QTest::addColumn<bool>("unverified");
        QTest::addColumn<QString>("explained");  // a piece the explanation must hold

        // The event day is not counted: Tuesday 04.03.2025 plus 7 days is Tuesday 11.03.2025.
        QTest::newRow("plain 7 days") << d("2025-03-04") << "7 gün" << false << false << true << "11.03.2025" << false
                                      << "04.03.2025 günü sayılmaz";
        // 30.05.2025 is a Friday, and its 7th day, 06.06, is the first bayram day; the bayram runs
        // through Monday 09.06, so the end moves to Tuesday 10.06.2025 and the explanation names
        // the bayram's last day.
        QTest::newRow("friday before kurban bayramı")
            << d("2025-05-30") << "7 gün" << false << false << true << "10.06.2025" << false << "Kurban Bayramı 4. gün";
        QTest::newRow("ends on 28 october") << d("2025-10-21") << "7 gün" << false << false << true
                                            << "28.10.2025 13.00" << false << "13.00'te biter";
        QTest::newRow("ends on 29 october") << d("2025-10-22") << "7 gün" << false << false << true << "30.10.2025"
                                            << false << "Cumhuriyet Bayramı";
        QTest::newRow("eve of kurban bayramı")
            << d("2025-05-29") << "7 gün" << false << false << true << "05.06.2025 13.00" << false << "arifesi";
        // 26.03 plus 7 days is already 02.04.2025, so a day flagged as a bridge moves nothing, yet
        // the explanation still mentions it.
        QTest::newRow("bridge day not moved")
            << d("2025-03-26") << "7 gün" << false << false << true << "02.04.2025" << false << "köprü";
        QTest::newRow("two holidays on one day")
            << d("2023-04-14") << "7 gün" << false << false << true << "24.04.2023" << false << "Ulusal Egemenlik";
        // 31.08.2023 plus 6 months has no 31st, so the end falls on the last day of February,
        // which is the 29th because 2024 is a leap year.
        QTest::newRow("6 months to 29 february")
            << d("2023-08-31") << "6 ay" << false << false << true << "29.02.2024" << false << "ayın son günü";
        // One year from 29.02.2024 lands on 28.02.2025, since 2025 has no 29 February.
        QTest::newRow("1 year from 29 february")
            << d("2024-02-29") << "1 yıl" << false << false << true << "28.02.2025" << false << "1 yıl";
        QTest::newRow("1 month from the 31st")
            << d("2024-03-31") << "1 ay" << false << false << true << "30.04.2024" << false << "30.04.2024";
        // The three 2020 rows fix the end and a phrase about the days left when the stop began, or
        // the date counting restarts from, for an event before or inside the stop.
        QTest::newRow("2020 stop, 15 days or less left")
            << d("2020-03-16") << "7 gün" << false << false << true << "30.06.2020" << false << "2 gün kalmıştı";
        QTest::newRow("2020 stop, more left")
            << d("2020-03-10") << "1 ay" << false << false << true << "06.07.2020" << false << "kalan 20 gün";
        QTest::newRow("2020 stop, event inside it")
            << d("2020-04-01") << "7 gün" << false << false << true << "22.06.2020" << false << "16.06.2020";
        // Same event and length as the next row: only the earthquake flag differs, and it moves
        // the end from 06.02.2023 to 07.04.2023.
        QTest::newRow("2023 earthquake, file covered")
            << d("2023-01-30") << "7 gün" << false << true << true << "07.04.2023" << false << "deprem";
        QTest::newRow("2023 earthquake, file not covered")
            << d("2023-01-30") << "7 gün" << false << false << true << "06.02.2023" << false << "06.02.2023";
        // With e-tebligat, Monday 03.03.2025 counts as served on the 5th day, Saturday 08.03; 7
        // days later is Saturday 15.03, which with Saturday closed moves to Monday 17.03. The next
        // row keeps Saturday open and ends on 15.03.
        QTest::newRow("e-tebligat on the 5th day")
            << d("2025-03-03") << "7 gün" << true << false << true << "17.03.2025" << false << "08.03.2025";
        QTest::newRow("saturday open") << d("2025-03-03") << "7 gün" << true << false << false << "15.03.2025" << false
                                       << "08.03.2025";
        // 2027 has no religious holidays in the delivered calendar, so the end is still computed
        // but flagged unverified, and the explanation says so.
        QTest::newRow("year without religious holidays")
            << d("2027-01-04") << "7 gün" << false << false << true << "11.01.2027" << true << "DOĞRULANMADI";
        // A period that starts in a covered year but ends in 2027 is flagged too, and its
        // explanation names that year.
        QTest::newRow("into a year without religious holidays")
            << d("2026-12-20") << "1 ay" << false << false << true << "20.01.2027" << true << "2027";
    }

    void endDates()
    {
        QFETCH(QDate, event);
        QFETCH(QString, length);
        QFETCH(bool, eTebligat);
        QFETCH(bool, earthquake);
        QFETCH(bool, saturdayClosed);
        QFETCH(QString, end);
        QFETCH(bool, unverified);
        QFETCH(QString, explained);
        // A copy of the shared calendar, so setSaturdayClosed stays within this row.
        Calendar calendar = deliveredCalendar();
        calendar.setSaturdayClosed(saturdayClosed);
        // The length is given as text, so each row also runs parseLength; an unparsable length
        // fails here.
        const std::optional<Length> l = parseLength(length);
        QVERIFY(l);
        // The braces follow the field order: event, length, e-tebligat, earthquake.
        const PeriodEnd r = countPeriod({event, *l, eTebligat, earthquake}, calendar);
        QCOMPARE(r.endText(), end);
        QCOMPARE(r.unverified, unverified);
        QVERIFY2(r.explanationText().contains(explained), qPrintable(r.explanationText()));
        QVERIFY2(r.explanationText().contains(QStringLiteral("İİK 19")), qPrintable(r.explanationText()));
    }

    void lengthsAreReadAsWritten()
    {
        QCOMPARE(parseLength("7 gün"), (Length{7, Unit::Days}));
        QCOMPARE(parseLength(" 15 GÜN "), (Length{15, Unit::Days}));
        QCOMPARE(parseLength("1 hafta"), (Length{1, Unit::Weeks}));
        QCOMPARE(parseLength("6 ay"), (Length{6, Unit::Months}));
        QCOMPARE(parseLength("1 YIL"), (Length{1, Unit::Years}));
        QCOMPARE(parseLength("10 yil"), (Length{10, Unit::Years}));
        // Rejected: empty text, a missing number, zero or negative counts, a missing or unknown
        // unit, and trailing text.
        for (const char* bad : {"", "gün", "0 gün", "-3 gün", "7", "7 saat", "7 gün 3"})
            QVERIFY2(!parseLength(QString::fromUtf8(bad)), bad);
        // An invalid event date yields an invalid end and an empty end text instead of a date.
        const PeriodEnd none = countPeriod({QDate(), Length{7, Unit::Days}}, deliveredCalendar());
        QVERIFY(!none.end.isValid());
        QVERIFY(none.endText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPeriodCount)
#include "tst_periodcount.moc"
