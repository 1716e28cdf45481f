#pragma once
// The bulk run: for each chosen file, the stored request (copies as asked),
// the stored payment or enforcement order (one per debtor in the list plus
// spares), an envelope per ticked debtor and the cover page, straight to one
// output (the printer, or one PDF file).

#include "documents/filedocument.h"

#include <QDate>
#include <QStringList>

namespace icra::documents {

struct BulkPrintOptions {
    bool request = true;   // "Takip Talebi"
    int requestCopies = 2;
    bool order = true;     // "Ödeme/İcra Emri"
    int orderSpares = 1;   // "+ Borçlu sayısı"
    bool envelope = true;  // "Tebliğ Zarfı"
    bool cover = false;    // "Kapak Sayfası"
};

// Where the documents go, one call per printed copy.
class DocumentSink {
public:
    virtual ~DocumentSink() = default;
    virtual bool print(const QTextDocument& doc) = 0;
    // `copies` of the same document; a paged output lays it out once.
    virtual bool printCopies(const QTextDocument& doc, int copies)
    {
        for (int i = 0; i < copies; ++i)
            if (!print(doc))
                return false;
        return true;
    }
};

// What one file printed.
struct BulkFileResult {
    int requests = 0;
    int orders = 0;
    int envelopes = 0;
    int covers = 0;
    // A document was asked for but the file has none stored.
    bool requestMissing = false;
    bool orderMissing = false;
};

class BulkPrint {
public:
    BulkPrint(shell::Session& session, BulkPrintOptions options, QDate date = QDate::currentDate());

    // Prints one file's documents in order. `listed` are the debtor names of
    // the tick list (they count the orders), `ticked` the ticked ones (they
    // get envelopes). False, with a message naming the template, when a
    // template is missing or the output refuses a page: the run stops there.
    bool printFile(qint64 file, const QStringList& listed, const QStringList& ticked, DocumentSink& sink,
                   BulkFileResult* result, QString* message);

    // Prints every file of `files` in order, each with all its debtors
    // ticked. Files asked for request documents they do not have are
    // remembered for the closing note.
    bool printFiles(const QList<qint64>& files, DocumentSink& sink, QString* message);

    // The files (as "foy year/foy number") that had no stored request or order.
    const QStringList& filesWithoutStoredDocuments() const { return withoutStored_; }
    // The closing note about them (empty when there is none).
    QString missingNote() const;
    // The pages printed with a figure that could not be computed (a cover
    // page whose advance fee stopped), one line per file; empty when none.
    QString problemNote() const;
    int printed() const { return printed_; }

private:
    bool printStored(const QString& text, int copies, DocumentSink& sink, int* count, QString* message);

    shell::Session& session_;
    BulkPrintOptions options_;
    QDate date_;
    QStringList withoutStored_;
    QStringList problems_;
    int printed_ = 0;
};

// The sink of a paged device (printer, PDF writer).
class PagedOutput;
class PagedSink : public DocumentSink {
public:
    explicit PagedSink(PagedOutput& out) : out_(out) {}
    bool print(const QTextDocument& doc) override;
    bool printCopies(const QTextDocument& doc, int copies) override;

private:
    PagedOutput& out_;
};

// A bulk run of `files` into one PDF file.
bool BulkPrintToPdf(shell::Session& session, const QList<qint64>& files, const BulkPrintOptions& options,
                    const QString& path, QString* message, QString* note = nullptr, const QDate& date = QDate::currentDate());

}  // namespace icra::documents
