/*
 * A table view tuned for typing rows in: Enter and Tab walk the cells in their shown order, and at
 * the edges of the grid it either asks for a new row or passes focus out of the grid. Function
 * keys become signals for the panel. A saved-row guard set from outside filters edit(), so a saved
 * row opens only on a double click or after a confirmed question. unlockedRow_ remembers the row
 * the user unlocked, and currentChanged clears it when the row changes.
 */
#include "activity/ui/entrygridview.h"
#include "shell/ui/clicktoedit.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace icra::activity::ui {

EntryGridView::EntryGridView(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // F2 belongs to deleting here; typing starts editing a cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    // A click on the current cell opens it at once, so no typed key is lost.
    shell::editOnClickOfCurrentCell(this);
    setSortingEnabled(false);
    setTabKeyNavigation(true);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
}

void EntryGridView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // commitData hands the editor's text to the model; closing with NoHint keeps the cursor in
        // place, so closeEditor below never leaves the grid.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EntryGridView::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return;
    // In the order the columns are shown.
    const QHeaderView* header = horizontalHeader();
    const int lastColumn = model()->columnCount() - 1;
    const int shownAt = header->visualIndex(current.column());
    // Works on visual positions: from the last shown column the cursor goes to the first shown
    // column of the next row, and on the last row belowLastRow is emitted instead.
    if (shownAt < lastColumn)
        setCurrentIndex(model()->index(current.row(), header->logicalIndex(shownAt + 1)));
    else if (current.row() < model()->rowCount() - 1)
        setCurrentIndex(model()->index(current.row() + 1, header->logicalIndex(0)));
    else
        emit belowLastRow();
}

void EntryGridView::setSavedRowGuard(std::function<bool(int)> saved, std::function<bool(int)> confirm)
{
    saved_ = std::move(saved);
    confirm_ = std::move(confirm);
}

bool EntryGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only saved rows that are not yet unlocked are checked. A double click unlocks the row, and a
    // typed key unlocks it only when confirm_ agrees; any other trigger, such as a click on a
    // selected cell, opens nothing and returns false.
    if (index.isValid() && saved_ && trigger != NoEditTriggers && index.row() != unlockedRow_ && saved_(index.row())) {
        if (trigger == DoubleClicked)
            unlockedRow_ = index.row();
        else if (trigger == AnyKeyPressed && confirm_ && confirm_(index.row()))
            unlockedRow_ = index.row();
        else
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void EntryGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Moving within one row keeps it unlocked.
    if (current.row() != previous.row())
        unlockedRow_ = -1;
    QTableView::currentChanged(current, previous);
}

bool EntryGridView::atLastCell() const
{
    const QModelIndex current = currentIndex();
    // With no model or no current index, both edges count as reached, so Tab leaves the grid.
    if (!model() || !current.isValid())
        return true;
    return current.row() == model()->rowCount() - 1
           && horizontalHeader()->visualIndex(current.column()) == model()->columnCount() - 1;
}

bool EntryGridView::atFirstCell() const
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return true;
    return current.row() == 0 && horizontalHeader()->visualIndex(current.column()) == 0;
}

QModelIndex EntryGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // No way round from the last cell to the first: Tab goes on to the next widget.
    if ((action == MoveNext && atLastCell()) || (action == MovePrevious && atFirstCell()))
        return {};
    return QTableView::moveCursor(action, modifiers);
}

void EntryGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // An editor closed by Tab on the last cell (or Shift+Tab on the first) gets NoHint in place of
    // its hint, so the view does not move within the grid, and focus then goes to the next or
    // previous widget.
    const bool leaving = (hint == QAbstractItemDelegate::EditNextItem && atLastCell())
                         || (hint == QAbstractItemDelegate::EditPreviousItem && atFirstCell());
    QTableView::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    if (leaving)
        leave(hint == QAbstractItemDelegate::EditNextItem);
}

bool EntryGridView::focusNextPrevChild(bool next)
{
    // When not editing, Tab at an edge goes straight to QWidget's focus chain instead of
    // QTableView's cell navigation.
    if (tabKeyNavigation() && state() != EditingState && (next ? atLastCell() : atFirstCell()))
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void EntryGridView::leave(bool forward)
{
    commitOpenEditor();
    // Calls the QWidget version directly to skip this class's own override.
    QWidget::focusNextPrevChild(forward);
}

void EntryGridView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        // Only Ctrl+Tab without Shift moves forward; Backtab or Shift moves backward.
        leave(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F5:
        emit deleteKey();
        return;
    case Qt::Key_F4:
        emit copyMonthKey();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveToNextCell();
        return;
    case Qt::Key_Down:
        // Down on the last row asks for a new row only when no modifier is held.
        if (model() && currentIndex().row() == model()->rowCount() - 1 && event->modifiers() == Qt::NoModifier) {
            emit belowLastRow();
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace icra::activity::ui
