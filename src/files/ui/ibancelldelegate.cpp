/*
 * Creates a frameless line edit for each edited IBAN table cell, limited by column: the name
 * column to its database width with upper-case typing, the number column to two digits, and the
 * account column to kIbanLength upper-case characters. The delegate remembers the last editor it
 * made so that commitOpenEditor can push an unfinished edit to the model. Its event filter turns
 * Enter, Up and Down into a commit followed by a move signal carrying row and column steps.
 */
#include "files/ui/ibancelldelegate.h"

#include "files/checkdigits.h"
#include "files/fields.h"
#include "files/ui/entryaids.h"
#include "files/ui/ibancolumns.h"
#include "shell/ui/columnlimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace icra::files::ui {

QWidget* IbanCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    switch (index.column()) {
    case IbanName:
        shell::limitToColumn(e, QStringLiteral("IbanIcra"), QStringLiteral("Iban_IcraDairesiAdi"));
        upperCaseTyping(e);
        break;
    case IbanNumber:
        // The pattern allows an empty text or up to two digits.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), e));
        break;
    case IbanAccount:
        e->setMaxLength(kIbanLength);
        upperCaseTyping(e);
        break;
    default: break;
    }
    // Only the most recently created editor is remembered.
    editor_ = e;
    return e;
}

void IbanCellDelegate::commitOpenEditor()
{
    if (editor_)
        emit commitData(editor_);
}

bool IbanCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        auto* editor = qobject_cast<QWidget*>(object);
        int rowStep = 0, columnStep = 0;
        // Enter steps one column on, while Down and Up step one row.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            columnStep = 1;
        else if (e->key() == Qt::Key_Down)
            rowStep = 1;
        else if (e->key() == Qt::Key_Up)
            rowStep = -1;
        if (editor && (rowStep || columnStep)) {
            // The value is committed before the move is signalled, so the model holds it before
            // the view changes cells.
            emit commitData(editor);
            emit move(rowStep, columnStep);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace icra::files::ui
