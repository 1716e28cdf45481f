#pragma once
// Printing a document as its page setup lays it out: on a printer, or into
// a PDF file (an office without a printer, or a document sent by mail).

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace icra::documents {

// On a document laid out in pages: a paragraph marked to keep with the next
// ("\keepn", as the signature block and the sentence above it are) starts a
// new page when the paragraphs it keeps with would not stay on its page.
void KeepBlocksWithNext(QTextDocument& doc);

// Paints every page of `doc` on `device`, whose page layout must already be
// the document's (PageSetup::pageLayout()). Returns the number of pages.
int paintPages(const QTextDocument& doc, QPagedPaintDevice& device);

// Many documents one after the other on one device (a printer, one PDF
// file), each on new pages with its own page setup.
class PagedOutput {
public:
    explicit PagedOutput(QPagedPaintDevice& device);
    ~PagedOutput();
    PagedOutput(const PagedOutput&) = delete;
    PagedOutput& operator=(const PagedOutput&) = delete;

    // Adds the pages of `doc`, `copies` times (laid out once); false when
    // the device cannot be painted on.
    bool add(const QTextDocument& doc, int copies = 1);
    int pages() const { return pages_; }
    // Ends the output (the PDF file is written); also done on destruction.
    // False when the device refused the end (the PDF is not complete).
    bool finish();

private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    bool ended_ = true;
};

// Writes `doc` to `path` as PDF (through io::OutputFile: the previous file
// stays whole on failure); on failure returns false with a message that
// names the file and the cause.
bool writePdf(const QTextDocument& doc, const QString& path, QString* message);

// Writes `doc` to `path` as RTF; the same failure rule.
bool writeRtfFile(const QTextDocument& doc, const QString& path, QString* message);

}  // namespace icra::documents
