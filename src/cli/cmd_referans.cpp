// icra-cli referans --db PATH|URL [--klasor DIR]: adds the reference rows
// (rates, tariffs, fees, provinces, catalogues) that the database lacks.
// Rows the office entered or changed are left as they are.

#include "cli/commands.h"

#include "schema/database.h"
#include "schema/reference/csv.h"
#include "schema/reference/loader.h"
#include "shell/startup.h"

namespace icra::cli {

int cmdReferans(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "klasor"}, {}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    if (target.isEmpty()) {
        err(QStringLiteral("--db ile veritabanı dosyası veya postgresql:// adresi verilmeli."));
        return 2;
    }
    QString folder = opts.value(QStringLiteral("klasor"));
    if (folder.isEmpty())
        folder = shell::deliveredDataFolder() + QStringLiteral("/referans");
    try {
        auto conn = openExisting(target);
        shell::prepareDatabase(*conn);
        const reference::LoadReport report = reference::loadReferenceData(*conn, folder);
        for (const QString& line : report.lines())
            out(line);
        out(QStringLiteral("Toplam %1 satır eklendi (%2).").arg(report.totalInserted()).arg(folder));
        return 0;
    } catch (const reference::DataError& e) {
        err(QStringLiteral("Referans dosyası hatalı: %1").arg(e.text()));
        return 1;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
