// The update program on both engines, with a key pair and packages made for
// the run (signed with the openssl command): a genuine package brings an
// empty database to the release (schema, reference rows, the script, the
// 84 -> 100 patch) and records `Update`; an altered or unsigned package, or
// one checked without a usable key, changes nothing and is left in place; a failing script leaves the database as it
// was; a package tells that it brings no programs, and a client applies
// and records nothing of it. Also the script splitter of both engines and
// "icra-cli guncelle". The main program's download window and "Duyuru"
// against a local HTTP server on 127.0.0.1.

#include "schema/database.h"
#include "schema/sqlscript.h"
#include "shell/settings.h"
#include "testdb.h"
#include "tools/guncelle/download/tfrmguncelleurl.h"
#include "tools/guncelle/download/updatecommands.h"
#include "tools/guncelle/ui/tfrmguncelle.h"
#include "tools/guncelle/updater.h"
#include "shell/ui/webtext.h"
#include "uitools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace icra;
using namespace icra::guncelle;

namespace {

// Tests the update tool: signature checks, script splitting, how a package is applied, the CLI,
// the download window and the announcement fetch. Packages are built by makePackage and signed
// with the ed25519 pair made once in initTestCase. Each case then runs either the TFrmGuncelle
// window, runUpdate directly, or the CLI binary, and checks the log lines, the Update setting and
// the database. startSite starts one Python HTTP server on first use and reuses it for the
// download and announcement tests. kRequestText holds "84" twice, so the patch's rewrite to "100"
// can be read back from parametretalep.
const QString kRequestText = QStringLiteral("BK 84. madde ve BK 84/2 uyarınca");

bool runOpenssl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // Success means a normal exit with code 0 within 60 s.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList lines(const QPlainTextEdit* log)
{
    // The expected lists below begin with an empty string, so the log starts with a blank line.
    return log->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace

class TstGuncelle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void scriptSplitting_data();
    void scriptSplitting();
    void genuinePackageIsApplied_data() { test::addEngineRows(); }
    void genuinePackageIsApplied();
    void refusedPackagesChangeNothing_data();
    void refusedPackagesChangeNothing();
    void failingScriptChangesNothing_data() { test::addEngineRows(); }
    void failingScriptChangesNothing();
    void clientOnlyRecordsDate();
    void commandLine();
    void addresses();
    void download_data();
    void download();
    void announcement();

private:
    // Serves `site_` over HTTP on 127.0.0.1; returns its address.
    QString startSite();
    // Started lazily by startSite. Its address is stored as a dynamic property on the process
    // object itself.
    QProcess http_;
    QTemporaryDir site_;
    // A package with `script` (none when empty), signed when `sign`.
    QString makePackage(const QString& name, const QString& date, const QString& script, bool sign = true);

    QTemporaryDir dir_;
    // The private key signs packages. The public key is what the updater verifies against, unless
    // a test substitutes another path.
    QString privateKey_;
    QString publicKey_;
};

void TstGuncelle::initTestCase()
{
    QVERIFY(dir_.isValid());
    privateKey_ = dir_.filePath(QStringLiteral("imza.key"));
    publicKey_ = dir_.filePath(QStringLiteral("guncelleme.pub"));
    // ed25519 is used for both the real pair and the "other key" pair, so only a key mismatch can
    // make verification fail.
    QVERIFY(runOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                        QStringLiteral("-out"), privateKey_}));
    QVERIFY(runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), privateKey_, QStringLiteral("-pubout"),
                        QStringLiteral("-out"), publicKey_}));
}

QString TstGuncelle::makePackage(const QString& name, const QString& date, const QString& script, bool sign)
{
    // surum.txt carries the release date plus a newline. notlar.txt mixes a CRLF and an LF line
    // end, and the expected log shows both lines without a trailing CR.
    std::map<QString, QByteArray> entries{
        {QStringLiteral("surum.txt"), date.toUtf8() + "\n"},
        {QStringLiteral("notlar.txt"), QStringLiteral("01/03/2025   Yeni faiz oranları\r\n02/03/2025   Talep metinleri\n").toUtf8()}};
    if (!script.isEmpty())
        entries[kScriptName] = script.toUtf8();
    const QString file = dir_.filePath(name);
    // A name such as "bozuk" is reused across data rows, and an unsigned row must not find the
    // previous row's signature beside its package.
    QFile::remove(file + kSignatureSuffix);  // a refused package of an earlier case stays with its signature
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(writePackage(entries));
    f.close();
    // -rawin is needed because ed25519 signs the whole file, not a digest. The signature goes to
    // the package path plus kSignatureSuffix. Any failure returns an empty path, which callers
    // check.
    if (sign && !runOpenssl({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
                             QStringLiteral("-inkey"), privateKey_, QStringLiteral("-in"), file,
                             QStringLiteral("-out"), file + kSignatureSuffix}))
        return {};
    return file;
}

