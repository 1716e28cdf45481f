/*
 * Removes the marker strings from a merged document. At the claim markers it can also set the
 * header-row count of the table that held the marker. Each marker is removed at its first
 * occurrence only, and the position DeleteMarker() returns tells the table operations where to
 * act.
 */
#include "documents/layoutmarkers.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace icra::documents {

int DeleteMarker(QTextDocument& doc, const QString& marker)
{
    QTextCursor c = doc.find(marker, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull())
        return -1;
    const int at = c.selectionStart();
    c.removeSelectedText();
    // "işleyecek >@faiz2< faizi" reads "işleyecek faizi": one blank of the two goes.
    if (at > 0 && doc.characterAt(at - 1) == QLatin1Char(' ') && doc.characterAt(at) == QLatin1Char(' ')) {
        c.setPosition(at);
        c.deleteChar();
    }
    return at;
}

void TableOperationA(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position);
    if (QTextTable* t = c.currentTable()) {
        QTextTableFormat f = t->format();
        // A table of a single row gets no heading row, since repeating its only row would leave no
        // body.
        f.setHeaderRowCount(t->rows() > 1 ? 1 : 0);
        t->setFormat(f);
    }
}

void TableOperationB(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position);
    if (QTextTable* t = c.currentTable()) {
        QTextTableFormat f = t->format();
        f.setHeaderRowCount(0);
        t->setFormat(f);
    }
}

void ApplyLayoutMarkers(QTextDocument& doc, bool tableOperations, bool foreignCurrency, bool filingTotalAboveZero)
{
    // Split is handled before combine, and the combine marker is searched for afresh after that
    // deletion, so its position reflects the text that is left.
    const int split = DeleteMarker(doc, SplitFaiz);
    if (split >= 0 && tableOperations)
        TableOperationA(doc, split);
    const int combine = DeleteMarker(doc, CombineFaiz);
    if (combine >= 0 && tableOperations)
        TableOperationB(doc, combine);
    DeleteMarker(doc, SplitMuvekkil);
    DeleteMarker(doc, CombineMuvekkil);
    // A foreign currency removes both markers. Otherwise ">@faiz2<" goes only when the filing
    // total is above zero, and ">@döviztutari<" stays.
    if (foreignCurrency) {
        DeleteMarker(doc, Faiz2);
        DeleteMarker(doc, DovizTutari);
    } else if (filingTotalAboveZero) {
        DeleteMarker(doc, Faiz2);
    }
}

}  // namespace icra::documents
