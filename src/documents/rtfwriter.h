#pragma once
// Writes a QTextDocument as RTF that word processors read: Windows-1254
// code page with \uN for every letter beyond ASCII, a font and a colour
// table, paragraphs, character formats, tables, the page setup, pictures
// (PNG/JPEG) and fields. Text carrying a field instruction (see
// textproperties.h) is written back as that field, so a template read and
// written again keeps its merge fields.

#include <QByteArray>

class QTextDocument;

namespace icra::documents {

QByteArray writeRtf(const QTextDocument& doc);

}  // namespace icra::documents
