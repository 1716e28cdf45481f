/*
 * Backs up the office database into one fixed file in a chosen folder and restores it from there,
 * on SQLite or PostgreSQL. backupDatabase checks the folder and clears abandoned temporaries. It
 * then has an engine routine write a copy to a temporary file named after process, time and
 * machine, and check that copy with an integrity check or pg_restore --list. putInPlace then
 * writes a SHA-256 sidecar and renames the backup, then the sidecar, over the previous pair.
 * restoreDatabase needs the backup file and verifies its sidecar, then checks the file again. It
 * refuses while otherConnections reports others, and otherwise copies through SQLite's online
 * backup or pg_restore in one transaction.
 */
#include "schema/databasebackup.h"

#include "schema/embeddedsession.h"
#include "schema/platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace icra::db {

namespace {

// The single backup name per folder; each backup replaces it, and both the temporary and the
// checksum file names are built from it.
const QString kFileName = QStringLiteral("tavrolinbackup.bak");
// A dump or restore of a large office database takes minutes, not hours.
constexpr int kToolTimeoutMs = 60 * 60 * 1000;

// Appended to the backup path for its checksum file, and also inserted after kFileName in the
// checksum's temporary name so the abandoned-file pattern matches both kinds.
const QString kChecksumSuffix = QStringLiteral(".sha256");

// The machine in the name of a temporary file, so that a backup into a
// shared folder never takes another machine's file for its own.
QString machineTag()
{
    // Only the first 8 hex digits of the SHA-256 of the host name are kept, which is the
    // [0-9a-f]{8} group removeAbandonedTemporaries looks for.
    const QByteArray hash = QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(8));
}

// ".tavrolinbackup.bak.<pid>-<time>.<machine>.tmp"
QString temporaryPath(const QString& folder)
{
    // For pid 4120 the name is ".tavrolinbackup.bak.4120-<ms>.<tag>.tmp", created inside the
    // target folder itself so the final rename never leaves that folder.
    return QDir(folder).filePath(QStringLiteral(".%1.%2-%3.%4.tmp")
                                     .arg(kFileName)
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QDateTime::currentMSecsSinceEpoch())
                                     .arg(machineTag()));
}

// Temporary files of backups whose program was killed: this machine's
// (and those of the previous release, which carry no machine) once their
// process is gone. Another machine's are left to it.
void removeAbandonedTemporaries(const QString& folder)
{
    // Group 1 captures the pid and group 2 the optional machine tag; the optional checksum suffix
    // lets the sidecar temporaries made by writeChecksum match as well.
    static const QRegularExpression name(QStringLiteral("^\\.%1(?:%2)?\\.(\\d+)-\\d+(?:\\.([0-9a-f]{8}))?\\.tmp$")
                                             .arg(QRegularExpression::escape(kFileName),
                                                  QRegularExpression::escape(kChecksumSuffix)));
    const QString here = machineTag();
    // QDir::Hidden is needed because every temporary name starts with a dot.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(f.fileName());
        if (!m.hasMatch())
            continue;
        // A tag from another host means its pid cannot be checked here, so the file is left; a
        // name without a tag goes on to the pid check.
        if (!m.captured(2).isEmpty() && m.captured(2) != here)
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        // Files whose pid is this process, or one platform::processAlive reports alive, are kept;
        // their backup may still be running.
        if (pid == QCoreApplication::applicationPid() || platform::processAlive(pid))
            continue;
        // A failed removal is ignored; the same file is tried again when the next backup runs this
        // scan.
        QFile::remove(f.absoluteFilePath());
    }
}

