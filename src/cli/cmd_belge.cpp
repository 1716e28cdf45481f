// icra-cli belge --db PATH|URL --dosya N --belge NAME [--tarih YYYY-MM-DD]
//   [--cikti FILE.rtf|FILE.pdf] [--alanlar] [--sablon FILE] [--numara N]:
// a document of a file produced without a window. With --alanlar the
// fields the document resolved are printed as a JSON object instead.

#include "cli/commands.h"

#include "documents/documentoutput.h"
#include "documents/filedocument.h"
#include "documents/rtfwriter.h"
#include "schema/database.h"
#include "shell/session.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>

#include <cstdio>

namespace icra::cli {

namespace {

// Prints the usage and the documents that can be named, each name padded to 12 characters before
// its description.
void belgeUsage()
{
    err(QStringLiteral("Kullanım: icra-cli belge --db YOL|postgresql://... --dosya ICRA_SIRA --belge AD "
                       "[--tarih YYYY-AA-GG] [--cikti DOSYA.rtf|DOSYA.pdf] [--alanlar] [--sablon DOSYA.rtf] "
                       "[--numara DILEKCE_NO]"));
    err(QStringLiteral("Belgeler:"));
    for (const auto& k : documents::documentKinds())
        err(QStringLiteral("  ") + k.name.leftJustified(12, QLatin1Char(' ')) + k.description);
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when the document, the output or the database fails, 0 on
// success (also for --help).
int cmdBelge(const QStringList& args)
{
    QHash<QString, QString> opts;
    // The first list names options that take a value, the second names flags.
    if (!parseOptions(args, {{"db", "dosya", "belge", "tarih", "cikti", "sablon", "numara"}, {"alanlar", "help"}}, opts)) {
        belgeUsage();
        return 2;
    }
    if (opts.contains(QStringLiteral("help"))) {
        belgeUsage();
        return 0;
    }
    const QString target = opts.value(QStringLiteral("db"));
    const QString name = opts.value(QStringLiteral("belge"));
    const bool fieldsOnly = opts.contains(QStringLiteral("alanlar"));
    bool ok = false;
    const qint64 file = opts.value(QStringLiteral("dosya")).toLongLong(&ok);
    // --dosya must be a positive integer; missing or unreadable text leaves ok false.
    if (target.isEmpty() || name.isEmpty() || !ok || file <= 0) {
        belgeUsage();
        return 2;
    }
    const documents::DocumentKind* kind = nullptr;
    // There is no break, so with duplicate names the last matching kind is used.
    for (const auto& k : documents::documentKinds())
        if (k.name == name)
            kind = &k;
    if (!kind) {
        err(QStringLiteral("Bilinmeyen belge: %1").arg(name));
        belgeUsage();
        return 2;
    }
    // Without --tarih the document is dated today. With --tarih the date must be in ISO
    // year-month-day form.
    QDate date = QDate::currentDate();
    const QString dateText = opts.value(QStringLiteral("tarih"));
    if (!dateText.isEmpty()) {
        date = QDate::fromString(dateText, Qt::ISODate);
        if (!date.isValid()) {
            err(QStringLiteral("Geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)").arg(dateText));
            return 2;
        }
    }
    const QString output = opts.value(QStringLiteral("cikti"));
    // Compared in lower case, so an upper-case PDF suffix is accepted. The suffix is checked only
    // when --cikti is given.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (!output.isEmpty() && suffix != QLatin1String("rtf") && suffix != QLatin1String("pdf")) {
        err(QStringLiteral("Çıktı dosyası .rtf ya da .pdf olmalı: %1").arg(output));
        return 2;
    }

    try {
        const auto opened = openFileSession(target, file, date);
        // With no session, 1 is returned without printing another message here.
        if (!opened)
            return 1;
        shell::Session& session = *opened;
        warnMissingValues(session, file);
        // --numara is passed on as text, and is empty when not given.
        const documents::DocumentContext ctx{session, file, date, opts.value(QStringLiteral("numara"))};
        auto doc = kind->make(ctx);
        QString message;
        QMap<QString, QStringList> fields;
        QString warning;
        // On failure, message holds the reason. warning can be set even when a document results;
        // it is printed but does not stop the command.
        auto result = documents::produceDocument(*doc, &message, &fields, opts.value(QStringLiteral("sablon")), &warning);
        if (!result) {
            err(message);
            return 1;
        }
        if (!warning.isEmpty())
            err(QStringLiteral("Uyarı: %1").arg(warning));
        if (fieldsOnly) {
            // A field resolved once gives its text; one resolved several
            // times (inside a repeating group) the list of its texts.
            QJsonObject o;
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                if (it.value().size() == 1)
                    o.insert(it.key(), it.value().first());
                else
                    o.insert(it.key(), QJsonArray::fromStringList(it.value()));
            }
            out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
            // With --alanlar alone, only the JSON is printed; with --cikti as well, the file is
            // also written.
            if (output.isEmpty())
                return 0;
        }
        if (output.isEmpty()) {
            // Without --cikti, the RTF bytes go to standard output unchanged, not through out().
            const QByteArray rtf = documents::writeRtf(*result);
            std::fwrite(rtf.constData(), 1, size_t(rtf.size()), stdout);
            return 0;
        }
        // The format follows the suffix checked above.
        const bool written = suffix == QLatin1String("pdf") ? documents::writePdf(*result, output, &message)
                                                             : documents::writeRtfFile(*result, output, &message);
        if (!written) {
            err(message);
            return 1;
        }
        // Suppressed with --alanlar, so standard output holds only the JSON.
        if (!fieldsOnly)
            out(QStringLiteral("%1 yazıldı.").arg(output));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    } catch (const std::exception& e) {
        // A computation the document needs stopped (an amount out of range ...).
        err(QString::fromUtf8(e.what()));
        return 1;
    }
}

}  // namespace icra::cli
