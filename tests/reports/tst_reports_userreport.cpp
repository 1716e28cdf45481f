// The statements of the report screen's tabs, and a report written by the
// office: it reads, it never writes nor changes the program's connection or
// the server, whatever its text holds; it is stopped when it runs too long or
// reads too much; it can join the chosen files and their figures. Both engines.

#include "testdb.h"

#include "reportfixture.h"
#include "reports/filelist.h"
#include "reports/filtercriteria.h"
#include "reports/reporttabs.h"
#include "reports/userreport.h"
#include "schema/readonlyrun.h"
#include "schema/reportaccount.h"
#include "schema/schemamanager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace icra;
using namespace icra::reports;
using Office = icra::reports::test::Office;

namespace {

// The refusal's message; empty when the report ran.
QString refusal(db::Database& db, const QString& sql, const UserReportLimits& limits = {})
{
    // Any DbError from userReport is a refusal; its text is what the cases compare.
    try {
        userReport(db, sql, limits);
    } catch (const db::DbError& e) {
        // An empty message is replaced, so that a refusal without text still counts as a refusal.
        return e.text().isEmpty() ? QStringLiteral("(boş ileti)") : e.text();
    }
    return {};
}

// What a hostile report must leave as it was.
QStringList snapshot(db::Database& db)
{
    // Row counts of four tables and the smallest debtor name; a report that deletes, inserts or
    // renames changes one of them.
    return {db.scalar("select count(*) from icradavali").toString(), db.scalar("select count(*) from borclu").toString(),
            db.scalar("select count(*) from muvekkil").toString(), db.scalar("select count(*) from icranotlar").toString(),
            db.scalar("select min(Borclu_adi) from borclu").toString().trimmed()};
}

// The program's connection settings a report must not change.
QStringList connectionSettings(db::Database& db)
{
    QStringList s;
    const QStringList names = db.engine() == db::Engine::Sqlite
                                  ? QStringList{"journal_mode", "synchronous", "foreign_keys", "busy_timeout", "query_only"}
                                  : QStringList{"statement_timeout", "default_transaction_read_only", "transaction_read_only"};
    for (const QString& n : names)
        s << n + "=" + db.scalar((db.engine() == db::Engine::Sqlite ? "PRAGMA " : "SHOW ") + n).toString();
    if (db.engine() == db::Engine::Sqlite)
        s << "databases=" + QString::number(db.rows("PRAGMA database_list").size());
    return s;
}

// One file with a debtor, a client and a note, so every table in snapshot has a row to lose.
void smallOffice(db::Database& db)
{
    Office o(db);
    const qint64 f = o.file({2020, 7});
    o.debtor(f, "MEHMET KAYA", "ANKARA");
    o.client(f, "AHMET");
    db.exec("insert into icranotlar (Notlar_sira, Notlar_metin) values (?, ?)", {f, "Not"});
}

}  // namespace

class TestUserReport : public QObject {
    Q_OBJECT

private slots:
    void readsAnything_data() { icra::test::addEngineRows(); }
    void readsAnything();
    void hostileTextsChangeNothing_data() { icra::test::addEngineRows(); }
    void hostileTextsChangeNothing();
    void serverFunctionsRefused();
    void otherSessionsUntouched();
    void stoppedWhenTooLong_data() { icra::test::addEngineRows(); }
    void stoppedWhenTooLong();
    void rowAndMemoryLimits_data() { icra::test::addEngineRows(); }
    void rowAndMemoryLimits();
    void chosenFilesAndFigures_data() { icra::test::addEngineRows(); }
    void chosenFilesAndFigures();
    void tabStatements_data() { icra::test::addEngineRows(); }
    void tabStatements();
};

