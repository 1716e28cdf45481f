#pragma once
// The first steps of a new office, shown in the empty file list until the
// office has saved its first file.

#include "schema/database.h"

#include <QString>

namespace icra::shell {

// Rich text: what to set up first and how to open the first file.
extern const QString kFirstStepsText;

// True once the office has at least one saved file (a new file that was
// never saved, proceeding type "00001", does not count). A table that
// cannot be read counts as "has files": the hint is then left out.
bool officeHasFiles(db::Database& db);

}  // namespace icra::shell
