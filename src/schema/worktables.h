#pragma once
// Creating the shared connection-local work tables ("#temptakip",
// "#tempfiltre" ...) from their one definition.

#include "schema/database.h"

#include <QString>

namespace icra::schema {

// Drops the work table `name` (written without "#") of this connection if it
// exists and creates it empty. Throws DbError for a name that is not defined.
void recreateWorkTable(db::Database& db, const QString& name);

}  // namespace icra::schema
