/*
 * Defines the lira and foreign-currency collection tables, the filing-date check, the log lines
 * for saving and deleting, the write of the file's outside-collection flag, and the choice of
 * screen by currency. Each function stands alone, and none keeps state.
 */
#include "activity/collections.h"

#include "calc/filekind.h"
#include "shell/activitylog.h"
#include "shell/currentfile.h"

namespace icra::activity {

EntryTableDef icratahsily()
{
    return {QStringLiteral("icratahsily"), QStringLiteral("Tahsil_"), QStringLiteral("Tahsil_num")};
}

EntryTableDef icratahsilxx()
{
    // Unlike the lira table, whose third field is Tahsil_num, this table gets an empty third
    // field.
    return {QStringLiteral("icratahsilxx"), QStringLiteral("Tahsil_"), QString()};
}

bool collectionDateAccepted(const QDate& collectionDate, const QDate& filingDate)
{
    // When the filing date is invalid, even an invalid collection date is accepted.
    if (!filingDate.isValid())
        return true;
    // A collection on the filing day itself passes. With filing on 31.01.2024, 31.01.2024 is
    // accepted and 30.01.2024 is rejected.
    return collectionDate.isValid() && collectionDate >= filingDate;
}

QString collectionSavedLogMessage(const shell::FileHeader& file)
{
    return shell::fileLogMessage(file.Icra_sira, file.Icra_foyyil, file.Icra_foyno, shell::logAction::CollectionSaved);
}

QString collectionDeletedLogMessage(const shell::FileHeader& file)
{
    return shell::fileLogMessage(file.Icra_sira, file.Icra_foyyil, file.Icra_foyno,
                                 shell::logAction::CollectionDeleted);
}

void writeCollectedOutside(db::Database& db, qint64 icraSira, bool outside)
{
    db.exec(QStringLiteral("UPDATE icra SET Icra_tahsilharciharicen = ? WHERE Icra_sira = ?"), {outside, icraSira});
}

CollectionScreen collectionScreenFor(const QString& currency)
{
    // The currency is trimmed first, so a padded "TL " still selects the lira screen.
    return calc::IsLiraCurrency(currency.trimmed()) ? CollectionScreen::Lira : CollectionScreen::Foreign;
}

}  // namespace icra::activity
