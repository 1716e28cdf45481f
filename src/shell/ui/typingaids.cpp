/*
 * Adds Turkish case conversion to line edits: upper case after each user edit, title case once
 * editing finishes. Neither signal is emitted by the setText calls here, so a rewrite does not
 * trigger itself again.
 */
#include "shell/ui/typingaids.h"

#include "schema/turkishtext.h"

#include <QLineEdit>

namespace icra::shell {

void makeUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
        const QString upper = text::turkishUpper(typed);
        if (upper != typed) {
            // setText moves the caret to the end, and the saved position puts it back where the
            // user was typing.
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

void makeTitleCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const QString titled = text::turkishTitle(edit->text());
        if (titled != edit->text())
            edit->setText(titled);
    });
}

}  // namespace icra::shell