void TstGuncelle::scriptSplitting_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    const QString both[] = {QStringLiteral("sqlite"), QStringLiteral("postgresql")};
    for (const QString& e : both) {
        const QByteArray tag = e.toLatin1() + ": ";
        // Semicolons inside quotes, doubled quotes, quoted names and comments must not end a
        // statement. The extra ";;" must not produce an empty statement.
        QTest::newRow(tag + "quotes, comments, empty statements")
            << e
            << QStringLiteral("-- açıklama; satırı\n"
                              "INSERT INTO t VALUES ('a;b', 'O''Neil;');\n"
                              "/* blok; yorum */ UPDATE \"x;y\" SET a = 1;;\n"
                              "SELECT 2")
            << QStringList{QStringLiteral("INSERT INTO t VALUES ('a;b', 'O''Neil;')"),
                           QStringLiteral("UPDATE \"x;y\" SET a = 1"), QStringLiteral("SELECT 2")};
        // A script with only comments and separators gives no statements at all.
        QTest::newRow(tag + "nothing but comments") << e << QStringLiteral("-- a;\n/* b; */ ;\n") << QStringList{};
        // Inside a -- comment the apostrophe does not open a string, so the ";" on that line still
        // counts. The newline ends the comment, and the statement runs on to the final ";".
        QTest::newRow(tag + "a line comment keeps its quote") << e << QStringLiteral("SELECT 1 -- it's;\n, 2;")
                                                              << QStringList{QStringLiteral("SELECT 1 -- it's;\n, 2")};
    }
    // In SQLite, a trigger body stays one statement up to its END, so the inner ";" characters do
    // not split it.
    QTest::newRow("sqlite: trigger body")
        << QStringLiteral("sqlite")
        << QStringLiteral("CREATE TRIGGER t1 AFTER INSERT ON a BEGIN\n  INSERT INTO b VALUES (1);\n"
                          "  UPDATE c SET n = n + 1;\nEND;\nSELECT 3;")
        << QStringList{QStringLiteral("CREATE TRIGGER t1 AFTER INSERT ON a BEGIN\n  INSERT INTO b VALUES (1);\n"
                                      "  UPDATE c SET n = n + 1;\nEND"),
                       QStringLiteral("SELECT 3")};
    // The quoted 'END;' must not close the body. Lower-case and "temp" forms must be recognised
    // too.
    QTest::newRow("sqlite: temporary trigger, text holding END;")
        << QStringLiteral("sqlite")
        << QStringLiteral("create temp trigger t2 before delete on a begin select 'END;'; end; DELETE FROM a")
        << QStringList{QStringLiteral("create temp trigger t2 before delete on a begin select 'END;'; end"),
                       QStringLiteral("DELETE FROM a")};
    QTest::newRow("sqlite: [bracketed] and `quoted` names")
        << QStringLiteral("sqlite") << QStringLiteral("SELECT [a;b], `c;d` FROM t; SELECT 1")
        << QStringList{QStringLiteral("SELECT [a;b], `c;d` FROM t"), QStringLiteral("SELECT 1")};
    // A $tag$ body is opaque up to the same tag.
    QTest::newRow("postgresql: $body$ function")
        << QStringLiteral("postgresql")
        << QStringLiteral("CREATE FUNCTION f() RETURNS integer AS $body$\nBEGIN\n  PERFORM 1;\n  RETURN 2;\nEND;\n"
                          "$body$ LANGUAGE plpgsql;\nSELECT f();")
        << QStringList{QStringLiteral("CREATE FUNCTION f() RETURNS integer AS $body$\nBEGIN\n  PERFORM 1;\n  RETURN 2;\n"
                                      "END;\n$body$ LANGUAGE plpgsql"),
                       QStringLiteral("SELECT f()")};
    // $$ inside $x$ does not end it, and $1 is a parameter, not a dollar quote.
    QTest::newRow("postgresql: $$ inside a $tag$ body, $1 parameter")
        << QStringLiteral("postgresql")
        << QStringLiteral("DO $x$ BEGIN RAISE NOTICE '$$;'; END $x$; PREPARE p AS SELECT $1; EXECUTE p(1)")
        << QStringList{QStringLiteral("DO $x$ BEGIN RAISE NOTICE '$$;'; END $x$"), QStringLiteral("PREPARE p AS SELECT $1"),
                       QStringLiteral("EXECUTE p(1)")};
    // In E'' strings a backslash escapes the quote. In ordinary strings it does not, so 'c\' ends
    // after the backslash. Block comments nest, and a ";" inside parentheses does not split.
    QTest::newRow("postgresql: E'' escapes, nested comments, parentheses")
        << QStringLiteral("postgresql")
        << QStringLiteral("SELECT E'a\\';b'; /* x /* y; */ z; */ SELECT (1;2); SELECT 'c\\'; SELECT 4")
        << QStringList{QStringLiteral("SELECT E'a\\';b'"), QStringLiteral("SELECT (1;2)"), QStringLiteral("SELECT 'c\\'"),
                       QStringLiteral("SELECT 4")};
    // BEGIN ATOMIC runs to its own END, and the END of a CASE does not close it. A bare "BEGIN;"
    // is an ordinary statement.
    QTest::newRow("postgresql: BEGIN ATOMIC body with CASE")
        << QStringLiteral("postgresql")
        << QStringLiteral("CREATE OR REPLACE PROCEDURE p() LANGUAGE SQL BEGIN ATOMIC\n"
                          "  INSERT INTO t VALUES (CASE WHEN true THEN 1 END);\n  DELETE FROM t;\nEND;\n"
                          "BEGIN; SELECT CASE WHEN true THEN 1 END; COMMIT")
        << QStringList{QStringLiteral("CREATE OR REPLACE PROCEDURE p() LANGUAGE SQL BEGIN ATOMIC\n"
                                      "  INSERT INTO t VALUES (CASE WHEN true THEN 1 END);\n  DELETE FROM t;\nEND"),
                       QStringLiteral("BEGIN"), QStringLiteral("SELECT CASE WHEN true THEN 1 END"), QStringLiteral("COMMIT")};
}

