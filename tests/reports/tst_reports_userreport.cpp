// The statements of the report screen's tabs, and a report written by the
// office: it reads, it never writes, it is stopped when it runs too long,
// and the connection works as before afterwards. Both engines.

#include "testdb.h"

#include "reportfixture.h"
#include "reports/filtercriteria.h"
#include "reports/reporttabs.h"

using namespace icra;
using namespace icra::reports;
using Office = icra::reports::test::Office;

class TestUserReport : public QObject {
    Q_OBJECT

private slots:
    void oneStatementOnly();
    void readsAnything_data() { icra::test::addEngineRows(); }
    void readsAnything();
    void changesNothing_data() { icra::test::addEngineRows(); }
    void changesNothing();
    void stoppedWhenTooLong_data() { icra::test::addEngineRows(); }
    void stoppedWhenTooLong();
    void tabStatements_data() { icra::test::addEngineRows(); }
    void tabStatements();
};

void TestUserReport::oneStatementOnly()
{
    const QList<std::pair<QString, QString>> cases = {
        {"select 1", "select 1"},
        {"  select 1 ;  \n", "select 1"},
        {"select ';' as a; -- the end\n", "select ';' as a"},
        {"/* ; */ select 1; /* after */", "/* ; */ select 1"},
        {"select $x$;$x$, 'it''s'", "select $x$;$x$, 'it''s'"},
        {"select \"a;b\" from t", "select \"a;b\" from t"},
        {"select 1; select 2", ""},
        {"select 1;;update t set a = 1", ""},
        {"select 'open", ""},
        {"select 1 /* open", ""},
        {"  ;  ", ""},
        {"", ""},
    };
    for (const auto& [text, statement] : cases)
        QCOMPARE(singleStatement(text), statement);
}

void TestUserReport::readsAnything()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 f = o.file({2020, 7});
    o.debtor(f, "MEHMET KAYA", "ANKARA");
    const ReportTable r = userReport(t->db(), "select Borclu_adi, Borclu_il from borclu\n");
    QCOMPARE(r.rows.size(), std::size_t(1));
    QCOMPARE(r.columns.size(), std::size_t(2));
    QCOMPARE(r.columns[0].title.toLower(), QStringLiteral("borclu_adi"));
    QVERIFY(r.columns[0].visible);
    QCOMPARE(r.rows[0][0].toString(), QStringLiteral("MEHMET KAYA"));
    // A refused statement is an error with the database's text.
    QVERIFY_THROWS_EXCEPTION(db::DbError, userReport(t->db(), "select nothing from nowhere"));
}

void TestUserReport::changesNothing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 f = o.file({2020, 7});
    o.debtor(f, "MEHMET KAYA", "ANKARA");
    const QStringList writes = {
        "update borclu set Borclu_adi = 'X'",
        "delete from borclu",
        "insert into muvekkil (Muvekkil_adi) values ('X')",
        "drop table borclu",
        // A second statement after a first that would end the read-only state.
        "rollback; update borclu set Borclu_adi = 'X'",
        "commit; delete from borclu",
    };
    for (const QString& sql : writes) {
        bool refused = false;
        try {
            userReport(t->db(), sql);
        } catch (const db::DbError&) {
            refused = true;
        }
        QVERIFY2(refused, qPrintable(sql));
        QCOMPARE(t->db().scalar("select Borclu_adi from borclu").toString().trimmed(), QStringLiteral("MEHMET KAYA"));
        QCOMPARE(t->db().scalar("select count(*) from muvekkil").toInt(), 0);
    }
    // The connection writes again as usual afterwards, inside and outside a transaction.
    QVERIFY(!t->db().inTransaction());
    t->db().exec("update borclu set Borclu_il = ?", {QStringLiteral("İZMİR")});
    {
        db::Transaction tx(t->db());
        t->db().exec("insert into muvekkil (Muvekkil_adi) values (?)", {QStringLiteral("AYŞE")});
        tx.commit();
    }
    QCOMPARE(t->db().scalar("select count(*) from muvekkil").toInt(), 1);
    QCOMPARE(t->db().scalar("select Borclu_il from borclu").toString().trimmed(), QStringLiteral("İZMİR"));
}

