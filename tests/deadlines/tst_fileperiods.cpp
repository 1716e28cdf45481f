// The periods of a file's recorded events on both engines: the order's
// periods by the file's form, e-tebligat and third-party notices, the
// objection served on the creditor, several seizures (one already sold),
// a judgment file's limitation, returned notifications and closed files
// left out, the office-wide window of N days, and the calendar file.

#include "testdb.h"

#include "deadlines/fileperiods.h"
#include "deadlines/icsexport.h"
#include "deadlines/servicekind.h"

using namespace icra;
using namespace icra::deadlines;

namespace {

qint64 addFile(db::Database& db, const char* type, int number, bool closed = false)
{
    return db.insertReturningId("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_kapanistarihi) "
                                "VALUES (2025, ?, ?, ?)",
                                "Icra_sira",
                                {number, QString::fromLatin1(type), closed ? QVariant(QDate(2025, 9, 1)) : QVariant(QMetaType::fromType<QDate>())});
}

void serve(db::Database& db, qint64 file, const QString& debtor, QDate day, const QString& kind, bool e = false,
           bool returned = false)
{
    db.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_turu, Teblig_etebligat, "
            "Teblig_bila) VALUES (?, ?, ?, ?, ?, ?)",
            {file, debtor, day, kind, e, returned});
}

void seize(db::Database& db, qint64 file, QDate day, QDate sold = {})
{
    db.exec("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_tarihi, Haciz_satistarihi) VALUES (?, ?, ?, ?)",
            {file, QStringLiteral("ŞÜKRÜ IŞIK"), day, sold.isValid() ? QVariant(sold) : QVariant(QMetaType::fromType<QDate>())});
}

// The 2025 and 2026 Kurban Bayramı days: enough to know both years.
void addHolidays(db::Database& db)
{
    db.exec("DELETE FROM tatil");
    const QString sql = "INSERT INTO tatil (Tatil_tarihi, Tatil_adi, Tatil_yarim, Tatil_kopru, Tatil_dini) "
                        "VALUES (?, ?, ?, ?, ?)";
    db.exec(sql, {QDate(2025, 6, 5), QStringLiteral("Kurban Bayramı arifesi"), true, false, true});
    for (int i = 6; i <= 9; ++i)
        db.exec(sql, {QDate(2025, 6, i), QStringLiteral("Kurban Bayramı %1. gün").arg(i - 5), false, false, true});
    db.exec(sql, {QDate(2026, 5, 27), QStringLiteral("Kurban Bayramı 1. gün"), false, false, true});
}

const FilePeriod* find(const std::vector<FilePeriod>& all, qint64 file, const QString& article, QDate event = {})
{
    for (const FilePeriod& p : all)
        if (p.file == file && p.rule.article == article && (!event.isValid() || p.eventDate == event))
            return &p;
    return nullptr;
}

}  // namespace

class TestFilePeriods : public QObject {
    Q_OBJECT

private slots:
    void periodsOfTheRecordedEvents_data() { test::addEngineRows(); }
    void periodsOfTheRecordedEvents()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        addHolidays(db);
        const qint64 general = addFile(db, "04901", 1);
        const qint64 bills = addFile(db, "16301", 2);
        const qint64 rent = addFile(db, "05101", 3);
        const qint64 judgment = addFile(db, "05301", 4);
        const qint64 closed = addFile(db, "04901", 5, true);
        serve(db, general, QStringLiteral("ÇİĞDEM ÖZ"), QDate(2025, 5, 30), servicekind::kOrder);
        serve(db, general, QStringLiteral("AHMET SÖNMEZ"), QDate(2025, 5, 20), QString(), false, true);
        serve(db, general, QStringLiteral("GARANTİ İŞ A.Ş."), QDate(2025, 5, 26), servicekind::kThirdParty1, true);
        serve(db, bills, QStringLiteral("ÇİĞDEM ÖZ"), QDate(2025, 6, 2), QString());
        serve(db, rent, QStringLiteral("KİRACI"), QDate(2025, 5, 2), servicekind::kObjection);
        seize(db, general, QDate(2024, 6, 10));
        seize(db, general, QDate(2024, 7, 1), QDate(2025, 1, 15));
        serve(db, judgment, QStringLiteral("BORÇLU"), QDate(2025, 3, 3), QString());
        seize(db, judgment, QDate(2025, 4, 7));
        serve(db, closed, QStringLiteral("KAPALI"), QDate(2025, 6, 2), QString());

