// The setup tool's window on both engines: the server and client roles
// write the values the main program reads and prepare the database on the
// server; the role switches, the data folder field, and the failures.

#include "schema/database.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "testdb.h"
#include "tools/sunucutanimla/serversetup.h"
#include "tools/sunucutanimla/ui/tfrmsunucutanimla.h"
#include "uitools.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

using namespace icra;
using namespace icra::sunucutanimla;
using namespace icra::sunucutanimla::ui;

namespace {

// Splits the log pane's text into lines and drops empty ones, so the comparisons below are not
// affected by blank lines or a trailing newline.
QStringList logLines(const TFrmSunucuTanimla& w)
{
    return w.log()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The test server's address and account, or nullopt (skipped; failed under CI).
std::optional<db::ConnectionSpec> testServer()
{
    // An unset or empty variable gives nullopt; anything else is parsed by
    // ConnectionSpec::fromText into host, port, user and password.
    const QString url = qEnvironmentVariable("ICRA_TEST_PG");
    if (url.isEmpty())
        return std::nullopt;
    return db::ConnectionSpec::fromText(url);
}

// Connects with the server's own spec, not the test database, because a database cannot be dropped
// from a connection to itself. The name is double-quoted as an identifier, and any DbError is only
// logged, so a failed cleanup does not fail the test.
void dropDatabase(const db::ConnectionSpec& server, const QString& name)
{
    try {
        auto admin = db::Database::open(server);
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
    } catch (const db::DbError& e) {
        qWarning("%s", qPrintable(e.text()));
    }
}

}  // namespace

class TstSunucuTanimla : public QObject {
    Q_OBJECT
private slots:
    // Supplies the engine column that QFETCH reads below. The name "postgresql" selects the server
    // path; any other row is treated as the embedded engine.
    void rolesWriteConfiguration_data() { test::addEngineRows(); }
    void rolesWriteConfiguration();
    void roleSwitchesAndDataFolder();
    void failuresWriteNothing();
    void commandLineModes();
};

void TstSunucuTanimla::rolesWriteConfiguration()
{
    QFETCH(QString, engine);
    // Everything PostgreSQL-specific in this test is gated on this flag; the other engine needs no
    // server.
    const bool pg = engine == QLatin1String("postgresql");
    std::optional<db::ConnectionSpec> server;
    if (pg) {
        server = testServer();
        if (!server) {
            // On CI a missing server is a failure rather than a skip, so the PostgreSQL rows
            // cannot pass silently there.
            if (test::underCi())
                QFAIL("ICRA_TEST_PG is needed");
            QSKIP("no PostgreSQL server for tests");
        }
    }
    test::TempSettings temp;
    test::RecordingMessages messages;
    QTemporaryDir dir;
    // bounded(1000000) gives 0 to 999999, for example tavrolin_kurulum_42, so a run is unlikely to
    // meet a database left by an earlier run.
    const QString dbName = QStringLiteral("tavrolin_kurulum_%1").arg(QRandomGenerator::global()->bounded(1000000));
    shell::Settings settings;
    // Data is not set yet, so on the first round the data folder field shows Path (…/kurulum).
    // After round 0 has written Data as …/veri, round 1 shows that instead, which is what the
    // comparison on the next lines checks.
    settings.setValue(shell::Settings::Path, dir.filePath(QStringLiteral("kurulum")));

    // The server machine, twice: first the database is new, then it is there.
    for (int round = 0; round < 2; ++round) {
        TFrmSunucuTanimla w(settings);
        w.setComputerName(QStringLiteral("SRV"));
        w.setDatabaseName(dbName);
        w.show();
        // This comparison runs before the engine and role are chosen, so it sees only the value
        // loaded from settings.
        QCOMPARE(w.dataFolder()->text(), round == 0 ? dir.filePath(QStringLiteral("kurulum"))
                                                    : dir.filePath(QStringLiteral("veri")));
        if (pg)
            w.postgres()->setChecked(true);
        w.serverRole()->setChecked(true);
        // Choosing the server role copies the computer name given by setComputerName into the
        // server name field.
        QCOMPARE(w.serverName()->text(), QStringLiteral("SRV"));
        if (pg) {
            // The computer name of the test machine is the test server's address.
            w.serverName()->setText(server->host);
            w.user()->setText(server->user);
            w.password()->setText(server->password);
            w.port()->setValue(server->port);
        }
        w.dataFolder()->setText(dir.filePath(QStringLiteral("veri")));
        if (round == 0) {
            // The picture is taken only on round 0, when the form holds the first-run values.
            const QString pictures = qEnvironmentVariable("ICRA_PICTURES");
            if (!pictures.isEmpty())
                test::savePicture(&w, QDir(pictures).filePath(QStringLiteral("SunucuTanimla-%1.png").arg(engine)));
        }
        QVERIFY(w.runSetup());
        // On round 0 the database does not exist yet, so detaching it fails and the log says so.
        // On round 1 the detach succeeds, and each round ends by attaching the database.
        const QStringList expected{text::Connecting, text::Connected,
                                   round == 0 ? text::detachFailed(dbName) : text::detached(dbName),
                                   text::attached(dbName)};
        QCOMPARE(logLines(w), expected);
        QCOMPARE(w.status()->text(), text::Done);
    }
    // The server name stored is whatever the field held: the test server's host for PostgreSQL,
    // the computer name otherwise.
    QCOMPARE(settings.value(shell::Settings::ServerName), pg ? server->host : QStringLiteral("SRV"));
    QCOMPARE(settings.value(shell::Settings::Data), dir.filePath(QStringLiteral("veri")));
    // Sunucu "1" marks this machine as the server. The client run below empties it.
    QCOMPARE(settings.value(shell::Settings::Sunucu), QStringLiteral("1"));
    QCOMPARE(settings.value(shell::Settings::Motor), engine);
    if (pg) {
        QCOMPARE(settings.value(shell::Settings::VeritabaniKullanici), server->user);
        QCOMPARE(settings.value(shell::Settings::VeritabaniPort), QString::number(server->port));
    }

    // The database is there with its schema and reference rows.
    db::ConnectionSpec spec;
    if (pg) {
        spec = *server;
        spec.database = dbName;
    } else {
        // The embedded engine's file is derived from the data folder by the same sqliteFileIn that
        // the main program's settings use.
        spec.sqlitePath = shell::sqliteFileIn(dir.filePath(QStringLiteral("veri")));
    }
    {
        auto conn = db::Database::open(spec);
        QVERIFY(conn->tableExists(QStringLiteral("icra")));
        // The faiz table must hold rows, which shows that reference data was loaded and not only
        // the tables created.
        QVERIFY(conn->scalar(QStringLiteral("SELECT count(*) FROM faiz")).toInt() > 0);
    }

    // A client of that database: Sunucu empty, Data untouched.
    {
        TFrmSunucuTanimla w(settings);
        w.setComputerName(QStringLiteral("ISTEMCI"));
        w.setDatabaseName(dbName);
        w.show();
        if (pg) {
            w.postgres()->setChecked(true);
            // A client gives the port inside the server name as host:port. The port box is left
            // alone here, and the text is stored as is (checked below).
            w.serverName()->setText(server->host + QLatin1Char(':') + QString::number(server->port));
            w.user()->setText(server->user);
            w.password()->setText(server->password);
        } else {
            // For the embedded engine a client names the server's data folder, but settings store
            // the database file inside it, as the comparison after the block shows.
            w.serverName()->setText(dir.filePath(QStringLiteral("veri")));
        }
        // The client role hides the data folder, so Data keeps the server's value.
        QVERIFY(!w.dataFolder()->isVisible());
        QVERIFY(w.runSetup());
        QCOMPARE(logLines(w), (QStringList{text::Connecting, text::Connected}));
        // A client only connects and prepares nothing, so its status stays Connected rather than
        // Done.
        QCOMPARE(w.status()->text(), text::Connected);
    }
    QCOMPARE(settings.value(shell::Settings::Sunucu), QString());
    QCOMPARE(settings.value(shell::Settings::Data), dir.filePath(QStringLiteral("veri")));
    QCOMPARE(settings.value(shell::Settings::ServerName),
             pg ? server->host + QLatin1Char(':') + QString::number(server->port)
                : shell::sqliteFileIn(dir.filePath(QStringLiteral("veri"))));
    QCOMPARE(settings.value(shell::Settings::Motor), engine);
    // Neither run showed a message box.
    QVERIFY(messages.shown.isEmpty());

    // The main program reaches the database with what was written (the
    // office database on a PostgreSQL server always has its fixed name, so
    // that engine's test database cannot be reached this way).
    if (pg)
        dropDatabase(*server, dbName);
    else
        QVERIFY(shell::openConnection(settings) != nullptr);
}

void TstSunucuTanimla::roleSwitchesAndDataFolder()
{
    test::TempSettings temp;
    shell::Settings settings;
    // With Data empty, the data folder field falls back to Path.
    settings.setValue(shell::Settings::Data, QString());
    settings.setValue(shell::Settings::Path, QStringLiteral("/opt/ombrela"));
    TFrmSunucuTanimla w(settings);
    w.setComputerName(QStringLiteral("SRV"));
    w.show();
    QCOMPARE(w.dataFolder()->text(), QStringLiteral("/opt/ombrela"));
    // A fresh form starts in the client role, on the embedded engine, with icra checked, so the
    // server-only and PostgreSQL-only fields are hidden.
    QVERIFY(w.clientRole()->isChecked());
    QVERIFY(w.embedded()->isChecked());
    QVERIFY(w.icra()->isChecked());
    QVERIFY(!w.dataFolder()->isVisible());
    QVERIFY(!w.user()->isVisible());

    w.serverRole()->setChecked(true);
    QCOMPARE(w.serverName()->text(), QStringLiteral("SRV"));
    QVERIFY(w.dataFolder()->isVisible());
    // Unchecking icra hides the data folder even in the server role.
    w.icra()->setChecked(false);
    QVERIFY(!w.dataFolder()->isVisible());
    w.icra()->setChecked(true);
    w.postgres()->setChecked(true);
    QVERIFY(w.user()->isVisible());

    w.clientRole()->setChecked(true);
    // Switching to the client role clears the server name rather than keeping the computer name.
    QCOMPARE(w.serverName()->text(), QString());
    w.serverName()->setText(QStringLiteral("BASKA"));
    // Going back to the server role replaces the typed BASKA with the computer name, and the
    // client role then clears it again.
    w.serverRole()->setChecked(true);
    w.clientRole()->setChecked(true);
    QCOMPARE(w.serverName()->text(), QString());  // it held this computer's name again

    // The injected chooser stands in for the folder dialog. The network button puts its result
    // into the server name with native separators, which on Windows means backslashes.
    w.setFolderChooser([](QWidget*, const QString&) { return QStringLiteral("/mnt/sunucu/veri"); });
    w.networkButton()->click();
    QCOMPARE(w.serverName()->text(), QDir::toNativeSeparators(QStringLiteral("/mnt/sunucu/veri")));
}

void TstSunucuTanimla::failuresWriteNothing()
{
    test::TempSettings temp;
    test::RecordingMessages messages;
    shell::Settings settings;
    TFrmSunucuTanimla w(settings);
    w.show();
    // A name of spaces only counts as empty. It is refused with a message before anything reaches
    // the log.
    w.serverName()->setText(QStringLiteral("   "));
    QVERIFY(!w.runSetup());
    QCOMPARE(messages.shown, QStringList{text::EnterServerName});
    QVERIFY(w.log()->toPlainText().isEmpty());

    // No server answers on port 1; a client's file that does not exist.
    w.postgres()->setChecked(true);
    // Port 1 is written inside the server name. A user is filled in so that the attempt fails at
    // connecting, not at validation.
    w.serverName()->setText(QStringLiteral("127.0.0.1:1"));
    w.user()->setText(QStringLiteral("buro"));
    QVERIFY(!w.runSetup());
    QCOMPARE(w.status()->text(), text::CannotConnect);
    // The embedded client names a file that does not exist, which also ends in CannotConnect.
    w.embedded()->setChecked(true);
    w.serverName()->setText(QStringLiteral("/yok/tavrolin.db"));
    QVERIFY(!w.runSetup());
    QCOMPARE(w.status()->text(), text::CannotConnect);
    // A failed attempt still logs Connecting first.
    QCOMPARE(logLines(w).first(), text::Connecting);
    // No failure above created the settings file or wrote Motor.
    QVERIFY(!settings.exists());
    QCOMPARE(settings.value(shell::Settings::Motor), QString());
}

// The program itself: "--kur" for scripted set-up, "--tek-istasyon" for the
// start script.
void TstSunucuTanimla::commandLineModes()
{
    QTemporaryDir dir;
    // Pointing XDG_CONFIG_HOME and XDG_DATA_HOME into the temporary folder makes the program write
    // its settings under dir/config. Closing stdin gives EOF to anything that reads it, and the
    // wait is capped at 120000 ms, two minutes.
    const auto run = [&dir](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("share")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ICRA_SUNUCUTANIMLA_PROGRAM), args);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return p.exitCode();
    };
    // A new QSettings is built on each call so that it rereads the file after every run of the
    // program.
    const auto value = [&dir](const QString& name) {
        return QSettings(dir.filePath(QStringLiteral("config/Ombrela/Tavrolin.conf")), QSettings::IniFormat)
            .value(name)
            .toString();
    };
    // A scripted server set-up on the embedded engine exits 0 and creates the database file in the
    // given folder.
    QCOMPARE(run({QStringLiteral("--kur"), QStringLiteral("--rol"), QStringLiteral("sunucu"), QStringLiteral("--motor"),
                  QStringLiteral("sqlite"), QStringLiteral("--sunucu-adi"), QStringLiteral("SRV"), QStringLiteral("--veri"),
                  dir.filePath(QStringLiteral("veri"))}),
             0);
    QCOMPARE(value(shell::Settings::Sunucu), QStringLiteral("1"));
    QCOMPARE(value(shell::Settings::ServerName), QStringLiteral("SRV"));
    QVERIFY(QFile::exists(shell::sqliteFileIn(dir.filePath(QStringLiteral("veri")))));
    // A client pointed at a missing path exits 1, and Sunucu keeps the "1" from the earlier run,
    // so the failed run wrote nothing.
    QCOMPARE(run({QStringLiteral("--kur"), QStringLiteral("--rol"), QStringLiteral("istemci"), QStringLiteral("--motor"),
                  QStringLiteral("sqlite"), QStringLiteral("--sunucu-adi"), dir.filePath(QStringLiteral("yok"))}),
             1);
    QCOMPARE(value(shell::Settings::Sunucu), QStringLiteral("1"));

    // Removing the config folder gives --tek-istasyon an empty start, so the values checked
    // afterwards come from that run alone.
    QDir(dir.filePath(QStringLiteral("config"))).removeRecursively();
    QCOMPARE(run({QStringLiteral("--tek-istasyon")}), 0);
    QCOMPARE(value(shell::Settings::Sunucu), QStringLiteral("1"));
    QCOMPARE(value(shell::Settings::Motor), QStringLiteral("sqlite"));
    QVERIFY(!value(shell::Settings::Data).isEmpty());
}

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstSunucuTanimla)
#include "tst_sunucutanimla.moc"
