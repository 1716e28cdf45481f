#pragma once
// The PostgreSQL login that the office's own reports run under: it may read
// the program's tables and nothing else. It is no superuser and a member of
// no role, so the server refuses it every function that reads or writes
// files, starts programs or signals other sessions; its transactions are
// read-only and its statements time-limited by the server.
//
// Its password is drawn at random when the login is created and kept in the
// table "raporhesabi", which only the program's own account can read (the
// reading login has no right on it). The server is told only the password's
// SCRAM verifier, so the password itself appears in no server log.

#include "schema/database.h"

namespace icra::schema {

// How long the server lets one report statement run when the connection
// asks for no other limit.
constexpr int kReportRoleTimeLimitMs = 60000;

struct ReportAccount {
    QString user;
    QString password;
};

// The reading login's name for the database `database` (logins are shared by
// every database of a server, so each database has its own).
QString reportRoleName(const QString& database);

// PostgreSQL: creates the reading login and its password when missing, or
// puts its attributes and password back when they were changed, and gives it
// the right to read every table and view of the program. Needs an account
// that may create logins (CREATEROLE or superuser) for the login itself;
// without that right an existing login only gets its read rights, and a
// missing one stays missing (returns false). Runs inside the caller's
// transaction when there is one. Does nothing on SQLite (returns true).
bool ensureReportAccount(db::Database& db);

// The reading login as recorded in the database; an empty user when none
// was recorded yet.
ReportAccount recordedReportAccount(db::Database& db);

}  // namespace icra::schema
