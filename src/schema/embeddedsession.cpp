/*
 * Marks a session on an embedded database file with a locked QLockFile in the folder beside it,
 * and counts the sessions of other programs. The constructor names its file after host, process
 * number and a per-process counter, locks it and records its path in a process-wide registry under
 * registryMutex; the destructor takes it out of the registry and unlocks. otherSessions() walks
 * the "*.lock" files, skips its own and asks running(), which trusts the registry first, then the
 * lock's recorded host and process, and falls back to the operating system's file lock. Files
 * found not running whose lock names this host are deleted.
 */
#include "schema/embeddedsession.h"

#include "schema/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

namespace icra::db {

namespace {

// Guards every read and change of registry(), which sessions on any thread of the process share.
QMutex registryMutex;
// The lock files of the sessions of this process.
QSet<QString>& registry()
{
    static QSet<QString> files;
    return files;
}

// Every character that is not an ASCII letter or digit becomes '_', so "ofis-pc.local" gives
// "ofis_pc_local"; at most 40 characters are kept.
QString hostPart()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host) {
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            c = QLatin1Char('_');
    }
    return host.isEmpty() ? QStringLiteral("istasyon") : host.left(40);
}

bool running(const QString& path)
{
    {
        QMutexLocker lock(&registryMutex);
        // A session of this process counts as running without probing, since its own lock info
        // carries our process number and would read as stale below.
        if (registry().contains(path))
            return true;
    }
    QLockFile probe(path);
    qint64 pid = 0;
    QString host, program;
    if (!probe.getLockInfo(&pid, &host, &program))
        return platform::lockHeldElsewhere(path);  // unreadable: being written, or another kind of file
    if (host != QSysInfo::machineHostName())
        return platform::lockHeldElsewhere(path);
    if (pid == QCoreApplication::applicationPid())
        return false;  // ours would be registered: left by an earlier process with our number
    return platform::processAlive(pid);
}

}  // namespace

QString sessionFolder(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absoluteFilePath() + QStringLiteral(".oturumlar");
}

EmbeddedSession::EmbeddedSession(const QString& databaseFile)
{
    // Gives each session of the process its own file name, so two sessions on one database in one
    // process do not collide.
    static QAtomicInt counter;
    const QString folder = sessionFolder(databaseFile);
    if (!QDir().mkpath(folder))
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2-%3.lock")
                                                   .arg(hostPart())
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(counter.fetchAndAddRelaxed(1)));
    QFile::remove(path);  // left by an ended process that had our number: ours cannot exist yet
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    // A single attempt with no wait; on failure file_ stays empty and the session is unmarked.
    if (!lock->tryLock(0))
        return;
    lock_ = std::move(lock);
    file_ = path;
    QMutexLocker guard(&registryMutex);
    registry().insert(file_);
}

EmbeddedSession::~EmbeddedSession()
{
    // An empty file_ means the constructor gave up and lock_ is null, so there is nothing to undo.
    if (file_.isEmpty())
        return;
    {
        QMutexLocker guard(&registryMutex);
        registry().remove(file_);
    }
    lock_->unlock();
}

int otherSessions(const QString& databaseFile, const QString& ownFile)
{
    const QDir folder(sessionFolder(databaseFile));
    if (!folder.exists())
        return 0;
    // Compared as absolute paths so a relative ownFile still matches the listed entries; an empty
    // one skips nothing.
    const QString own = ownFile.isEmpty() ? QString() : QFileInfo(ownFile).absoluteFilePath();
    int count = 0;
    for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString path = f.absoluteFilePath();
        if (path == own)
            continue;
        if (running(path)) {
            ++count;
            continue;
        }
        qint64 pid = 0;
        QString host, program;
        // Only files whose lock names this host are deleted; one from another machine is left for
        // that machine to judge.
        if (QLockFile(path).getLockInfo(&pid, &host, &program) && host == QSysInfo::machineHostName())
            QFile::remove(path);  // its program on this machine has ended
    }
    return count;
}

}  // namespace icra::db
