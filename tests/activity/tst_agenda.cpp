// The agenda on both engines: days left, the file each item belongs to,
// removal that keeps the row, the office-wide list's filters and order, the
// overdue notice and the follow-up proposed after a notification date.

#include "activity/agenda.h"
#include "activityfixtures.h"
#include "schema/rowconflict.h"

#include <QTest>

using namespace icra;
using namespace icra::activity;

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

AgendaItem item(const QDate& start, int days, const QString& task, Progress p = Progress::ToDo, int kind = 3)
{
    AgendaItem i;
    i.start = start;
    i.days = days;
    i.task = task;
    i.progress = p;
    i.kind = kind;
    return i;
}

// Runs the write and reports true only when it throws db::RowChangedElsewhere; a write that
// succeeds gives false, and any other exception passes through to fail the test.
template <class F>
bool changedElsewhere(F write)
{
    try {
        write();
    } catch (const db::RowChangedElsewhere&) {
        return true;
    }
    return false;
}

// Collects task texts in the order officeAgenda returns them, so one QStringList comparison checks
// both which rows pass a filter and how they are sorted.
QStringList tasks(const std::vector<OfficeAgendaRow>& rows)
{
    QStringList out;
    for (const OfficeAgendaRow& r : rows)
        out << r.item.task;
    return out;
}

}  // namespace

class TstAgenda : public QObject {
    Q_OBJECT
private slots:
    void daysLeftOfItems_data();
    void daysLeftOfItems();
    // addEngineRows supplies the "engine" column, so each database test runs once per engine, and
    // ICRA_NEED_DB takes that engine.
    void itemsBelongToTheirFile_data() { test::addEngineRows(); }
    void itemsBelongToTheirFile();
    void removalKeepsTheRow_data() { test::addEngineRows(); }
    void removalKeepsTheRow();
    void officeListFiltersAndOrder_data() { test::addEngineRows(); }
    void officeListFiltersAndOrder();
    void objectionFollowUp();
};

void TstAgenda::daysLeftOfItems_data()
{
    QTest::addColumn<int>("startedDaysAgo");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("left");
    // A negative startedDaysAgo puts the start in the future: starting in 2 days for 5 days falls
    // due in 7.
    QTest::newRow("10 days ago for 7: 3 overdue") << 10 << 7 << -3;
    QTest::newRow("falls due today") << 7 << 7 << 0;
    QTest::newRow("starts in 2 days for 5") << -2 << 5 << 7;
}

void TstAgenda::daysLeftOfItems()
{
    QFETCH(int, startedDaysAgo);
    QFETCH(int, days);
    QFETCH(int, left);
    // Ten days back from 1 March 2025 is 19 February; 19 February plus 7 days is 26 February,
    // three days before today, which gives -3.
    const QDate today(2025, 3, 1);  // across the end of February
    QCOMPARE(daysLeft(item(today.addDays(-startedDaysAgo), days, {}), today), left);
}

// A new item belongs to the current file; an item of another file keeps
// its file when changed while a different file is current.
void TstAgenda::itemsBelongToTheirFile()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    const qint64 a = test::addFile(db, D(2024, 3, 1), QStringLiteral("YTL"), 2024, 1);
    const qint64 b = test::addFile(db, D(2024, 3, 1), QStringLiteral("YTL"), 2024, 2);
    // The item sets no file, so it takes file a, the current file passed as the last argument;
    // sira is the key of the saved row.
    const qint64 ofA = saveAgendaItem(db, item(D(2024, 5, 1), 7, QStringLiteral("haciz")), a).sira;
    QCOMPARE(loadAgendaItem(db, ofA)->file, a);

    AgendaItem ofB = item(D(2024, 5, 1), 7, QStringLiteral("satış"));
    ofB.file = b;
    // Saved while a is current, yet the item names b; the checks below show that b survives both
    // the insert and the later update.
    const qint64 keyB = saveAgendaItem(db, ofB, a).sira;
    AgendaItem edited = *loadAgendaItem(db, keyB);
    edited.done = QStringLiteral("yapıldı");
    edited.progress = Progress::Partly;
    // Saving an item that already has a key updates that row and keeps the key instead of
    // inserting a new one.
    QCOMPARE(saveAgendaItem(db, edited, a).sira, keyB);
    const AgendaItem back = *loadAgendaItem(db, keyB);
    QCOMPARE(back.file, b);
    QCOMPARE(back.progress, Progress::Partly);
    QCOMPARE(back.done, QStringLiteral("yapıldı"));
    // Only the first item belongs to a; the item of b must not appear in a's agenda.
    QCOMPARE(fileAgenda(db, a).size(), size_t(1));
}

