#pragma once
// Commands of icra-cli. Each takes its own arguments (after the command
// name), prints what it did, and returns the process exit code.

#include "schema/database.h"
#include "shell/session.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <memory>

namespace icra::cli {

int cmdVeritabani(const QStringList& args);
int cmdReferans(const QStringList& args);
int cmdHesap(const QStringList& args);
int cmdEtakip(const QStringList& args);
int cmdBelge(const QStringList& args);
int cmdGuncelle(const QStringList& args);
int cmdYedek(const QStringList& args);
int cmdGeriYukle(const QStringList& args);
int cmdRapor(const QStringList& args);
int cmdKur(const QStringList& args);
int cmdToplu(const QStringList& args);
int cmdSure(const QStringList& args);
int cmdSureler(const QStringList& args);

// The options a command accepts: those followed by a value, and plain flags.
struct OptionSpec {
    QStringList valued;
    QStringList flags;
};
// Reads the arguments of a command into `values` (a flag's value is "1").
// Refused, with the reason on standard error: an argument that is not a
// known option, a valued option without a value (or followed by another
// option) or with an empty one, and an option given twice.
bool parseOptions(const QStringList& args, const OptionSpec& spec, QHash<QString, QString>& values);

// Opens the office database that a command works on. It must exist and
// carry our schema: nothing is created (raises db::DbError saying so).
std::unique_ptr<db::Database> openExisting(const QString& target);
// Opens the office database for a command about one file, with the account
// and calculation dates set to `date`; nullptr, the reason printed, when the
// file is not in it. Raises db::DbError as openExisting does.
std::unique_ptr<shell::Session> openFileSession(const QString& target, qint64 file, const QDate& date);
// Raises db::DbError when `path` is a file with content that is not a SQLite database.
void refuseNonSqliteFile(const QString& path);

// Prints to standard output / standard error, UTF-8.
void out(const QString& line);
void err(const QString& line);

// The values the account of `file` on the session's date needs and the
// database does not hold, each as "Uyarı: ..." on standard error. A
// computation that stops says nothing here: the command reports the stop.
void warnMissingValues(shell::Session& session, qint64 file);

}  // namespace icra::cli
