/*
 * Reads and changes the BuroSifre table, which holds user names (Kullanici_adi) and password
 * hashes (Sifre). Lookups by name go through the dialect's folded comparisons, and passwords are
 * trimmed before hashing. The UserResult methods check their inputs in a fixed order and return
 * the first failing message before any write. DbError reaches the caller, except in ensureManager
 * and managerPasswordPending, which turn it into false.
 */
#include "shell/users.h"

#include "shell/passwords.h"
#include "shell/session.h"

namespace icra::shell {

QStringList Users::names()
{
    QStringList out;
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Kullanici_adi FROM BuroSifre ORDER BY ")
                                     + db_.dialect().orderTurkish(QStringLiteral("Kullanici_adi"))))
        out << r.text(QStringLiteral("Kullanici_adi"));
    return out;
}

QString Users::storedName(const QString& name)
{
    // A blank name returns empty without running a query, the same result as a name with no row.
    if (name.trimmed().isEmpty())
        return {};
    const db::Row r = db_.first(QStringLiteral("SELECT Kullanici_adi FROM BuroSifre WHERE ")
                                    + db_.dialect().equalsFolded(QStringLiteral("Kullanici_adi")),
                                {name.trimmed()});
    return r.has(QStringLiteral("Kullanici_adi")) ? r.text(QStringLiteral("Kullanici_adi")) : QString();
}

QString Users::complete(const QString& typed)
{
    // Text of one or two characters never completes: "ab" gives "", while "abc" runs the query.
    // The first match in Turkish order comes back in its stored spelling.
    if (typed.size() <= 2)
        return {};
    const db::Row r = db_.first(QStringLiteral("SELECT Kullanici_adi FROM BuroSifre WHERE ")
                                    + db_.dialect().startsWithFolded(QStringLiteral("Kullanici_adi"))
                                    + QStringLiteral(" ORDER BY ")
                                    + db_.dialect().orderTurkish(QStringLiteral("Kullanici_adi")),
                                {typed});
    return r.has(QStringLiteral("Kullanici_adi")) ? r.text(QStringLiteral("Kullanici_adi")) : QString();
}

QString Users::storedHash(const QString& name, bool* found)
{
    const db::Row r = db_.first(QStringLiteral("SELECT Sifre FROM BuroSifre WHERE ")
                                    + db_.dialect().equalsFolded(QStringLiteral("Kullanici_adi")),
                                {name.trimmed()});
    // found tells a missing row apart from a stored empty value, since both return "".
    if (found)
        *found = r.has(QStringLiteral("Sifre"));
    return r.has(QStringLiteral("Sifre")) ? r.text(QStringLiteral("Sifre")) : QString();
}

bool Users::login(const QString& name, const QString& typed)
{
    if (name.trimmed().isEmpty())
        return false;
    const QString stored = storedHash(name);
    if (!passwordMatches(typed, stored))
        return false;
    // A stored value that matches but is not a hash is rewritten as the hash of the typed
    // password, so the row is hashed from its first successful login on.
    if (!isPasswordHash(stored))
        setPassword(name, typed);
    return true;
}

bool Users::checkCurrentPassword(const QString& name, const QString& typed)
{
    return passwordMatches(typed.trimmed(), storedHash(name));
}

UserResult Users::changePassword(const QString& name, const QString& current, const QString& newPassword,
                                 const QString& confirm)
{
    // Empty fields are checked before the mismatch and the old-password check, so FillAll takes
    // precedence over the other messages.
    if (current.isEmpty() || newPassword.isEmpty() || confirm.isEmpty())
        return {false, userText::FillAll};
    if (newPassword != confirm)
        return {false, userText::Mismatch};
    // The window checks the current password when it is left; checked again
    // here so that no path sets a password without knowing the old one.
    if (!checkCurrentPassword(name, current))
        return {false, userText::WrongCurrent};
    setPassword(name, newPassword);
    return {true, userText::Changed};
}

UserResult Users::createUser(const QString& name, const QString& password, const QString& confirm)
{
    // The name is trimmed and cut to NameLength before the checks, so the existence test uses the
    // same name that insert() writes.
    const QString n = name.trimmed().left(NameLength);
    if (n.isEmpty() || password.isEmpty() || confirm.isEmpty())
        return {false, userText::FillAll};
    if (password != confirm)
        return {false, userText::Mismatch};
    if (exists(n))
        return {false, userText::AlreadyExists};
    insert(n, password);
    return {true, userText::Created};
}

