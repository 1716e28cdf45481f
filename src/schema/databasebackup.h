#pragma once
// Backing the office database up into one file and returning it to that
// file, on either engine.
//
// SQLite: a consistent copy of the open database (VACUUM INTO), made while it
// is in use; PostgreSQL: pg_dump in its custom format, run with the
// connection's own account (the password reaches pg_dump through its
// environment, never its command line). In both, the copy is first written
// to a temporary file in the same folder and checked (SQLite's integrity
// check; PostgreSQL: pg_restore can read its table of contents); only then
// does it take the place of the previous backup, so a failed backup leaves
// the previous one as it was. The SHA-256 checksum of the backup is written
// beside it ("tavrolinbackup.bak.sha256") and renamed into place after it.
//
// A restore checks the backup file the same way before it touches the
// database, and changes the database in one transaction: SQLite copies the
// backup into the database through the engine's online backup (the lock
// protocol keeps every other connection consistent); PostgreSQL runs
// pg_restore --clean --if-exists --single-transaction. Both are refused
// while others use the database (PostgreSQL: other connections; SQLite:
// sessions of other programs, db::EmbeddedSession). A restore that fails leaves the
// database as it was.

#include "schema/database.h"

#include <QString>

#include <stdexcept>

namespace icra::db {

// A backup or restore that could not be done; text() says why (in Turkish,
// for the detail line of the window's message and for the command line).
class BackupError : public DbError {
public:
    using DbError::DbError;
};

// The backup is not the one that was written: its checksum file
// ("tavrolinbackup.bak.sha256") is missing or does not match. text() says
// so and what to do.
class BackupChecksumError : public BackupError {
public:
    using BackupError::BackupError;
};

// The restore was refused because other connections use the database.
class RestoreRefused : public BackupError {
public:
    explicit RestoreRefused(int others);
    int others() const { return others_; }

private:
    int others_;
};

// "tavrolinbackup.bak" in `folder`.
QString backupFilePath(const QString& folder);
// "tavrolinbackup.bak.sha256" in `folder`: the SHA-256 checksum of the
// backup, written with it (as sha256sum writes it).
QString checksumFilePath(const QString& folder);

// Writes the backup of `db` into `folder` with its checksum, replacing the
// previous ones only once the new backup is complete and checked. Temporary
// files that backups killed on this machine left behind are removed first.
// Throws BackupError.
void backupDatabase(Database& db, const QString& folder);

// Connections to the database other than `db` itself: PostgreSQL's
// other client connections; on SQLite the running sessions of other
// programs and connections (db::EmbeddedSession) other than `db`'s own.
int otherConnections(Database& db);

// Returns `db`'s database to the backup in `folder`. A backup whose checksum
// is missing or does not match is refused (BackupChecksumError), and so is
// the restore while others use the database (RestoreRefused). Throws
// BackupError; the database is then unchanged.
void restoreDatabase(Database& db, const QString& folder);

}  // namespace icra::db
