/*
 * Edits office accounts directly in a grid dialog, saving each row when the current cell leaves
 * it. Each row's name cell holds the account key (0 for a row not yet stored), a dirty flag set by
 * itemChanged, and the version used for updates and deletes. busy_ makes the dirty marking and
 * row-leave handling ignore programmatic changes. rowLeft, moveFrom, yeniKayit and mayClose all
 * save through saveRow, which checks the cells, adds or updates the account and stores the
 * returned key and version. New rows left blank are dropped instead of saved, and closing asks
 * whether to save any changes before reloading.
 */
#include "files/ui/tfrmibanicratablo.h"

#include "files/checkdigits.h"
#include "files/ibanicra.h"
#include "files/ui/ibancelldelegate.h"
#include "files/ui/ibancolumns.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace icra::files::ui {

namespace {
// Roles on the name cell of each row: a key of 0 marks a new row, dirty marks typed changes, and
// the version is passed to update and delete.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kDirtyRole = Qt::UserRole + 1;
constexpr int kVersionRole = Qt::UserRole + 2;
}  // namespace

TFrmIbanIcraTablo::TFrmIbanIcraTablo(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(kWindowTitle);
    grid_ = new QTableWidget(0, IbanColumnCount, this);
    grid_->setHorizontalHeaderLabels(ibanColumnTitles());
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    grid_->horizontalHeader()->setSectionResizeMode(IbanName, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(IbanNumber, QHeaderView::Fixed);
    grid_->horizontalHeader()->resizeSection(IbanNumber, 48);
    grid_->horizontalHeader()->setSectionResizeMode(IbanAccount, QHeaderView::Fixed);
    grid_->horizontalHeader()->resizeSection(
        IbanAccount, grid_->fontMetrics().horizontalAdvance(QStringLiteral("TR00000000000000000000000000")) + 24);
    grid_->horizontalHeader()->setSectionResizeMode(IbanBranch, QHeaderView::Stretch);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every trigger opens an editor; openEditor also reopens one after each move, so typing always
    // goes into a cell.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setSortingEnabled(false);
    grid_->setTabKeyNavigation(true);
    delegate_ = new IbanCellDelegate(grid_);
    grid_->setItemDelegate(delegate_);
    // The delegate reports a step relative to the current cell, and moveFrom turns it into a move,
    // wrap or new row.
    connect(delegate_, &IbanCellDelegate::move, this, [this](int rowStep, int columnStep) {
        moveFrom(grid_->currentRow(), grid_->currentColumn(), rowStep, columnStep);
    });
    // Leaving a row through any current-cell change lets rowLeft save or drop the row just left.
    connect(grid_, &QTableWidget::currentCellChanged, this, &TFrmIbanIcraTablo::rowLeft);
    // An edit in any column marks its row dirty on the name cell. busy_ stops this handler from
    // reacting to its own setData, which emits itemChanged again, and to fills done by reload,
    // appendRow and saveRow.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (busy_ || !grid_->item(item->row(), IbanName))
            return;
        busy_ = true;
        grid_->item(item->row(), IbanName)->setData(kDirtyRole, true);
        busy_ = false;
    });

    auto* newRow = new QPushButton(QStringLiteral("&Yeni kayıt"), this);
    auto* del = new QPushButton(QStringLiteral("&Seçili kaydı sil"), this);
    for (QPushButton* b : {newRow, del}) {
        b->setAutoDefault(false);
        // The buttons take no focus, so clicking them does not pull focus from the grid; yeniKayit
        // commits the open editor itself.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(newRow, &QPushButton::clicked, this, &TFrmIbanIcraTablo::yeniKayit);
    connect(del, &QPushButton::clicked, this, &TFrmIbanIcraTablo::seciliKaydiSil);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newRow);
    buttons->addWidget(del);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(grid_, 1);
    main->addLayout(buttons);
    resize(820, 420);
}

void TFrmIbanIcraTablo::showEvent(QShowEvent* event)
{
    // A grid with unsaved edits is kept as is when shown again; only a clean grid is read afresh.
    if (!hasUnsavedChanges())
        reload();
    QDialog::showEvent(event);
}