void TstGuncelle::scriptSplitting()
{
    QFETCH(QString, engine);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QCOMPARE(db::splitScript(engine == QLatin1String("sqlite") ? db::Engine::Sqlite : db::Engine::Postgres, script),
             expected);
    // Runs in every row, independent of engine. '>pathsql</a' becomes "/opt/t/a", and a bare
    // '>pathsql<' becomes "/opt/t".
    QCOMPARE(resolveScript(QStringLiteral("'>pathsql</a' '>pathsql<'"), QStringLiteral("/opt/t")),
             QStringLiteral("'/opt/t/a' '/opt/t'"));
}

void TstGuncelle::genuinePackageIsApplied()
{
    QFETCH(QString, engine);
    auto t = test::TestDb::make(engine, false);
    if (!t) {
        // Only PostgreSQL outside CI may be skipped. A missing SQLite database always fails.
        if (engine == QLatin1String("postgresql") && !test::underCi())
            QSKIP("no PostgreSQL server for tests");
        QFAIL("test database");
    }
    test::TempSettings temp;
    test::RecordingMessages messages;
    shell::Settings settings;
    // Sunucu "1" takes the server path, which connects to the database. clientOnlyRecordsDate uses
    // an empty value for the client path.
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::ServerName, QStringLiteral("SRV"));
    settings.setValue(shell::Settings::Update, QStringLiteral("20240101"));
    // A body with ";" inside, in each engine's own form: it counts the rows of surum_notu.
    const QString counter =
        engine == QLatin1String("sqlite")
            ? QStringLiteral("CREATE TRIGGER surum_tetik AFTER INSERT ON surum_notu BEGIN\n"
                             "  UPDATE surum_sayac SET n = n + 1;\n  UPDATE surum_sayac SET n = n * 10;\nEND;\n")
            : QStringLiteral("CREATE FUNCTION surum_say() RETURNS trigger AS $body$\nBEGIN\n"
                             "  UPDATE surum_sayac SET n = n + 1;\n  UPDATE surum_sayac SET n = n * 10;\n  RETURN NEW;\n"
                             "END;\n$body$ LANGUAGE plpgsql;\n"
                             "CREATE TRIGGER surum_tetik AFTER INSERT ON surum_notu FOR EACH ROW EXECUTE FUNCTION surum_say();\n");
    // Each insert into surum_notu fires the counter: n goes 0 → 1 (+1) → 10 (×10). Only one row is
    // inserted, so n = 10 proves the body ran whole, with both statements. The path marker is
    // resolved against programFolder, and the request text carries a ";" inside quotes.
    const QString package = makePackage(QStringLiteral("paket-") + engine, QStringLiteral("20250301"),
                                        QStringLiteral("CREATE TABLE surum_notu (yol VARCHAR(200));\n"
                                                       "CREATE TABLE surum_sayac (n INTEGER);\n"
                                                       "INSERT INTO surum_sayac VALUES (0);\n")
                                            + counter +
                                            QStringLiteral("INSERT INTO surum_notu VALUES ('>pathsql</Sablon');\n"
                                                       "INSERT INTO parametretalep (Parametretalep_sira, Parametretalep_aciklama) "
                                                       "VALUES (90, '")
                                            + kRequestText + QStringLiteral("; son');\n"));
    QVERIFY(!package.isEmpty());

    guncelle::ui::TFrmGuncelle w(settings, package, publicKey_);
    UpdateOptions options;
    options.programFolder = QStringLiteral("/opt/tavrolin");
    // connectAgain hands the window a fresh connection to the same test database that the checks
    // below read.
    options.connect = [&t](const shell::Settings&) { return t->connectAgain(); };
    w.setOptions(options);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quilbex Yazılım"));
    // runOnce returns true only for a successful update. Afterwards the release-date label shows
    // the package's surum.txt date.
    QVERIFY(w.runOnce());
    QCOMPARE(w.releaseDate()->text(), QStringLiteral("20250301"));
    const QString pictures = qEnvironmentVariable("ICRA_PICTURES");
    if (!pictures.isEmpty())
        test::savePicture(&w, QDir(pictures).filePath(QStringLiteral("OmbrelaIcraGuncelle.png")));

    // The log must show, in order: start, the server-machine line with its name, each note line,
    // the fact that no programs are included, and success.
    QCOMPARE(lines(w.log()),
             (QStringList{QString(), text::Started, text::ServerMachine, QStringLiteral("SRV"),
                          QStringLiteral("01/03/2025   Yeni faiz oranları"), QStringLiteral("02/03/2025   Talep metinleri"),
                          text::ProgramsNotIncluded, text::Succeeded}));
    // `Update` records the database part, the one thing the package brought.
    QCOMPARE(settings.value(shell::Settings::Update), QStringLiteral("20250301"));
    db::Database& db = t->db();
    QVERIFY(db.tableExists(QStringLiteral("icra")));
    // The icra table and the faiz rows show that the schema and reference data were created on the
    // empty database, not only the package's script.
    QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM faiz")).toInt() > 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT yol FROM surum_notu")).toString(), QStringLiteral("/opt/tavrolin/Sablon"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT n FROM surum_sayac")).toInt(), 10);  // both statements of the body ran
    // The 84 → 100 patch rewrote both numbers in the row the script inserted. The "; son" part
    // survives unchanged.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Parametretalep_aciklama FROM parametretalep WHERE Parametretalep_sira = 90"))
                 .toString(),
             QStringLiteral("BK 100. madde ve BK 100/2 uyarınca; son"));
    QVERIFY(messages.shown.isEmpty());
}

