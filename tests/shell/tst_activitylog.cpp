// The activity log: the entry written for a file, the log window's searches
// and clearing, and a failed write that does not stop the caller.

#include "testdb.h"

#include "shell/activitylog.h"
#include "shell/session.h"
#include "shell/users.h"

using namespace icra;
using shell::ActivityLog;
using shell::LogEntry;
using shell::LogFilter;

namespace {
void write(db::Database& db, const QString& user, const QDate& d, const QString& message)
{
    shell::writeActivityLog(db, user, message, QDateTime(d, QTime(9, 30, 0)));
}
// Drops the first 11 characters of each entry's text: the 8 of "hh:mm:ss" plus 3 blanks, so
// "09:30:00   a1" becomes "a1".
QStringList texts(const std::vector<LogEntry>& entries)
{
    QStringList out;
    for (const LogEntry& e : entries)
        out << e.text.mid(11);  // without the time of day and its three blanks
    return out;
}
}  // namespace

class TestActivityLog : public QObject {
    Q_OBJECT

private slots:
    // Runs the next test once per engine row that addEngineRows adds, and each run fetches its
    // engine name.
    void entryOfASavedFile_data() { test::addEngineRows(); }
    void entryOfASavedFile()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        // The message for a file is built from its id, its year and number, and the action's text,
        // and is checked here word for word.
        const QString message = shell::fileLogMessage(57, 2012, 12, shell::logAction::FileSaved);
        QCOMPARE(message, QStringLiteral("dosya_id : 57 Foy yıl/no : 2012/12 > Yeni icra dosyası kaydı"));
        shell::writeActivityLog(t->db(), QStringLiteral("Ayşe  "), message,
                                QDateTime(QDate(2012, 8, 8), QTime(14, 5, 9)));
        shell::writeActivityLog(t->db(), QString(), shell::fileLogMessage(3, 2024, 7, shell::logAction::CollectionDeleted),
                                QDateTime(QDate(2024, 2, 29), QTime(8, 0, 1)));

