/*
 * Completes user names inline in a QLineEdit. The event filter is parented to the edit, so it
 * lives exactly as long as the edit. On each key release it asks Users::complete for the first
 * stored name that begins with the text.
 */
#include "shell/ui/usernamecompletion.h"

#include "shell/users.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace icra::shell {

namespace {
class Completion final : public QObject {
public:
    Completion(QLineEdit* edit, db::Database& db) : QObject(edit), edit_(edit), db_(db) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == edit_ && event->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() != Qt::Key_Backspace && !k->text().isEmpty() && k->text().at(0).isPrint())
                complete();
        }
        // Returning false passes every event on to the edit unchanged.
        return false;
    }

private:
    void complete()
    {
        const QString typed = edit_->text();
        const int caret = edit_->cursorPosition();
        // Completes only when the caret is at the end, so edits in the middle of the text are left
        // alone.
        if (caret != typed.size())
            return;
        QString found;
        try {
            found = Users(db_).complete(typed);
        } catch (const db::DbError&) {
            return;
        }
        if (found.isEmpty() || found.size() <= typed.size())
            return;
        // The stored name replaces the text; the completed rest is selected.
        edit_->setText(found);
        // A negative length selects backward from the end to the caret. With "abc" typed and
        // "abcdef" stored, the text becomes "abcdef", setSelection(6, -3) selects "def", and the
        // caret stays at 3.
        edit_->setSelection(found.size(), caret - found.size());
    }

    QLineEdit* edit_;
    db::Database& db_;
};
}  // namespace

void attachUserNameCompletion(QLineEdit* edit, db::Database& db) { edit->installEventFilter(new Completion(edit, db)); }

}  // namespace icra::shell