// Removing hides the item from both lists and keeps the row with
// Islemler_durum 1; removing or changing a row that is gone says so.
void TstAgenda::removalKeepsTheRow()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    const QDate today = QDate::currentDate();
    const qint64 f = test::addFile(db, D(2024, 3, 1));
    const AgendaItem saved = saveAgendaItem(db, item(today, 3, QStringLiteral("taksit")), f);
    const qint64 k = saved.sira;
    QCOMPARE(fileAgenda(db, f).size(), size_t(1));
    removeAgendaItem(db, k, saved.version);
    QVERIFY(fileAgenda(db, f).empty());
    QVERIFY(officeAgenda(db, ProgressFilter::All, today).empty());
    // The row is still there with Islemler_durum set to 1, which is what hides it from both lists.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Islemler_durum FROM icraislemlery WHERE Islemler_sira = ?"), {k}).toInt(), 1);

    // Deleting the row directly makes it vanish behind the program's back, as if another
    // connection had removed it.
    db.exec(QStringLiteral("DELETE FROM icraislemlery WHERE Islemler_sira = ?"), {k});
    QVERIFY(changedElsewhere([&] { removeAgendaItem(db, k, saved.version + 1); }));
    AgendaItem gone = item(today, 3, QStringLiteral("x"));
    gone.sira = k;
    gone.file = f;
    gone.version = saved.version + 1;
    // Saving an item whose sira points at the deleted row also throws instead of silently
    // inserting a fresh row.
    QVERIFY(changedElsewhere([&] { saveAgendaItem(db, gone, f); }));
}

// To-do items first, fewest days left first; the progress filters; "due
// within" and "overdue"; the overdue notice counts open items not done.
void TstAgenda::officeListFiltersAndOrder()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    const QDate today(2025, 6, 15);
    const qint64 f = test::addFile(db, D(2024, 3, 1));
    saveAgendaItem(db, item(today, 10, QStringLiteral("in 10")), f);
    // Started 10 days ago for 7 days, so it is 3 days overdue; "done" is 29 days past and "partly"
    // 19.
    saveAgendaItem(db, item(today.addDays(-10), 7, QStringLiteral("overdue 3")), f);
    saveAgendaItem(db, item(today, 2, QStringLiteral("in 2")), f);
    saveAgendaItem(db, item(today.addDays(-30), 1, QStringLiteral("done")), f);
    saveAgendaItem(db, item(today.addDays(-20), 1, QStringLiteral("partly")), f);
    // progress is written after the fact, as the editor does
    for (const OfficeAgendaRow& r : officeAgenda(db, ProgressFilter::All, today)) {
        AgendaItem i = r.item;
        if (i.task == QLatin1String("done"))
            i.progress = Progress::Done;
        else if (i.task == QLatin1String("partly"))
            i.progress = Progress::Partly;
        saveAgendaItem(db, i, f);
    }
    // The removed item would be 39 days overdue; it must stay out of every list and out of the
    // count.
    const AgendaItem removed = saveAgendaItem(db, item(today.addDays(-40), 1, QStringLiteral("removed")), f);
    removeAgendaItem(db, removed.sira, removed.version);

    const auto all = officeAgenda(db, ProgressFilter::All, today);
    // To-do rows come first by days left (-3, 2, 10), then "partly", then "done", even though
    // those two are further past due.
    QCOMPARE(tasks(all), (QStringList{"overdue 3", "in 2", "in 10", "partly", "done"}));
    QCOMPARE(all[0].daysLeft, -3);
    QVERIFY(all[0].showDays);
    // Days are shown only for to-do rows.
    QVERIFY(!all[3].showDays);
    QVERIFY(!all[4].showDays);
    QCOMPARE(all[0].caseYear, QStringLiteral("2024"));

    QCOMPARE(tasks(officeAgenda(db, ProgressFilter::ToDo, today)), (QStringList{"overdue 3", "in 2", "in 10"}));
    QCOMPARE(tasks(officeAgenda(db, ProgressFilter::Done, today)), QStringList{"done"});
    QCOMPARE(tasks(officeAgenda(db, ProgressFilter::Partly, today)), QStringList{"partly"});
    // Only rows with 0 to 5 days left pass: "in 10" is too far, and overdue rows have negative
    // days.
    QCOMPARE(tasks(officeAgenda(db, ProgressFilter::All, today, DueFilter::Within, 5)), QStringList{"in 2"});
    // "done" is past due but finished, so it is left out, while "partly" counts as overdue.
    QCOMPARE(tasks(officeAgenda(db, ProgressFilter::All, today, DueFilter::Overdue)),
             (QStringList{"overdue 3", "partly"}));
    QCOMPARE(overdueCount(db, today), 2);
    QVERIFY(overdueNotice(2).contains(QLatin1String("2")));
    QVERIFY(overdueNotice(0).isEmpty());
    // Thirty days earlier, "overdue 3" still had 27 days left and "partly" 11, so nothing is
    // overdue.
    QCOMPARE(overdueCount(db, today.addDays(-30)), 0);
}

// Only a "Tebliğ tarihi" item proposes the end of the objection period.
void TstAgenda::objectionFollowUp()
{
    AgendaItem n = item(D(2025, 1, 10), 0, QStringLiteral("tebliğ"), Progress::ToDo, kKindNotification);
    n.file = 9;
    // With "04901" the proposed item falls due 7 days after the 10 January notification; with
    // "16301" it falls due 5 days after.
    const auto general = activity::objectionFollowUp(n, QStringLiteral("04901"));
    QVERIFY(general);
    QCOMPARE(general->due(), D(2025, 1, 17));
    QCOMPARE(general->file, qint64(9));
    QCOMPARE(general->sira, qint64(-1));
    QCOMPARE(activity::objectionFollowUp(n, QStringLiteral("16301"))->due(), D(2025, 1, 15));
    // Kind 3, the helper's default, is not a notification, so no follow-up is proposed.
    n.kind = 3;
    QVERIFY(!activity::objectionFollowUp(n, QStringLiteral("04901")));
}

// Runs the test class with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstAgenda)
#include "tst_agenda.moc"
