#pragma once
// What runs between the program's start and the main window: the
// configuration is read, the database is reached (created first on a server
// machine when it is missing), and the run-time values are set.

#include "schema/database.h"
#include "shell/session.h"
#include "shell/settings.h"

#include <stdexcept>

namespace icra::shell {

// A startup step failed: `message` is what the user is shown before the program ends.
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

extern const QString kRunSetupMessage;       // "'Sunucu Tanımla' programını çalıştırınız"
QString connectionFailureMessage(const QString& driverText);

// File name of the embedded database inside the Data folder.
QString sqliteFileIn(const QString& dataFolder);

// What a workstation connects to, from its configuration. `forServerSetup`
// gives the local server of a server machine (PostgreSQL: 127.0.0.1).
db::ConnectionSpec connectionSpec(const Settings& settings, bool localServer = false);

// Server branch or client branch; raises StartupError with the message to show.
std::unique_ptr<db::Database> openConnection(const Settings& settings);

// Steps 4 and 6 to 10 of the start: dates, flags, Email_run, theme.
void loadRunTimeValues(Session& session);

// True when users other than "sa" exist; false also when the table cannot be read.
bool loginRequired(db::Database& db);

// First run on a machine without configuration: a single-workstation server
// with the embedded database in the user's data folder. Returns the folder.
QString configureSingleWorkstation(Settings& settings);

// The folder of what is delivered beside the programs (reference data,
// templates, help): $ICRA_DATA_DIR, else "data" beside the program, else the
// source tree's data folder (builds that were not installed).
QString deliveredDataFolder();

// Creates or upgrades the schema; a new or upgraded database then gets the
// delivered reference rows it lacks. Returns what was done, in Turkish
// ("oluşturuldu", "güncellendi", "güncel").
QString prepareDatabase(db::Database& db);

}  // namespace icra::shell
