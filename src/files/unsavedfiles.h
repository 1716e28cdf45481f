#pragma once
// Files opened with "Yeni" and not saved yet carry the type "00001". Such a
// file may be in the middle of being entered on another workstation, so the
// clean-up that removes abandoned ones spares it: only this workstation's
// own unsaved files and those opened more than a day ago are removed.
//
// The workstation and the opening time are kept in the icra columns
// Icra_istasyon and Icra_acilistarihi. On a database without them the
// clean-up removes nothing besides the file being cancelled.

#include "schema/database.h"

#include <QDateTime>
#include <QString>

namespace icra::files {

// The name this workstation is known by (its host name).
QString workstationName();

// True when the database records which workstation opened a file.
bool recordsWorkstation(db::Database& db);

// Records that `workstation` opened the new file `icraSira` at `now`
// (nothing on a database without the columns).
void markNewFile(db::Database& db, qint64 icraSira, const QString& workstation, const QDateTime& now);

// Removes the unsaved files that `workstation` left behind and every unsaved
// file opened before `now` minus one day, with their party links.
// Returns the number of files removed.
int removeAbandonedNewFiles(db::Database& db, const QString& workstation, const QDateTime& now);

}  // namespace icra::files
