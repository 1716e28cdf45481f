#pragma once
// Reads RTF into a QTextDocument: the code page and its \'xx escapes
// (Windows-1254 for Turkish), \uN with \ucN, the font and colour tables,
// paragraphs (alignment, indents, spacing, tab stops, page breaks),
// character formats (font, size, bold, italic, underline, colour), tables
// (\trowd, \cellx, \cell, \row, borders, widths), the page setup, PNG and
// JPEG pictures, and fields. A field becomes its displayed text carrying its
// instruction (see textproperties.h). Destinations we do not use are skipped.
//
// The reader is strict about structure and bounded in what it builds: input
// that is not RTF, has unbalanced groups, nests too deep or builds absurd
// tables is refused with a reason instead of being half read.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace icra::documents {

// Replaces the content of `doc` by the RTF `rtf`. On refusal returns false,
// leaves `doc` empty and puts the reason (Turkish) into `error`.
bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error = nullptr);

}  // namespace icra::documents
