// Start of the main program: the server and client branches, their failure
// messages, and the run-time values read from the configuration.

#include "testdb.h"

#include "schema/embeddedsession.h"
#include "schema/schemamanager.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace icra;
using shell::Settings;

// Each slot starts from a fresh test::TempSettings or test::TestDb. Cases that need PostgreSQL are
// skipped when it is not configured, except under CI, where they fail instead.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void clientWithoutServerNameEnds()
    {
        test::TempSettings tmp;
        Settings s;
        // An empty Sunucu value takes the client branch. With no ServerName set either,
        // openConnection has to throw StartupError instead of returning a connection.
        s.setValue(Settings::Sunucu, QString());
        try {
            shell::openConnection(s);
            // This line is reached only if openConnection returned a connection, which counts as a
            // failure here.
            QFAIL("a client without ServerName connected");
        } catch (const shell::StartupError& e) {
            QCOMPARE(e.message(), QStringLiteral("'Sunucu Tanımla' programını çalıştırınız"));
        }
    }

    void serverCreatesThenReusesEmbeddedDatabase()
    {
        test::TempSettings tmp;
        Settings s;
        // The test does not make the "yeni" subfolder beforehand, so the first openConnection has
        // to create the folder path as well as the SQLite file.
        const QString data = tmp.folder() + QStringLiteral("/yeni/Data");
        s.setValue(Settings::Sunucu, QStringLiteral("1"));
        s.setValue(Settings::ServerName, QStringLiteral("."));
        s.setValue(Settings::Data, data);
        {
            // The enclosing scope destroys this first connection before the second open, so the
            // reuse check runs after the first session has let go of the file.
            auto conn = shell::openConnection(s);
            QVERIFY(QFile::exists(shell::sqliteFileIn(data)));
            QVERIFY(conn->tableExists("icra"));
            // Writing 41 into the counter marks this database. Reading 41 back on the second start
            // shows the file was opened as it was, not recreated with fresh rows.
            conn->exec("UPDATE sayac SET Sayac_foyno = ?", {41});
        }
        // Second start: the database is used as it is.
        auto again = shell::openConnection(s);
        QCOMPARE(again->scalar("SELECT Sayac_foyno FROM sayac").toInt(), 41);
        // Reopening keeps the recorded schema version equal to kSchemaVersion.
        QCOMPARE(schema::recordedVersion(*again), schema::kSchemaVersion);
        // The program's session is marked beside the file while it runs, so
        // a restore elsewhere waits for it; the first start's is gone.
        QVERIFY(!again->sessionFile().isEmpty());
        QCOMPARE(QFileInfo(again->sessionFile()).absolutePath(), db::sessionFolder(shell::sqliteFileIn(data)));
        // Exactly one file is left in the session folder: the first connection's marker went away
        // with it, and only the second start's remains.
        QCOMPARE(QDir(db::sessionFolder(shell::sqliteFileIn(data))).entryList(QDir::Files).size(), 1);
        // Called with an empty own-session argument, otherSessions counts that one live marker.
        QCOMPARE(db::otherSessions(shell::sqliteFileIn(data), QString()), 1);
    }

    void firstRunConfiguresSingleWorkstation()
    {
        test::TempSettings tmp;
        Settings s;
        // TempSettings starts with no stored configuration, the situation of a first run.
        QVERIFY(!s.exists());
        // The call writes a server, non-PostgreSQL configuration and returns the data folder,
        // where openConnection then creates the SQLite file.
        const QString folder = shell::configureSingleWorkstation(s);
        QVERIFY(s.exists());
        QVERIFY(s.isServer());
        QVERIFY(!s.usesPostgres());
        auto conn = shell::openConnection(s);
        QVERIFY(QFile::exists(shell::sqliteFileIn(folder)));
    }

    void unreachablePostgresReportsDriverText()
    {
        test::TempSettings tmp;
        Settings s;
        s.setValue(Settings::Motor, QStringLiteral("postgresql"));
        // A closed port makes the driver itself fail, so the message carries driver text rather
        // than a settings complaint.
        s.setValue(Settings::ServerName, QStringLiteral("127.0.0.1:1"));  // nothing listens there
        try {
            shell::openConnection(s);
            QFAIL("connected to a closed port");
        } catch (const shell::StartupError& e) {
            const QString head = QStringLiteral("Veritabanına bağlantı sağlanamıyor.\r\nTeknik Açıklama:\r\n\r\n");
            QVERIFY(e.message().startsWith(head));
            // More than five characters beyond the fixed heading shows the driver's own error text
            // was appended after it.
            QVERIFY2(e.message().size() > head.size() + 5, qPrintable(e.message()));  // the driver's own text
        }
    }

    void postgresServerCreatesDatabase()
    {
        // The variable holds a connection text that ConnectionSpec::fromText turns into the admin
        // host, port, user and password.
        const QString url = qEnvironmentVariable("ICRA_TEST_PG");
        if (url.isEmpty()) {
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is not set");
            QSKIP("PostgreSQL not configured");
        }
        // A server machine on PostgreSQL: the database is made when missing.
        // The test server's account is used; the database name is fixed by
        // the program, so this test removes it afterwards.
        const db::ConnectionSpec admin = db::ConnectionSpec::fromText(url);
        test::TempSettings tmp;
        Settings s;
        s.setValue(Settings::Sunucu, QStringLiteral("1"));
        s.setValue(Settings::Motor, QStringLiteral("postgresql"));
        // The port comes from ServerName alone, as on a client.
        s.setValue(Settings::ServerName, QStringLiteral("%1:%2").arg(admin.host).arg(admin.port));
        s.setValue(Settings::VeritabaniKullanici, admin.user);
        s.setValue(Settings::VeritabaniSifre, admin.password);
        // The lambda runs on its own admin connection. In PostgreSQL, WITH (FORCE) drops the
        // database even while other sessions are still connected to it.
        auto drop = [&] {
            auto a = db::Database::open(admin);
            a->exec("DROP DATABASE IF EXISTS tavrolin WITH (FORCE)");
        };
        // Dropping first means the openConnection below meets a missing database and has to create
        // it.
        drop();
        {
            // The scope closes this connection before the final drop.
            auto conn = shell::openConnection(s);
            QVERIFY(conn->tableExists("icra"));
            QCOMPARE(schema::recordedVersion(*conn), schema::kSchemaVersion);
        }
        drop();
    }

    // "host:port" is read the same way on the server machine and on a
    // client; a port that is not a port is refused before anything connects.
    void serverNameWithABadPortIsRefused_data()
    {
        // A sunucu value of "" selects the client branch and "1" the server branch, matching the
        // row labels.
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("serverName");
        QTest::newRow("client, letters") << "" << "127.0.0.1:abc";
        // 99999 is above the largest TCP port, 65535.
        QTest::newRow("client, too large") << "" << "127.0.0.1:99999";
        QTest::newRow("server, letters") << "1" << "127.0.0.1:abc";
        QTest::newRow("server, too large") << "1" << "127.0.0.1:99999";
        // A trailing colon with nothing after it is a bad port too.
        QTest::newRow("server, empty") << "1" << "127.0.0.1:";
    }
    void serverNameWithABadPortIsRefused()
    {
        QFETCH(QString, sunucu);
        QFETCH(QString, serverName);
        test::TempSettings tmp;
        Settings s;
        s.setValue(Settings::Sunucu, sunucu);
        s.setValue(Settings::Motor, QStringLiteral("postgresql"));
        s.setValue(Settings::ServerName, serverName);
        try {
            shell::openConnection(s);
            QFAIL("a server name with a bad port was used");
        } catch (const shell::StartupError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Sunucu adı (ServerName) \"%1\" geçersiz").arg(serverName)),
                     qPrintable(e.message()));
        }
        // On the same settings, a valid ServerName must then parse through connectionSpec, with
        // the port 54329 taken from the text on both branches.
        const db::ConnectionSpec good = [&] {
            s.setValue(Settings::ServerName, QStringLiteral("sunucu:54329"));
            return shell::connectionSpec(s, sunucu == "1");
        }();
        QCOMPARE(good.port, 54329);
        QCOMPARE(good.host, sunucu == "1" ? QStringLiteral("127.0.0.1") : QStringLiteral("sunucu"));
    }

    // A creation that stopped after the schema (an older version, or a
    // process killed half-way) is completed by the next start.
    void interruptedCreationIsCompleted_data() { test::addEngineRows(); }
    void interruptedCreationIsCompleted()
    {
        QFETCH(QString, engine);
        auto t = test::TestDb::make(engine, false);
        if (!t) {
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is not set");
            QSKIP("PostgreSQL not configured");
        }
        auto& db = t->db();
        // A result of Created shows this database had no schema before the call.
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Created);
        // The schema alone leaves the reference tables empty, which is the state an interrupted
        // creation leaves behind.
        QCOMPARE(db.scalar("SELECT count(*) FROM iller").toInt(), 0);
        shell::prepareDatabase(db);
        // prepareDatabase loads the missing reference rows: iller must hold 81 + 973 = 1054 rows.
        QCOMPARE(db.scalar("SELECT count(*) FROM iller").toInt(), 81 + 973);
        QVERIFY(db.scalar("SELECT count(*) FROM faiz").toInt() > 0);
        QVERIFY(db.scalar("SELECT count(*) FROM alacaktip").toInt() > 0);
    }

    // A database of a release that had no creditor-detail page gets it at
    // the next start; a page the office rewrote stays as it is.
    void olderDatabaseGetsTheDetailPage_data() { test::addEngineRows(); }
    void olderDatabaseGetsTheDetailPage()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        // Emptying icraformlar stands for a database from before the detail page existed.
        db.exec("DELETE FROM icraformlar");
        // The database from ICRA_NEED_DB is already prepared, so prepareDatabase reports "güncel"
        // instead of creating anything.
        QCOMPARE(shell::prepareDatabase(db), QStringLiteral("güncel"));
        const QString page = db.scalar("SELECT Talep_konu FROM icraformlar WHERE Talep_adi = ?", {"99"}).toString();
        // Page "99" must come back as RTF containing the asilalacak2 merge field. Only the first
        // 200 characters are printed on failure.
        QVERIFY2(page.startsWith("{\\rtf") && page.contains("MERGEFIELD asilalacak2"), qPrintable(page.left(200)));
        // Replacing the text stands for an office's own edit. The next prepareDatabase must leave
        // an existing row as it is.
        db.exec("UPDATE icraformlar SET Talep_konu = ? WHERE Talep_adi = ?", {"{\\rtf1 bizim sayfamiz}", "99"});
        shell::prepareDatabase(db);
        QCOMPARE(db.scalar("SELECT Talep_konu FROM icraformlar WHERE Talep_adi = ?", {"99"}).toString(),
                 QStringLiteral("{\\rtf1 bizim sayfamiz}"));
    }

    // Schema, reference rows and version go in together: a load that fails
    // leaves no schema behind, and the next run creates everything.
    void failedCreationLeavesNothing_data() { test::addEngineRows(); }
    void failedCreationLeavesNothing()
    {
        QFETCH(QString, engine);
        auto t = test::TestDb::make(engine, false);
        if (!t) {
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is not set");
            QSKIP("PostgreSQL not configured");
        }
        auto& db = t->db();
        QTemporaryDir broken;
        // The delivered reference files are copied to a temporary folder, so one copy can be
        // damaged and the originals stay untouched.
        const QString source = shell::deliveredDataFolder() + "/referans";
        QVERIFY(QDir().mkpath(broken.filePath("referans")));
        for (const QString& name : QDir(source).entryList(QDir::Files))
            QVERIFY(QFile::copy(source + "/" + name, broken.filePath("referans/" + name)));
        QFile damaged(broken.filePath("referans/lawyer_fee_minimums.csv"));
        QVERIFY(damaged.open(QIODevice::Append));
        // The appended line is not valid CSV, so loading the reference rows throws DbError.
        damaged.write("bozuk satır\n");
        damaged.close();

        // ICRA_DATA_DIR points the load at the damaged copy. It is unset right after the call.
        qputenv("ICRA_DATA_DIR", broken.path().toUtf8());
        QVERIFY_THROWS_EXCEPTION(db::DbError, shell::prepareDatabase(db));
        qunsetenv("ICRA_DATA_DIR");
        // No open transaction, no icra table and a recorded version of 0 together show the whole
        // creation was undone.
        QVERIFY(!db.inTransaction());
        QVERIFY(!db.tableExists("icra"));
        QCOMPARE(schema::recordedVersion(db), 0);
        // With the variable unset, the next run creates everything and reports "oluşturuldu".
        QCOMPARE(shell::prepareDatabase(db), QStringLiteral("oluşturuldu"));
        QCOMPARE(db.scalar("SELECT count(*) FROM iller").toInt(), 81 + 973);
    }

    // Another program's database gets none of our tables.
    void foreignDatabaseIsRefused_data() { test::addEngineRows(); }
    void foreignDatabaseIsRefused()
    {
        QFETCH(QString, engine);
        auto t = test::TestDb::make(engine, false);
        if (!t) {
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is not set");
            QSKIP("PostgreSQL not configured");
        }
        auto& db = t->db();
        // A single unknown table is enough for prepareDatabase to treat the database as another
        // program's.
        db.exec("CREATE TABLE musteri (ad text)");
        try {
            shell::prepareDatabase(db);
            QFAIL("our tables were made in another program's database");
        } catch (const db::DbError& e) {
            QVERIFY2(e.text().contains("başka bir programın tabloları var"), qPrintable(e.text()));
        }
        // Neither the data tables nor semasurumu exist afterwards, so nothing of the schema was
        // made.
        QVERIFY(!db.tableExists("icra"));
        QVERIFY(!db.tableExists("semasurumu"));
    }

    void runTimeValuesFromConfiguration_data()
    {
        QTest::addColumn<QString>("faizDetay");
        QTest::addColumn<QString>("alacakliAdres");
        QTest::addColumn<QString>("bugunOderse");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("summary");
        // With nothing set, interest detail and creditor address are on and the account summary is
        // off.
        QTest::newRow("all absent: the creditor's address printed") << "" << "" << "" << true << true << false;
        QTest::newRow("all set") << "1" << "1" << "1" << false << true << true;
        // Any set TTFaizDetay text, even "1", turns detail off. Any set BugunOderse text, even
        // "0", turns the summary on. Only TTAlacakliAdres reads "0" as off.
        QTest::newRow("any text counts, the address turned off by 0") << "x" << "0" << "0" << false << false << true;
    }
    void runTimeValuesFromConfiguration()
    {
        QFETCH(QString, faizDetay);
        QFETCH(QString, alacakliAdres);
        QFETCH(QString, bugunOderse);
        test::TempSettings tmp;
        shell::Session session;
        // An empty row value means the key is left unset, not stored as an empty string.
        if (!faizDetay.isEmpty())
            session.settings.setValue(Settings::TTFaizDetay, faizDetay);
        if (!alacakliAdres.isEmpty())
            session.settings.setValue(Settings::TTAlacakliAdres, alacakliAdres);
        if (!bugunOderse.isEmpty())
            session.settings.setValue(Settings::BugunOderse, bugunOderse);
        auto t = test::TestDb::make();
        session.setConnection(t->connectAgain());
        shell::loadRunTimeValues(session);
        QTEST(session.showInterestDetail, "detail");
        QTEST(session.showCreditorAddress, "address");
        QTEST(session.showAccountSummary, "summary");
        // Both dates come out as today's date after loading.
        QCOMPARE(session.AccountDate, QDate::currentDate());
        QCOMPARE(session.CalculationDate, QDate::currentDate());
        // With no theme key set by the test, the theme name comes out as GlassOceans.
        QCOMPARE(session.themeName, QStringLiteral("GlassOceans"));
    }

    void emailSwitchAndLogin()
    {
        test::TempSettings tmp;
        auto t = test::TestDb::make();
        shell::Session session;
        session.setConnection(t->connectAgain());
        shell::loadRunTimeValues(session);
        // With no Email row, Email_run stays false.
        QVERIFY(!session.Email_run);  // empty Email table
        t->db().exec("INSERT INTO Email (Email_run) VALUES (?)", {true});
        // A second load after the insert sees the new row, so each call reads the table again.
        shell::loadRunTimeValues(session);
        QVERIFY(session.Email_run);

        QVERIFY(!shell::loginRequired(t->db()));
        t->db().exec("INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)", {"sa", "x"});
        // A single user named sa asks for no login. A second user makes login required.
        QVERIFY(!shell::loginRequired(t->db()));  // the manager alone asks no login
        t->db().exec("INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)", {"ayse", "y"});
        QVERIFY(shell::loginRequired(t->db()));
        t->db().exec("DROP TABLE BuroSifre");
        // When BuroSifre cannot be read, loginRequired returns false rather than throwing, so the
        // start goes on.
        QVERIFY(!shell::loginRequired(t->db()));  // unreadable: no login, start goes on
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
