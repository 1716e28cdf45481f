#pragma once
// Widening text columns of an existing table, on either engine, keeping its
// rows. Defined with the other engine differences in dialect.cpp.

#include "schema/dialect.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace icra::db {

// Statements that give the text columns of an existing table the widths `t`
// states now; `oldWidths` names each widened column with the width it had.
// The embedded engine cannot change a check in place: it makes the table
// anew, copies the rows with their keys and goes on numbering where it was;
// its indexes must be made again afterwards, and no view may refer to the
// table meanwhile. PostgreSQL replaces the width checks.
QStringList widenTextColumnsSql(const Dialect& d, const schema::TableDef& t,
                                const std::vector<std::pair<QString, int>>& oldWidths);

}  // namespace icra::db
