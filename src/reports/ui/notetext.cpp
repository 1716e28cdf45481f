/*
 * Converts stored note text to plain text. RTF is recognised by its "{\rtf" start, HTML by
 * Qt::mightBeRichText, and anything else is returned unchanged.
 */
#include "reports/ui/notetext.h"

#include "documents/rtfreader.h"

#include <QTextDocument>

namespace icra::reports::ui {

QString plainNoteText(const QString& stored)
{
    QTextDocument doc;
    if (stored.startsWith(QLatin1String("{\\rtf"))) {
        // The RTF is read from its Latin-1 bytes. RTF that cannot be read comes back as stored.
        if (!documents::readRtf(stored.toLatin1(), doc))
            return stored;
    } else if (Qt::mightBeRichText(stored)) {
        doc.setHtml(stored);
    } else {
        return stored;
    }
    QString text = doc.toPlainText();
    // Non-breaking spaces and paragraph separators as the grid shows them.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    // Trailing line breaks are removed, so "a\n\n" becomes "a".
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

}  // namespace icra::reports::ui