void TstGuncelle::refusedPackagesChangeNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("altered") << QStringLiteral("altered");
    QTest::newRow("unsigned") << QStringLiteral("unsigned");
    QTest::newRow("other key") << QStringLiteral("other key");
    QTest::newRow("no key file") << QStringLiteral("no key file");
    QTest::newRow("not a key") << QStringLiteral("not a key");
}

void TstGuncelle::refusedPackagesChangeNothing()
{
    QFETCH(QString, damage);
    auto t = test::TestDb::make(QStringLiteral("sqlite"), false);
    QVERIFY(t);
    test::TempSettings temp;
    test::RecordingMessages messages;
    shell::Settings settings;
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::Update, QStringLiteral("20240101"));
    const QString package = makePackage(QStringLiteral("bozuk"), QStringLiteral("20250301"),
                                        QStringLiteral("CREATE TABLE kotu (a INTEGER)"), damage != QLatin1String("unsigned"));
    QVERIFY(!package.isEmpty());
    QString key = publicKey_;
    if (damage == QLatin1String("altered")) {
        QFile f(package);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Both words are four bytes, so the file size stays the same and only the content differs
        // from what was signed.
        bytes.replace("kotu", "iyi_");
        f.seek(0);
        f.write(bytes);
    } else if (damage == QLatin1String("other key")) {
        const QString other = dir_.filePath(QStringLiteral("baska.key"));
        key = dir_.filePath(QStringLiteral("baska.pub"));
        QVERIFY(runOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                            QStringLiteral("-out"), other}));
        QVERIFY(runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), other, QStringLiteral("-pubout"),
                            QStringLiteral("-out"), key}));
    } else if (damage == QLatin1String("no key file")) {
        key = dir_.filePath(QStringLiteral("yok.pub"));
    } else if (damage == QLatin1String("not a key")) {
        key = dir_.filePath(QStringLiteral("yanlis.pub"));
        QFile f(key);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN PUBLIC KEY-----\nbozuk\n-----END PUBLIC KEY-----\n");
    }
    // The package bytes are captured after any damage, to prove the updater neither rewrites nor
    // deletes the file.
    const QByteArray before = [&package] {
        QFile f(package);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    guncelle::ui::TFrmGuncelle w(settings, package, key);
    UpdateOptions options;
    bool connected = false;
    options.connect = [&t, &connected](const shell::Settings&) {
        connected = true;
        return t->connectAgain();
    };
    w.setOptions(options);
    QVERIFY(!w.runOnce());
    // A refused package must be rejected before any database connection is made.
    QVERIFY(!connected);
    // What the user pointed at stays as it was.
    QFile kept(package);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    // The signature file is kept beside the package, except in the row where none was ever
    // written.
    QCOMPARE(QFile::exists(package + kSignatureSuffix), damage != QLatin1String("unsigned"));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().startsWith(kPackageRefused));
    QCOMPARE(lines(w.log()).last(), text::Failed);
    // The log names the key file through keyDescription, including the cases where it is missing
    // or not a key.
    QVERIFY(lines(w.log()).contains(keyDescription(key)));
    QCOMPARE(settings.value(shell::Settings::Update), QStringLiteral("20240101"));
    // Nothing was applied, so not even the base schema exists.
    QVERIFY(!t->db().tableExists(QStringLiteral("icra")));
}

