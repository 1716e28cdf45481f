/*
 * Installs on a field an event filter, owned by that field, that turns Return or Enter into a move
 * to the next widget in the focus chain able to take the focus.
 */
#include "calc/ui/entermoveson.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace icra::calc::ui {

namespace {

class EnterAsTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift, Ctrl or any other modifier besides the keypad flag lets the key through
        // unchanged.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* field = static_cast<QWidget*>(watched);
        // Widgets inside the field itself, such as a date field's sections, are skipped, as are
        // disabled, hidden and proxied ones; the walk ends when it comes back round to the field.
        for (QWidget* next = field->nextInFocusChain(); next && next != field; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible() &&
                !field->isAncestorOf(next) && !next->focusProxy()) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        // When no widget qualifies, the key reaches the field as usual.
        return false;
    }
};

}  // namespace

void enterMovesOn(QWidget* field)
{
    field->installEventFilter(new EnterAsTab(field));
}

}  // namespace icra::calc::ui
