#pragma once
// Creates the office database's tables, indexes and views, and upgrades an
// older database in place. Running it again on a current database changes
// nothing.

#include "schema/database.h"

namespace icra::schema {

// Raised whenever the layout changes; an older database is brought up to it.
// 2: unique natural keys on iller, parametre, parametreav and alacaktip.
// 3: row versions (Satir_surum) on the tables people edit in windows.
// 4: wider names of courts, enforcement offices and notaries; the delivered
//    fees of 2019–2026, the cheque compensation and commission rates, the
//    postage and the tariff dates reach an older database with its upgrade
//    (its reference rows are loaded again, the office's own values kept).
// 5: official holidays (tatil) as reference data; the kind of a
//    notification and whether it went by e-tebligat.
constexpr int kSchemaVersion = 5;

// Names the lock (db::Database::lockExclusively) under which a database is
// created, upgraded or given its reference rows, so that two workstations or
// two runs of icra-cli never do it at the same time.
constexpr qint64 kPrepareLockKey = 0x54415652;

enum class SchemaResult { Created, Upgraded, UpToDate };

// Also makes sure that the reading login of the office's own reports exists
// and may read every table (PostgreSQL, see reportaccount.h).
SchemaResult createOrUpgrade(db::Database& db);

// Version recorded in the database; 0 when it has none yet.
int recordedVersion(db::Database& db);

// True when the database holds tables but not ours: another program's
// database, in which we create nothing.
bool holdsForeignTables(db::Database& db);

// PostgreSQL: makes sure the server at `spec` answers and that the database
// `spec.database` exists, creating it when missing. Returns true when it was created.
bool ensurePostgresDatabase(const db::ConnectionSpec& spec);

}  // namespace icra::schema