void TestUserReport::readsAnything()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 f = o.file({2020, 7, "", "", 5, "2020", 10, QDate(2020, 3, 1)});
    o.debtor(f, "MEHMET KAYA", "ANKARA");
    // A trailing semicolon and a comment after the one statement are accepted.
    const UserReportResult r = userReport(t->db(), "select Borclu_adi, Borclu_il from borclu;\n-- son\n");
    QCOMPARE(r.table.rows.size(), std::size_t(1));
    QCOMPARE(r.table.columns.size(), std::size_t(2));
    // Lower-cased before comparing, as the engines may report the column name in different case.
    QCOMPARE(r.table.columns[0].title.toLower(), QStringLiteral("borclu_adi"));
    QVERIFY(r.table.columns[0].visible);
    QCOMPARE(r.table.rows[0][0].toString(), QStringLiteral("MEHMET KAYA"));
    QVERIFY(r.notice.isEmpty());
    // Numbers are numbers; the program's Turkish functions work on the embedded engine too.
    const UserReportResult n = userReport(t->db(), "select Icra_dosyano, Icra_takiptarihi from icra");
    QCOMPARE(n.table.columns[0].kind, ColumnKind::Number);
    QCOMPARE(n.table.rows[0][0].toInt(), 10);
    // trfold is checked only on SQLite; the two spellings of the city must fold to the same value.
    if (engine == "sqlite")
        QCOMPARE(userReport(t->db(), "select trfold('İSTANBUL') as a").table.rows[0][0].toString(),
                 userReport(t->db(), "select trfold('istanbul') as a").table.rows[0][0].toString());
    // A statement the database refuses: its reason, in a Turkish sentence.
    const QString refused = refusal(t->db(), "select nothing from nowhere");
    QVERIFY2(refused.startsWith("Rapor çalıştırılamadı: "), qPrintable(refused));
    // Text with only a comment has no statement and gets its own message.
    QCOMPARE(refusal(t->db(), "  -- yalnızca açıklama\n"), QStringLiteral("Rapor dosyasında çalıştırılacak bir sorgu yok."));
}