void TFrmIbanIcraTablo::reload()
{
    // busy_ covers the whole fill so neither itemChanged nor rowLeft reacts. A database error
    // keeps the rows read so far.
    busy_ = true;
    grid_->setRowCount(0);
    try {
        for (const OfficeAccount& a : officeAccounts(session_.db())) {
            const int r = grid_->rowCount();
            grid_->insertRow(r);
            auto* name = new QTableWidgetItem(a.name);
            name->setData(kKeyRole, a.key);
            name->setData(kVersionRole, a.version);
            grid_->setItem(r, IbanName, name);
            grid_->setItem(r, IbanNumber, new QTableWidgetItem(a.number ? QString::number(*a.number) : QString()));
            grid_->setItem(r, IbanAccount, new QTableWidgetItem(a.iban));
            grid_->setItem(r, IbanBranch, new QTableWidgetItem(a.branch));
        }
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    busy_ = false;
}

int TFrmIbanIcraTablo::rowKey(int row) const
{
    const QTableWidgetItem* i = grid_->item(row, IbanName);
    // A row without a name item counts as new (key 0).
    return i ? i->data(kKeyRole).toInt() : 0;
}

bool TFrmIbanIcraTablo::rowDirty(int row) const
{
    const QTableWidgetItem* i = grid_->item(row, IbanName);
    return i && i->data(kDirtyRole).toBool();
}

bool TFrmIbanIcraTablo::rowBlank(int row) const
{
    // Missing items and whitespace-only text both count as blank.
    for (int c = 0; c < IbanColumnCount; ++c) {
        const QTableWidgetItem* i = grid_->item(row, c);
        if (i && !i->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool TFrmIbanIcraTablo::hasUnsavedChanges() const
{
    for (int r = 0; r < grid_->rowCount(); ++r) {
        // A dirty new row holding only spaces is not counted, matching how rowLeft, moveFrom and
        // mayClose drop such rows.
        if (rowDirty(r) && !(rowKey(r) == 0 && rowBlank(r)))
            return true;
    }
    return false;
}

void TFrmIbanIcraTablo::appendRow()
{
    busy_ = true;
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    for (int c = 0; c < IbanColumnCount; ++c)
        grid_->setItem(r, c, new QTableWidgetItem);
    // busy_ is released before the move, so rowLeft sees the row being left; callers have already
    // saved it or found it clean.
    grid_->item(r, IbanName)->setData(kKeyRole, 0);
    busy_ = false;
    grid_->setCurrentCell(r, IbanName);
    grid_->setFocus();
    openEditor();
}

void TFrmIbanIcraTablo::openEditor()
{
    // Every cell opens for editing as soon as it becomes current; after the
    // editor of the cell left is closed.
    QTimer::singleShot(0, grid_, [this] {
        for (const QWidget* w : grid_->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                return;  // an editor is open
        }
        if (grid_->currentIndex().isValid())
            grid_->edit(grid_->currentIndex());
    });
}

bool TFrmIbanIcraTablo::saveRow(int row)
{
    // Rows out of range or not dirty count as saved, so callers can move on without a check of
    // their own.
    if (row < 0 || row >= grid_->rowCount() || !rowDirty(row))
        return true;
    // Cell text is trimmed, and a missing item reads as empty.
    const auto cell = [this, row](int c) { return grid_->item(row, c) ? grid_->item(row, c)->text().trimmed() : QString(); };
    const QString problem = checkOfficeAccount(cell(IbanName), cell(IbanNumber), cell(IbanAccount), cell(IbanBranch));
    if (!problem.isEmpty()) {
        shell::messages().warn(problem);
        return false;
    }
    if (!ibanValid(cell(IbanAccount)) && !shell::messages().ask(kIbanCheckQuestion))
        return false;
    OfficeAccount a;
    a.key = rowKey(row);
    // rowDirty returned true, so the name item exists here.
    a.version = grid_->item(row, IbanName)->data(kVersionRole).toInt();
    a.name = cell(IbanName);
    readOfficeNumber(cell(IbanNumber), &a.number);
    a.iban = cell(IbanAccount);
    a.branch = cell(IbanBranch);
    try {
        // A stored row is updated, and update returns the new version; a new row gets its key from
        // add and starts at version 1.
        if (a.key) {
            a.version = updateOfficeAccount(session_.db(), a);
        } else {
            a.key = addOfficeAccount(session_.db(), a);
            a.version = 1;
        }
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, [this] { reload(); });
        return false;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // The name cell shows the stored name form. Key and version are refreshed, and dirty is
    // cleared under busy_ so setText does not mark the row again.
    busy_ = true;
    grid_->item(row, IbanName)->setText(officeName(a.name));
    grid_->item(row, IbanName)->setData(kKeyRole, a.key);
    grid_->item(row, IbanName)->setData(kVersionRole, a.version);
    grid_->item(row, IbanName)->setData(kDirtyRole, false);
    busy_ = false;
    return true;
}

void TFrmIbanIcraTablo::rowLeft(int row, int column, int previousRow, int previousColumn)
{
    // Programmatic moves, moves within the same row and a previous row past the end are ignored.
    if (busy_ || previousRow < 0 || previousRow == row || previousRow >= grid_->rowCount())
        return;
    // A new row left empty is dropped.
    if (rowKey(previousRow) == 0 && rowBlank(previousRow)) {
        busy_ = true;
        grid_->removeRow(previousRow);
        busy_ = false;
        // Removing a row above the new current row shifts it up: leaving blank row 2 for row 3
        // sets the current cell to row 2.
        if (row > previousRow)
            grid_->setCurrentCell(row - 1, column);
        return;
    }
    if (!saveRow(previousRow)) {
        // The refused row keeps the focus with what was typed.
        QTimer::singleShot(0, this, [this, previousRow, previousColumn] {
            busy_ = true;
            grid_->setCurrentCell(previousRow, previousColumn);
            busy_ = false;
            openEditor();
        });
    }
}

void TFrmIbanIcraTablo::moveFrom(int row, int column, int rowStep, int columnStep)
{
    if (row < 0)
        return;
    // Stepping past the last column wraps to column 0 of the next row: Tab from the branch of row
    // 1 lands on the name of row 2.
    int r = row + rowStep;
    int c = column + columnStep;
    if (c >= IbanColumnCount) {
        c = 0;
        ++r;
    }
    if (r < 0)
        return;
    if (r >= grid_->rowCount()) {
        // Moving below the last row starts a new row (after the last one is saved).
        if (rowKey(row) == 0 && rowBlank(row))
            return;
        if (!saveRow(row))
            return;
        appendRow();
        return;
    }
    grid_->setCurrentCell(r, c);
    openEditor();
}

void TFrmIbanIcraTablo::yeniKayit()
{
    // Committing the open editor first puts its text into the item, which marks the row dirty
    // before the checks.
    delegate_->commitOpenEditor();
    const int current = grid_->currentRow();
    // A blank new current row is reused instead of adding a second one.
    if (current >= 0 && rowKey(current) == 0 && rowBlank(current)) {
        grid_->setCurrentCell(current, IbanName);
        return;
    }
    if (current >= 0 && !saveRow(current))
        return;
    appendRow();
}

void TFrmIbanIcraTablo::seciliKaydiSil()
{
    const int row = grid_->currentRow();
    if (grid_->rowCount() == 0 || row < 0)
        return;
    if (!shell::messages().askDestructive(kAskDeleteAccount))
        return;
    try {
        // A row with key 0 was never stored, so it is only removed from the grid.
        if (const int key = rowKey(row))
            deleteOfficeAccount(session_.db(), key, grid_->item(row, IbanName)->data(kVersionRole).toInt());
    } catch (const db::RowChangedElsewhere& e) {
        // On a version conflict the row stays; the grid is read again only if the user accepts the
        // reload.
        if (shell::offerReload(e))
            reload();
        return;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    busy_ = true;
    grid_->removeRow(row);
    busy_ = false;
}

bool TFrmIbanIcraTablo::mayClose()
{
    // The open editor is committed so its text counts towards the unsaved-changes check.
    delegate_->commitOpenEditor();
    if (!hasUnsavedChanges())
        return true;
    if (shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?..."))) {
        // Rows are saved top-down; blank new rows are skipped and clean rows pass at once. The
        // first refused row gets the focus and keeps the dialog open.
        for (int r = 0; r < grid_->rowCount(); ++r) {
            if (rowKey(r) == 0 && rowBlank(r))
                continue;
            if (!saveRow(r)) {
                grid_->setCurrentCell(r, IbanName);
                return false;
            }
        }
    }
    // Saved, or the changes are dropped: the rows are read again.
    reload();
    return true;
}

void TFrmIbanIcraTablo::reject()
{
    // Escape and closing the window both end in reject, so each of them goes through the save
    // question.
    if (mayClose())
        QDialog::reject();
}

}  // namespace icra::files::ui
