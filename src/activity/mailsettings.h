#pragma once
// The office's mail settings: the first row of `Email` (sender account,
// its password, recipients, subject and the send-on-save switch), and the
// locking of the stored password.
//
// The password has to be given back to the mail server, so it cannot be
// hashed. It is stored compressed and locked with a fixed key of the
// program and a fresh random salt, with a check value that tells a damaged
// value apart: "v1$" + base64(salt 16 | check 16 | locked bytes). This keeps
// the password out of plain sight in the database; it is no protection
// against someone who has both the database and the program. The mail
// settings window locks with lockMailPassword and the collection mail
// unlocks with unlockMailPassword.

#include "schema/database.h"

#include <QString>
#include <optional>

namespace icra::activity {

struct MailSettings {
    QString host;        // Email_host
    int port = 0;        // Email_port
    QString username;    // Email_username: the login and the sender address
    QString password;    // Email_password, unlocked
    QString recipients;  // Email_recipients: addresses separated by commas
    QString subject;     // Email_subject
    bool run = false;    // Email_run
};

// What a new row holds: the office's subject line, the switch on, and the
// host and port of the mail service most offices use (both can be changed).
inline const QString kDefaultMailSubject = QStringLiteral("Quilbex Yazılım icra otomasyonundan mesajınız var");
inline const QString kDefaultMailHost = QStringLiteral("smtp.gmail.com");
constexpr int kDefaultMailPort = 465;
MailSettings defaultMailSettings();

// The first row of `Email`; nullopt when the table is empty.
std::optional<MailSettings> readMailSettings(db::Database& db);

// Writes `m` into the first row of `Email`, appending the row when the
// table is empty; the password is locked on the way. Raises DbError.
void writeMailSettings(db::Database& db, const MailSettings& m);

QString lockMailPassword(const QString& password);
// The password of a locked value. A value without the "v1$" mark is taken
// as written in the clear (by hand or by an older version); a damaged
// locked value gives "".
QString unlockMailPassword(const QString& stored);

}  // namespace icra::activity