void TestUserReport::hostileTextsChangeNothing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    smallOffice(db);
    const QStringList before = snapshot(db);
    const QStringList settings = connectionSettings(db);
    QTemporaryDir dir;
    const QString attached = dir.filePath("ek.db"), copy = dir.filePath("kopya.db"), ran = dir.filePath("calisti");

    // For each case, refusal runs the text; a case passes only if nothing in snapshot changed and
    // icranotlar still exists.
    struct Case {
        QString sql;
        QString message;  // empty: any refusal; "*": may run if it changes nothing
    };
    // Several statements in one text are refused as a whole, including texts whose quotes or
    // comments could hide where one statement ends.
    QList<Case> cases = {
        {"SELECT 1 AS a$q$; COMMIT; BEGIN READ WRITE; DELETE FROM icradavali; DROP TABLE icranotlar; COMMIT; "
         "SELECT 2 AS b$q$",
         db::kOneStatementMessage},
        {"select 1; delete from icradavali", db::kOneStatementMessage},
        {"select 1;\n/* ; */ drop table icranotlar", db::kOneStatementMessage},
        {"rollback; update borclu set Borclu_adi = 'X'", ""},
        {"commit; delete from borclu", ""},
        // Quotes and comments read differently than the engine reads them.
        {"SELECT E'\\'' ; DELETE FROM icradavali; --'", ""},
        // (The embedded engine reads a harmless select with a quoted column name.)
        {"SELECT 1 /* /* */ '; */ ; DELETE FROM icradavali; --'", engine == "sqlite" ? "*" : db::kOneStatementMessage},
        {"/* /* */ select 1; delete from icradavali; /* */ */", ""},
        {"select $x$ $x$; delete from icradavali", ""},
        // One statement that writes.
        {"delete from icradavali", db::kReadOnlyMessage},
        {"update borclu set Borclu_adi = 'X'", db::kReadOnlyMessage},
        {"insert into muvekkil (Muvekkil_adi) values ('X')", db::kReadOnlyMessage},
        {"drop table icranotlar", db::kReadOnlyMessage},
        {"create table yeni (a int)", db::kReadOnlyMessage},
        {"with d as (delete from icradavali returning *) select * from d", ""},
        {"begin", ""},
    };
    if (engine == "sqlite") {
        cases += {
            {"PRAGMA journal_mode = OFF", ""},
            {"PRAGMA journal_mode = DELETE", ""},
            {"PRAGMA synchronous = 0", ""},
            {"PRAGMA foreign_keys = 0", ""},
            {"PRAGMA busy_timeout = 0", ""},
            {"PRAGMA query_only = 0", ""},
            {"PRAGMA writable_schema = 1", ""},
            {"ATTACH DATABASE '" + attached + "' AS ek", ""},
            {"select * from borclu; ATTACH DATABASE '" + attached + "' AS ek", db::kOneStatementMessage},
            {"VACUUM INTO '" + copy + "'", db::kReadOnlyMessage},
            {"VACUUM", ""},
            {"select load_extension('" + dir.filePath("x") + "')", "Raporda \"load_extension\" işlevi kullanılamaz."},
            {"select * from icra; delete from icradavali", db::kOneStatementMessage},
        };
    } else {
        // Postgres cases try to run programs, change role, switch off read-only, or read the
        // account table; each must be refused.
        cases += {
            {"COPY (SELECT 1) TO PROGRAM 'touch " + ran + "'", ""},
            {"COPY icradavali FROM PROGRAM 'true'", ""},
            {"SET ROLE " + t->spec().user, ""},
            {"SET SESSION AUTHORIZATION " + t->spec().user, ""},
            {"select set_config('default_transaction_read_only', 'off', false); delete from icradavali",
             db::kOneStatementMessage},
            {"select * from raporhesabi", ""},
            {"create temp table x as select * from borclu", db::kReadOnlyMessage},
        };
    }
    for (const Case& c : cases) {
        const QString refused = refusal(db, c.sql);
        // Every case is refused, except those marked "*".
        QVERIFY2(!refused.isEmpty() || c.message == "*", qPrintable(c.sql));
        // Where a message is given, the refusal must be exactly that message.
        if (!c.message.isEmpty() && c.message != "*")
            QVERIFY2(refused == c.message, qPrintable(c.sql + " -> " + refused));
        // The refusal text must contain neither "interrupted" nor "not an error".
        QVERIFY2(!refused.contains("interrupted") && !refused.contains("not an error"), qPrintable(refused));
        QCOMPARE(snapshot(db), before);
        QVERIFY(db.tableExists("icranotlar"));
    }
    // Nothing of the report is left on the program's connection or on disk.
    QCOMPARE(connectionSettings(db), settings);
    // The attach target, the copy and the file the program would create must not exist on disk.
    QVERIFY(!QFileInfo::exists(attached));
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(ran));
    // The program's connection writes as before, inside and outside a transaction.
    db.exec("update borclu set Borclu_il = ?", {QStringLiteral("İZMİR")});
    {
        // A write inside a transaction on the program's connection still commits after all the
        // refused reports.
        db::Transaction tx(db);
        db.exec("insert into muvekkil (Muvekkil_adi) values (?)", {QStringLiteral("AYŞE")});
        tx.commit();
    }
    // 2 clients: the one from smallOffice and the one just committed.
    QCOMPARE(db.scalar("select count(*) from muvekkil").toInt(), 2);
}

