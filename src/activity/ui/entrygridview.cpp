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
    if (shownAt < lastColumn)
        setCurrentIndex(model()->index(current.row(), header->logicalIndex(shownAt + 1)));
    else if (current.row() < model()->rowCount() - 1)
        setCurrentIndex(model()->index(current.row() + 1, header->logicalIndex(0)));
    else
        emit belowLastRow();
}

void EntryGridView::keyPressEvent(QKeyEvent* event)
{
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