void TstGuncelle::failingScriptChangesNothing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    test::TempSettings temp;
    shell::Settings settings;
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::Update, QStringLiteral("20240101"));
    // Inserting kRequestText before the update shows whether the 84 → 100 patch ran.
    t->db().exec(QStringLiteral("INSERT INTO parametretalep (Parametretalep_sira, Parametretalep_aciklama) VALUES (91, ?)"),
                 {kRequestText});
    // The third statement has a misspelled keyword. It fails only after the first two have run.
    const QString package = makePackage(QStringLiteral("hatali-") + engine, QStringLiteral("20250301"),
                                        QStringLiteral("CREATE TABLE yarim (a INTEGER);\n"
                                                       "INSERT INTO yarim VALUES (1);\n"
                                                       "UPDAT parametretalep SET x = 1;\n"));
    UpdateOptions options;
    // This verifies the signature directly, with no window. A null third argument is accepted.
    options.package = openVerifiedPackage(package, publicKey_, nullptr);
    QVERIFY(options.package);
    options.connect = [&t](const shell::Settings&) { return t->connectAgain(); };
    QStringList log;
    QVERIFY(!runUpdate(settings, options, [&log](const QString& l) { log << l; }));
    QVERIFY(log.contains(text::SqlError));
    QCOMPARE(log.last(), text::Failed);
    QCOMPARE(settings.value(shell::Settings::Update), QStringLiteral("20240101"));
    // The yarim table from the first statement is gone, and row 91 still says "84". So nothing
    // from the failed run remains, neither the script nor the patch.
    QVERIFY(!t->db().tableExists(QStringLiteral("yarim")));
    QCOMPARE(t->db().scalar(QStringLiteral("SELECT Parametretalep_aciklama FROM parametretalep WHERE Parametretalep_sira = 91"))
                 .toString(),
             kRequestText);
}

void TstGuncelle::clientOnlyRecordsDate()
{
    test::TempSettings temp;
    shell::Settings settings;
    // An empty Sunucu marks a client machine.
    settings.setValue(shell::Settings::Sunucu, QString());
    settings.setValue(shell::Settings::ServerName, QStringLiteral("SRV"));
    UpdateOptions options;
    bool connected = false;
    options.connect = [&connected](const shell::Settings&) {
        connected = true;
        return std::unique_ptr<db::Database>();
    };
    QStringList log;
    // Without a package, a client succeeds without connecting to the database and records
    // kBuildReleaseDate as its Update value.
    QVERIFY(runUpdate(settings, options, [&log](const QString& l) { log << l; }));
    QCOMPARE(log, (QStringList{QString(), text::Started, text::Succeeded}));
    QVERIFY(!connected);
    QCOMPARE(settings.value(shell::Settings::Update), kBuildReleaseDate);

    // A package brings a client nothing (no programs, the database is the
    // server's): it says so and records nothing.
    settings.setValue(shell::Settings::Update, QStringLiteral("20240101"));
    // The package has no script, and the client reports that it applied nothing. Update keeps
    // 20240101 instead of taking the package date.
    options.package = openVerifiedPackage(makePackage(QStringLiteral("istemci"), QStringLiteral("20250301"), {}),
                                          publicKey_, nullptr);
    QVERIFY(options.package);
    log.clear();
    QVERIFY(runUpdate(settings, options, [&log](const QString& l) { log << l; }));
    QCOMPARE(log, (QStringList{QString(), text::Started, text::ClientNothingApplied, text::Succeeded}));
    QVERIFY(!connected);
    QCOMPARE(settings.value(shell::Settings::Update), QStringLiteral("20240101"));
    // The package is dropped, so the server case below runs with no package.
    options.package.reset();

    // The server without a database that answers.
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::Update, QString());
    log.clear();
    // connect returns a null database, so after the first four log lines the run reports
    // NoConnection and fails. Update stays empty.
    QVERIFY(!runUpdate(settings, options, [&log](const QString& l) { log << l; }));
    QCOMPARE(log.mid(4), (QStringList{text::NoConnection, text::Failed}));
    QCOMPARE(settings.value(shell::Settings::Update), QString());
}

