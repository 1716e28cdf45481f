#pragma once
// The batch account with a word after each file, for the windows that show
// a progress bar while many files are computed.

#include "calc/accounts.h"

#include <functional>

namespace icra::calc {

// As ComputeAccounts; `progress` is called after each file with the number
// of files computed so far.
std::vector<FileAccount> ComputeAccounts(db::Database& db, const std::vector<qint64>& keys, QDate calculationDate,
                                         const std::function<void(std::size_t done)>& progress);

}  // namespace icra::calc
