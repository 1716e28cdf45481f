#pragma once
// Collections of a file: the collection tables the screens write, the date
// rule, the activity log lines, the "Haricen Tahsil" mark of the file and
// which collection screen a file's currency calls for. The old-lira table
// `icratahsil` is only read where totals are formed.

#include "activity/entrytable.h"

#include <QDate>
#include <QString>

namespace icra::shell {
struct FileHeader;
}

namespace icra::activity {

// Collections in lira: the table the collection screens write.
EntryTableDef icratahsily();
// Collections of a foreign-currency file, in that currency.
EntryTableDef icratahsilxx();

inline const QString kCollectionBeforeFiling = QStringLiteral("Tahsilat tarihi, takip tarihinden küçük olamaz!");

// A collection may not be dated before the file's filing date; an empty
// date counts as earlier. A file without a filing date takes any date.
bool collectionDateAccepted(const QDate& collectionDate, const QDate& filingDate);

// The activity log lines of a saved and of a deleted lira collection:
// "dosya_id : 57 Foy yıl/no : 2012/12 > Tahsilat kaydı".
QString collectionSavedLogMessage(const shell::FileHeader& file);
QString collectionDeletedLogMessage(const shell::FileHeader& file);

// "Haricen Tahsil": the file's collections were made outside the
// enforcement office (this changes its collection fee).
void writeCollectedOutside(db::Database& db, qint64 icraSira, bool outside);

// The lira screen serves "TL" and "YTL" files (and a file without a
// currency); every other currency has the foreign-currency screen.
enum class CollectionScreen { Lira, Foreign };
CollectionScreen collectionScreenFor(const QString& currency);

}  // namespace icra::activity
