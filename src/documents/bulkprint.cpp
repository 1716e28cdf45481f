/*
 * Prints several enforcement files in one run. For each file, printFile sends to a DocumentSink,
 * in this order, the stored request, the stored order, one envelope per ticked debtor and a cover
 * page. It counts the copies in a BulkFileResult and in printed_, and collects files without
 * stored texts and cover problems for the notes. printFiles runs it over a list of files with
 * every debtor listed and ticked. BulkPrintToPdf runs this into a PDF output file and commits the
 * file only when the run succeeded and produced pages. A failure stops the run at once with a
 * message.
 */
#include "documents/bulkprint.h"

#include "documents/coverpage.h"
#include "documents/documentoutput.h"
#include "documents/envelope.h"
#include "documents/rtfreader.h"
#include "schema/outputfile.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QDir>
#include <QPdfWriter>
#include <QTextDocument>

namespace icra::documents {

bool PagedSink::print(const QTextDocument& doc)
{
    return out_.add(doc);
}

bool PagedSink::printCopies(const QTextDocument& doc, int copies)
{
    return out_.add(doc, copies);
}

BulkPrint::BulkPrint(shell::Session& session, BulkPrintOptions options, QDate date)
    : session_(session), options_(options), date_(date)
{
}

bool BulkPrint::printStored(const QString& text, int copies, DocumentSink& sink, int* count, QString* message)
{
    QTextDocument doc;
    QString error;
    // The stored text is RTF and is read back into a document; on failure the reader's error goes
    // into the message.
    if (!readRtf(text.toUtf8(), doc, &error)) {
        if (message)
            *message = QStringLiteral("Kayıtlı belge okunamadı: %1").arg(error);
        return false;
    }
    if (!sink.printCopies(doc, copies)) {
        if (message)
            *message = QStringLiteral("Yazıcıya gönderilemedi.");
        return false;
    }
    *count += copies;
    printed_ += copies;
    return true;
}

bool BulkPrint::printFile(qint64 file, const QStringList& listed, const QStringList& ticked, DocumentSink& sink,
                          BulkFileResult* result, QString* message)
{
    BulkFileResult local;
    // Without a result pointer the counts go into a local; either way they are reset at the start
    // of each file.
    BulkFileResult& r = result ? *result : local;
    r = {};
    db::Database& db = session_.db();
    const DocumentContext ctx{session_, file, date_};

    // Both stored texts come from one query; has() covers a file with no row.
    const db::Row stored = db.first(QStringLiteral("SELECT Talep_takip48, Talep_takipxx FROM icratalep WHERE Talep_sira = ?"),
                                    {file});
    if (options_.request && options_.requestCopies > 0) {
        const QString text = stored.has(QStringLiteral("Talep_takip48")) ? stored.text(QStringLiteral("Talep_takip48")) : QString();
        if (text.trimmed().isEmpty())
            r.requestMissing = true;
        else if (!printStored(text, options_.requestCopies, sink, &r.requests, message))
            return false;
    }
    if (options_.order && options_.orderSpares > 0) {
        const QString text = stored.has(QStringLiteral("Talep_takipxx")) ? stored.text(QStringLiteral("Talep_takipxx")) : QString();
        if (text.trimmed().isEmpty())
            r.orderMissing = true;
        else if (!printStored(text, int(listed.size()) + options_.orderSpares, sink, &r.orders, message))
            return false;
    }
    // A file missing either text is listed once, by its year and number.
    if (r.requestMissing || r.orderMissing) {
        const db::Row f = fileRow(db, file);
        withoutStored_ << f.text(QStringLiteral("Icra_foyyil")) + QLatin1Char('/') + f.text(QStringLiteral("Icra_foyno"));
    }

    // No ticked debtor: no envelope.
    if (options_.envelope && !ticked.isEmpty()) {
        // The probe only counts envelopes: it is prepared with an empty template to learn how many
        // debtors it holds.
        EnvelopeDocument probe(ctx, EnvelopeDocument::Side::Bulk, ticked);
        QTextDocument empty;
        probe.prepare(empty);
        const int count = int(probe.debtors().size());
        for (int i = 0; i < count; ++i) {
            EnvelopeDocument one(ctx, EnvelopeDocument::Side::Bulk, ticked);
            // A fresh document for each debtor, narrowed by keepOnly, so each envelope is produced
            // and printed on its own.
            one.keepOnly(i);
            auto doc = produceDocument(one, message);
            if (!doc)
                return false;
            if (!sink.print(*doc)) {
                if (message)
                    *message = QStringLiteral("Yazıcıya gönderilemedi.");
                return false;
            }
            ++r.envelopes;
            ++printed_;
        }
    }
    if (options_.cover) {
        CoverPageDocument cover(ctx, CoverPageDocument::Mode::Bulk);
        auto doc = produceDocument(cover, message);
        if (!doc)
            return false;
        // A cover problem is collected and the page is still printed.
        if (!cover.problem().isEmpty())
            problems_ << cover.problem();
        if (!sink.print(*doc)) {
            if (message)
                *message = QStringLiteral("Yazıcıya gönderilemedi.");
            return false;
        }
        ++r.covers;
        ++printed_;
    }
    return true;
}

bool BulkPrint::printFiles(const QList<qint64>& files, DocumentSink& sink, QString* message)
{
    for (qint64 file : files) {
        // every debtor of every file, whatever was ticked before
        const QStringList debtors = DebtorNames(session_.db(), file);
        if (!printFile(file, debtors, debtors, sink, nullptr, message))
            return false;
    }
    return true;
}

QString BulkPrint::missingNote() const
{
    if (withoutStored_.isEmpty())
        return {};
    return QStringLiteral("Kayıtlı takip talebi / ödeme emri olmayan dosyalar (bunlar için talep ve emir basılmadı): ") +
           withoutStored_.join(QStringLiteral(", "));
}

QString BulkPrint::problemNote() const
{
    return problems_.join(QLatin1Char('\n'));
}

bool BulkPrintToPdf(shell::Session& session, const QList<qint64>& files, const BulkPrintOptions& options,
                    const QString& path, QString* message, QString* note, const QDate& date)
{
    io::OutputFile file(path);
    if (!file.open()) {
        if (message)
            *message = file.message();
        return false;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Tavrolin İcra Takip"));
    PagedOutput out(pdf);
    PagedSink sink(out);
    BulkPrint run(session, options, date);
    const bool ok = run.printFiles(files, sink, message);
    // finish runs even after a failed run, before the result is checked.
    const bool ended = out.finish();
    if (note)
        *note = run.missingNote();
    // Pages printed with a figure left out are said at once (standard error
    // on the command line), whether or not the run went on.
    if (!run.problemNote().isEmpty())
        shell::messages().warn(run.problemNote(), QStringLiteral("Kapak Sayfası"));
    if (!ok)
        return false;  // the temporary file goes with `file`
    // A run that printed nothing writes no file; the message names the path.
    if (out.pages() == 0) {
        if (message)
            *message = QStringLiteral("Basılacak belge çıkmadı; \"%1\" yazılmadı.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // An unfinished PDF marks the output file as failed before the commit.
    if (!ended)
        file.fail(QStringLiteral("PDF tamamlanamadı"));
    if (!file.commit()) {
        if (message)
            *message = file.message();
        return false;
    }
    return true;
}

}  // namespace icra::documents
