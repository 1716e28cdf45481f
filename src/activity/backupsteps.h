#pragma once
// What "Tamam" of the backup window does, in either mode, with the
// window's messages: checking the folder, making the backup, and returning
// the database to it after the user confirmed.

#include <QString>

namespace icra::shell {
class Session;
}

namespace icra::activity {

// A line break of these messages: a line feed followed by a carriage return.
inline const QString kBreak = QStringLiteral("\n\r");
inline const QString kBackupDone = QStringLiteral("Veritabanı başarıyla yedeklendi");
inline const QString kBackupFailed = QStringLiteral("Veritabanı yedeklenemedi. Lütfen tekrar deneyiniz.");
inline const QString kNoServer = QStringLiteral("Sunucuya bağlantı sağlanamıyor.");
inline const QString kFolderMissing = QStringLiteral("Lütfen yedekleme dizinini seçiniz.");
inline const QString kRestoreWarning = QStringLiteral("Yedeğe dönme işlemini yapmadan önce tüm istemci bilgisayarlardaki")
                                       + kBreak
                                       + QStringLiteral("'Ombrela İcra Otomasyonu' programının kapalı olduğundan emin olunuz.");
inline const QString kRestoreNotFound = QStringLiteral("Belirtmiş olduğunuz dizinde yedeklenmiş dosya bulunamadı") + kBreak
                                        + QStringLiteral("Lütfen daha önce yedek almış olduğunuz dizini işaret ediniz.");
inline const QString kRestoreQuestion = QStringLiteral("Yedekleme işleminden sonra girmiş olduğunuz kayıtlar silinecektir.")
                                        + kBreak + QStringLiteral("Yedeğe dönmek istediğinizden emin misiniz?");
inline const QString kRestoreDone = QString(27, QLatin1Char(' ')) + QStringLiteral("İşlem başarıyla tamamlandı...") + kBreak
                                    + QStringLiteral("Lütfen 'Ombrela İcra Otomasyonu' programını yeniden başlatınız.");
inline const QString kRestoreFailed = QStringLiteral("Yedeğe dönme işlemi tamamlanamadı. Lütfen tekrar deneyiniz.");
inline const QString kDatabaseUnchanged = QStringLiteral("Veritabanı değiştirilmedi.");

// Backup mode: true when the backup was made (the window then closes). The
// reason of a failure goes into the activity log.
bool runBackup(shell::Session& session, const QString& folder);

enum class RestoreOutcome { Refused, NotFound, Declined, Restored, Failed };
// Restore mode: the checks, the question, the restore. After Restored the
// program must end and be started again.
RestoreOutcome runRestore(shell::Session& session, const QString& folder);

}  // namespace icra::activity
