// icra-cli kur --db PATH|URL --dosya FILE.xml [--uzerine-yaz]: writes the
// dollar and euro forex selling rates of the central bank's daily rates file
// into the exchange-rate table for the file's date. A row of that date that
// holds other rates (typed by the office) is replaced only with --uzerine-yaz.

#include "cli/commands.h"

#include "claims/exchangerates.h"
#include "schema/database.h"

#include <QFile>

namespace icra::cli {

int cmdKur(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "dosya"}, {"uzerine-yaz"}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    const QString file = opts.value(QStringLiteral("dosya"));
    if (target.isEmpty() || file.isEmpty()) {
        err(QStringLiteral("--db ile veritabanı, --dosya ile Merkez Bankası kur dosyası verilmeli."));
        return 2;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("Kur dosyası açılamadı: %1").arg(file));
        return 1;
    }
    try {
        const claims::CentralBankRates rates = claims::parseCentralBankRates(in.readAll());
        auto conn = openExisting(target);
        const claims::RateImport result =
            claims::importCentralBankRates(*conn, rates, opts.contains(QStringLiteral("uzerine-yaz")));
        const QString day = rates.date.toString(QStringLiteral("dd.MM.yyyy"));
        const QString values = QStringLiteral("USD %1, EUR %2").arg(rates.usd, 0, 'f', 4).arg(rates.euro, 0, 'f', 4);
        switch (result) {
        case claims::RateImport::Inserted: out(QStringLiteral("%1 kurları eklendi: %2.").arg(day, values)); return 0;
        case claims::RateImport::Updated: out(QStringLiteral("%1 kurları güncellendi: %2.").arg(day, values)); return 0;
        case claims::RateImport::Unchanged: out(QStringLiteral("%1 kurları zaten kayıtlı: %2.").arg(day, values)); return 0;
        case claims::RateImport::Differs:
            err(QStringLiteral("%1 tarihli kurlar tabloda başka değerlerle kayıtlı; değiştirilmedi "
                               "(değiştirmek için --uzerine-yaz).").arg(day));
            return 3;
        }
        return 1;
    } catch (const claims::CentralBankFileError& e) {
        err(QStringLiteral("Kur dosyası hatalı: %1").arg(e.text()));
        return 1;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
