/*
 * Builds the extra editing toolbar row and provides the replace-all it uses. Each action is made
 * by the local add helper with an object name and the toolbar as parent, then connected to an
 * editor slot or a lambda that uses the editor as its context object, so the connection ends when
 * the editor is destroyed. Colour, plain-text, clipboard and find actions work on the editor's
 * cursor or selection. The table actions work on the table under the cursor. Replace asks for both
 * strings and then hands them to replaceAll.
 */
#include "documents/ui/editingactions.h"

#include <QAction>
#include <QColorDialog>
#include <QInputDialog>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QToolBar>

namespace icra::documents {

namespace {

// The object name lets an action be found by name later; the toolbar owns the action and deletes
// it with itself.
QAction* add(QToolBar& bar, const char* name, const QString& text)
{
    auto* a = new QAction(text, &bar);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(text);
    bar.addAction(a);
    return a;
}

// Null when the cursor is not inside a table; every table action below checks for this and then
// does nothing.
QTextTable* currentTable(QTextEdit& editor)
{
    return editor.textCursor().currentTable();
}

}  // namespace

int replaceAll(QTextEdit& editor, const QString& what, const QString& with)
{
    // An empty pattern changes nothing and reports 0 replacements.
    if (what.isEmpty())
        return 0;
    QTextDocument* doc = editor.document();
    QTextCursor edit(doc);
    // The edit block is on the document, so every insertText below becomes one undo step and a
    // single "Geri Al" reverts all replacements.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = doc->find(what, 0);
    while (!found.isNull()) {
        found.insertText(with);
        ++count;
        // After insertText the cursor sits at the end of the inserted text, so the search skips
        // the replacement itself. For example, replacing "a" by "aa" in "aba" replaces at 0,
        // searches again from 2, replaces at 3, and returns 2 instead of looping.
        found = doc->find(what, found.position());
    }
    edit.endEditBlock();
    return count;
}

void addEditingActions(QToolBar& bar, QTextEdit& editor)
{
    QTextEdit* e = &editor;
    bar.addSeparator();
    QObject::connect(add(bar, "textColor", QStringLiteral("Yazı Rengi")), &QAction::triggered, e, [e] {
        const QColor c = QColorDialog::getColor(e->textColor(), e, QStringLiteral("Yazı Rengi"));
        if (c.isValid())
            e->setTextColor(c);
    });
    QObject::connect(add(bar, "backgroundColor", QStringLiteral("Zemin Rengi")), &QAction::triggered, e, [e] {
        // The dialog starts from white, not from the selection's current background.
        const QColor c = QColorDialog::getColor(Qt::white, e, QStringLiteral("Zemin Rengi"));
        if (c.isValid())
            e->setTextBackgroundColor(c);
    });
    // Clears only bold, italic and underline; merging keeps the font, size and colours of the
    // selection.
    QObject::connect(add(bar, "plain", QStringLiteral("Normal")), &QAction::triggered, e, [e] {
        QTextCharFormat f;
        f.setFontWeight(QFont::Normal);
        f.setFontItalic(false);
        f.setFontUnderline(false);
        e->mergeCurrentCharFormat(f);
    });
    bar.addSeparator();
    QObject::connect(add(bar, "copy", QStringLiteral("Kopyala")), &QAction::triggered, e, &QTextEdit::copy);
    QObject::connect(add(bar, "cut", QStringLiteral("Kes")), &QAction::triggered, e, &QTextEdit::cut);
    QObject::connect(add(bar, "paste", QStringLiteral("Yapıştır")), &QAction::triggered, e, &QTextEdit::paste);
    QObject::connect(add(bar, "selectAll", QStringLiteral("Tümünü Seç")), &QAction::triggered, e,
                     &QTextEdit::selectAll);
    QObject::connect(add(bar, "find", QStringLiteral("Bul")), &QAction::triggered, e, [e] {
        bool ok = false;
        const QString what = QInputDialog::getText(e, QStringLiteral("Bul"), QStringLiteral("Aranan:"),
                                                   QLineEdit::Normal, QString(), &ok);
        // If nothing is found from the cursor onward, the search restarts once from the top so
        // matches above the cursor are still reached. A second miss leaves the cursor at the
        // start.
        if (ok && !what.isEmpty() && !e->find(what)) {
            e->moveCursor(QTextCursor::Start);
            e->find(what);
        }
    });
    QObject::connect(add(bar, "replace", QStringLiteral("Değiştir")), &QAction::triggered, e, [e] {
        bool ok = false;
        const QString what = QInputDialog::getText(e, QStringLiteral("Değiştir"), QStringLiteral("Aranan:"),
                                                   QLineEdit::Normal, QString(), &ok);
        // Cancelling either prompt stops without changes; an accepted empty replacement is allowed
        // and deletes every match.
        if (!ok || what.isEmpty())
            return;
        const QString with = QInputDialog::getText(e, QStringLiteral("Değiştir"), QStringLiteral("Yerine:"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok)
            replaceAll(*e, what, with);
    });
    bar.addSeparator();
    QObject::connect(add(bar, "insertTable", QStringLiteral("Tablo Ekle")), &QAction::triggered, e, [e] {
        bool ok = false;
        // Rows are limited to 1 to 100 and columns to 1 to 20, both defaulting to 2; cancelling
        // either prompt inserts nothing.
        const int rows = QInputDialog::getInt(e, QStringLiteral("Tablo Ekle"), QStringLiteral("Satır sayısı:"), 2, 1,
                                              100, 1, &ok);
        if (!ok)
            return;
        const int cols = QInputDialog::getInt(e, QStringLiteral("Tablo Ekle"), QStringLiteral("Sütun sayısı:"), 2,
                                              1, 20, 1, &ok);
        if (!ok)
            return;
        QTextTableFormat f;
        f.setBorder(1);
        f.setCellPadding(3);
        f.setCellSpacing(0);
        f.setBorderCollapse(true);
        e->textCursor().insertTable(rows, cols, f);
    });
    QObject::connect(add(bar, "insertRow", QStringLiteral("Satır Ekle")), &QAction::triggered, e, [e] {
        if (QTextTable* t = currentTable(*e))
            t->insertRows(t->cellAt(e->textCursor()).row() + 1, 1);
    });
    QObject::connect(add(bar, "insertColumn", QStringLiteral("Sütun Ekle")), &QAction::triggered, e, [e] {
        if (QTextTable* t = currentTable(*e))
            t->insertColumns(t->cellAt(e->textCursor()).column() + 1, 1);
    });
    QObject::connect(add(bar, "mergeCells", QStringLiteral("Hücreleri Birleştir")), &QAction::triggered, e, [e] {
        if (QTextTable* t = currentTable(*e))
            t->mergeCells(e->textCursor());
    });
    QObject::connect(add(bar, "splitCell", QStringLiteral("Hücreyi Böl")), &QAction::triggered, e, [e] {
        if (QTextTable* t = currentTable(*e)) {
            const QTextTableCell c = t->cellAt(e->textCursor());
            // Splitting into 1 x 1 spans undoes an earlier merge of the cell under the cursor.
            t->splitCell(c.row(), c.column(), 1, 1);
        }
    });
    QObject::connect(add(bar, "borders", QStringLiteral("Kenarlıklar")), &QAction::triggered, e, [e] {
        if (QTextTable* t = currentTable(*e)) {
            QTextTableFormat f = t->format();
            // Toggles between no border and width 1, whatever the width was: a border of 2 becomes
            // 0, then 1.
            f.setBorder(f.border() > 0 ? 0 : 1);
            t->setFormat(f);
        }
    });
}

}  // namespace icra::documents
