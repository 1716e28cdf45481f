/*
 * Edits the initial-cost grid. The amount column gets a two-decimal AmountEdit and every other
 * column a combo of known names whose item data is the stored name. Values pass to and from the
 * model as text in Qt::UserRole. open_ remembers the editor last created, so commitOpenEditor can
 * commit it from outside, and Enter in any editor commits it and moves on to the next item.
 */
#include "calc/ui/initialcostdelegate.h"

#include "calc/initialcostlines.h"
#include "calc/ui/amountedit.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QKeyEvent>

namespace icra::calc::ui {

QWidget* InitialCostDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    if (index.column() == AmountColumn) {
        editor = new AmountEdit(2, parent);
    } else {
        auto* names = new QComboBox(parent);
        for (const InitialCostName& n : InitialCostNames())
            names->addItem(n.shown, n.stored);
        editor = names;
    }
    // createEditor is const, but the delegate must be passed as a non-const event filter.
    editor->installEventFilter(const_cast<InitialCostDelegate*>(this));
    open_ = editor;
    return editor;
}

void InitialCostDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString stored = index.data(Qt::UserRole).toString();
    if (auto* amount = qobject_cast<AmountEdit*>(editor)) {
        // A stored text Money::parse cannot read leaves the field empty.
        amount->setValue(Money::parse(stored));
        amount->selectAll();
    } else if (auto* names = qobject_cast<QComboBox*>(editor)) {
        int i = names->findData(stored);
        if (i < 0) {  // a name typed by a user stays choosable for its row
            names->addItem(stored, stored);
            i = names->count() - 1;
        }
        names->setCurrentIndex(i);
    }
}

void InitialCostDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* amount = qobject_cast<AmountEdit*>(editor)) {
        // A refused text is only warned about, with no setData, so the model keeps its previous
        // amount.
        if (const QString refusal = amount->refusal(); !refusal.isEmpty()) {
            shell::messages().warn(refusal);  // the cell keeps its amount
            return;
        }
        const std::optional<Money> v = amount->value();
        // An empty field is stored as the text of Money(), a zero amount.
        model->setData(index, v ? v->toString() : Money().toString(), Qt::UserRole);
    } else if (auto* names = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, names->currentData(), Qt::UserRole);
    }
}

void InitialCostDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Forgetting the editor here keeps commitOpenEditor from reaching one that is being destroyed.
    if (open_ == editor)
        open_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void InitialCostDelegate::commitOpenEditor()
{
    if (QWidget* editor = open_) {
        emit commitData(editor);
        // NoHint closes the editor without moving on to another cell.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool InitialCostDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* editor = static_cast<QWidget*>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            // Returning true keeps Enter from reaching the editor or the view.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace icra::calc::ui
