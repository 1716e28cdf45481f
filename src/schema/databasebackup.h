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
// the previous one as it was.
//
// A restore checks the backup file the same way before it touches the
// database, and changes the database in one transaction: SQLite copies the
// backup into the database through the engine's online backup (the lock
// protocol keeps every other connection consistent); PostgreSQL runs
// pg_restore --clean --if-exists --single-transaction, and is refused while
// other connections use the database. A restore that fails leaves the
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

// Writes the backup of `db` into `folder`, replacing the previous one only
// once the new one is complete and checked. Throws BackupError.
void backupDatabase(Database& db, const QString& folder);

// Connections to the database other than `db` itself (PostgreSQL); 0 on SQLite.
int otherConnections(Database& db);

// Returns `db`'s database to the backup in `folder`. Throws BackupError
// (RestoreRefused while other connections use a PostgreSQL database); the
// database is then unchanged.
void restoreDatabase(Database& db, const QString& folder);

}  // namespace icra::db
