#pragma once
// Statements sent to the engines by every connection of this process
// (queries and transaction control): the benchmarks' measure of round trips.

#include <QtGlobal>

namespace icra::db {

quint64 statementsSent();

}  // namespace icra::db
