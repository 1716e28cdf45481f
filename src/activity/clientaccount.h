#pragma once
// The client current account of a file (`icramuvekkilcari`): what the
// office received from its client for the file ("A", advances for costs)
// and what it paid out to the client ("V"), and the balance between them.

#include "activity/entrytable.h"
#include "calc/money.h"

namespace icra::activity {

// The two lists of the account.
enum class ClientAccountSide { Received, Paid };

EntryTableDef icramuvekkilcari(ClientAccountSide side);

// Received minus paid for the file; an empty side counts as 0.
calc::Money clientAccountBalance(db::Database& db, qint64 icraSira);

}  // namespace icra::activity
