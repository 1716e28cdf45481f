#pragma once
// The per-user configuration of a workstation. On Windows these are the
// registry keys HKCU\Software\Ombrela\Tavrolin and HKCU\Software\Ombrela;
// elsewhere an INI file in the user's configuration folder. Every value is a
// string; a missing value reads as "".

#include <QString>

namespace icra::shell {

class Settings {
public:
    // Values of the Tavrolin key.
    static inline const QString ServerName = QStringLiteral("ServerName");
    static inline const QString Sunucu = QStringLiteral("Sunucu");
    static inline const QString Data = QStringLiteral("Data");
    static inline const QString Path = QStringLiteral("Path");
    static inline const QString TTFaizDetay = QStringLiteral("TTFaizDetay");
    static inline const QString TTAlacakliAdres = QStringLiteral("TTAlacakliAdres");
    static inline const QString BugunOderse = QStringLiteral("BugunOderse");
    static inline const QString EkranTema = QStringLiteral("EkranTema");
    static inline const QString Update = QStringLiteral("Update");
    // Database engine of this workstation: "sqlite" (default) or "postgresql".
    static inline const QString Motor = QStringLiteral("Motor");
    // PostgreSQL account and port. The account defaults to the one the
    // office's clients have always used.
    static inline const QString VeritabaniKullanici = QStringLiteral("VeritabaniKullanici");
    static inline const QString VeritabaniSifre = QStringLiteral("VeritabaniSifre");
    static inline const QString VeritabaniPort = QStringLiteral("VeritabaniPort");
    // Certificate file of the authority that signed the office's own mail
    // server (read by eposta); empty: the system's certificate store.
    static inline const QString EpostaSertifika = QStringLiteral("EpostaSertifika");
    // Base web address of the maker's small text files (message, release date); empty: no fetch.
    static inline const QString WebAdresi = QStringLiteral("WebAdresi");
    // Web address of the central bank's daily indicative rates file (the
    // "today" file); empty: the exchange-rate window fetches nothing.
    static inline const QString MerkezBankasiKurAdresi = QStringLiteral("MerkezBankasiKurAdresi");
    // Password given to the manager "sa" when the user table has no row for him.
    static inline const QString YoneticiSifre = QStringLiteral("YoneticiSifre");
    // The maker's name and contact details, shown in the caption and the about window.
    static inline const QString UreticiAdi = QStringLiteral("UreticiAdi");
    static inline const QString UreticiTelefon = QStringLiteral("UreticiTelefon");
    static inline const QString UreticiEposta = QStringLiteral("UreticiEposta");
    static inline const QString UreticiWeb = QStringLiteral("UreticiWeb");
    // Value of the Ombrela key.
    static inline const QString UserID = QStringLiteral("UserID");

    static inline const QString DefaultTheme = QStringLiteral("GlassOceans");
    static inline const QString DefaultDbUser = QStringLiteral("sa");
    static inline const QString DefaultDbPassword = QStringLiteral("5069720857");
    static inline const QString DefaultManagerPassword = QStringLiteral("vezdo");
    static inline const QString DefaultMakerName = QStringLiteral("Quilbex Yazılım");

    QString value(const QString& name) const;          // Tavrolin key
    void setValue(const QString& name, const QString& v);
    QString ombrelaValue(const QString& name) const;   // Ombrela key
    void setOmbrelaValue(const QString& name, const QString& v);
    bool exists() const;  // anything written yet (ServerName or Sunucu)

    // Derived values with their defaults.
    bool isServer() const { return value(Sunucu) == QLatin1String("1"); }
    bool usesPostgres() const { return value(Motor).compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0; }
    QString dbUser() const;
    QString dbPassword() const;
    int dbPort() const;
    QString theme() const;

    // Where the configuration lives, for the configuration display and the README.
    static QString location();
};

}  // namespace icra::shell
