#pragma once
// Printing a document as its page setup lays it out: on a printer, or into
// a PDF file (an office without a printer, or a document sent by mail).

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace icra::documents {

// Paints every page of `doc` on `device`, whose page layout must already be
// the document's (PageSetup::pageLayout()). Returns the number of pages.
int paintPages(const QTextDocument& doc, QPagedPaintDevice& device);

// Writes `doc` to `path` as PDF; on failure returns false with a message
// that names the file.
bool writePdf(const QTextDocument& doc, const QString& path, QString* message);

// Writes `doc` to `path` as RTF; the same failure rule.
bool writeRtfFile(const QTextDocument& doc, const QString& path, QString* message);

}  // namespace icra::documents
