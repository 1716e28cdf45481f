#pragma once
// Splitting a script of several SQL statements the way each engine itself
// reads it, so that a ";" inside a statement does not end it:
//
// SQLite: a statement ends at a ";" after which sqlite3_complete() calls the
// text complete; a ";" inside a quoted text or name, a comment, or the body
// of a CREATE TRIGGER (up to its END) does not end it.
//
// PostgreSQL: a ";" ends a statement outside quoted texts ('...', E'...'
// with backslash escapes), quoted names ("..."), dollar-quoted bodies
// ($$...$$, $tag$...$tag$), comments (-- and nested /* */), parentheses and
// the BEGIN ... END body of CREATE [OR REPLACE] FUNCTION | PROCEDURE (the
// rules psql follows).
//
// Each statement comes without its closing ";" and without the blanks and
// comments before it; statements that hold nothing but blanks and comments
// are dropped. Text after the last ";" is a statement of its own.

#include "schema/dialect.h"

#include <QString>
#include <QStringList>

namespace icra::db {

QStringList splitSqliteScript(const QString& script);
QStringList splitPostgresScript(const QString& script);
// The one of the two for `engine`.
QStringList splitScript(Engine engine, const QString& script);

}  // namespace icra::db
