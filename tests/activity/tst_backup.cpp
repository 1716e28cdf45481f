// Backup and return to the backup on both engines: a round trip compared
// table by table, a second backup replacing the first, a failed backup
// keeping the previous file, a damaged backup refused before anything
// changes, an altered backup or one without its checksum refused, the
// temporary files of killed backups removed, the restore refused while
// another workstation is connected (PostgreSQL) or has the shared file open
// (SQLite), the window's steps with their messages, and the command line.

#include "activity/backupsteps.h"
#include "activityfixtures.h"
#include "programrun.h"
#include "schema/databasebackup.h"
#include "schema/embeddedsession.h"
#include "schema/tabledef.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

using namespace icra;

namespace {

// Every row of every table, as sorted text: two databases with the same
// snapshot have the same content.
QStringList snapshot(db::Database& db)
{
    QStringList out;
    for (const schema::TableDef& t : schema::allTables()) {
        QStringList rows;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM %1").arg(t.name))) {
            QStringList values;
            for (int i = 0; i < r.record().count(); ++i)
                values << r.record().value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        out << t.name + QLatin1Char(':') + rows.join(QLatin1Char('\n'));
    }
    return out;
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int files(db::Database& db)
{
    return db.scalar("SELECT count(*) FROM icra").toInt();
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void roundTripRestoresEveryTable_data() { test::addEngineRows(); }
    void roundTripRestoresEveryTable()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        const qint64 kept = test::addFile(db, QDate(2025, 3, 1));
        const qint64 changed = test::addFile(db, QDate(2025, 4, 1), QStringLiteral("TL"), 2025, 2);
        test::addCollection(db, QStringLiteral("icratahsily"), kept, 1250.5, QDate(2025, 5, 2), QStringLiteral("Banka"));
        test::addCollection(db, QStringLiteral("icramasrafy"), changed, 80, QDate(2025, 5, 3), QStringLiteral("Posta"));
        const QStringList before = snapshot(db);

        QTemporaryDir folder;
        db::backupDatabase(db, folder.path());
        QVERIFY(QFileInfo::exists(db::backupFilePath(folder.path())));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"tavrolinbackup.bak", "tavrolinbackup.bak.sha256"}));

        // Work after the backup: changed, deleted and new rows.
        db.exec("UPDATE icra SET Icra_foyno = 99 WHERE Icra_sira = ?", {changed});
        db.exec("DELETE FROM icratahsily");
        test::addFile(db, QDate(2026, 1, 5));
        QVERIFY(snapshot(db) != before);

        db::restoreDatabase(db, folder.path());
        QCOMPARE(snapshot(db), before);
        // The program's own connection goes on working after the return.
        QCOMPARE(files(db), 2);
        test::addFile(db, QDate(2026, 1, 6));
        QCOMPARE(files(db), 3);
    }

    // A second backup into the same folder replaces the first: one file,
    // holding the later state.
    void secondBackupReplacesTheFirst_data() { test::addEngineRows(); }
    void secondBackupReplacesTheFirst()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        QTemporaryDir folder;
        test::addFile(db, QDate(2025, 3, 1));
        db::backupDatabase(db, folder.path());
        test::addFile(db, QDate(2025, 3, 2));
        db::backupDatabase(db, folder.path());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"tavrolinbackup.bak", "tavrolinbackup.bak.sha256"}));
        test::addFile(db, QDate(2025, 3, 3));
        db::restoreDatabase(db, folder.path());
        QCOMPARE(files(db), 2);
    }

    // A backup that fails leaves the previous backup exactly as it was and
    // no half-written file beside it.
    void failedBackupKeepsThePreviousFile()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        QTemporaryDir folder;
        db::backupDatabase(db, folder.path());
        const QByteArray previous = fileHash(db::backupFilePath(folder.path()));
        QVERIFY(!previous.isEmpty());
        test::addFile(db, QDate(2025, 3, 1));
        // The engine cannot copy a database from inside a write transaction.
        {
            db::Transaction tx(db);
            QVERIFY_THROWS_EXCEPTION(db::BackupError, db::backupDatabase(db, folder.path()));
        }
        QCOMPARE(fileHash(db::backupFilePath(folder.path())), previous);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"tavrolinbackup.bak", "tavrolinbackup.bak.sha256"}));
    }

    void postgresBackupFailingKeepsThePreviousFile()
    {
        ICRA_NEED_DB(t, QStringLiteral("postgresql"));
        QTemporaryDir folder;
        db::backupDatabase(t->db(), folder.path());
        const QByteArray previous = fileHash(db::backupFilePath(folder.path()));
        QVERIFY(!previous.isEmpty());
        // A machine without the PostgreSQL client tools.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray("/nonexistent"));
        try {
            db::backupDatabase(t->db(), folder.path());
            qputenv("PATH", path);
            QFAIL("a backup without pg_dump succeeded");
        } catch (const db::BackupError& e) {
            qputenv("PATH", path);
            QVERIFY2(e.text().contains(QStringLiteral("pg_dump")), qPrintable(e.text()));
        }
        QCOMPARE(fileHash(db::backupFilePath(folder.path())), previous);
    }

    void damagedBackupIsRefusedAndNothingChanges_data() { test::addEngineRows(); }
    void damagedBackupIsRefusedAndNothingChanges()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        test::addFile(db, QDate(2025, 3, 1));
        const QStringList before = snapshot(db);
        QTemporaryDir folder;
        QFile f(db::backupFilePath(folder.path()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4096, 'x'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(db::BackupError, db::restoreDatabase(db, folder.path()));
        QCOMPARE(snapshot(db), before);
    }

    // One changed byte of a debtor's name inside the backup (or, on
    // PostgreSQL, of its compressed data), a checksum written for another
    // backup, no checksum at all: refused with the reason, nothing changed.
    // A checksum written by hand as sha256sum writes it lets the backup of
    // an earlier release through.
    void alteredBackupIsRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("damage");
        for (const char* engine : {"sqlite", "postgresql"}) {
            for (const char* damage : {"byte", "other checksum", "no checksum"})
                QTest::addRow("%s-%s", engine, damage) << QString::fromLatin1(engine) << QString::fromLatin1(damage);
        }
    }
    void alteredBackupIsRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, damage);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        db.exec("INSERT INTO borclu (Borclu_adi) VALUES (?)", {QStringLiteral("KARAHASANOĞLU MEHMET")});
        QTemporaryDir folder, other;
        db::backupDatabase(db, other.path());
        test::addFile(db, QDate(2025, 3, 1));
        db::backupDatabase(db, folder.path());
        const QString backup = db::backupFilePath(folder.path());
        const QString checksum = db::checksumFilePath(folder.path());
        if (damage == QLatin1String("byte")) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            qsizetype at = bytes.indexOf("KARAHASANO");
            if (engine == QLatin1String("postgresql"))
                at = bytes.size() * 3 / 4;  // the dump's data is compressed
            QVERIFY(at > 0);
            bytes[at] = bytes[at] ^ 0x01;
            f.seek(0);
            f.write(bytes);
        } else if (damage == QLatin1String("other checksum")) {
            QVERIFY(QFile::remove(checksum));
            QVERIFY(QFile::copy(db::checksumFilePath(other.path()), checksum));
        } else {
            QVERIFY(QFile::remove(checksum));
        }
        test::addFile(db, QDate(2025, 3, 2));
        const QStringList before = snapshot(db);
        try {
            db::restoreDatabase(db, folder.path());
            QFAIL("an altered backup was restored");
        } catch (const db::BackupChecksumError& e) {
            const char* said = damage == QLatin1String("no checksum") ? "sha256sum tavrolinbackup.bak" : "değişmiş";
            QVERIFY2(e.text().contains(QString::fromUtf8(said)), qPrintable(e.text()));
        }
        QCOMPARE(snapshot(db), before);

        if (damage == QLatin1String("no checksum")) {
            QFile f(checksum);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileHash(backup).toHex() + "  tavrolinbackup.bak\n");
            f.close();
            db::restoreDatabase(db, folder.path());
            QCOMPARE(files(db), 1);
        }
    }

    // The hidden temporary files of backups that were killed go with the
    // next backup once their process has ended; a running one's, another
    // machine's and any other file stay.
    void killedBackupsLeaveNoTemporaryFiles()
    {
        auto t = test::TestDb::make();
        QTemporaryDir folder;
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        const qint64 gone = ended.processId();
        QVERIFY(ended.waitForFinished());
        const QString live = QString::number(1);  // init runs as long as the machine does
        const QStringList left{
            QStringLiteral(".tavrolinbackup.bak.%1-1765000000000.tmp").arg(gone),
            QStringLiteral(".tavrolinbackup.bak.sha256.%1-1765000000001.tmp").arg(gone),
        };
        const QStringList kept{
            QStringLiteral(".tavrolinbackup.bak.%1-1765000000002.tmp").arg(live),
            QStringLiteral(".tavrolinbackup.bak.%1-1765000000003.deadbeef.tmp").arg(gone),
            QStringLiteral(".tavrolinbackup.bak.x-1.tmp"),
            QStringLiteral("notlar.txt"),
        };
        for (const QString& name : left + kept) {
            QFile f(QDir(folder.path()).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1024, 'y'));
        }
        db::backupDatabase(t->db(), folder.path());
        QStringList expected = kept + QStringList{"tavrolinbackup.bak", "tavrolinbackup.bak.sha256"};
        expected.sort();
        QStringList present = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        present.sort();
        QCOMPARE(present, expected);
    }

    // A shared embedded database: every program that opens it marks its
    // session beside it; a restore is refused while another one runs, here
    // a second connection of this process and then icra-cli waiting for its
    // question. The session of a program that was killed does not count.
    void restoreOfSharedEmbeddedDatabaseWaitsForOtherPrograms()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        db.registerSession();
        QVERIFY(!db.sessionFile().isEmpty());
        test::addFile(db, QDate(2025, 3, 1));
        QTemporaryDir folder;
        db::backupDatabase(db, folder.path());
        test::addFile(db, QDate(2025, 3, 2));
        QCOMPARE(db::otherConnections(db), 0);
        const auto refusedWith = [&db, &folder](int others) {
            try {
                db::restoreDatabase(db, folder.path());
            } catch (const db::RestoreRefused& e) {
                return e.others() == others && e.text().contains(QStringLiteral("%1 başka").arg(others));
            }
            return false;
        };
        {
            auto workstation = t->connectAgain();
            workstation->registerSession();
            QCOMPARE(db::otherConnections(db), 1);
            QVERIFY(refusedWith(1));
            QCOMPARE(files(db), 2);
        }
        QCOMPARE(db::otherConnections(db), 0);

        // Another program: icra-cli opened the file and waits for its answer.
        QProcess cli;
        cli.start(QStringLiteral(ICRA_CLI_PATH),
                  {"geri-yukle", "--db", t->spec().sqlitePath, "--klasor", folder.path()});
        QVERIFY(cli.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(db::otherConnections(db), 1, 60000);
        QVERIFY(refusedWith(1));
        QCOMPARE(files(db), 2);
        cli.kill();  // ends without removing its session file
        QVERIFY(cli.waitForFinished());
        QCOMPARE(QDir(db::sessionFolder(t->spec().sqlitePath)).entryList(QDir::Files).size(), 2);
        db::restoreDatabase(db, folder.path());
        QCOMPARE(files(db), 1);
        QCOMPARE(QDir(db::sessionFolder(t->spec().sqlitePath)).entryList(QDir::Files).size(), 1);

        // icra-cli refuses in turn while this program holds its session.
        test::addFile(db, QDate(2025, 3, 3));
        const test::ProgramRun refused =
            test::runProgram(QStringLiteral(ICRA_CLI_PATH),
                             {"geri-yukle", "--db", t->spec().sqlitePath, "--klasor", folder.path(), "--evet"});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("1 başka")), qPrintable(refused.err));
        QCOMPARE(files(db), 2);
    }

    void restoreIsRefusedWhileAnotherWorkstationIsConnected()
    {
        ICRA_NEED_DB(t, QStringLiteral("postgresql"));
        db::Database& db = t->db();
        test::addFile(db, QDate(2025, 3, 1));
        QTemporaryDir folder;
        db::backupDatabase(db, folder.path());
        test::addFile(db, QDate(2025, 3, 2));
        {
            auto workstation = t->connectAgain();
            QCOMPARE(db::otherConnections(db), 1);
            try {
                db::restoreDatabase(db, folder.path());
                QFAIL("restored while another workstation was connected");
            } catch (const db::RestoreRefused& e) {
                QCOMPARE(e.others(), 1);
                QVERIFY(e.text().contains(QStringLiteral("1 başka bağlantı")));
            }
            QCOMPARE(files(db), 2);
        }
        db::restoreDatabase(db, folder.path());
        QCOMPARE(files(db), 1);
    }

    // The window's steps: the folder, the not-found message without a
    // question, "Hayır" changing nothing, and the messages of each outcome.
    void windowStepsAndTheirMessages()
    {
        auto t = test::TestDb::make();
        auto session = test::sessionOn(*t);
        test::RecordingMessages messages;
        QTemporaryDir folder;

        QVERIFY(!activity::runBackup(*session, QString()));
        QCOMPARE(messages.shown.last(), activity::kFolderMissing);
        QCOMPARE(activity::runRestore(*session, folder.path()), activity::RestoreOutcome::NotFound);
        QCOMPARE(messages.shown.last(), activity::kRestoreNotFound);
        QVERIFY(messages.asked.isEmpty());

        QVERIFY(activity::runBackup(*session, folder.path()));
        QCOMPARE(messages.shown.last(), activity::kBackupDone);
        test::addFile(session->db(), QDate(2025, 3, 1));

        messages.answers = {false};
        QCOMPARE(activity::runRestore(*session, folder.path()), activity::RestoreOutcome::Declined);
        QCOMPARE(messages.destructive.last(), activity::kRestoreQuestion);
        QCOMPARE(files(session->db()), 1);

        messages.answers = {true};
        QCOMPARE(activity::runRestore(*session, folder.path()), activity::RestoreOutcome::Restored);
        QCOMPARE(messages.shown.last(), activity::kRestoreDone);
        QVERIFY(messages.shown.last().startsWith(QString(27, QLatin1Char(' ')) + QStringLiteral("İşlem")));
        QCOMPARE(files(session->db()), 0);

        // A backup that fails says so and keeps the reason in the log.
        QVERIFY(!activity::runBackup(*session, folder.path() + QStringLiteral("/yok")));
        QCOMPARE(messages.shown.last(), activity::kBackupFailed);
        QVERIFY(test::logTexts(session->db()).last().contains(QStringLiteral("Veritabanı yedeklenemedi")));
    }

    void commandLineBackupAndRestore()
    {
        auto t = test::TestDb::make();
        const QString dbPath = t->spec().sqlitePath;
        test::addFile(t->db(), QDate(2025, 3, 1));
        QTemporaryDir folder;
        const QString cli = QStringLiteral(ICRA_CLI_PATH);

        const test::ProgramRun made = test::runProgram(cli, {"yedek", "--db", dbPath, "--klasor", folder.path()});
        QCOMPARE(made.code, 0);
        QVERIFY2(made.out.contains("tavrolinbackup.bak"), qPrintable(made.out));
        test::addFile(t->db(), QDate(2025, 3, 2));

        // Without --evet the answer comes from the terminal; anything but "evet" changes nothing.
        QProcess p;
        p.start(cli, {"geri-yukle", "--db", dbPath, "--klasor", folder.path()});
        p.write("hayır\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(files(t->db()), 2);

        const test::ProgramRun back =
            test::runProgram(cli, {"geri-yukle", "--db", dbPath, "--klasor", folder.path(), "--evet"});
        QCOMPARE(back.code, 0);
        QCOMPARE(files(t->db()), 1);

        // Failures: a folder that does not exist, a folder without a backup, a missing option.
        QCOMPARE(test::runProgram(cli, {"yedek", "--db", dbPath, "--klasor", folder.path() + "/yok"}).code, 1);
        QTemporaryDir empty;
        const test::ProgramRun none = test::runProgram(cli, {"geri-yukle", "--db", dbPath, "--klasor", empty.path(), "--evet"});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains("bulunamadı"), qPrintable(none.err));
        QCOMPARE(test::runProgram(cli, {"yedek", "--db", dbPath}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