UserResult Users::setPasswordByManager(const QString& name, const QString& newPassword, const QString& confirm)
{
    if (name.trimmed().isEmpty() || newPassword.isEmpty() || confirm.isEmpty())
        return {false, userText::FillAll};
    if (newPassword != confirm)
        return {false, userText::Mismatch};
    // Unlike changePassword, no current password is checked.
    setPassword(name, newPassword);
    return {true, userText::Changed};
}

UserResult Users::removeByManager(const QString& name, const QString& managerPassword)
{
    // The manager itself and a blank name are refused with an empty message.
    if (name.trimmed().compare(Manager, Qt::CaseInsensitive) == 0 || name.trimmed().isEmpty())
        return {false, {}};
    if (managerPassword.trimmed().isEmpty())
        return {false, userText::DeleteNeedsPassword};
    // Deletion checks the manager's password, not the password of the user being deleted.
    if (!checkCurrentPassword(Manager, managerPassword))
        return {false, userText::WrongCurrent};
    remove(name);
    return {true, userText::Deleted};
}

bool Users::ensureManager(const QString& defaultPassword)
{
    try {
        bool found = false;
        storedHash(Manager, &found);
        // A manager row is created with the default password only when missing; an existing row
        // keeps its password.
        if (!found)
            insert(Manager, defaultPassword);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool Users::managerPasswordPending(const QString& defaultPassword)
{
    try {
        const int others = db_.scalar(QStringLiteral("SELECT count(*) FROM BuroSifre WHERE NOT (")
                                          + db_.dialect().equalsFolded(QStringLiteral("Kullanici_adi"))
                                          + QStringLiteral(")"),
                                      {Manager})
                               .toInt();
        // Any user besides the manager means the office is past its first start.
        if (others > 0)
            return false;
        bool found = false;
        const QString stored = storedHash(Manager, &found);
        // The manager password is pending while the manager row is missing or still matches the
        // default password.
        return !found || passwordMatches(defaultPassword, stored);
    } catch (const db::DbError&) {
        return false;
    }
}

UserResult Users::setFirstManagerPassword(const QString& defaultPassword, const QString& newPassword,
                                          const QString& confirm)
{
    // A whitespace-only new password counts as empty. The mismatch test compares untrimmed text,
    // while the default test compares trimmed text, so " x " is refused when the default is "x".
    if (newPassword.trimmed().isEmpty() || confirm.isEmpty())
        return {false, userText::FillAll};
    if (newPassword != confirm)
        return {false, userText::Mismatch};
    if (newPassword.trimmed() == defaultPassword.trimmed())
        return {false, userText::DefaultPasswordRefused};
    bool found = false;
    storedHash(Manager, &found);
    // Updates the row if ensureManager already created it, and inserts it otherwise.
    if (found)
        setPassword(Manager, newPassword);
    else
        insert(Manager, newPassword);
    return {true, userText::ManagerPasswordSet};
}

void Users::insert(const QString& name, const QString& password)
{
    // The name is cut to NameLength here as well, so no inserted name is longer than NameLength.
    db_.exec(QStringLiteral("INSERT INTO BuroSifre (Kullanici_adi, Sifre) VALUES (?, ?)"),
             {name.trimmed().left(NameLength), hashPassword(password.trimmed())});
}

void Users::setPassword(const QString& name, const QString& password)
{
    db_.exec(QStringLiteral("UPDATE BuroSifre SET Sifre = ? WHERE ")
                 + db_.dialect().equalsFolded(QStringLiteral("Kullanici_adi")),
             {hashPassword(password.trimmed()), name.trimmed()});
}

void Users::remove(const QString& name)
{
    db_.exec(QStringLiteral("DELETE FROM BuroSifre WHERE ") + db_.dialect().equalsFolded(QStringLiteral("Kullanici_adi")),
             {name.trimmed()});
}

// A case-sensitive comparison with Users::Manager after trimming, unlike the case-insensitive test
// in removeByManager.
bool isManager(const Session& session) { return session.AktifKullanici.trimmed() == Users::Manager; }

QString managerDefaultPassword(const Session& session)
{
    const QString configured = session.settings.value(Settings::YoneticiSifre);
    // An empty configured YoneticiSifre falls back to Settings::DefaultManagerPassword.
    return configured.isEmpty() ? Settings::DefaultManagerPassword : configured;
}

}  // namespace icra::shell
