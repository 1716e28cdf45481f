/*
 * Hosts one entry grid: a titled strip, an EntryGridView over an EntryGridModel, and an
 * AmountFooter showing the grid's total. The panel owns the EntryGrid, and the model and the view
 * work on it by reference. The busy_ flag mutes rowChanged while the panel itself resets, removes,
 * appends or commits rows, so only the user's own moves between rows start a save. Rows are saved
 * when the cursor leaves a changed row, when it moves below the last row, and in saveAll; each
 * save is followed by rowSaved on the model and a footer refresh.
 */
#include "activity/ui/entrygridpanel.h"

#include "activity/entrygrid.h"
#include "activity/ui/amountfooter.h"
#include "activity/ui/entrydelegate.h"
#include "activity/ui/entrygridmodel.h"
#include "activity/ui/entrygridview.h"
#include "calc/dates.h"
#include "shell/messages.h"
#include "schema/tabledef.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::activity::ui {

EntryGridPanel::EntryGridPanel(std::unique_ptr<EntryGrid> grid, const QString& stripTitle,
                               const QStringList& columnTitles, AmountFormat rowFormat, AmountFormat footerFormat,
                               QWidget* parent)
    : QWidget(parent), grid_(std::move(grid)), footerFormat_(footerFormat)
{
    auto* stripFrame = new QFrame(this);
    stripFrame->setFrameShape(QFrame::StyledPanel);
    stripFrame->setAutoFillBackground(true);
    stripFrame->setBackgroundRole(QPalette::AlternateBase);
    strip_ = new QHBoxLayout(stripFrame);
    strip_->setContentsMargins(6, 3, 6, 3);
    title_ = new QLabel(stripTitle, stripFrame);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    strip_->addWidget(title_);
    strip_->addStretch(1);

    model_ = new EntryGridModel(*grid_, columnTitles, rowFormat, this);
    view_ = new EntryGridView(this);
    view_->setModel(model_);
    // The description takes what its column holds.
    const int textWidth = schema::columnWidth(grid_->def().table, grid_->def().textColumn());
    // A non-positive width from the table schema falls back to the grid definition's own text
    // width.
    delegate_ = new EntryDelegate(textWidth > 0 ? textWidth : grid_->def().textWidth, view_);
    view_->setItemDelegate(delegate_);
    QHeaderView* header = view_->horizontalHeader();
    // The amount and date columns are sized to a sample of their widest text plus 24 pixels of
    // padding; the description column stretches over the rest.
    const int amountWidth = view_->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 24;
    const int dateWidth = view_->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 24;
    header->setSectionResizeMode(EntryGridModel::Amount, QHeaderView::Interactive);
    header->resizeSection(EntryGridModel::Amount, amountWidth);
    header->setSectionResizeMode(EntryGridModel::Date, QHeaderView::Interactive);
    header->resizeSection(EntryGridModel::Date, dateWidth);
    header->setSectionResizeMode(EntryGridModel::Text, QHeaderView::Stretch);
    header->setSectionsClickable(false);

    footer_ = new AmountFooter(view_, EntryGridModel::Amount, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stripFrame);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                rowChanged(current.isValid() ? current.row() : -1, previous.isValid() ? previous.row() : -1);
            });
    connect(model_, &EntryGridModel::totalChanged, this, &EntryGridPanel::updateFooter);
    // Queued, so the cursor moves only after the delegate has finished handling Enter in the
    // editor.
    connect(delegate_, &EntryDelegate::enterPressed, view_, &EntryGridView::moveToNextCell, Qt::QueuedConnection);
    connect(view_, &EntryGridView::belowLastRow, this, &EntryGridPanel::belowLastRow);
    connect(view_, &EntryGridView::deleteKey, this, &EntryGridPanel::askAndDelete);
    connect(view_, &EntryGridView::copyMonthKey, this, [this] {
        // F4 does nothing unless setMonthCopyAllowed(true) was called.
        if (monthCopy_)
            copyMonthLater();
    });
    // A saved row is changed only on purpose.
    view_->setSavedRowGuard(
        [this](int row) { return row < grid_->rowCount() && !grid_->isNew(row) && !grid_->isDirty(row); },
        [this](int) { return shell::messages().askDestructive(grid_->changeQuestion()); });
}

// The view and the model go before the grid they show.
EntryGridPanel::~EntryGridPanel()
{
    // Any current-row signal raised while the view is being deleted is then ignored by rowChanged
    // instead of saving a row.
    busy_ = true;
    delete footer_;
    delete view_;
    delete model_;
}

void EntryGridPanel::open()
{
    // Keeps the model reset from being taken for the user leaving a row.
    busy_ = true;
    model_->open();
    // The cursor waits on an empty new row below the saved ones.
    if (!grid_->isUntouchedNew(grid_->rowCount() - 1))
        model_->appendEditRow();
    busy_ = false;
    // Lands on the new row's first column as shown, which need not be logical column 0.
    setCurrent(model_->rowCount() - 1, view_->horizontalHeader()->logicalIndex(0));
}

