#pragma once
// Rows of tables that have no key column of their own (`icrailkmasraf`,
// `icrahesaptablosu`) are told apart by the values of all their columns, as
// a grid shows them. Two rows with the same values are interchangeable: a
// change or a deletion affects one of them.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::calc {

// Column name and value; a null QVariant is an empty column.
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Replaces one row of `table` whose columns hold `old` by a row holding
// `now`, in one transaction. When no row holds `old` any more (another
// workstation changed or deleted it), nothing is written and
// db::RowChangedElsewhere is raised.
void ReplaceRow(db::Database& db, const QString& table, const ColumnValues& old, const ColumnValues& now);
// Deletes one row of `table` whose columns hold `old`, under the same rule.
void DeleteRow(db::Database& db, const QString& table, const ColumnValues& old);
void InsertRow(db::Database& db, const QString& table, const ColumnValues& values);

}  // namespace icra::calc
