#pragma once
// Completion of a typed user name: after each key other than Backspace, a
// text longer than two characters is completed to the first user whose
// name begins with it; the caret stays and the completed rest is selected.

#include "schema/database.h"

class QLineEdit;

namespace icra::shell {

void attachUserNameCompletion(QLineEdit* edit, db::Database& db);

}  // namespace icra::shell
