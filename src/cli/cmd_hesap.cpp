// icra-cli hesap --db PATH|URL --dosya ICRA_SIRA [--tarih YYYY-MM-DD] [--json]:
// the account of one file on a date, as the main window computes it.

#include "cli/commands.h"

#include "calc/interest.h"
#include "calc/tfrmhesapla.h"
#include "schema/database.h"
#include "shell/session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace icra::cli {

namespace {

// Pads the name on the right to 28 characters and the value on the left to 22, so a row that fits
// is 50 characters wide with every amount ending at the same column; a longer name or value is not
// cut and pushes the rest of the row along.
QString tableLine(const QString& name, const QString& value)
{
    return name.leftJustified(28, QLatin1Char(' ')) + value.rightJustified(22, QLatin1Char(' '));
}

}  // namespace

int cmdHesap(const QStringList& args)
{
    const QString usage = QStringLiteral("Kullanım: icra-cli hesap --db YOL|postgresql://... --dosya ICRA_SIRA "
                                         "[--tarih YYYY-AA-GG] [--json]");
    QHash<QString, QString> opts;
    // Options in the first list are read with value below, while json in the second list is only
    // tested with contains; any parse failure prints the usage and exits with 2, the code this
    // command keeps for bad arguments.
    if (!parseOptions(args, {{"db", "dosya", "tarih"}, {"json"}}, opts)) {
        err(usage);
        return 2;
    }
    const QString target = opts.value(QStringLiteral("db"));
    bool ok = false;
    // toLongLong sets ok only for a whole number, so an absent or empty --dosya, text such as
    // "12a", zero and negative numbers all end at the usage message with 2.
    const qint64 file = opts.value(QStringLiteral("dosya")).toLongLong(&ok);
    if (target.isEmpty() || !ok || file <= 0) {
        err(usage);
        return 2;
    }
    // Without --tarih the account is taken on today's date; with it only the yyyy-MM-dd form is
    // accepted, so "05.02.2024" exits with 2 before the database is opened.
    QDate date = QDate::currentDate();
    if (opts.contains(QStringLiteral("tarih"))) {
        const QString dateText = opts.value(QStringLiteral("tarih"));
        date = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) {
            err(QStringLiteral("Geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)").arg(dateText));
            return 2;
        }
    }

    try {
        // An empty result from openFileSession makes the command exit with 1 without a message of
        // its own.
        const auto opened = openFileSession(target, file, date);
        if (!opened)
            return 1;
        shell::Session& session = *opened;
        // The file key is set before ComputeAccount, which fills the figures and filingFigureList
        // read below.
        calc::TFrmHesapla hesap(session);
        hesap.setCurrentFile(file);
        hesap.ComputeAccount();
        // Missing values do not stop the command: each becomes a warning through err, and the
        // figures are still printed in both the JSON and the text form.
        for (const calc::MissingValue& m : hesap.figures.missing)
            err(QStringLiteral("Uyarı: ") + m.text());

        const auto values = hesap.figures.namedValues();
        if (opts.contains(QStringLiteral("json"))) {
            QJsonObject o;
            // Each named value goes into the JSON as its string form, not as a JSON number.
            for (const auto& [name, value] : values)
                o.insert(name, value.toString());
            QJsonArray list;
            for (const auto& row : hesap.filingFigureList)
                list.append(QJsonObject{{QStringLiteral("adi"), row.adi},
                                        {QStringLiteral("tutar"), row.tutar.toString()},
                                        {QStringLiteral("parabirimi"), row.parabirimi}});
            o.insert(QStringLiteral("figures"), list);
            // trimmed drops the newline that the Indented JSON text ends with.
            out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
            return 0;
        }
        out(QStringLiteral("Dosya %1, hesap tarihi %2").arg(file).arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
        for (const auto& row : hesap.filingFigureList)
            out(tableLine(row.adi, row.tutar.toDisplay(2) + QLatin1Char(' ') + row.parabirimi));
        // The blank line separates the filing figure rows from the named values.
        out(QString());
        for (const auto& [name, value] : values)
            out(tableLine(name, value.toDisplay(2)));
        return 0;
    } catch (const calc::RateTableError& e) {
        err(QStringLiteral("%1: %2").arg(calc::RateTableError::title(), e.text()));
        if (!e.detail().isEmpty())
            err(e.detail());
        return 1;
    } catch (const calc::MoneyOverflow&) {
        err(QStringLiteral("%1: %2").arg(calc::MoneyOverflow::title(), calc::MoneyOverflow::text()));
        return 1;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