// Streams the whole file through QCryptographicHash and returns 64 lowercase hex characters; a
// file that cannot be opened or read throws instead of yielding an empty hash.
QByteArray sha256Of(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("Yedek dosyası okunamadı: %1").arg(f.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        throw BackupError(QStringLiteral("Yedek dosyası okunamadı: %1").arg(f.errorString()));
    return hash.result().toHex();
}

// The checksum as written beside the backup: "<hex>  tavrolinbackup.bak"
// (what sha256sum writes, so it can be checked by hand). A file written by
// hand with certutil (the hex on a line of its own, bytes perhaps apart)
// is read too. Empty when the file holds no checksum.
QByteArray checksumIn(const QByteArray& text)
{
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-fA-F]{64}$"));
    // Lines are tried in order, and the first one yielding 64 hex digits wins. "AB12…
    // tavrolinbackup.bak" passes on its first space-separated field, while a line "ab 12 cd …"
    // fails that test and passes once its spaces are removed.
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        const QString first = line.section(QLatin1Char(' '), 0, 0);
        if (hex64.match(first).hasMatch())
            return first.toLower().toLatin1();
        const QString joined = QString(line).remove(QLatin1Char(' '));
        if (hex64.match(joined).hasMatch())
            return joined.toLower().toLatin1();
    }
    // checkChecksum treats this empty result as a file holding no checksum.
    return {};
}

// Writes the checksum of `backupTemporary` into a temporary file beside it;
// returns that file.
QString writeChecksum(const QString& backupTemporary, const QString& folder)
{
    // The name written is kFileName, not the temporary's name, because the line has to describe
    // the file after it has been renamed into place.
    const QByteArray line = sha256Of(backupTemporary) + "  " + kFileName.toUtf8() + "\n";
    // Takes a fresh temporary name and turns ".tavrolinbackup.bak." into
    // ".tavrolinbackup.bak.sha256.", so the name keeps the pid, time and machine tag the cleanup
    // pattern needs.
    const QString temporary = QDir(folder).filePath(QFileInfo(temporaryPath(folder)).fileName().replace(
        QStringLiteral(".%1.").arg(kFileName), QStringLiteral(".%1%2.").arg(kFileName, kChecksumSuffix)));
    QFile f(temporary);
    // A short write or a failed flush counts as failure; the error text is captured before close
    // and removal.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(line) != line.size() || !f.flush()) {
        const QString why = f.errorString();
        f.close();
        QFile::remove(temporary);
        throw BackupError(QStringLiteral("Yedeğin sağlama değeri yazılamadı: %1").arg(why));
    }
    f.close();
    // close() can still report an error from writing its buffer, so the file state is checked
    // again after it.
    if (f.error() != QFileDevice::NoError) {
        QFile::remove(temporary);
        throw BackupError(QStringLiteral("Yedeğin sağlama değeri yazılamadı: %1").arg(f.errorString()));
    }
    return temporary;
}

// The backup in `file` is the one its checksum file describes.
void checkChecksum(const QString& file)
{
    // Built the same way as checksumFilePath: the backup path plus ".sha256".
    const QString sidecar = file + kChecksumSuffix;
    QFile f(sidecar);
    if (!f.exists())
        throw BackupChecksumError(
            QStringLiteral("Yedeğin sağlama dosyası (%1) bulunamadı; yedeğin alındıktan sonra değişmediği doğrulanamadığı "
                           "için geri yüklenmedi. Yedek bu sürümden önce alındıysa ve dosyanın sağlam olduğundan eminseniz, "
                           "sağlama değerini yanına yazıp yeniden deneyiniz (Linux: \"sha256sum %2 > %3\", Windows: "
                           "\"certutil -hashfile %2 SHA256 > %3\").")
                .arg(QDir::toNativeSeparators(sidecar), kFileName, kFileName + kChecksumSuffix));
    if (!f.open(QIODevice::ReadOnly))
        throw BackupChecksumError(QStringLiteral("Yedeğin sağlama dosyası okunamadı: %1").arg(f.errorString()));
    // Only the first 4096 bytes are read, so the checksum line has to appear within them.
    const QByteArray expected = checksumIn(f.read(4096));
    if (expected.isEmpty())
        throw BackupChecksumError(QStringLiteral("Yedeğin sağlama dosyasında sağlama değeri yok: %1")
                                      .arg(QDir::toNativeSeparators(sidecar)));
    if (sha256Of(file) != expected)
        throw BackupChecksumError(QStringLiteral("Yedek dosyası alındıktan sonra değişmiş veya bozulmuş (sağlama değeri "
                                                 "tutmuyor); geri yüklenmedi."));
}

