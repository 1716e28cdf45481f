/*
 * Limits text fields to a width, given directly or looked up from the schema by table and column.
 * Line edits use Qt's maxLength and its inputRejected signal. Plain-text edits have no such limit,
 * so theirs is kept in a property and enforced after each change. A property marks that the
 * handler is connected, so a repeated call only updates the limit.
 */
#include "shell/ui/columnlimit.h"

#include "schema/tabledef.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolTip>

#include <algorithm>

namespace icra::shell {

QString fieldFullText(int maxChars)
{
    return QStringLiteral("Bu alana en fazla %1 karakter girilebilir.").arg(maxChars);
}

void limitLength(QLineEdit* edit, int maxChars)
{
    if (!edit || maxChars <= 0)
        return;
    // Set before the guard, so a second call still changes the limit.
    edit->setMaxLength(maxChars);
    if (edit->property("icraLengthTold").toBool())
        return;
    edit->setProperty("icraLengthTold", true);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // Only a full field is told; other refused keys (a validator's) are not.
        if (edit->text().size() < edit->maxLength())
            return;
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), fieldFullText(edit->maxLength()), edit);
    });
}

void limitToColumn(QLineEdit* edit, const QString& table, const QString& column)
{
    limitLength(edit, schema::columnWidth(table, column));
}

void limitLength(QPlainTextEdit* edit, int maxChars)
{
    if (!edit || maxChars <= 0)
        return;
    edit->setProperty("icraMaxLength", maxChars);
    if (edit->property("icraLengthTold").toBool())
        return;
    edit->setProperty("icraLengthTold", true);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const int most = edit->property("icraMaxLength").toInt();
        const QString text = edit->toPlainText();
        if (text.size() <= most)
            return;
        // What went past the width is taken back where it was typed.
        QTextCursor c = edit->textCursor();
        // Example: limit 10, a paste leaves 13 characters with the cursor at 8. The excess is 3,
        // so positions 5 to 8 are removed, 10 remain and the cursor goes back to 5.
        const int over = int(text.size()) - most;
        const int end = c.position();
        const int start = std::max(0, end - over);
        QString kept = text;
        kept.remove(start, end - start);
        // When fewer characters precede the cursor than the excess, start is clamped to 0 and the
        // rest is cut from the end.
        if (kept.size() > most)
            kept.truncate(most);
        // This emits textChanged again, but the text now fits, so the handler returns at once.
        edit->setPlainText(kept);
        c = edit->textCursor();
        c.setPosition(std::min(start, int(kept.size())));
        edit->setTextCursor(c);
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), fieldFullText(most), edit);
    });
}

void limitToColumn(QPlainTextEdit* edit, const QString& table, const QString& column)
{
    limitLength(edit, schema::columnWidth(table, column));
}

}  // namespace icra::shell
