#pragma once
// Expenses of a file. The screen shows and writes the lira table
// `icramasrafy`; the old-lira table `icramasraf` is only read where totals
// are formed. Expenses have no date rule; only the change of a saved expense
// is written to the activity log.

#include "activity/entrytable.h"

namespace icra::activity {

EntryTableDef icramasrafy();

}  // namespace icra::activity
