#pragma once
// "Bağlantıyı sına" of the server setup tool: reaches the database the
// office will use, prepares it on the server machine, and writes the
// configuration values the main program reads (ServerName, Sunucu, Data,
// Motor and, for PostgreSQL, the account and port).
//
// The two engines stand in for attaching database files to a server:
//   embedded (SQLite)  server: the file tavrolin.db in the data folder is
//                      created, or checked and brought up to date;
//                      client: the server name is the shared database file
//                      (or the folder that holds it) and must open;
//   PostgreSQL         server: the database is created with its schema and
//                      reference data when missing, upgraded otherwise;
//                      client: the office database on the named server must
//                      answer.
// "Detach" is the check that the database was already there; like its
// original it never stops the set-up. No account is built in: PostgreSQL is
// reached with the account the user typed.

#include "shell/settings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace icra::sunucutanimla {

namespace text {
inline const QString EnterServerName = QStringLiteral("Lütfen, \"Sunucu bilgisayar adı\" bilgisini giriniz!");
inline const QString PleaseWait = QStringLiteral("Lütfen bekleyin...");
inline const QString Connecting = QStringLiteral("Veritabanına bağlanıyor...");
inline const QString Connected = QStringLiteral("Veritabanına bağlantı başarılı");
inline const QString CannotConnect = QStringLiteral("Belirtmiş olduğunuz sunucuya bağlantı sağlanamıyor!!!");
inline const QString Done = QStringLiteral("Başarıyla tamamlandı");
QString detached(const QString& db);        // "tavrolin detached"
QString detachFailed(const QString& db);    // "tavrolin detach işlemi başarısız!!!"
QString attached(const QString& db);        // "tavrolin Attached"
QString attachFailed(const QString& db);    // "tavrolin Attached işlemi başarısız!!!"
}  // namespace text

enum class Engine { Embedded, Postgres };

struct SetupChoice {
    Engine engine = Engine::Embedded;
    bool serverMachine = false;
    bool icra = true;
    QString serverName;   // computer name (PostgreSQL: "host" or "host:port"); embedded client: the shared file
    QString dataFolder;   // server machine: where the embedded database lives
    QString user;         // PostgreSQL account
    QString password;
    int port = 5432;
    QString database = QStringLiteral("tavrolin");
};

// What the window shows as the set-up goes.
struct SetupReport {
    std::function<void(const QString&)> log;      // one line of the progress log
    std::function<void(const QString&)> status;   // the status line
    std::function<void(const QString&)> message;  // a message box
};

// Runs the set-up and returns true when the configuration was written.
bool runSetup(const SetupChoice& choice, shell::Settings& settings, const SetupReport& report);

// The data folder field on activation: `Data`, or `Path` when it is empty.
QString initialDataFolder(const shell::Settings& settings);

}  // namespace icra::sunucutanimla
