#pragma once
#include <QSqlDatabase>

namespace icra::db {
// Registers the Turkish text functions (trfold, trcontains, trstarts) and the
// TURKISH collation on an open SQLite connection. Returns false when the
// driver handle is not a SQLite one.
bool registerSqliteFunctions(QSqlDatabase& db);
}
