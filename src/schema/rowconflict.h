#pragma once
// A write that found no row as it was read: another workstation changed or
// deleted the record after this one loaded it. Every update and delete of a
// record a user edits states what it read (its row version, or all of its
// values for tables without a key); when nothing matches, nothing is written
// and this is raised so the window can tell the user and offer to reload.

#include "schema/database.h"

#include <QString>

namespace icra::db {

class RowChangedElsewhere : public DbError {
public:
    // `what` names the record for the user ("borçlu", "tahsilat satırı" ...).
    explicit RowChangedElsewhere(const QString& what)
        : DbError(messageFor(what)), what_(what) {}

    const QString& record() const { return what_; }

    static QString messageFor(const QString& what)
    {
        return QStringLiteral("Bu kayıt (%1) siz açtıktan sonra başka bir iş istasyonunda değiştirildi "
                              "veya silindi. Değişiklikleriniz kaydedilmedi.")
            .arg(what);
    }

private:
    QString what_;
};

// The question that follows the message in a window.
inline QString reloadQuestion()
{
    return QStringLiteral("Kaydın güncel hâli yeniden yüklensin mi?");
}

// Raises RowChangedElsewhere when an update or delete touched no row.
inline void requireRow(int affected, const QString& what)
{
    if (affected == 0)
        throw RowChangedElsewhere(what);
}

}  // namespace icra::db
