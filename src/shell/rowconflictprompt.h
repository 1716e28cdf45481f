#pragma once
// What a window does when its save or delete was refused because another
// workstation changed or deleted the record meanwhile: it tells the user,
// with what changed where that is known, and asks whether to reload.

#include "schema/rowconflict.h"

#include <QStringList>

namespace icra::shell {

// Shows the message of `e` (followed by `changes`, one line each, when
// given) and asks db::reloadQuestion(). True when the user wants the record
// as it is now; the window then reads it again and shows it.
bool offerReload(const db::RowChangedElsewhere& e, const QStringList& changes = {});
// The same for the message text of a RowChangedElsewhere passed on as text.
bool offerReload(const QString& message, const QStringList& changes = {});

// The text shown by offerReload.
QString conflictText(const QString& message, const QStringList& changes);

}  // namespace icra::shell