void requireFolder(const QString& folder)
{
    // A folder name made only of spaces counts as empty.
    if (folder.trimmed().isEmpty())
        throw BackupError(QStringLiteral("Yedekleme dizini boş."));
    if (!QFileInfo(folder).isDir())
        throw BackupError(QStringLiteral("Dizin bulunamadı: %1").arg(QDir::toNativeSeparators(folder)));
}

// Puts the checked temporary file in the place of the backup (one rename,
// which replaces the old file at once).
void moveIntoPlace(const QString& temporary, const QString& target)
{
    // rename replaces an existing target in one step; the error_code overload reports failure
    // without throwing, so the temporary can be removed before BackupError is thrown.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temporary.toStdString()),
                            std::filesystem::path(target.toStdString()), ec);
    if (ec) {
        QFile::remove(temporary);
        throw BackupError(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(QString::fromStdString(ec.message())));
    }
}

// The checked backup and then its checksum take the place of the previous
// ones. Between the two renames the new backup meets the old checksum and a
// restore refuses it, never a backup that was not checked.
void putInPlace(const QString& temporary, const QString& folder)
{
    QString checksum;
    try {
        // If the checksum cannot be written, the backup temporary goes too, and both previous
        // files stay untouched.
        checksum = writeChecksum(temporary, folder);
    } catch (const BackupError&) {
        QFile::remove(temporary);
        throw;
    }
    try {
        // On failure moveIntoPlace has already deleted the backup temporary; only the checksum
        // temporary is left for this handler to remove.
        moveIntoPlace(temporary, backupFilePath(folder));
    } catch (const BackupError&) {
        QFile::remove(checksum);
        throw;
    }
    // Not caught here: on failure moveIntoPlace deletes the checksum temporary, leaving the new
    // backup beside the previous sidecar.
    moveIntoPlace(checksum, backupFilePath(folder) + kChecksumSuffix);
}

// ---- SQLite ---------------------------------------------------------------

