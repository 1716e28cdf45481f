#pragma once
// Who has an embedded (SQLite) database file open. Every program that opens
// the office's database file marks its session with a lock file in the
// folder "<database file>.oturumlar" beside it, one per session, held
// (QLockFile) until the session ends. A restore counts the sessions of
// others and is refused while there are any, as PostgreSQL's is while other
// connections exist. A lock file left by a program that ended without
// removing it (killed, or its machine switched off) is not counted: on this
// machine its process is gone; from another machine it is no longer locked.

#include <QString>

#include <memory>

class QLockFile;

namespace icra::db {

class EmbeddedSession {
public:
    // Marks a session on `databaseFile`. When the folder cannot be written
    // (a read-only share) the session is not marked and file() is empty.
    explicit EmbeddedSession(const QString& databaseFile);
    ~EmbeddedSession();
    EmbeddedSession(const EmbeddedSession&) = delete;
    EmbeddedSession& operator=(const EmbeddedSession&) = delete;

    // The session's lock file; empty when none could be made.
    const QString& file() const { return file_; }

private:
    std::unique_ptr<QLockFile> lock_;
    QString file_;
};

// "<databaseFile>.oturumlar"
QString sessionFolder(const QString& databaseFile);

// The sessions on `databaseFile` that are still running, other than the one
// whose lock file is `ownFile`. Lock files left by ended programs of this
// machine are removed on the way.
int otherSessions(const QString& databaseFile, const QString& ownFile);

}  // namespace icra::db
