/*
 * Drives keyboard entry in a table view over a ClaimGridModel and its ClaimGridDelegate. Typed
 * text passes commitData, which asks the model's acceptsTyped before anything is written. A
 * refused value is kept in refusal_, its editor is closed, and reopenRefused later runs from the
 * event queue to warn and reopen the editor holding the same text. When the current cell moves to
 * another row, the row that was left is kept in leaving_, and leavePreviousRow, also queued, asks
 * the model to save it; if the save fails, the cursor is put back on that row. Moves the view
 * makes itself run under FlagGuard on returning_, so currentChanged does not treat them as the
 * user leaving a row.
 */
#include "claims/ui/claimgridview.h"

#include "claims/ui/claimgriddelegate.h"
#include "claims/ui/claimgridmodel.h"
#include "shell/messages.h"
#include "shell/ui/clicktoedit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace icra::claims::ui {

namespace {

// Starting width in pixels for each cell kind; setGridModel widens it to fit the caption. Text
// columns fall into three sizes by their own width: a width of 50 gives 180, 30 gives 110. A kind
// outside the switch gets 100.
int widthOf(const GridColumn& c)
{
    switch (c.kind) {
    case CellKind::Amount: return 110;
    case CellKind::Rate: return 64;
    case CellKind::Date: return 92;
    case CellKind::InterestType: return 190;
    case CellKind::Creditor: return 190;
    case CellKind::ClaimType: return 170;
    case CellKind::Text: return c.width >= 80 ? 230 : c.width >= 40 ? 180 : 110;
    case CellKind::Marker: return 28;
    case CellKind::Flag: return 48;
    }
    return 100;
}

// The drop-down kinds, whose cleared value is a null QVariant rather than an empty string (see
// Key_Delete).
bool isChoice(CellKind k) { return k == CellKind::InterestType || k == CellKind::Creditor || k == CellKind::ClaimType; }

// A guard that sets a flag for its lifetime.
struct FlagGuard {
    // The destructor restores the earlier value instead of writing false, so guards nested on the
    // same flag leave it set until the outermost one ends.
    explicit FlagGuard(bool& f) : flag(f), was(f) { flag = true; }
    ~FlagGuard() { flag = was; }
    bool& flag;
    bool was;
};

}  // namespace

ClaimGridView::ClaimGridView(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::SelectedClicked);
    // A click on the current cell opens it at once, so no typed key is lost.
    shell::editOnClickOfCurrentCell(this);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(24);
}

// Each call creates a new delegate, parented to the view. A column gets the larger of its kind's
// width and its caption width plus 18: a Rate column (64) whose caption is 70 pixels wide gets 88.
void ClaimGridView::setGridModel(ClaimGridModel* model)
{
    model_ = model;
    setModel(model);
    delegate_ = new ClaimGridDelegate(model, this);
    setItemDelegate(delegate_);
    const QFontMetrics header(horizontalHeader()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        const GridColumn& col = model->gridColumn(c);
        setColumnWidth(c, std::max(widthOf(col), header.horizontalAdvance(col.caption) + 18));
    }
}

void ClaimGridView::goToStart()
{
    if (!model_ || model_->rowCount() == 0)
        return;
    // The guard keeps currentChanged from queuing a save of the row the cursor was on.
    FlagGuard r(returning_);
    setCurrentIndex(model_->index(0, 0));
}

void ClaimGridView::returnTo(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    FlagGuard r(returning_);
    // The current column is kept, so the cursor returns to the same column of the row.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model_->index(row, column));
    scrollTo(currentIndex());
}

void ClaimGridView::moveToNextCell()
{
    // The scan starts one cell right of the current one and goes on row by row from column 0,
    // skipping hidden columns. With entry on, only editable or checkable cells stop it; with entry
    // off, any visible cell does. When no cell is found before the last row ends, the cursor stays
    // where it is.
    if (!model_)
        return;
    const QModelIndex cur = currentIndex();
    int row = cur.isValid() ? cur.row() : 0;
    int column = cur.isValid() ? cur.column() + 1 : 0;
    for (; row < model_->rowCount(); ++row, column = 0) {
        for (; column < model_->columnCount(); ++column) {
            if (isColumnHidden(column))
                continue;
            const QModelIndex idx = model_->index(row, column);
            if (!model_->entryAllowed() || (model_->flags(idx) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
                setCurrentIndex(idx);
                scrollTo(idx);
                return;
            }
        }
    }
}

bool ClaimGridView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState || !delegate_)
        return true;
    QWidget* editor = delegate_->editorOf(currentIndex());
    if (!editor)
        return true;
    // commitData may record a refusal instead of writing to the model. The refusal is read right
    // after it, and closeEditor then queues reopenRefused, which clears it.
    commitData(editor);
    const bool refused = refusal_.has_value();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

void ClaimGridView::commitData(QWidget* editor)
{
    if (model_ && delegate_) {
        const QModelIndex idx = delegate_->indexOf(editor);
        const QString text = ClaimGridDelegate::typedText(editor);
        QString message;
        // A null typed text skips the check and goes to the model the usual way. A refused text
        // never reaches the model. The persistent index follows row inserts and removals until the
        // queued reopen.
        if (idx.isValid() && !text.isNull() && !model_->acceptsTyped(idx, text, &message)) {
            refusal_ = Refusal{QPersistentModelIndex(idx), text, message};
            return;
        }
    }
    QTableView::commitData(editor);
}

void ClaimGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Called before the refusal branch, so the pressed Enter is taken on every close, refused or
    // not.
    const bool enter = delegate_ && delegate_->takeEnterPressed();
    if (refusal_) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Queued, so that the editor is fully closed before reopenRefused opens a new one on the
        // same cell.
        QMetaObject::invokeMethod(this, &ClaimGridView::reopenRefused, Qt::QueuedConnection);
        return;
    }
    // Enter replaces the delegate's hint with a move to the next cell the user may type into.
    if (enter) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveToNextCell();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void ClaimGridView::reopenRefused()
{
    if (!refusal_)
        return;
    // refusal_ is copied and cleared first, so a commit of the reopened editor can record a new
    // refusal. An empty message means an amount that could not be read: only a beep.
    const Refusal r = *refusal_;
    refusal_.reset();
    if (!r.message.isEmpty())
        shell::messages().warn(r.message);
    else
        QApplication::beep();
    // If the cell has gone, only the warning or beep is given.
    if (!r.index.isValid())
        return;
    {
        // The guard keeps this move from queuing a save of the row being left.
        FlagGuard guard(returning_);
        setCurrentIndex(r.index);
    }
    edit(r.index);
    if (QWidget* editor = delegate_->editorOf(r.index)) {
        ClaimGridDelegate::setTypedText(editor, r.text);
        editor->setFocus();
    }
}

void ClaimGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Only the user's moves between rows count: the view's own moves (returning_), moves within a
    // row, and moves from or to no cell are skipped.
    if (!model_ || returning_ || !previous.isValid() || !current.isValid() || current.row() == previous.row())
        return;
    // A previous row at or past rowCount is gone already, so there is nothing to save.
    if (previous.row() >= model_->rowCount())
        return;
    // Entering the empty row makes the row just left the template row, so a new item takes its
    // creditor.
    if (current.row() == model_->blankRow())
        model_->setTemplateRow(model_->index(previous.row(), 0));
    // Only the last row left is kept; a second move before the queued call overwrites it. Queuing
    // runs the save after the current move has finished.
    leaving_ = QPersistentModelIndex(model_->index(previous.row(), 0));
    QMetaObject::invokeMethod(this, &ClaimGridView::leavePreviousRow, Qt::QueuedConnection);
}

void ClaimGridView::leavePreviousRow()
{
    const QPersistentModelIndex p = leaving_;
    leaving_ = QPersistentModelIndex();
    if (!model_ || !p.isValid())
        return;
    const int row = p.row();
    // The save is skipped when the cursor is back on the row, or when a refused edit on that row
    // is still to be reopened.
    if (row == currentIndex().row() || (refusal_ && refusal_->index.row() == row))
        return;
    if (!model_->leaveRow(row))
        returnTo(row);
}

void ClaimGridView::deleteCurrent()
{
    const QModelIndex cur = currentIndex();
    // Only item rows can be deleted; the empty row (row == count) holds nothing.
    if (!cur.isValid() || cur.row() >= model_->sheet().count())
        return;
    if (!shell::messages().askDestructive(kAskDelete))
        return;
    const int row = cur.row();
    const int column = cur.column();
    // The guard is set before removeItem, so neither the cursor moves the removal causes nor the
    // new placement queue a save. With three items and the empty row, deleting row 2 leaves
    // rowCount 3 and the cursor on row 2, now the empty row.
    FlagGuard guard(returning_);
    if (model_->removeItem(row))
        setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), column));
}

void ClaimGridView::keyPressEvent(QKeyEvent* event)
{
    if (!model_) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool gridKey = key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F5;
    // Keys an open editor did not take come here; the editor's own Enter
    // and Esc are its delegate's business.
    if (state() == QAbstractItemView::EditingState && !gridKey) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            event->accept();
        else
            QTableView::keyPressEvent(event);
        return;
    }
    // Content that was refused cancels the grid key, and the cell stays to be reopened.
    if (gridKey && !commitOpenEditor())
        return;
    const bool entry = model_->entryAllowed();
    const ClaimFormDef& form = model_->form();
    const QModelIndex cur = currentIndex();
    const int row = cur.isValid() ? cur.row() : -1;
    const bool onItem = row >= 0 && row < model_->sheet().count();

    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Keypad Enter carries KeypadModifier, so it is accepted too. Enter with Shift or Ctrl
        // goes to the base table.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            moveToNextCell();
            return;
        }
        break;
    case Qt::Key_F2:
    case Qt::Key_F5:
        if (entry) {
            deleteCurrent();
            return;
        }
        break;
    case Qt::Key_F3:
        if (entry && form.insertAtCursor) {
            // With no current cell, the item is inserted at row 0; insertItem returns the new
            // item's row.
            const int at = model_->insertItem(std::max(row, 0));
            setCurrentIndex(model_->index(at, 0));
            return;
        }
        break;
    case Qt::Key_F4:
        if (entry && form.copyNextMonth && onItem) {
            const int copy = model_->copyItem(row);
            if (copy >= 0) {
                FlagGuard guard(returning_);
                setCurrentIndex(model_->index(copy, cur.column()));
                scrollTo(currentIndex());
            }
            return;
        }
        break;
    case Qt::Key_Escape:
        // Esc takes back only an unsaved item. In every other case it is ignored, so it goes on to
        // the parent widget, where a dialog can close.
        if (entry && onItem && model_->sheet().isPending(row)) {
            model_->revertItem(row);
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Delete:
        if (entry && cur.isValid() && (model_->flags(cur) & Qt::ItemIsEditable)) {
            const bool choice = isChoice(model_->gridColumn(cur.column()).kind);
            // A drop-down is cleared with a null QVariant (no code); the other cells get an empty
            // string, as if nothing had been typed.
            model_->setData(cur, choice ? QVariant() : QVariant(QString()), Qt::EditRole);
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace icra::claims::ui