struct SqliteCloser {
    // sqlite3_close_v2 is a no-op on a null pointer, so a handle left by a failed open closes the
    // same way.
    void operator()(sqlite3* h) const { sqlite3_close_v2(h); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// The handle is taken into ownership before rc is checked, because sqlite3_open_v2 can hand back a
// handle even on failure. That handle still has to be closed and carries the error message.
SqliteHandle openRaw(const QString& path, int flags)
{
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
    SqliteHandle handle(h);
    if (rc != SQLITE_OK)
        throw BackupError(QStringLiteral("Veritabanı dosyası açılamadı: %1")
                              .arg(h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::number(rc)));
    // Waits up to 10 s on locks held by other connections before a call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(h, 10000);
    return handle;
}

// The file is a sound SQLite database of this program.
void checkSqliteFile(const QString& path)
{
    // Opened read-only, so checking a file never writes to it.
    SqliteHandle h = openRaw(path, SQLITE_OPEN_READONLY);
    QString result;
    bool ours = false;
    sqlite3_stmt* st = nullptr;
    // Only the first row is read: it is "ok" for a sound database, otherwise the first problem
    // found.
    if (sqlite3_prepare_v2(h.get(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        if (sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    // A failed prepare or step leaves result empty, so the message falls back to sqlite3_errmsg;
    // long reports are cut to 200 characters.
    if (result != QLatin1String("ok"))
        throw BackupError(QStringLiteral("Yedek dosyası sağlam değil (%1).")
                              .arg(result.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(h.get())) : result.left(200)));
    st = nullptr;
    // A sound SQLite file without a table named semasurumu is rejected as not this program's
    // database.
    if (sqlite3_prepare_v2(h.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'semasurumu'", -1,
                           &st, nullptr) == SQLITE_OK)
        ours = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (!ours)
        throw BackupError(QStringLiteral("Dosya bu programın veritabanı yedeği değil."));
}

void backupSqlite(Database& db, const QString& folder)
{
    const QString temporary = temporaryPath(folder);
    // VACUUM INTO refuses a target that already exists and is not empty, so a leftover file of the
    // same name is removed first.
    QFile::remove(temporary);
    try {
        // The copy is made through the program's own open connection, with the path bound as a
        // parameter rather than pasted into the SQL.
        db.exec(QStringLiteral("VACUUM INTO ?"), {temporary});
        checkSqliteFile(temporary);
    } catch (const DbError& e) {
        QFile::remove(temporary);
        throw BackupError(e.text());
    }
    putInPlace(temporary, folder);
}

void restoreSqlite(Database& db, const QString& file)
{
    // The file is checked before connections are counted, so a bad file is reported even while
    // others are connected.
    checkSqliteFile(file);
    const int others = otherConnections(db);
    if (others > 0)
        throw RestoreRefused(others);
    SqliteHandle source = openRaw(file, SQLITE_OPEN_READONLY);
    // A separate read-write handle on the live database file is the copy target, not db's own
    // connection.
    SqliteHandle target = openRaw(db.spec().sqlitePath, SQLITE_OPEN_READWRITE);
    // A null result means setup failed, and its error is recorded on the target handle.
    sqlite3_backup* copy = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!copy)
        throw BackupError(QString::fromUtf8(sqlite3_errmsg(target.get())));
    // One step copies every page in one write transaction of the target.
    const int step = sqlite3_backup_step(copy, -1);
    // finish is always called to release the backup object, even after a failed step.
    const int finish = sqlite3_backup_finish(copy);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        // The step's error takes precedence over finish's; busy or locked becomes the shared busy
        // message instead of SQLite's own text.
        const int rc = step != SQLITE_DONE ? step : finish;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            throw BackupError(kDatabaseBusyMessage);
        throw BackupError(QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

// ---- PostgreSQL -------------------------------------------------------------

QString tool(const QString& name)
{
    // Searches PATH for the executable; a missing client tool fails with an installation hint
    // rather than a process start error.
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw BackupError(QStringLiteral("%1 programı bulunamadı; PostgreSQL istemci araçlarını kurunuz.").arg(name));
    return path;
}

QStringList connectionArguments(const ConnectionSpec& spec)
{
    // --no-password makes the tool fail instead of prompting, since nobody can answer a prompt;
    // the password reaches it through PGPASSWORD in runTool.
    QStringList args{QStringLiteral("--host=%1").arg(spec.host), QStringLiteral("--port=%1").arg(spec.port),
                     QStringLiteral("--no-password")};
    if (!spec.user.isEmpty())
        args << QStringLiteral("--username=%1").arg(spec.user);
    return args;
}

// Runs a PostgreSQL tool; the password and the SSL mode go through the
// environment. Throws BackupError with the tool's own words on failure.
void runTool(const ConnectionSpec& spec, const QString& name, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited PGPASSWORD is removed first, so only the connection's own password, if it has
    // one, reaches the tool.
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!spec.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), spec.password);
    if (!spec.sslMode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), spec.sslMode);
    p.setProcessEnvironment(env);
    // Merged output lets the failure message quote whatever the tool wrote to either stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool(name), args);
    if (!p.waitForStarted())
        throw BackupError(QStringLiteral("%1 başlatılamadı.").arg(name));
    // Closing stdin means a tool that tries to read input sees end of file instead of waiting for
    // it.
    p.closeWriteChannel();
    // After the hour the process is killed and reaped before the error is thrown.
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        throw BackupError(QStringLiteral("%1 zamanında bitmedi.").arg(name));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
        // Output is cut to 600 characters; when the tool said nothing, a generic word stands in.
        throw BackupError(QStringLiteral("%1: %2").arg(name, said.isEmpty() ? QStringLiteral("hata") : said.left(600)));
    }
}

// pg_restore --list only reads the archive's table of contents and connects to no server, so a
// non-zero exit means the file is not a readable custom-format dump.
void checkDump(const QString& file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool(QStringLiteral("pg_restore")), {QStringLiteral("--list"), file});
    if (!p.waitForStarted() || !p.waitForFinished(kToolTimeoutMs) || p.exitStatus() != QProcess::NormalExit
        || p.exitCode() != 0)
        throw BackupError(QStringLiteral("Yedek dosyası okunamadı (%1).")
                              .arg(QString::fromLocal8Bit(p.readAll()).trimmed().left(300)));
}

void backupPostgres(Database& db, const QString& folder)
{
    const QString temporary = temporaryPath(folder);
    QFile::remove(temporary);
    try {
        QStringList args = connectionArguments(db.spec());
        // The custom format is what both checkDump and restorePostgres's pg_restore read.
        args << QStringLiteral("--format=custom") << QStringLiteral("--file=%1").arg(temporary)
             << QStringLiteral("--dbname=%1").arg(db.spec().database);
        runTool(db.spec(), QStringLiteral("pg_dump"), args);
        checkDump(temporary);
    } catch (const BackupError&) {
        QFile::remove(temporary);
        throw;
    }
    putInPlace(temporary, folder);
}

void restorePostgres(Database& db, const QString& file)
{
    checkDump(file);
    const int others = otherConnections(db);
    if (others > 0)
        throw RestoreRefused(others);
    QStringList args = connectionArguments(db.spec());
    // --clean with --if-exists drops existing objects first without erroring on absent ones.
    // --single-transaction makes the restore all or nothing, and --no-owner leaves the restored
    // objects owned by the connecting account.
    args << QStringLiteral("--clean") << QStringLiteral("--if-exists") << QStringLiteral("--single-transaction")
         << QStringLiteral("--no-owner") << QStringLiteral("--dbname=%1").arg(db.spec().database) << file;
    runTool(db.spec(), QStringLiteral("pg_restore"), args);
}

}  // namespace