        // Entries come back in the order they were written, so index 0 is the 2012 entry and index
        // 1 the leap-day entry of 2024-02-29.
        const std::vector<LogEntry> all = ActivityLog(t->db()).all();
        QCOMPARE(all.size(), size_t(2));
        // An entry's text is the time as hh:mm:ss, three blanks, then the message, while the day
        // is kept apart in the date field.
        QCOMPARE(all[0].text, QStringLiteral("14:05:09   dosya_id : 57 Foy yıl/no : 2012/12 > Yeni icra dosyası kaydı"));
        QCOMPARE(all[0].date, QDate(2012, 8, 8));
        QCOMPARE(all[0].user, QStringLiteral("Ayşe"));
        QCOMPARE(all[1].text, QStringLiteral("08:00:01   dosya_id : 3 Foy yıl/no : 2024/7 > Tahsilat kaydı silindi"));
        QCOMPARE(all[1].user, QString());
        // The date column holds the day itself, without a time.
        const QDateTime stored = t->db().first("SELECT QuilbexLogFile_Date FROM QuilbexLogFile ORDER BY QuilbexLogFile_Id")
                                     .dateTime("QuilbexLogFile_Date");
        QCOMPARE(stored.date(), QDate(2012, 8, 8));
        QCOMPARE(stored.time(), QTime(0, 0));
        // A page line joins the date as dd.MM.yyyy, the text and the user, each part separated by
        // three blanks.
        QCOMPARE(ActivityLog::pageLine(all[0]),
                 QStringLiteral("08.08.2012   14:05:09   dosya_id : 57 Foy yıl/no : 2012/12 > Yeni icra dosyası kaydı   Ayşe"));
    }

    void writerUsesTheLoggedInUserAndReportsFailure()
    {
        auto t = test::TestDb::make();
        // This writer takes the user from the session's AktifKullanici and stamps the entry with
        // the current date and time.
        shell::Session s;
        s.setConnection(db::Database::open(t->spec()));
        s.AktifKullanici = QStringLiteral("Bora");
        test::RecordingMessages msgs;
        shell::WriteActivityLog(s, QStringLiteral("x > Yeni haciz kaydı"));
        const std::vector<LogEntry> all = ActivityLog(s.db()).all();
        QCOMPARE(all.size(), size_t(1));
        QCOMPARE(all[0].user, QStringLiteral("Bora"));
        QCOMPARE(all[0].date, QDate::currentDate());
        QVERIFY(all[0].text.endsWith(QStringLiteral("   x > Yeni haciz kaydı")));
        QVERIFY(msgs.shown.isEmpty());

        // A log that cannot be written: the message, and the caller goes on.
        s.db().exec("DROP TABLE QuilbexLogFile");
        // The log table is gone, so this write fails; the failure shows the kLogWriteFailed
        // message once and returns, so the test goes on to the check below.
        shell::WriteActivityLog(s, QStringLiteral("y"));
        QCOMPARE(msgs.shown, QStringList{shell::kLogWriteFailed});
    }

    void search_data() { test::addEngineRows(); }
    void search()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        write(db, "Ayşe", QDate(2024, 3, 1), "a1");
        write(db, "Bora", QDate(2024, 3, 1), "b1");
        write(db, "Ayşe", QDate(2024, 3, 2), "a2");
        write(db, "Ayşe", QDate(2024, 3, 5), "a3");
        write(db, "Bora", QDate(2024, 3, 6), "b2");
        ActivityLog log(db);

        // A filter with no user and no dates matches every entry, in the order written.
        LogFilter everything;
        QCOMPARE(texts(log.find(everything)), (QStringList{"a1", "b1", "a2", "a3", "b2"}));

        // Blanks around the user name are ignored, so " Ayşe " finds Ayşe's three entries.
        LogFilter byUser{QStringLiteral(" Ayşe "), {}, {}};
        QCOMPARE(texts(log.find(byUser)), (QStringList{"a1", "a2", "a3"}));

        // Only a from date: that single day; the to date takes it.
        LogFilter oneDay{{}, QDate(2024, 3, 1), {}};
        QCOMPARE(texts(log.find(oneDay)), (QStringList{"a1", "b1"}));
        // The search writes the filled-in to date back into the filter it was given.
        QCOMPARE(oneDay.to, QDate(2024, 3, 1));

        // A to date before the from date also becomes the from date.
        LogFilter reversed{{}, QDate(2024, 3, 5), QDate(2024, 3, 2)};
        // The to date of 3/2 becomes 3/5, so only the entry of 3/5 matches.
        QCOMPARE(texts(log.find(reversed)), QStringList{"a3"});

        // Both ends belong to the range; user and dates together.
        LogFilter range{QStringLiteral("Ayşe"), QDate(2024, 3, 2), QDate(2024, 3, 6)};
        // Ayşe's entries of 3/2 and 3/5 fall inside the range; b2 on 3/6 is inside the dates but
        // belongs to Bora.
        QCOMPARE(texts(log.find(range)), (QStringList{"a2", "a3"}));

        // Typed text is a value, never SQL.
        LogFilter quote{QStringLiteral("x' OR '1'='1"), {}, {}};
        // The quoted text is taken as a user name, and since no user has that name the search
        // finds nothing.
        QVERIFY(log.find(quote).empty());
    }

    void clearingAndUserList()
    {
        auto t = test::TestDb::make();
        write(t->db(), "Ayşe", QDate(2024, 3, 1), "a1");
        shell::Users users(t->db());
        users.insert(QStringLiteral("Zeki"), QStringLiteral("z"));
        users.insert(QStringLiteral("Çiğdem"), QStringLiteral("c"));
        users.insert(QStringLiteral("Ayşe"), QStringLiteral("a"));
        ActivityLog log(t->db());
        // The names come from the users table, not the log, sorted in Turkish order with Ç after
        // C, whatever their insertion order.
        QCOMPARE(log.userNames(), (QStringList{"Ayşe", "Çiğdem", "Zeki"}));
        log.clear();
        QVERIFY(log.all().empty());
    }
};

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_activitylog.moc"