void TestUserReport::stoppedWhenTooLong()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const QString endless = QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c");
    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(db::DbError, userReport(t->db(), endless, 300));
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    // The limit goes with the report: a long statement of the program's own runs on.
    QCOMPARE(t->db().scalar("with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000) "
                            "select count(*) from c")
                 .toInt(),
             300000);
}

void TestUserReport::tabStatements()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 a = o.file({2020, 1, "", "İSTANBUL", 5, "2020", 10, QDate(2020, 3, 1)});
    const qint64 b = o.file({2020, 2, "", "ANKARA", 3, "2020", 11, QDate(2020, 4, 1)});
    const qint64 c = o.file({2020, 3, "", "ANKARA", 3, "2020", 12, QDate(2020, 5, 1)});
    o.file({2020, 4});
    for (qint64 f : {a, b, c})
        o.debtor(f, "MEHMET KAYA", "ANKARA");
    o.client(a, "AHMET");
    o.client(a, "AYŞE");
    t->db().exec("insert into icranotlar (Notlar_sira, Notlar_metin) values (?, ?)", {a, "Haciz için araştır"});
    t->db().exec("insert into icranotlar (Notlar_sira, Notlar_metin) values (?, ?)", {b, "Ödeme sözü"});
    t->db().exec("insert into icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_bila) values (?, ?, ?, ?)",
                 {a, "MEHMET KAYA", QDate(2020, 4, 1), true});
    t->db().exec("insert into icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_bila) values (?, ?, ?, ?)",
                 {b, "MEHMET KAYA", QVariant(), false});

    // A debtor of three chosen files is listed three times.
    fillTempFiltre(t->db(), FilterCriteria());
    const ReportTable debtors = debtorList(t->db());
    QCOMPARE(debtors.rows.size(), std::size_t(3));
    QCOMPARE(debtors.columns[0].title, QStringLiteral("Adı ve Soyadı"));
    QCOMPARE(debtors.rows[2][0].toString(), QStringLiteral("MEHMET KAYA"));
    int shown = 0;
    for (const ReportColumn& col : debtors.columns)
        shown += col.visible ? 1 : 0;
    QCOMPARE(shown, 7);
    FilterCriteria one;
    one.foyNoFrom = "2";
    one.foyNoTo = "2";
    fillTempFiltre(t->db(), one);
    QCOMPARE(debtorList(t->db()).rows.size(), std::size_t(1));

    const ReportTable notes = notesList(t->db());
    QCOMPARE(notes.rows.size(), std::size_t(2));
    QCOMPARE(notes.rows[0][2].toString(), QStringLiteral("AHMET\nAYŞE"));
    QCOMPARE(notes.rows[0][4].toString(), QStringLiteral("Haciz için araştır"));
    QCOMPARE(notes.rows[1][2].toString(), QStringLiteral(" "));  // a file without a client

    const ReportTable unserved = notificationList(t->db(), true);
    QCOMPARE(unserved.rows.size(), std::size_t(1));
    QCOMPARE(unserved.rows[0][0].toDate(), QDate(2020, 4, 1));
    QCOMPARE(unserved.columns[5].title, QStringLiteral("İcra müdürlüğü  nosu"));
    const ReportTable open = notificationList(t->db(), false);
    QCOMPARE(open.rows.size(), std::size_t(1));
    QCOMPARE(open.rows[0][2].toInt(), 2);  // "Föy no"
    QCOMPARE(open.rows[0][6].toDate(), QDate(2020, 4, 1));  // "Takip T"

    QCOMPARE(clientList(t->db()).rows.size(), std::size_t(2));
    QCOMPARE(clientList(t->db()).columns[13].title, QStringLiteral("İban Hesap Numarası"));
}

QTEST_GUILESS_MAIN(TestUserReport)
#include "tst_reports_userreport.moc"
