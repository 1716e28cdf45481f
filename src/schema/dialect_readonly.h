#pragma once
// Running a statement that may read but never write, stopped after a time
// limit (a report written by the office), on either engine. Defined with
// the other engine differences in dialect.cpp.

#include "schema/dialect.h"

#include <QSqlDatabase>
#include <QStringList>

namespace icra::db {

// The statements that put the connection into that state, and those that
// take it out again (ending in a rollback where the engine has transactions
// for it).
QStringList beginReadOnlySql(const Dialect& d, int timeLimitMs);
QStringList endReadOnlySql(const Dialect& d);
// Arms (ms > 0) or removes (0) the time limit where the engine has no
// statement for it.
void limitStatementTime(const Dialect& d, const QSqlDatabase& db, int timeLimitMs);

}  // namespace icra::db
