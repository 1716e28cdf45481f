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
//
// What a template could make a word processor do on its own is not kept:
// fields that fetch or run something outside (DDEAUTO, INCLUDETEXT, LINK
// ...; only the fields of the list in rtfreader.cpp stay fields) become
// their shown text, embedded objects their shown result, and the reader
// says what it dropped. Pictures obey the bounds of imagelimits.h.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace icra::documents {

// Replaces the content of `doc` by the RTF `rtf`. On refusal returns false,
// leaves `doc` empty and puts the reason (Turkish) into `error`.
// `warnings`, when given, receives what was dropped (Turkish, each once).
bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error = nullptr, QStringList* warnings = nullptr);

// The largest RTF file read from disk.
inline constexpr qint64 MaxRtfFileBytes = 64 * 1024 * 1024;

// Reads an RTF file (a template, a petition) from disk: only a regular file
// of at most MaxRtfFileBytes, checked before reading. On failure returns
// false with the reason (Turkish, naming the file) in `error`.
bool readRtfFile(const QString& path, QByteArray* data, QString* error);

}  // namespace icra::documents
