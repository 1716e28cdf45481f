#include "shell/startup.h"

#include "schema/reference/csv.h"
#include "schema/reference/loader.h"
#include "schema/schemamanager.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace icra::shell {

const QString kRunSetupMessage = QStringLiteral("'Sunucu Tanımla' programını çalıştırınız");

namespace {

// "HOST", "HOST:PORT" or "HOST\INSTANCE" (the instance part has no meaning
// for PostgreSQL and is ignored). A port that is not a number from 1 to
// 65535 is refused rather than replaced by the default one.
void applyServerName(db::ConnectionSpec& spec, const QString& serverName, int defaultPort)
{
    QString host = serverName.section(QLatin1Char('\\'), 0, 0).trimmed();
    spec.port = defaultPort;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString portText = host.mid(colon + 1);
        const std::optional<int> port = db::portFromText(portText);
        if (!port)
            throw db::DbError(QStringLiteral("Sunucu adı (ServerName) \"%1\" geçersiz: port 1 ile 65535 arasında "
                                             "bir sayı olmalı (SUNUCU veya SUNUCU:PORT).")
                                  .arg(serverName));
        spec.port = *port;
        host = host.left(colon);
    }
    if (host.isEmpty() || host == QLatin1String("."))
        host = QStringLiteral("127.0.0.1");
    spec.host = host;
}

}  // namespace

QString connectionFailureMessage(const QString& driverText)
{
    return QStringLiteral("Veritabanına bağlantı sağlanamıyor.\r\nTeknik Açıklama:\r\n\r\n") + driverText;
}

QString sqliteFileIn(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("tavrolin.db")); }

db::ConnectionSpec connectionSpec(const Settings& settings, bool localServer)
{
    db::ConnectionSpec spec;
    if (!settings.usesPostgres()) {
        spec.engine = db::Engine::Sqlite;
        if (settings.isServer())
            spec.sqlitePath = sqliteFileIn(settings.value(Settings::Data));
        else  // a client of an embedded database reaches the file by its shared path
            spec.sqlitePath = settings.value(Settings::ServerName);
        return spec;
    }
    spec.engine = db::Engine::Postgres;
    spec.database = QStringLiteral("tavrolin");
    spec.user = settings.dbUser();
    spec.password = settings.dbPassword();
    // The server machine reaches its own server on this machine, at the port
    // that ServerName names, as the clients do.
    applyServerName(spec, settings.value(Settings::ServerName), settings.dbPort());
    if (localServer)
        spec.host = QStringLiteral("127.0.0.1");
    return spec;
}

std::unique_ptr<db::Database> openConnection(const Settings& settings)
{
    const bool server = settings.isServer();
    if (!server && settings.value(Settings::ServerName).isEmpty())
        throw StartupError(kRunSetupMessage);

    try {
        if (server && !settings.usesPostgres()) {
            // The embedded database: create ("attach") the file with its
            // schema when the data folder does not hold it yet.
            const QString folder = settings.value(Settings::Data);
            if (folder.isEmpty())
                throw db::DbError(QStringLiteral("Veri klasörü tanımlı değil (Data)."));
            if (!QDir().mkpath(folder))
                throw db::DbError(QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(folder));
            auto conn = db::Database::open(connectionSpec(settings));
            conn->registerSession();
            prepareDatabase(*conn);
            return conn;
        }
        if (server) {
            // The local PostgreSQL server: make sure it answers and holds the
            // office database, then connect by the configured server name.
            const db::ConnectionSpec local = connectionSpec(settings, true);
            schema::ensurePostgresDatabase(local);
            {
                auto setup = db::Database::open(local);
                prepareDatabase(*setup);
            }
            return db::Database::open(connectionSpec(settings));
        }
        // A client of the embedded database marks its session on the shared
        // file, so that a restore on another machine waits for it.
        auto conn = db::Database::open(connectionSpec(settings));
        conn->registerSession();
        return conn;
    } catch (const db::DbError& e) {
        throw StartupError(connectionFailureMessage(e.text()));
    }
}

void loadRunTimeValues(Session& session)
{
    const Settings& s = session.settings;
    session.UserID = s.ombrelaValue(Settings::UserID);
    session.AccountDate = QDate::currentDate();
    session.CalculationDate = session.AccountDate;
    session.showInterestDetail = s.value(Settings::TTFaizDetay).isEmpty();
    // Printed unless turned off: the request must state the creditor's address.
    session.showCreditorAddress = s.value(Settings::TTAlacakliAdres) != QLatin1String("0");
    session.showAccountSummary = !s.value(Settings::BugunOderse).isEmpty();
    session.themeName = s.theme();
    session.Email_run = false;
    try {
        const db::Row r = session.db().first(QStringLiteral("SELECT Email_run FROM Email"));
        session.Email_run = r.has(QStringLiteral("Email_run")) && r.flag(QStringLiteral("Email_run"));
    } catch (const db::DbError&) {
        session.Email_run = false;
    }
}

bool loginRequired(db::Database& db)
{
    try {
        return db.scalar(QStringLiteral("SELECT count(*) FROM BuroSifre WHERE Kullanici_adi <> ?"),
                         {QStringLiteral("sa")})
                   .toInt()
               > 0;
    } catch (const db::DbError&) {
        return false;
    }
}

QString configureSingleWorkstation(Settings& settings)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           + QStringLiteral("/Data");
    settings.setValue(Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(Settings::ServerName, QStringLiteral("."));
    settings.setValue(Settings::Data, folder);
    settings.setValue(Settings::Motor, QStringLiteral("sqlite"));
    return folder;
}

QString deliveredDataFolder()
{
    const QString fromEnv = qEnvironmentVariable("ICRA_DATA_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QString::fromUtf8(ICRA_SOURCE_DATA_DIR);
}

namespace {

// A database whose creation was interrupted by an older version of the
// programs (schema and version in, reference rows not), or one from a
// release before a delivered row was added.
bool referenceMissing(db::Database& db)
{
    for (const char* table : {"iller", "faizadi", "faiz", "parametre", "parametreav", "dilekceler"}) {
        if (db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt() == 0)
            return true;
    }
    // The creditor-detail page came with a later release.
    return db.scalar(QStringLiteral("SELECT count(*) FROM icraformlar WHERE Talep_adi = ?"), {QStringLiteral("99")}).toInt() == 0;
}

}  // namespace

QString prepareDatabase(db::Database& db)
{
    // Schema, reference rows and version in one transaction: a run that is
    // stopped half-way leaves nothing behind, and the next run does it all.
    db::Transaction tx(db);
    db.lockExclusively(schema::kPrepareLockKey);
    const schema::SchemaResult r = schema::createOrUpgrade(db);
    if (r != schema::SchemaResult::UpToDate || referenceMissing(db)) {
        try {
            reference::loadReferenceData(db, deliveredDataFolder() + QStringLiteral("/referans"));
        } catch (const reference::DataError& e) {
            throw db::DbError(e.text());
        }
    }
    tx.commit();
    switch (r) {
    case schema::SchemaResult::Created: return QStringLiteral("oluşturuldu");
    case schema::SchemaResult::Upgraded: return QStringLiteral("güncellendi");
    case schema::SchemaResult::UpToDate: break;
    }
    return QStringLiteral("güncel");
}

}  // namespace icra::shell
