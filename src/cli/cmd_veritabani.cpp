// icra-cli veritabani --db PATH|URL: creates the database with its schema and
// reference data, or upgrades an older one in place. Another program's
// database is refused (see shell::prepareDatabase).

#include "cli/commands.h"

#include "schema/database.h"
#include "schema/schemamanager.h"
#include "shell/startup.h"

namespace icra::cli {

int cmdVeritabani(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db"}, {}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    if (target.isEmpty()) {
        err(QStringLiteral("--db ile veritabanı dosyası veya postgresql:// adresi verilmeli."));
        return 2;
    }
    try {
        const db::ConnectionSpec spec = db::ConnectionSpec::fromText(target);
        if (spec.engine == db::Engine::Postgres)
            schema::ensurePostgresDatabase(spec);
        else  // a database is made only in an empty file or in one of ours
            refuseNonSqliteFile(spec.sqlitePath);
        auto conn = db::Database::open(spec);
        conn->registerSession();
        const QString what = shell::prepareDatabase(*conn);
        out(QStringLiteral("Veritabanı %1 (şema sürümü %2): %3")
                .arg(what)
                .arg(schema::kSchemaVersion)
                .arg(spec.describe()));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hazırlanamadı: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