void TstGuncelle::commandLine()
{
    const QString dbFile = dir_.filePath(QStringLiteral("cli.db"));
    // Runs the CLI update command and returns its exit code with stdout and stderr joined, for the
    // text checks. The default key is the genuine public key.
    const auto run = [&](const QString& package, const QString& key = QString()) {
        QProcess p;
        p.start(QStringLiteral(ICRA_CLI_PROGRAM), {QStringLiteral("guncelle"), QStringLiteral("--db"), dbFile,
                                                   QStringLiteral("--paket"), package, QStringLiteral("--anahtar"),
                                                   key.isEmpty() ? publicKey_ : key});
        p.waitForFinished(120000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    };
    // The command works on an existing office database only.
    QProcess create;
    create.start(QStringLiteral(ICRA_CLI_PROGRAM), {QStringLiteral("veritabani"), QStringLiteral("--db"), dbFile});
    QVERIFY(create.waitForFinished(120000));
    QCOMPARE(create.exitCode(), 0);

    const QString unsignedPackage = makePackage(QStringLiteral("cli-imzasiz"), QStringLiteral("20250301"),
                                                QStringLiteral("CREATE TABLE cli_tablo (a INTEGER)"), false);
    // An unsigned package is refused with exit 1 and left in place.
    const auto refused = run(unsignedPackage);
    QCOMPARE(refused.first, 1);
    QVERIFY2(refused.second.contains(kPackageRefused), qPrintable(refused.second));
    QVERIFY(QFile::exists(unsignedPackage));

    // The office database named as the package: refused, and still there.
    const auto database = run(dbFile);
    QCOMPARE(database.first, 1);
    QVERIFY2(database.second.contains(kPackageRefused), qPrintable(database.second));
    QVERIFY(!database.second.contains(QStringLiteral("silindi")));
    {
        db::ConnectionSpec spec;
        spec.sqlitePath = dbFile;
        QVERIFY(db::Database::open(spec)->tableExists(QStringLiteral("icra")));
    }

    // A genuine package with the key file missing or mistyped: refused, the
    // key named, the package and its signature kept for the next try.
    const QString genuine = makePackage(QStringLiteral("cli"), QStringLiteral("20250301"),
                                        QStringLiteral("CREATE TABLE cli_tablo (a INTEGER)"));
    // The key path ends in ".pbu" instead of ".pub". The message must name that file, and both the
    // package and its signature must survive for a retry.
    const auto noKey = run(genuine, dir_.filePath(QStringLiteral("guncelleme.pbu")));
    QCOMPARE(noKey.first, 1);
    QVERIFY2(noKey.second.contains(QStringLiteral("guncelleme.pbu (okunamadı)")), qPrintable(noKey.second));
    QVERIFY(QFile::exists(genuine));
    QVERIFY(QFile::exists(genuine + kSignatureSuffix));

    // The key used is named with its fingerprint, as openssl gives it.
    QProcess der;
    // The fingerprint is the SHA-256 of the DER-encoded public key, which is 64 hex digits.
    der.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-pubin"), QStringLiteral("-in"),
                                          publicKey_, QStringLiteral("-outform"), QStringLiteral("DER")});
    QVERIFY(der.waitForFinished(60000));
    const QByteArray hex = QCryptographicHash::hash(der.readAllStandardOutput(), QCryptographicHash::Sha256).toHex();
    QCOMPARE(hex.size(), 64);
    const auto applied = run(genuine);
    QVERIFY2(applied.first == 0, qPrintable(applied.second));
    QVERIFY(applied.second.contains(QStringLiteral("Yeni faiz oranları")));
    QVERIFY(applied.second.contains(text::ProgramsNotIncluded));
    // Only the first two 4-digit groups are checked. For example, a hash starting "ab12cd34" must
    // appear as "SHA-256: ab12 cd34 ".
    QVERIFY2(applied.second.contains(QStringLiteral("SHA-256: ") + QString::fromLatin1(hex.left(4)) + QLatin1Char(' ')
                                     + QString::fromLatin1(hex.mid(4, 4))),
             qPrintable(applied.second));
    QVERIFY(applied.second.contains(QStringLiteral("--anahtar ile verilen anahtar kullanıldı")));
    db::ConnectionSpec spec;
    spec.sqlitePath = dbFile;
    auto conn = db::Database::open(spec);
    // The CLI path applies the package's script and also the base schema (icra).
    QVERIFY(conn->tableExists(QStringLiteral("cli_tablo")));
    QVERIFY(conn->tableExists(QStringLiteral("icra")));
}