// The count is kept in others_ for callers and also shown in the message.
RestoreRefused::RestoreRefused(int others)
    : BackupError(QStringLiteral("Veritabanını şu anda %1 başka bağlantı veya program kullanıyor; yedeğe dönmeden önce "
                                 "tüm istemci bilgisayarlarda programı kapatınız.")
                      .arg(others)),
      others_(others)
{
}

QString backupFilePath(const QString& folder)
{
    return QDir(folder).filePath(kFileName);
}

QString checksumFilePath(const QString& folder)
{
    return backupFilePath(folder) + kChecksumSuffix;
}

void backupDatabase(Database& db, const QString& folder)
{
    requireFolder(folder);
    removeAbandonedTemporaries(folder);
    // Any engine other than Sqlite is handled as PostgreSQL.
    if (db.engine() == Engine::Sqlite)
        backupSqlite(db, folder);
    else
        backupPostgres(db, folder);
}

int otherConnections(Database& db)
{
    // otherSessions gets the database path and this connection's session file, so that db's own
    // session can be left out of the count.
    if (db.engine() == Engine::Sqlite)
        return otherSessions(db.spec().sqlitePath, db.sessionFile());
    // Counts client backends on the same database except this connection's own; background and
    // server worker processes are not counted.
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                               "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                               "AND backend_type = 'client backend'"))
        .toInt();
}

void restoreDatabase(Database& db, const QString& folder)
{
    requireFolder(folder);
    const QString file = backupFilePath(folder);
    if (!QFileInfo::exists(file))
        throw BackupError(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(file)));
    // The checksum is verified before any engine check or connection count, so a changed file is
    // refused before anything else happens.
    checkChecksum(file);
    if (db.engine() == Engine::Sqlite)
        restoreSqlite(db, file);
    else
        restorePostgres(db, file);
}

}  // namespace icra::db