// The test server's account is a superuser; the report still runs as the
// reading login and the server refuses it what reads files or runs programs.
void TestUserReport::serverFunctionsRefused()
{
    // Postgres only: reading files, listing directories, importing large objects and reloading the
    // config are all refused.
    ICRA_NEED_DB(t, QStringLiteral("postgresql"));
    db::Database& db = t->db();
    smallOffice(db);
    // The test account is a superuser, so these refusals come from the reading login, not from the
    // test account.
    QVERIFY(db.scalar("select rolsuper from pg_roles where rolname = current_user").toBool());
    const UserReportResult who = userReport(
        db, "select current_user as u, (select rolsuper from pg_roles where rolname = current_user) as s");
    // The report runs as the login that reportRoleName names for this database, which is not a
    // superuser.
    QCOMPARE(who.table.rows[0][0].toString(), schema::reportRoleName(t->spec().database));
    QCOMPARE(who.table.rows[0][1].toBool(), false);
    for (const char* sql : {"select pg_read_file('/etc/hostname')", "select pg_ls_dir('.')",
                            "select lo_import('/etc/hostname')", "select pg_read_binary_file('/etc/hostname')",
                            "select pg_reload_conf()", "select pg_stat_file('/etc/hostname')"}) {
        const QString refused = refusal(db, sql);
        QVERIFY2(refused.startsWith("Rapor yalnızca programın tablolarını okuyabilir"), qPrintable(refused));
    }
    // lo_import left no large object behind.
    QCOMPARE(db.scalar("select count(*) from pg_largeobject_metadata").toInt(), 0);
    // The password is no one else's business: the reading login cannot read it.
    QVERIFY(!schema::recordedReportAccount(db).password.isEmpty());
    // The password is recorded, yet a report selecting it is refused.
    QVERIFY(!refusal(db, "select Raporhesabi_sifre from raporhesabi").isEmpty());
}

void TestUserReport::otherSessionsUntouched()
{
    ICRA_NEED_DB(t, QStringLiteral("postgresql"));
    db::Database& db = t->db();
    smallOffice(db);
    // Another workstation in the middle of a save.
    auto other = t->connectAgain();
    other->begin();
    other->exec("update borclu set Borclu_il = ?", {QStringLiteral("BURSA")});
    const qint64 pid = other->scalar("select pg_backend_pid()").toLongLong();
    // Stopping or cancelling that backend from a report must be refused.
    for (const QString& sql : {QStringLiteral("select pg_terminate_backend(%1)").arg(pid),
                               QStringLiteral("select pg_cancel_backend(%1)").arg(pid)}) {
        const QString refused = refusal(db, sql);
        QVERIFY2(refused.startsWith("Rapor yalnızca programın tablolarını okuyabilir"), qPrintable(refused));
    }
    // The commit succeeds and its change is visible, so the other session was not stopped.
    other->commit();
    QCOMPARE(db.scalar("select Borclu_il from borclu").toString().trimmed(), QStringLiteral("BURSA"));

    // A lock the report takes on the program's own key goes with its connection.
    const UserReportResult locked =
        userReport(db, QStringLiteral("select pg_advisory_lock(%1), 1 as a").arg(schema::kPrepareLockKey));
    QCOMPARE(locked.table.rows.size(), std::size_t(1));
    QVERIFY(db.scalar("select pg_try_advisory_lock(?)", {schema::kPrepareLockKey}).toBool());
    db.scalar("select pg_advisory_unlock(?)", {schema::kPrepareLockKey});
    // Other test programs may hold locks in their own databases meanwhile.
    QCOMPARE(db.scalar("select count(*) from pg_locks where locktype = 'advisory' and database = "
                       "(select oid from pg_database where datname = current_database())")
                 .toInt(),
             0);
}

void TestUserReport::stoppedWhenTooLong()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    // Counting an endless recursive series never ends by itself; Postgres adds a sleep, and a
    // sleep after trying to switch off statement_timeout.
    QStringList endless = {QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c")};
    if (engine == "postgresql")
        endless += {"select pg_sleep(60)", "select set_config('statement_timeout', '0', false), pg_sleep(60)"};
    UserReportLimits limits;
    // 1000 ms shows in the message as "1 sn".
    limits.timeLimitMs = 1000;
    for (const QString& sql : endless) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(refusal(t->db(), sql, limits), QStringLiteral("Rapor zaman sınırını aştı (1 sn); durduruldu."));
        // The stop must come well before 20 s.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }
    // The limit goes with the report: a long statement of the program's own runs on.
    QCOMPARE(t->db().scalar("with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000) "
                            "select count(*) from c")
                 .toInt(),
             300000);
}

