#pragma once
// Statements sent to the engines by every connection of this process
// (queries and transaction control): the benchmarks' measure of round trips.

#include <QtGlobal>

namespace icra::db {

quint64 statementsSent();
// Counts a statement a caller sends on the connection's handle itself.
void noteStatementSent();

}  // namespace icra::db
