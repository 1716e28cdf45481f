// icra-cli toplu --db PATH|URL --dosya N[,M...] --cikti FILE.pdf
//   [--talep ADET] [--emir EK] [--zarfsiz] [--kapak] [--tarih YYYY-MM-DD]:
// the bulk print of the given files into one PDF file, in the given order:
// the stored request (2 copies unless --talep says otherwise), the stored
// order (one per debtor plus --emir spares, 1 unless said), an envelope per
// debtor (none with --zarfsiz) and, with --kapak, the cover page.

#include "cli/commands.h"

#include "documents/bulkprint.h"
#include "documents/filedocument.h"
#include "schema/database.h"

#include <QFileInfo>

namespace icra::cli {

namespace {

// An absent option leaves *value as it was, so the value already in the options struct stays; a
// present one must be a whole number from 0 to 10, else the message names the option and false is
// returned.
bool readCount(const QHash<QString, QString>& opts, const QString& name, int* value)
{
    if (!opts.contains(name))
        return true;
    bool ok = false;
    const int n = opts.value(name).toInt(&ok);
    if (!ok || n < 0 || n > 10) {
        err(QStringLiteral("--%1 0 ile 10 arasında bir sayı olmalı: %2").arg(name, opts.value(name)));
        return false;
    }
    *value = n;
    return true;
}

}  // namespace

int cmdToplu(const QStringList& args)
{
    const QString usageText = QStringLiteral(
        "Kullanım: icra-cli toplu --db YOL|postgresql://... --dosya ICRA_SIRA[,ICRA_SIRA...] --cikti DOSYA.pdf "
        "[--talep ADET] [--emir EK] [--zarfsiz] [--kapak] [--tarih YYYY-AA-GG]");
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "dosya", "cikti", "talep", "emir", "tarih"}, {"zarfsiz", "kapak"}}, opts)) {
        err(usageText);
        return 2;
    }
    const QString target = opts.value(QStringLiteral("db"));
    const QString output = opts.value(QStringLiteral("cikti"));
    QList<qint64> keys;
    bool ok = true;
    // Empty pieces are skipped, so "12,,15" and a trailing comma read as 12 and 15, and spaces
    // around a number are trimmed; a bad piece is still appended but turns ok false, so one bad
    // piece refuses the whole list, and duplicates are kept.
    for (const QString& part : opts.value(QStringLiteral("dosya")).split(u',', Qt::SkipEmptyParts)) {
        bool numberOk = false;
        const qint64 key = part.trimmed().toLongLong(&numberOk);
        ok = ok && numberOk && key > 0;
        keys << key;
    }
    if (target.isEmpty() || keys.isEmpty() || !ok || output.isEmpty()) {
        err(usageText);
        return 2;
    }
    // The suffix is compared without case, so "out.PDF" passes.
    if (QFileInfo(output).suffix().toLower() != QLatin1String("pdf")) {
        err(QStringLiteral("Çıktı dosyası .pdf olmalı: %1").arg(output));
        return 2;
    }
    documents::BulkPrintOptions options;
    // readCount prints its own message, so only the exit code 2 is left to return here.
    if (!readCount(opts, QStringLiteral("talep"), &options.requestCopies) ||
        !readCount(opts, QStringLiteral("emir"), &options.orderSpares))
        return 2;
    // Envelopes are on unless --zarfsiz is given; the cover page is off unless --kapak is given.
    options.envelope = !opts.contains(QStringLiteral("zarfsiz"));
    options.cover = opts.contains(QStringLiteral("kapak"));
    QDate date = QDate::currentDate();
    if (opts.contains(QStringLiteral("tarih"))) {
        date = QDate::fromString(opts.value(QStringLiteral("tarih")), Qt::ISODate);
        if (!date.isValid()) {
            err(QStringLiteral("Geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)").arg(opts.value(QStringLiteral("tarih"))));
            return 2;
        }
    }

    try {
        // The session is opened on the first key; every key is then checked for a file row before
        // printing starts, so one unknown number stops with 1 before BulkPrintToPdf is called.
        const auto session = openFileSession(target, keys.first(), date);
        if (!session)
            return 1;
        for (qint64 key : std::as_const(keys))
            if (documents::fileRow(session->db(), key).record().isEmpty()) {
                err(QStringLiteral("Dosya bulunamadı: %1").arg(key));
                return 1;
            }
        QString message;
        QString note;
        // On failure the note, when present, follows the error message; on success it follows the
        // completion line and comes before the output path.
        if (!documents::BulkPrintToPdf(*session, keys, options, output, &message, &note, date)) {
            err(message);
            if (!note.isEmpty())
                err(note);
            return 1;
        }
        out(QStringLiteral("İşlem Başarıyla Tamamlandı."));
        if (!note.isEmpty())
            out(note);
        out(QStringLiteral("%1 yazıldı.").arg(output));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