int EntryGridPanel::currentRow() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void EntryGridPanel::setCurrent(int row, int column)
{
    busy_ = true;
    // The row is clamped into the model's range, so callers may pass a row past the end.
    view_->setCurrentIndex(model_->index(qBound(0, row, model_->rowCount() - 1), column));
    busy_ = false;
}

void EntryGridPanel::updateFooter()
{
    const auto total = grid_->total();
    // With no total from the grid, the footer is left empty.
    footer_->setText(total ? amountText(*total, footerFormat_) : QString());
}

// Leaving a row: an untouched new row goes away; a changed row is saved,
// and a refused one takes the cursor back.
void EntryGridPanel::rowChanged(int row, int previous)
{
    // A previous row at or past rowCount can be left over from a removal; it is ignored, and so is
    // a move within the same row.
    if (busy_ || previous < 0 || previous == row || previous >= grid_->rowCount())
        return;
    if (grid_->isUntouchedNew(previous)) {
        const int column = view_->currentIndex().column();
        // Dropping removes the row, so a target below it moves up by one: leaving an untouched row
        // 2 for row 3 puts the cursor on row 2. The move is deferred so that it runs after the
        // current change that called this slot has finished.
        if (model_->dropUntouchedRow(previous) && row > previous)
            QTimer::singleShot(0, this, [this, row, column] { setCurrent(row - 1, column); });
        return;
    }
    const EntryGrid::Save s = grid_->saveRow(previous);
    model_->rowSaved(previous);
    updateFooter();
    // A refused or failed save sends the cursor back to that row once this row change completes,
    // so the user can correct it.
    if (s == EntryGrid::Save::Refused || s == EntryGrid::Save::Failed) {
        const int column = view_->currentIndex().column();
        QTimer::singleShot(0, this, [this, previous, column] { setCurrent(previous, column); });
    }
}

// A new row below the last one, once the last row is saved.
void EntryGridPanel::belowLastRow()
{
    const int row = currentRow();
    // An untouched new row already waits for input, so no second one is added.
    if (row >= 0 && grid_->isUntouchedNew(row))
        return;
    if (row >= 0) {
        const EntryGrid::Save s = grid_->saveRow(row);
        model_->rowSaved(row);
        updateFooter();
        if (s == EntryGrid::Save::Refused || s == EntryGrid::Save::Failed)
            return;
    }
    const int n = model_->appendEditRow();
    view_->setCurrentIndex(model_->index(n, view_->horizontalHeader()->logicalIndex(0)));
}

void EntryGridPanel::askAndDelete()
{
    deleteRow(kAskDelete);
}

void EntryGridPanel::askAndDeleteWithDetails()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Commits the open cell first so the question quotes the amount and date just typed.
    view_->commitOpenEditor();
    const EntryRow& r = grid_->row(row);
    deleteRow(QStringLiteral("Tutar : ") + amountText(r.amount, model_->rowFormat()) + QStringLiteral("  Tarih : ")
              + calc::ShortDate(r.date) + QStringLiteral("  Kayıt silinecek ..."));
}

void EntryGridPanel::deleteRow(const QString& question)
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The column is taken before the question dialog opens, so the cursor can return to the same
    // column afterwards.
    const int column = view_->currentIndex().column();
    if (!shell::messages().askDestructive(question))
        return;
    busy_ = true;
    view_->commitOpenEditor();
    model_->removeEntry(row);
    busy_ = false;
    // The cursor keeps the same row index after removal, or moves to the new last row when the
    // deleted row was the last.
    setCurrent(qMin(row, model_->rowCount() - 1), column < 0 ? 0 : column);
    view_->setFocus();
}

void EntryGridPanel::copyMonthLater()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int column = view_->currentIndex().column();
    busy_ = true;
    view_->commitOpenEditor();
    const int n = model_->appendMonthLater(row);
    busy_ = false;
    // A negative result from appendMonthLater leaves the cursor on the source row.
    setCurrent(n >= 0 ? n : row, column < 0 ? 0 : column);
}

bool EntryGridPanel::saveAll()
{
    busy_ = true;
    view_->commitOpenEditor();
    busy_ = false;
    int stopped = -1;
    // The grid reports through stopped the row where saving stopped; every row is then refreshed,
    // since any of them may have been saved.
    const bool saved = grid_->saveAll(&stopped);
    for (int r = 0; r < model_->rowCount(); ++r)
        model_->rowSaved(r);
    updateFooter();
    if (!saved) {
        // On failure the cursor goes to the stopped row's date cell, and the view takes focus.
        setCurrent(stopped, EntryGridModel::Date);
        view_->setFocus();
    }
    return saved;
}

}  // namespace icra::activity::ui