QString TstGuncelle::startSite()
{
    // One server is started per test run and reused by every later call.
    if (http_.state() != QProcess::NotRunning)
        return http_.property("address").toString();
    http_.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the OS choose a free port. -u disables buffering, so the startup line, which
    // contains " port N ", arrives at once.
    http_.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                            QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                            QStringLiteral("--directory"), site_.path()});
    if (!http_.waitForStarted())
        return {};
    QByteArray out;
    // Waits at most 100 × 100 ms = 10 s for the port.
    for (int i = 0; i < 100 && !out.contains(" port "); ++i) {
        http_.waitForReadyRead(100);
        out += http_.readAll();
    }
    const qsizetype at = out.indexOf(" port ");
    if (at < 0)
        return {};
    const int port = out.mid(at + 6).split(' ').value(0).toInt();
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    http_.setProperty("address", address);
    // Kills the server when the application quits.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { http_.kill(); http_.waitForFinished(); });
    return address;
}

void TstGuncelle::addresses()
{
    // https is allowed for any host, http only for loopback names, and other schemes never.
    QVERIFY(allowedAddress(QUrl(QStringLiteral("https://guncelle.example.com/a"))));
    QVERIFY(allowedAddress(QUrl(QStringLiteral("http://127.0.0.1:8080/a"))));
    QVERIFY(allowedAddress(QUrl(QStringLiteral("http://localhost/a"))));
    QVERIFY(!allowedAddress(QUrl(QStringLiteral("http://guncelle.example.com/a"))));
    QVERIFY(!allowedAddress(QUrl(QStringLiteral("ftp://guncelle.example.com/a"))));
    QVERIFY(!allowedAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    QVERIFY(!openableAnnouncement(QUrl(QStringLiteral("file:///etc/passwd"))));
    QVERIFY(openableAnnouncement(QUrl(QStringLiteral("https://example.com/duyuru"))));
    // Numbers are grouped in Turkish style, with dots. The (0, -1) pair gives empty text on both
    // sides of the slash.
    QCOMPARE(guncelle::ui::TFrmGuncelleURL::bytesText(1234, 5678901), QStringLiteral("1.234 / 5.678.901"));
    QCOMPARE(guncelle::ui::TFrmGuncelleURL::bytesText(0, -1), QStringLiteral(" / "));
}

void TstGuncelle::download_data()
{
    QTest::addColumn<QString>("served");
    QTest::addColumn<int>("outcome");
    QTest::newRow("genuine") << QStringLiteral("genuine") << int(UpdateDownload::Outcome::Ready);
    QTest::newRow("altered") << QStringLiteral("altered") << int(UpdateDownload::Outcome::Refused);
    QTest::newRow("unsigned") << QStringLiteral("unsigned") << int(UpdateDownload::Outcome::Refused);
    // With "missing" only the date file is served and no package, so the download fails instead of
    // being refused.
    QTest::newRow("missing") << QStringLiteral("missing") << int(UpdateDownload::Outcome::Failed);
}

void TstGuncelle::download()
{
    QFETCH(QString, served);
    QFETCH(int, outcome);
    const QString address = startSite();
    QVERIFY(!address.isEmpty());
    test::RecordingMessages messages;
    const QDir site(site_.path());
    // The package folder is rebuilt for each row, so files from a previous row cannot be served.
    QDir(site.filePath(QStringLiteral("Update/OmbrelaIcra"))).removeRecursively();
    QVERIFY(site.mkpath(QStringLiteral("Update/OmbrelaIcra/20250301")));
    {
        QFile date(site.filePath(QStringLiteral("Update/OmbrelaIcra/GuncelTarih.txt")));
        QVERIFY(date.open(QIODevice::WriteOnly));
        // The date file names the release folder. It ends in CR LF, which the window has to
        // handle.
        date.write("20250301\r\n");
    }
    if (served != QLatin1String("missing")) {
        QString script;
        // A 3000-line script makes the package large enough for a real transfer and byte count.
        for (int i = 0; i < 3000; ++i)
            script += QStringLiteral("INSERT INTO t VALUES (%1);\n").arg(i);
        const QString made = makePackage(QStringLiteral("sunucu-paketi"), QStringLiteral("20250301"), script,
                                         served != QLatin1String("unsigned"));
        QVERIFY(!made.isEmpty());
        const QString target = site.filePath(QStringLiteral("Update/OmbrelaIcra/20250301/OmbrelaIcraGuncelle.paket"));
        QVERIFY(QFile::rename(made, target));
        if (served != QLatin1String("unsigned"))
            QVERIFY(QFile::rename(made + kSignatureSuffix, target + kSignatureSuffix));
        // The extra bytes are appended after signing, so the served signature no longer matches.
        if (served == QLatin1String("altered")) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::Append));
            f.write("DROP TABLE icra;\n");
        }
    }

    QTemporaryDir downloads;
    QNetworkAccessManager network;
    guncelle::ui::TFrmGuncelleURL w(&network, address, downloads.path(), publicKey_);
    QString handled;
    w.setPackageHandler([&handled](const QString& file) { handled = file; });
    QCOMPARE(w.windowTitle(), QStringLiteral("URL"));
    w.show();
    // The window hides itself when it finishes. The test waits up to 20 s for that, then reads the
    // outcome.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 20000);
    QCOMPARE(int(w.outcome()), outcome);
    const QString local = QDir(downloads.path()).filePath(kLocalPackageName);
    if (outcome == int(UpdateDownload::Outcome::Ready)) {
        QCOMPARE(handled, local);
        QVERIFY(QFile::exists(local));
        QVERIFY(openVerifiedPackage(local, publicKey_, nullptr).has_value());
        // The byte label starts with the served file's size, formatted in the Turkish locale.
        QVERIFY(w.bytes()->text().startsWith(QLocale(QLocale::Turkish).toString(QFileInfo(
            site.filePath(QStringLiteral("Update/OmbrelaIcra/20250301/OmbrelaIcraGuncelle.paket"))).size())));
        QVERIFY(messages.shown.isEmpty());
        const QString pictures = qEnvironmentVariable("ICRA_PICTURES");
        if (!pictures.isEmpty())
            test::savePicture(&w, QDir(pictures).filePath(QStringLiteral("TFrmGuncelleURL.png")));
    } else {
        QVERIFY(handled.isEmpty());
        // A refused or failed download leaves no local package and reaches the handler with
        // nothing.
        QVERIFY(!QFile::exists(local));
        QCOMPARE(messages.shown.size(), 1);
        if (outcome == int(UpdateDownload::Outcome::Failed))
            QCOMPARE(messages.shown.first(), kDownloadFailed);
        else
            QVERIFY(messages.shown.first().startsWith(kDownloadRefused));
    }
}

