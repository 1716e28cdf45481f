/*
 * Holds keyboard helpers for the entry fields: event filters that rewrite a typed character before
 * the widget sees it, and FieldNavigation, which moves the focus through an ordered field list.
 * Each typing filter is parented to its edit, so it lives as long as the widget. On a key press it
 * rebuilds the text as it will look once the key replaces any selection. It inserts the rewritten
 * character itself only when that differs from what the key would type; otherwise the key passes
 * through. FieldNavigation maps each event to a field and decides per widget type whether Enter or
 * the arrows move the focus.
 */
#include "files/ui/entryaids.h"

#include "files/typing.h"
#include "schema/turkishtext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>

namespace icra::files::ui {

namespace {

// Only a printable first character without Ctrl, Alt or Meta counts, so shortcuts and navigation
// keys are never rewritten; Shift is allowed, since it only picks the case.
bool isTypedText(const QKeyEvent* e)
{
    return !e->text().isEmpty() && e->text().at(0).isPrint()
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Replaces the text a key would insert, by the line edit's own insert (so
// that the completer and the edit signals see the replaced text).
class LineTyping : public QObject {
public:
    enum Mode { Upper, WordStart };
    LineTyping(QLineEdit* edit, Mode mode) : LineTyping(edit, edit, mode) {}
    // Keys that reach `watched` and are typed into `edit` (an editable combo
    // box hands its keys to its line edit without passing its filters).
    LineTyping(QWidget* watched, QLineEdit* edit, Mode mode) : QObject(edit), edit_(edit), mode_(mode)
    {
        // The filter sits on `watched` but is parented to `edit`, so it is destroyed with the line
        // edit.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        QLineEdit* edit = edit_;
        // Read-only edits keep Qt's own key handling.
        if (!isTypedText(e) || edit->isReadOnly())
            return false;
        QString text = edit->text();
        int cursor = edit->cursorPosition();
        // The selection is cut from a local copy so the word-start check sees the text as typing
        // will leave it; for "ali veli" with "veli" selected, the check runs at position 4, right
        // after "ali ".
        if (edit->hasSelectedText()) {
            text.remove(edit->selectionStart(), edit->selectedText().size());
            cursor = edit->selectionStart();
        }
        const QString replaced = mode_ == Upper ? text::turkishUpper(e->text())
                                                : wordStartLetter(text, cursor, e->text(), false);
        // Returning false lets the line edit handle the key normally.
        if (replaced == e->text())
            return false;
        // insert() replaces any selection itself and emits the usual edit signals.
        edit->insert(replaced);
        return true;
    }

private:
    QLineEdit* edit_;
    Mode mode_;
};

class PlainWordStart : public QObject {
public:
    explicit PlainWordStart(QPlainTextEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        auto* edit = static_cast<QPlainTextEdit*>(watched);
        if (!isTypedText(e) || edit->isReadOnly())
            return false;
        // textCursor() returns a copy, which is why the cursor is handed back to the edit after
        // inserting.
        QTextCursor c = edit->textCursor();
        QString text = edit->toPlainText();
        int pos = c.position();
        if (c.hasSelection()) {
            // A selection is cut from the local copy, as for a line edit, so the check sees the
            // text the key will leave behind.
            text.remove(c.selectionStart(), c.selectionEnd() - c.selectionStart());
            pos = c.selectionStart();
        }
        const QString replaced = wordStartLetter(text, pos, e->text(), true);
        if (replaced == e->text())
            return false;
        // insertText replaces the selection; setTextCursor then puts the edit's caret after the
        // inserted letter.
        c.insertText(replaced);
        edit->setTextCursor(c);
        return true;
    }
};

}  // namespace

void upperCaseTyping(QLineEdit* edit) { new LineTyping(edit, LineTyping::Upper); }
void upperCaseTyping(QComboBox* combo)
{
    // A non-editable combo has no line edit, so it gets no filter at all.
    if (QLineEdit* edit = combo->lineEdit()) {
        new LineTyping(edit, LineTyping::Upper);
        // A second filter sits on the combo itself because its keys may go to the line edit
        // without passing the box's filters; both filters write into the same line edit.
        new LineTyping(combo, edit, LineTyping::Upper);
    }
}
void wordStartCapitals(QLineEdit* edit) { new LineTyping(edit, LineTyping::WordStart); }
void wordStartCapitals(QPlainTextEdit* edit) { new PlainWordStart(edit); }

// Fields are held as QPointer, so a deleted field becomes null and is skipped by indexOf and move.
FieldNavigation::FieldNavigation(QObject* parent, const QList<QWidget*>& fields) : QObject(parent)
{
    for (QWidget* w : fields) {
        fields_ << w;
        w->installEventFilter(this);
        // Keys typed into an editable combo reach its line edit, so that edit is watched too and
        // indexOf maps it back to the combo.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

int FieldNavigation::indexOf(QObject* watched) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        QWidget* w = fields_.at(i);
        if (!w)
            continue;
        if (w == watched)
            return i;
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit() == watched)
            return i;
    }
    // -1 means the object is neither a listed field nor the line edit of a listed combo.
    return -1;
}

void FieldNavigation::move(QWidget* from, int step)
{
    int i = indexOf(from);
    if (i < 0)
        return;
    // At most one full lap: if no field qualifies, the focus stays where it was.
    for (int n = 0; n < fields_.size(); ++n) {
        // Adding the size keeps the index non-negative for a step of -1; with 3 fields, stepping
        // back from index 0 gives (0 - 1 + 3) % 3 = 2, the last field.
        i = (i + step + int(fields_.size())) % int(fields_.size());
        QWidget* w = fields_.at(i);
        if (!w || !w->isEnabled())
            continue;
        // A field on a tab page that is not shown: show its page first.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                for (int t = 0; t < tabs->count(); ++t) {
                    if (tabs->widget(t)->isAncestorOf(w))
                        tabs->setCurrentIndex(t);
                }
            }
        }
        // A field that is still hidden after its pages are shown is skipped; the page switch stays
        // in effect.
        if (!w->isVisibleTo(w->window()))
            continue;
        w->setFocus(Qt::TabFocusReason);
        // The caret goes to the end of a multi-line field so typing continues after the existing
        // text.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            edit->moveCursor(QTextCursor::End);
        return;
    }
}