        const std::vector<FilePeriod> all = filePeriods(db, {std::nullopt, QDate(2025, 6, 6), true});
        struct Expect {
            qint64 file;
            const char* article;
            QDate event;
            QString end;
        };
        const Expect expected[] = {
            // Served on the Friday before the bayram: 06.06 and the bayram days pass.
            {general, "İİK 62", {}, "10.06.2025"},
            {general, "İİK 60/2, 60/4, 74", {}, "10.06.2025"},
            {general, "İİK 78", {}, "01.06.2026"},  // 30.05.2026 a Saturday
            // e-tebligat reached 26.05 and counts as served on 31.05; the
            // 7th day is a Saturday, then Sunday and the bayram's last day.
            {general, "İİK 89/1", {}, "10.06.2025"},
            // 5 days from 02.06: Saturday 07.06, then Sunday and 09.06.
            {bills, "İİK 168/3-5", {}, "10.06.2025"},
            {bills, "İİK 168/6", {}, "12.06.2025"},
            {rent, "İİK 269/3", {}, "03.11.2025"},  // 02.11 a Sunday
            {rent, "İİK 67", {}, "04.05.2026"},     // 02.05 a Saturday
            {general, "İİK 106, 110", QDate(2024, 6, 10), "10.06.2025"},
            {general, "İİK 106, 110", QDate(2024, 7, 1), "01.07.2025"},
            {judgment, "İİK 32", {}, "10.03.2025"},
            {judgment, "İİK 39", {}, "09.04.2035"},  // 07.04.2035 a Saturday
        };
        for (const Expect& e : expected) {
            const FilePeriod* p = find(all, e.file, QString::fromUtf8(e.article), e.event);
            QVERIFY2(p, e.article);
            QCOMPARE(p->end.endText(), e.end);
        }
        // The seizure whose goods were sold is done; the other ends today+4.
        QCOMPARE(find(all, general, "İİK 106, 110", QDate(2024, 7, 1))->state, PeriodState::Done);
        QCOMPARE(find(all, general, "İİK 106, 110", QDate(2024, 6, 10))->daysLeft, qint64(4));
        QCOMPARE(find(all, judgment, "İİK 32")->state, PeriodState::Overdue);
        // The 10-year limitation runs from the last act (the seizure) and is
        // not verified: 2035 has no holidays in this calendar.
        QVERIFY(find(all, judgment, "İİK 39")->end.unverified);
        // Returned notifications and closed files start nothing.
        for (const FilePeriod& p : all) {
            QVERIFY(p.debtor != "AHMET SÖNMEZ");
            QVERIFY(p.file != closed);
        }
        // One file: every period of it, the closed one included when asked.
        QCOMPARE(filePeriods(db, {closed, QDate(2025, 6, 6), true}).size(), size_t(3));

        // Office-wide, 7 days: due soon or overdue within 7 days, nothing done.
        const std::vector<FilePeriod> due = duePeriods(all, 7);
        for (const FilePeriod& p : due) {
            QVERIFY(p.state != PeriodState::Done);
            QVERIFY2(p.daysLeft >= -7 && p.daysLeft <= 7, qPrintable(p.rule.article));
        }
        QVERIFY(find(due, general, "İİK 62"));
        QVERIFY(!find(due, general, "İİK 78"));
        QVERIFY(!find(due, judgment, "İİK 32"));  // 88 days overdue
    }

    // The calendar file: all-day events on the last days, escaped and
    // folded as RFC 5545 asks.
    void calendarFileHoldsEveryPeriod()
    {
        FilePeriod p;
        p.file = 12;
        p.fileLabel = "2025/12";
        p.debtor = "ÇİĞDEM ÖZ; ORTAKLARI, VE DİĞERLERİ";
        p.event = "Ödeme / icra emri tebliği";
        p.eventDate = QDate(2025, 10, 21);
        p.source = "icrateblig";
        p.rule = serviceRules(QString(), "04901").front();
        p.end.end = QDate(2025, 10, 28);
        p.end.endsAt13 = true;
        p.end.explanation << QString("İİK 19: uzun bir açıklama ").repeated(6);
        const QByteArray ics = calendarFile({p}, QDateTime(QDate(2025, 10, 1), QTime(8, 0), Qt::UTC));
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
        QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(ics.contains("DTSTART;VALUE=DATE:20251028\r\n"));
        QVERIFY(ics.contains("DTEND;VALUE=DATE:20251029\r\n"));
        QVERIFY(ics.contains("DTSTAMP:20251001T080000Z\r\n"));
        for (const QByteArray& line : ics.split('\n')) {
            QVERIFY2(line.size() <= 76, line.constData());  // 75 octets and the CR
            QVERIFY(QString::fromUtf8(line).toUtf8() == line);  // no letter cut in two
        }
        // Unfolded, the description reads as written, with its commas and
        // semicolons escaped.
        const QString unfolded = QString::fromUtf8(QByteArray(ics).replace("\r\n ", ""));
        QVERIFY2(unfolded.contains("ÇİĞDEM ÖZ\\; ORTAKLARI\\, VE DİĞERLERİ"), qPrintable(unfolded));
        QVERIFY(unfolded.contains("SUMMARY:2025/12 – Ödeme emrine itiraz (icra dairesine) (İİK 62) – 13.00'te biter\r\n"));
        QVERIFY(unfolded.contains("Kaçırılırsa: takip kesinleşir\\; itiraz hakkı düşer"));
    }
};

QTEST_GUILESS_MAIN(TestFilePeriods)
#include "tst_fileperiods.moc"