void TstGuncelle::announcement()
{
    const QString address = startSite();
    QVERIFY(!address.isEmpty());
    const QDir site(site_.path());
    QVERIFY(site.mkpath(QStringLiteral("Duyurular")));
    QNetworkAccessManager network;
    const auto serve = [&site](const QByteArray& text) {
        QFile f(site.filePath(QStringLiteral("Duyurular/Duyuru.txt")));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    };
    QList<QUrl> opened;
    int answered = 0;
    const auto open = [&opened](const QUrl& u) { opened << u; };

    // The served address ends in CR LF. The opened URL must be trimmed of it.
    serve("https://example.com/duyuru/2025\r\n");
    guncelle::ui::showAnnouncement(&network, address, this, open);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), QUrl(QStringLiteral("https://example.com/duyuru/2025")));

    // Only web addresses are opened; an unreachable site and no site do nothing.
    serve("file:///etc/passwd");
    guncelle::ui::showAnnouncement(&network, address, this, [&](const QUrl& u) { open(u); });
    guncelle::ui::showAnnouncement(&network, QStringLiteral("http://127.0.0.1:1"), this, open);
    guncelle::ui::showAnnouncement(&network, QString(), this, open);
    // Fetching the same file acts as a barrier: once its answer arrives, the announcement fetches
    // have had time to finish too. The extra 300 ms wait is a margin before confirming that
    // nothing more was opened.
    shell::fetchText(&network, QUrl(address + QStringLiteral("/Duyurular/Duyuru.txt")), this,
                     [&answered](const QString&) { ++answered; });
    QTRY_COMPARE(answered, 1);
    QTest::qWait(300);
    QCOMPARE(opened.size(), 1);
}

QTEST_MAIN(TstGuncelle)
#include "tst_guncelle.moc"
