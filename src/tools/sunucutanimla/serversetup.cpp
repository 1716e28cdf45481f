/*
 * Runs the server set-up. runSetup checks the server name and then reaches the database: a data
 * folder, an existing shared file, or a PostgreSQL server. A client then gets its settings written
 * at once. On the server machine, runSetup checks whether the database exists, creates or upgrades
 * it, and only then writes the server settings. Connection and preparation failures arrive as
 * DbError, are reported through the SetupReport callbacks, and end in false with no setting
 * written; the existence check never stops the run.
 */
#include "tools/sunucutanimla/serversetup.h"

#include "schema/database.h"
#include "schema/schemamanager.h"
#include "shell/startup.h"

#include <QDir>
#include <QFileInfo>

namespace icra::sunucutanimla {

namespace text {
// Each text appends to the database name, for example detached("tavrolin") gives "tavrolin
// detached".
QString detached(const QString& db) { return db + QStringLiteral(" detached"); }
QString detachFailed(const QString& db) { return db + QStringLiteral(" detach işlemi başarısız!!!"); }
QString attached(const QString& db) { return db + QStringLiteral(" Attached"); }
QString attachFailed(const QString& db) { return db + QStringLiteral(" Attached işlemi başarısız!!!"); }
}  // namespace text

namespace {

// An unset callback is skipped, so a caller may leave any SetupReport member empty.
void say(const std::function<void(const QString&)>& f, const QString& s)
{
    if (f)
        f(s);
}

// "host", "host:port" or "host\instance" (the instance has no meaning here).
db::ConnectionSpec postgresSpec(const SetupChoice& c, const QString& database)
{
    // The port starts as c.port and is replaced only by a valid port found in the server name.
    db::ConnectionSpec spec;
    spec.engine = db::Engine::Postgres;
    spec.user = c.user.trimmed();
    spec.password = c.password;
    spec.port = c.port;
    spec.database = database;
    // Everything from the first backslash on is dropped: "db1\\inst" becomes "db1". Then
    // "db1:5433" gives host "db1" and port 5433. A colon at position 0, or a suffix that is not a
    // number such as "db1:x", leaves the whole text as the host and keeps c.port.
    QString host = c.serverName.trimmed().section(QLatin1Char('\\'), 0, 0);
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            spec.port = p;
            host = host.left(colon);
        }
    }
    spec.host = host;
    return spec;
}

// The embedded database a client uses: the file named, or tavrolin.db in the folder named.
QString sharedFile(const QString& serverName)
{
    // A folder maps to the database file inside it; any other text is used as the file path as it
    // stands.
    const QString name = serverName.trimmed();
    return QFileInfo(name).isDir() ? shell::sqliteFileIn(name) : name;
}

}  // namespace

QString initialDataFolder(const shell::Settings& settings)
{
    const QString data = settings.value(shell::Settings::Data);
    return data.isEmpty() ? settings.value(shell::Settings::Path) : data;
}

bool runSetup(const SetupChoice& c, shell::Settings& settings, const SetupReport& report)
{
    // A blank or whitespace-only name only produces the message and returns false.
    if (c.serverName.trimmed().isEmpty()) {
        say(report.message, text::EnterServerName);
        return false;
    }
    say(report.status, text::PleaseWait);
    say(report.log, text::Connecting);

    // Connecting: the server (PostgreSQL) or the place of the file (embedded).
    const bool embedded = c.engine == Engine::Embedded;
    const QString folder = c.dataFolder.trimmed();
    std::unique_ptr<db::Database> connection;
    try {
        // For an embedded server only the folder is made (mkpath also succeeds when it already
        // exists). connection stays null here, and the later code uses it only for PostgreSQL.
        if (embedded && c.serverMachine) {
            if (folder.isEmpty() || !QDir().mkpath(folder))
                throw db::DbError(QStringLiteral("Veri klasörü kullanılamıyor: %1").arg(folder));
        } else if (embedded) {
            const QString file = sharedFile(c.serverName);
            // A client's shared file must already exist; it is never created here.
            if (!QFileInfo(file).isFile())
                throw db::DbError(QStringLiteral("Veri tabanı dosyası yok: %1").arg(file));
            db::ConnectionSpec spec;
            spec.sqlitePath = file;
            connection = db::Database::open(spec);
        } else {
            // The server machine connects to the "postgres" database because the office database
            // may not exist yet. A client connects straight to c.database.
            connection = db::Database::open(postgresSpec(c, c.serverMachine ? QStringLiteral("postgres") : c.database));
        }
    } catch (const db::DbError& e) {
        say(report.log, e.text());
        say(report.status, text::CannotConnect);
        return false;
    }
    say(report.log, text::Connected);
    say(report.status, text::Connected);

    // With İcra unchecked the run ends after the connection test, returns false and writes
    // nothing.
    if (!c.icra)
        return false;

    const QString engineName = embedded ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
    if (!c.serverMachine) {
        // An embedded client stores the absolute path of the file, so a folder or a relative name
        // is resolved first. An empty Sunucu marks the machine as a client.
        settings.setValue(shell::Settings::ServerName,
                          embedded ? QFileInfo(sharedFile(c.serverName)).absoluteFilePath() : c.serverName.trimmed());
        settings.setValue(shell::Settings::Sunucu, QString());
        settings.setValue(shell::Settings::Motor, engineName);
        if (!embedded) {
            settings.setValue(shell::Settings::VeritabaniKullanici, c.user.trimmed());
            settings.setValue(shell::Settings::VeritabaniSifre, c.password);
            settings.setValue(shell::Settings::VeritabaniPort, QString::number(c.port));
        }
        return true;
    }

    // "Detach": was the database there already?
    bool present = false;
    try {
        if (embedded)
            present = QFileInfo(shell::sqliteFileIn(folder)).isFile();
        else
            present = connection->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {c.database})
                          .toInt()
                      > 0;
    } catch (const db::DbError&) {
        present = false;
    }
    // This is only logged; either outcome goes on to the attach step.
    say(report.log, present ? text::detached(c.database) : text::detachFailed(c.database));

    // "Attach": create or bring up to date, with schema and reference data.
    try {
        db::ConnectionSpec spec;
        if (embedded) {
            spec.sqlitePath = shell::sqliteFileIn(folder);
        } else {
            spec = postgresSpec(c, c.database);
            // The database is ensured before it is opened, since it may still be missing.
            schema::ensurePostgresDatabase(spec);
        }
        auto target = db::Database::open(spec);
        shell::prepareDatabase(*target);
    } catch (const db::DbError& e) {
        say(report.log, text::attachFailed(c.database));
        say(report.log, e.text());
        return false;
    }
    say(report.log, text::attached(c.database));
    say(report.status, text::Done);
    settings.setValue(shell::Settings::ServerName, c.serverName.trimmed());
    settings.setValue(shell::Settings::Data, folder);
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::Motor, engineName);
    if (!embedded) {
        settings.setValue(shell::Settings::VeritabaniKullanici, c.user.trimmed());
        settings.setValue(shell::Settings::VeritabaniSifre, c.password);
        // The stored port is the effective one, so "host:5433" stores 5433 rather than the spin
        // box value, while ServerName keeps the text with ":5433".
        settings.setValue(shell::Settings::VeritabaniPort, QString::number(postgresSpec(c, c.database).port));
    }
    return true;
}

}  // namespace icra::sunucutanimla
