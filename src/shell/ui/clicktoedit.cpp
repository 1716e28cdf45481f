/*
 * An event filter on the view's viewport records, on each plain left press, which cell was hit and
 * whether it was already selected. The view's clicked signal then opens the editor at once when
 * the click ends on that same editable cell. The helper is a child of the view, so it lives and
 * dies with it.
 */
#include "shell/ui/clicktoedit.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace icra::shell {

namespace {

class ClickToEdit : public QObject {
public:
    explicit ClickToEdit(QAbstractItemView* view) : QObject(view), view_(view)
    {
        QAbstractItemView::EditTriggers triggers = view->editTriggers();
        // Qt's delayed trigger is turned off so it cannot open a second editor after the immediate
        // one.
        triggers.setFlag(QAbstractItemView::SelectedClicked, false);
        view->setEditTriggers(triggers);
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::clicked, this, &ClickToEdit::clicked);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const QModelIndex at = view_->indexAt(e->position().toPoint());
            // Whether the cell was the selected one before this press selects it.
            wasSelected_ = e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && at.isValid()
                           && view_->selectionModel() && view_->selectionModel()->isSelected(at);
            pressed_ = at;
        }
        // The press always goes on to the view, so selection still changes as usual.
        return false;
    }

private:
    void clicked(const QModelIndex& index)
    {
        // No editor open on the cell yet (a double click may have opened one).
        const bool open = wasSelected_ && index == pressed_ && !view_->indexWidget(index);
        // Reset on every click, so a click whose press did not qualify cannot reuse an earlier
        // flag.
        wasSelected_ = false;
        if (open && (index.flags() & Qt::ItemIsEditable))
            view_->edit(index);
    }

    QAbstractItemView* view_;
    QPersistentModelIndex pressed_;
    bool wasSelected_ = false;
};

}  // namespace

void editOnClickOfCurrentCell(QAbstractItemView* view)
{
    if (view)
        new ClickToEdit(view);
}

}  // namespace icra::shell
