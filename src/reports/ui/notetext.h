#pragma once
// The text of a stored rich text (the notes window keeps HTML, older notes
// are RTF or plain) as a grid cell and a workbook show it.

#include <QString>

namespace icra::reports::ui {

// HTML and RTF become their plain text (paragraphs on lines of their own,
// no trailing blank lines); any other text is returned as it is.
QString plainNoteText(const QString& stored);

}  // namespace icra::reports::ui
