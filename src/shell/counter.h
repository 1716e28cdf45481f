#pragma once
// The office file counter (table sayac, one row): the working year and the
// last office file number handed out.

#include "schema/database.h"

#include <QString>

namespace icra::shell {

struct OfficeCounter {
    int Sayac_calismayili = 0;
    int Sayac_foyno = 0;
    bool exists = false;  // the table holds its row
};

// "Büro Föy No" is kept in a 16-bit column.
constexpr int kMaxOfficeFileNumber = 32767;
inline const QString kCounterTooLarge = QStringLiteral("Büro Föy No en fazla 32767 olabilir!");

OfficeCounter readCounter(db::Database& db);
// "" when saved; otherwise the message that refuses the values.
QString saveCounter(db::Database& db, const OfficeCounter& counter);

}  // namespace icra::shell