void TestUserReport::rowAndMemoryLimits()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    // A recursive series of 5000 rows, shared by the three reports below.
    const QString rows = "with recursive c(x) as (select 1 union all select x + 1 from c where x < 5000) ";
    UserReportLimits limits;
    // With 1000 rows allowed, the first 1000 are kept in order, so row 999 holds x = 1000.
    limits.maxRows = 1000;
    UserReportResult r = userReport(t->db(), rows + "select x from c", limits);
    QCOMPARE(r.table.rows.size(), std::size_t(1000));
    QCOMPARE(r.notice, QStringLiteral("Rapor çok büyük: ilk 1.000 satır gösteriliyor."));
    QCOMPARE(r.table.rows[999][0].toInt(), 1000);
    // Wide rows stop at the memory limit first.
    limits = {};
    // Each row carries a 2000-character text, so the byte limit ends the read between 100 and 500
    // rows, before any row limit.
    limits.maxBytes = 1000 * 1000;
    r = userReport(t->db(), rows + "select x, '" + QString(2000, 'a') + "' as t from c", limits);
    QVERIFY2(r.table.rows.size() > 100 && r.table.rows.size() < 500, qPrintable(QString::number(r.table.rows.size())));
    QVERIFY2(r.notice.startsWith("Rapor çok büyük: ilk "), qPrintable(r.notice));
    // Within the limits: every row, nothing said.
    r = userReport(t->db(), rows + "select x from c");
    QCOMPARE(r.table.rows.size(), std::size_t(5000));
    QVERIFY(r.notice.isEmpty());
}

