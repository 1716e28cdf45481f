// icra-cli etakip --db PATH|URL --dosya N[,M...] (--cikti FILE | --kontrol):
// the electronic enforcement-request file of the given files, ordered by
// office year and number as the ticked files of the search are. On a stop
// the message is printed and no file is written. --kontrol lists every
// problem of every file instead of writing.

#include "cli/commands.h"

#include "etakip/etakipexport.h"
#include "etakip/selection.h"
#include "etakip/xmlfile.h"
#include "schema/database.h"

namespace icra::cli {

int cmdEtakip(const QStringList& args)
{
    const QString usageText = QStringLiteral(
        "Kullanım: icra-cli etakip --db YOL|postgresql://... --dosya ICRA_SIRA[,ICRA_SIRA...] "
        "(--cikti DOSYA | --kontrol)");
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "dosya", "cikti"}, {"kontrol"}}, opts)) {
        err(usageText);
        return 2;
    }
    const QString target = opts.value(QStringLiteral("db"));
    const QString output = opts.value(QStringLiteral("cikti"));
    const bool checkOnly = opts.contains(QStringLiteral("kontrol"));
    QList<qint64> keys;
    bool ok = true;
    for (const QString& part : opts.value(QStringLiteral("dosya")).split(u',', Qt::SkipEmptyParts)) {
        bool numberOk = false;
        const qint64 key = part.trimmed().toLongLong(&numberOk);
        ok = ok && numberOk && key > 0;
        keys << key;
    }
    if (target.isEmpty() || keys.isEmpty() || !ok || (output.isEmpty() && !checkOnly)) {
        err(usageText);
        return 2;
    }

    try {
        auto db = openExisting(target);
        const auto files = etakip::ExportSelection::ticked(*db, keys);
        etakip::ETakipExport exporter(*db);
        if (checkOnly) {
            const QStringList problems = exporter.check(files);
            for (const QString& p : problems)
                out(QString(p).replace(QStringLiteral("\n\r"), QStringLiteral(" - ")));
            if (problems.isEmpty())
                out(QStringLiteral("%1 dosya E-Takip için hazır.").arg(files.size()));
            return problems.isEmpty() ? 0 : 1;
        }
        const etakip::ExportOutcome outcome = exporter.run(files);
        if (!outcome.ok) {
            err(outcome.message);
            return 1;
        }
        QString error;
        if (!etakip::writeDocument(output, outcome.document, &error)) {
            err(error);
            return 1;
        }
        out(QStringLiteral("E-takip için xml dökümanı başarıyla oluşturuldu."));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
