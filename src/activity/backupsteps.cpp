/*
 * Runs the backup and restore steps behind the backup window, showing each outcome through
 * shell::messages() and writing database error texts to the activity log. Both functions use the
 * trimmed folder. runRestore checks the folder, the backup file and the user's answer before it
 * touches the connection, and reports through RestoreOutcome which step stopped it.
 */
#include "activity/backupsteps.h"

#include "schema/databasebackup.h"
#include "shell/activitylog.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QFileInfo>

namespace icra::activity {

namespace {

void logReason(shell::Session& session, const QString& what, const QString& reason)
{
    shell::WriteActivityLog(session, QStringLiteral("%1: %2").arg(what, reason));
}

}  // namespace

bool runBackup(shell::Session& session, const QString& folder)
{
    if (folder.trimmed().isEmpty()) {
        shell::messages().warn(kFolderMissing);
        return false;
    }
    if (!session.connected()) {
        shell::messages().error(kBackupFailed);
        return false;
    }
    // Only a DbError is caught here: the user sees a fixed message and the error text goes to the
    // log.
    try {
        db::backupDatabase(session.db(), folder.trimmed());
    } catch (const db::DbError& e) {
        shell::messages().error(kBackupFailed);
        logReason(session, QStringLiteral("Veritabanı yedeklenemedi"), e.text());
        return false;
    }
    shell::messages().inform(kBackupDone);
    return true;
}

RestoreOutcome runRestore(shell::Session& session, const QString& folder)
{
    if (folder.trimmed().isEmpty()) {
        shell::messages().warn(kFolderMissing);
        return RestoreOutcome::Refused;
    }
    if (!QFileInfo::exists(db::backupFilePath(folder.trimmed()))) {
        shell::messages().warn(kRestoreNotFound);
        return RestoreOutcome::NotFound;
    }
    // The destructive question comes only after the backup file was found, so the user is never
    // asked about a folder without a backup.
    if (!shell::messages().askDestructive(kRestoreQuestion))
        return RestoreOutcome::Declined;
    if (!session.connected()) {
        shell::messages().error(kRestoreFailed);
        return RestoreOutcome::Failed;
    }
    // Handlers are tried in order. A refused restore shows its reason and is not logged. A
    // checksum error shows and logs its reason and adds that the database was not changed. Any
    // other DbError shows only that the database was not changed and logs its text.
    try {
        db::restoreDatabase(session.db(), folder.trimmed());
    } catch (const db::RestoreRefused& e) {
        shell::messages().error(kRestoreFailed + kBreak + e.text());
        return RestoreOutcome::Failed;
    } catch (const db::BackupChecksumError& e) {
        shell::messages().error(kRestoreFailed + kBreak + e.text() + kBreak + kDatabaseUnchanged);
        logReason(session, QStringLiteral("Yedeğe dönülemedi"), e.text());
        return RestoreOutcome::Failed;
    } catch (const db::DbError& e) {
        shell::messages().error(kRestoreFailed + kBreak + kDatabaseUnchanged);
        logReason(session, QStringLiteral("Yedeğe dönülemedi"), e.text());
        return RestoreOutcome::Failed;
    }
    shell::messages().inform(kRestoreDone);
    return RestoreOutcome::Restored;
}

}  // namespace icra::activity
