#pragma once
// Creates the office database's tables, indexes and views, and upgrades an
// older database in place. Running it again on a current database changes
// nothing.

#include "schema/database.h"

namespace icra::schema {

// Raised whenever the layout changes; an older database is brought up to it.
constexpr int kSchemaVersion = 1;

enum class SchemaResult { Created, Upgraded, UpToDate };

SchemaResult createOrUpgrade(db::Database& db);

// Version recorded in the database; 0 when it has none yet.
int recordedVersion(db::Database& db);

// PostgreSQL: makes sure the server at `spec` answers and that the database
// `spec.database` exists, creating it when missing. Returns true when it was created.
bool ensurePostgresDatabase(const db::ConnectionSpec& spec);

}  // namespace icra::schema
