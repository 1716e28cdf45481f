/*
 * A lira expense table without a key column and with the default description width.
 */
#include "activity/expenses.h"

namespace icra::activity {

EntryTableDef icramasrafy()
{
    return {QStringLiteral("icramasrafy"), QStringLiteral("Masraf_"), QString()};
}

}  // namespace icra::activity