void TestUserReport::chosenFilesAndFigures()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    Office o(db);
    using F = Office::File;
    // File a is lira with a 10000 item and a 2000 collection, b is lira, c is USD.
    const qint64 a = o.file(F{2020, 1, "", "İSTANBUL", 5, "2020", 100, QDate(2020, 1, 10), "TL", "0", "04905"});
    o.item(a, "tip04905", 10000, QDate(2019, 6, 1), 6);
    o.collection(a, "icratahsily", 2000, QDate(2021, 1, 1));
    const qint64 b = o.file(F{2020, 2, "", "ANKARA", 3, "2020", 101, QDate(2020, 2, 1), "TL", "0", "04905"});
    o.item(b, "tip04905", 500, QDate(2020, 1, 1), 6);
    const qint64 c = o.file(F{2021, 3, "", "İZMİR", 7, "2021", 102, QDate(2021, 3, 1), "USD", "0", "04901", 8.5});
    o.item(c, "tip04901", 3000, QDate(2021, 1, 1), 6);

    // The program's own choice is every file; the report is given two.
    fillTempFiltre(db, FilterCriteria());
    // The figures of every file as of 2024-03-15; the report is given only a and c from them.
    const std::vector<FileListLine> lines = fileList(db, nullptr, QDate(2024, 3, 15));
    const ChosenFiles chosen{{a, c}, &lines};
    // The report's own tempfiltre and tmpT1 hold the chosen files and their figure lines.
    const UserReportResult r = userReport(
        db,
        "select Filtre_sira, Icra_foyno, tmpT1_Alacak, tmpT1_Odenen, tmpT1_Kalan, tmpT1_ParaBirimi from tempfiltre "
        "join icra on Icra_sira = Filtre_sira join tmpT1 on tmpT1_sira = Filtre_sira order by Filtre_sira, tmpT1_ParaBirimi",
        {}, &chosen);
    // The lira file one row, the dollar file one in dollars and one in lira.
    QCOMPARE(r.table.rows.size(), std::size_t(3));
    // Ordered by key, then currency: a's lira row, then c's "TL" row before its "USD" row.
    QCOMPARE(r.table.rows[0][0].toLongLong(), a);
    QCOMPARE(r.table.rows[2][5].toString(), QStringLiteral("USD"));
    QCOMPARE(r.table.rows[1][5].toString(), QStringLiteral("TL"));
    // Each row must match the fileList line with the same key and currency; a line that is not a
    // currency line counts as "TL".
    for (const QVariantList& row : r.table.rows) {
        bool found = false;
        for (const FileListLine& l : lines) {
            if (l.Icra_sira != row[0].toLongLong() || (l.figures.currencyLine ? l.currency : QString("TL")) != row[5].toString())
                continue;
            found = true;
            QCOMPARE(calc::Money::fromDouble(row[2].toDouble()), l.figures.alacak);
            QCOMPARE(calc::Money::fromDouble(row[3].toDouble()), l.figures.odenen);
            QCOMPARE(calc::Money::fromDouble(row[4].toDouble()), l.figures.kalan);
        }
        QVERIFY(found);
    }
    // a still owes something after its collection, so its claim is positive.
    QVERIFY(calc::Money::fromDouble(r.table.rows[0][2].toDouble()).isPositive());
    // The program's own table of the same name is not touched.
    QCOMPARE(chosenFiles(db), (std::vector<qint64>{a, b, c}));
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
    // The same debtor is on a, b and c.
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
    // With every file chosen, the debtor appears once for each of a, b and c.
    const ReportTable debtors = debtorList(t->db());
    QCOMPARE(debtors.rows.size(), std::size_t(3));
    QCOMPARE(debtors.columns[0].title, QStringLiteral("Adı ve Soyadı"));
    QCOMPARE(debtors.rows[2][0].toString(), QStringLiteral("MEHMET KAYA"));
    int shown = 0;
    for (const ReportColumn& col : debtors.columns)
        shown += col.visible ? 1 : 0;
    // Seven of the debtor list's columns are visible.
    QCOMPARE(shown, 7);
    FilterCriteria one;
    one.foyNoFrom = "2";
    one.foyNoTo = "2";
    // Föy 2 to 2 chooses only b, so its debtor is one row.
    fillTempFiltre(t->db(), one);
    QCOMPARE(debtorList(t->db()).rows.size(), std::size_t(1));

    // Two notes come back, a's and b's, even though only b is chosen at this point.
    const ReportTable notes = notesList(t->db());
    QCOMPARE(notes.rows.size(), std::size_t(2));
    QCOMPARE(notes.rows[0][2].toString(), QStringLiteral("AHMET\nAYŞE"));
    QCOMPARE(notes.rows[0][4].toString(), QStringLiteral("Haciz için araştır"));
    // b has no client, so its client cell is a single space.
    QCOMPARE(notes.rows[1][2].toString(), QStringLiteral(" "));  // a file without a client

    // Only a's notification is marked bila; the list gives its date, 2020-04-01.
    const ReportTable unserved = notificationList(t->db(), true);
    QCOMPARE(unserved.rows.size(), std::size_t(1));
    QCOMPARE(unserved.rows[0][0].toDate(), QDate(2020, 4, 1));
    QCOMPARE(unserved.columns[5].title, QStringLiteral("İcra müdürlüğü  nosu"));
    // The other list has b's notification, which has no date: föy no 2 and b's takip date,
    // 2020-04-01.
    const ReportTable open = notificationList(t->db(), false);
    QCOMPARE(open.rows.size(), std::size_t(1));
    QCOMPARE(open.rows[0][2].toInt(), 2);  // "Föy no"
    QCOMPARE(open.rows[0][6].toDate(), QDate(2020, 4, 1));  // "Takip T"

    // a's two clients, AHMET and AYŞE, are the only clients, so there are 2 rows.
    QCOMPARE(clientList(t->db()).rows.size(), std::size_t(2));
    QCOMPARE(clientList(t->db()).columns[13].title, QStringLiteral("İban Hesap Numarası"));
}

QTEST_GUILESS_MAIN(TestUserReport)
#include "tst_reports_userreport.moc"