bool FieldNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int i = indexOf(watched);
    // Key combinations with Ctrl or Alt are left to the widget.
    if (i < 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QWidget* field = fields_.at(i);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // Keys of an open list or completer belong to it.
        if (combo->view()->isVisible() || (combo->completer() && combo->completer()->popup()->isVisible()))
            return false;
        // Enter on a combo moves on, while the arrows stay with the combo to change its item.
        if (enter) {
            move(field, 1);
            return true;
        }
        return false;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(field)) {
        // Shift+Enter always breaks the line.
        if (!enter || (e->modifiers() & Qt::ShiftModifier))
            return false;
        // Enter on an empty line leaves the field; otherwise it breaks the line.
        if (!edit->textCursor().block().text().trimmed().isEmpty())
            return false;
        move(field, 1);
        return true;
    }
    // A button takes only Enter here; its arrow keys fall through to the shared up-and-down
    // handling below.
    if (auto* button = qobject_cast<QPushButton*>(field)) {
        if (enter) {
            button->click();
            return true;
        }
    }
    if (enter) {
        // A field without a check always moves on; a check returning false keeps the focus there,
        // yet Enter is consumed either way.
        if (const auto check = checks_.value(field); !check || check())
            move(field, 1);
        return true;
    }
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        // While a line edit's completer list is open, the arrows belong to that list.
        if (auto* edit = qobject_cast<QLineEdit*>(field); edit && edit->completer() && edit->completer()->popup()->isVisible())
            return false;
        move(field, e->key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return false;
}

}  // namespace icra::files::ui
