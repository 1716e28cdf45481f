#pragma once
// The program's users (table BuroSifre) and the rules of the login, the
// password change, the user creation and the manager panel. The windows only
// show what these return; every message text of those windows lives here.
//
// Passwords are stored as salted hashes (passwords.h). As before, the stored
// password counts as trimmed: a new password is hashed without its outer
// blanks, the login compares the typed text as it is (a trailing blank makes
// it differ), and the password change compares the current password trimmed.

#include "schema/database.h"

#include <QString>
#include <QStringList>

namespace icra::shell {

class Session;

namespace userText {
inline const QString WrongLogin = QStringLiteral("Yanlış kullanıcı adı veya parola!");
inline const QString WrongCurrent = QStringLiteral("Şifreyi yanlış girdiniz. Lütfen tekrar deneyiniz.");
inline const QString FillAll = QStringLiteral("Lütfen tüm alanları doldurunuz!");
inline const QString Mismatch =
    QStringLiteral("Girmiş olduğunuz parolalar birbirinden farklı, lütfen tekrar deneyiniz.");
inline const QString Changed = QStringLiteral("Seçili kullanıcının şifresi başarıyla değiştirildi.");
inline const QString AlreadyExists = QStringLiteral("Bu isimde bir kullanıcı zaten mevcut!");
inline const QString Created = QStringLiteral("Kullanıcı başarıyla oluşturuldu.");
inline const QString ManagerNeeded = QStringLiteral("Yönetici oturumu almalısınız ");
inline const QString ManagerInsertFailed = QStringLiteral("Kayit insert Şifre hatası !");
inline const QString AskDelete = QStringLiteral("Seçili kullanıcı kaydı silinecek ...");
inline const QString DeleteNeedsPassword = QStringLiteral("Kullanıcıyı silmek için lütfen şifresini giriniz!");
inline const QString Deleted = QStringLiteral("Seçili kullanıcı başarıyla silindi.");
// The first start of an office: the manager's own password.
inline const QString FirstManagerPassword = QStringLiteral(
    "Yönetici \"sa\" henüz varsayılan şifreyle duruyor. Kullanıcıları, şifreleri ve log dosyasını yöneten "
    "Yönetici paneline Araçlar > Yönetici paneli menüsünden \"sa\" kullanıcı adı ve bu şifreyle girilir. "
    "Lütfen şimdi büronuzun yönetici şifresini belirleyin.");
inline const QString DefaultPasswordRefused = QStringLiteral("Lütfen varsayılan şifreden farklı bir şifre giriniz.");
inline const QString ManagerPasswordSet = QStringLiteral(
    "Yönetici şifresi kaydedildi. Yönetici paneline Araçlar > Yönetici paneli menüsünden \"sa\" kullanıcı adı "
    "ve bu şifreyle girebilirsiniz.");
}  // namespace userText

// What a form operation ended with: `ok` and the message to show (empty: none).
struct UserResult {
    bool ok = false;
    QString message;
};

class Users {
public:
    static inline const QString Manager = QStringLiteral("sa");
    static constexpr int NameLength = 30;
    static constexpr int PasswordLength = 10;

    explicit Users(db::Database& db) : db_(db) {}

    // Every user name, trimmed, in alphabetical order.
    QStringList names();
    // The stored name of the user called `name` (same letters, any case), or "".
    QString storedName(const QString& name);
    bool exists(const QString& name) { return !storedName(name).isEmpty(); }

    // Completion of a typed user name: for a text longer than two
    // characters, the first user whose name begins with it; otherwise "".
    QString complete(const QString& typed);

    // The login: true when the user exists, has a password and `typed` is
    // it (not trimmed). A password stored in the clear by an older version is
    // replaced by its hash on the first successful login.
    bool login(const QString& name, const QString& typed);
    // The check on leaving "Mevcut Parola": the typed password trimmed.
    bool checkCurrentPassword(const QString& name, const QString& typed);

    // Password change window: "Tamam".
    UserResult changePassword(const QString& name, const QString& current, const QString& newPassword,
                              const QString& confirm);
    // User creation window: "Tamam". `name` is kept to 30 characters.
    UserResult createUser(const QString& name, const QString& password, const QString& confirm);
    // Manager panel: "Şifre Değiştir" sets a new password without the old one.
    UserResult setPasswordByManager(const QString& name, const QString& newPassword, const QString& confirm);
    // Manager panel: "Kullanıcıyı Sil" after the question was answered
    // "Evet": the manager confirms with his own password. The manager himself
    // is never deleted (ok false, no message).
    UserResult removeByManager(const QString& name, const QString& managerPassword);

    // Makes sure the manager "sa" exists, with `defaultPassword` when he
    // has to be created. False when the row could not be written.
    bool ensureManager(const QString& defaultPassword);

    // The first start of an office: no user besides the manager, and the
    // manager has no password of the office's own yet (no row, or the
    // default password still works). False when the table cannot be read.
    bool managerPasswordPending(const QString& defaultPassword);
    // Sets the manager's first own password (creating his row when needed).
    // Refuses empty fields, two different entries and the default password.
    UserResult setFirstManagerPassword(const QString& defaultPassword, const QString& newPassword,
                                       const QString& confirm);

    // Low-level writes; the password is hashed here.
    void insert(const QString& name, const QString& password);
    void setPassword(const QString& name, const QString& password);
    void remove(const QString& name);

private:
    QString storedHash(const QString& name, bool* found = nullptr);
    db::Database& db_;
};

// Whether the manager panel may open for the logged-in user.
bool isManager(const Session& session);

// The password the manager "sa" gets when his row has to be created: the
// configuration value YoneticiSifre, else the delivered default.
QString managerDefaultPassword(const Session& session);

}  // namespace icra::shell
