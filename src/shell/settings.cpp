/*
 * Reads and writes the workstation settings through QSettings, which keeps them in the registry on
 * Windows and in a configuration file elsewhere. Each call builds its own QSettings object, so no
 * state is shared. The object is scoped either to the application or to the organization alone
 * (empty application name). Writes are synced at once, and the derived getters fall back to
 * defaults when a value is missing or unusable.
 */
#include "shell/settings.h"

#include <QSettings>

namespace icra::shell {

namespace {
QSettings tavrolin() { return QSettings(QStringLiteral("Ombrela"), QStringLiteral("Tavrolin")); }
QSettings ombrela() { return QSettings(QStringLiteral("Ombrela"), QString()); }
}  // namespace

QString Settings::value(const QString& name) const { return tavrolin().value(name).toString(); }

void Settings::setValue(const QString& name, const QString& v)
{
    QSettings s = tavrolin();
    s.setValue(name, v);
    s.sync();
}

QString Settings::ombrelaValue(const QString& name) const { return ombrela().value(name).toString(); }

void Settings::setOmbrelaValue(const QString& name, const QString& v)
{
    QSettings s = ombrela();
    s.setValue(name, v);
    s.sync();
}

bool Settings::exists() const
{
    const QSettings s = tavrolin();
    return s.contains(ServerName) || s.contains(Sunucu);
}

QString Settings::dbUser() const
{
    const QString v = value(VeritabaniKullanici);
    return v.isEmpty() ? DefaultDbUser : v;
}

QString Settings::dbPassword() const
{
    const QSettings s = tavrolin();
    // Presence is tested rather than emptiness, so a stored empty password stays empty, whereas
    // dbUser treats an empty user as unset.
    return s.contains(VeritabaniSifre) ? s.value(VeritabaniSifre).toString() : DefaultDbPassword;
}

int Settings::dbPort() const
{
    bool ok = false;
    const int p = value(VeritabaniPort).toInt(&ok);
    // A non-number, 0 or a negative value, such as "abc" or "-5", gives port 5432.
    return ok && p > 0 ? p : 5432;
}

QString Settings::theme() const
{
    const QString v = value(EkranTema);
    return v.isEmpty() ? DefaultTheme : v;
}

QString Settings::location() { return tavrolin().fileName(); }

}  // namespace icra::shell
