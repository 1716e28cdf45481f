/*
 * Keeps list_, a copy of the stored claim types, in step with the grid rows. Each row has a name
 * cell, a combo of interest types (a blank entry with data -1, then the faizadi rows by
 * Faizadi_pos) and a check box for offered. Edits stay in the grid until saveCurrent writes the
 * current row. rowAt reads a row back over its list_ entry, and rowChanged compares the two.
 * Adding or moving rows sets reordered_, so that done renumbers the saved rows once on closing.
 * The event filter supplies the keyboard navigation and the drag in move mode.
 */
#include "claims/ui/tfrmalacaktipduzenle.h"

#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/limiteddelegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace icra::claims::ui {

namespace {

// The move button switches between these two labels on each toggle.
const QString kMoveOn = QStringLiteral("Kayıt Taşıma Modunu Aç");
const QString kMoveOff = QStringLiteral("Kayıt Taşıma Modunu Kapat");

}  // namespace

TFrmAlacakTipDuzenle::TFrmAlacakTipDuzenle(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), store_(session.db())
{
    setWindowTitle(QStringLiteral("Alacak Tipleri"));
    grid_ = new QTableWidget(0, 3, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Alacak Tip"), QStringLiteral("Faiz Tip"), QString()});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setColumnWidth(1, 260);
    grid_->setColumnWidth(2, 40);
    grid_->verticalHeader()->hide();
    grid_->setItemDelegateForColumn(0, new shell::LimitedTextDelegate(QStringLiteral("alacaktip"), QStringLiteral("Alacaktip_adi"), grid_));
    // The viewport filter receives the mouse presses used for dragging; the grid filter below
    // receives the keys.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);

    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    auto* remove = new QPushButton(QStringLiteral("Sil"), this);
    move_ = new QPushButton(kMoveOn, this);
    auto* close = new QPushButton(QStringLiteral("Çıkış"), this);
    connect(save, &QPushButton::clicked, this, [this] { saveCurrent(); });
    connect(remove, &QPushButton::clicked, this, &TFrmAlacakTipDuzenle::deleteCurrent);
    connect(move_, &QPushButton::clicked, this, &TFrmAlacakTipDuzenle::toggleMoveMode);
    // Çıkış closes through done, where a pending row and a changed order are handled.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addWidget(move_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(620, 480);

    // The interest types are read once, here; reload and fill do not read them again.
    for (const db::Row& r : session_.db().rows(QStringLiteral("select * from faizadi order by Faizadi_pos")))
        interestTypes_.push_back({int(r.integer(QStringLiteral("Faizadi_tip"))), r.text(QStringLiteral("Faizadi_adi")), 0, true});
    reload();
}

void TFrmAlacakTipDuzenle::reload()
{
    list_ = store_.load();
    // An empty store still yields one blank row with no 0, so there is always a row to type into.
    if (list_.empty())
        list_.push_back(ClaimType{0, QString(), -1, 1, true});
    fill();
}

void TFrmAlacakTipDuzenle::fill()
{
    const int current = grid_->currentRow();
    // The count drops to zero first, so the old items and combos are deleted instead of kept.
    grid_->setRowCount(0);
    grid_->setRowCount(int(list_.size()));
    for (int i = 0; i < int(list_.size()); ++i) {
        const ClaimType& t = list_[size_t(i)];
        grid_->setItem(i, 0, new QTableWidgetItem(t.name));
        auto* combo = new QComboBox(grid_);
        combo->addItem(QString(), -1);
        for (const InterestTypeName& it : interestTypes_)
            combo->addItem(it.name, it.type);
        // A type missing from the combo gives findData -1, which std::max turns into index 0, the
        // blank entry.
        combo->setCurrentIndex(std::max(0, combo->findData(t.interestType)));
        grid_->setCellWidget(i, 1, combo);
        auto* offered = new QTableWidgetItem;
        offered->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        offered->setCheckState(t.offered ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(i, 2, offered);
    }
    // The old current row is clamped to the new size: with row 5 current and 3 rows left, row 2
    // becomes current.
    grid_->setCurrentCell(std::clamp(current, 0, int(list_.size()) - 1), 0);
}

ClaimType TFrmAlacakTipDuzenle::rowAt(int row) const
{
    // Starts from the list_ entry so fields not shown in the grid carry over. The name is cut to
    // 30 characters, and rowChanged compares that cut name.
    ClaimType t = list_[size_t(row)];
    t.name = grid_->item(row, 0) ? grid_->item(row, 0)->text().left(30) : QString();
    if (auto* combo = qobject_cast<QComboBox*>(grid_->cellWidget(row, 1)))
        t.interestType = combo->currentData().toInt();
    t.offered = grid_->item(row, 2) && grid_->item(row, 2)->checkState() == Qt::Checked;
    return t;
}

bool TFrmAlacakTipDuzenle::rowChanged(int row) const
{
    // No current row (-1) counts as unchanged.
    if (row < 0 || row >= int(list_.size()))
        return false;
    const ClaimType now = rowAt(row), was = list_[size_t(row)];
    return now.name != was.name || now.interestType != was.interestType || now.offered != was.offered;
}

bool TFrmAlacakTipDuzenle::saveCurrent()
{
    const int row = grid_->currentRow();
    // Having no current row counts as success, so appendRow and the Enter key still proceed.
    if (row < 0 || row >= int(list_.size()))
        return true;
    ClaimType t = rowAt(row);
    const QString problem = claimTypeProblem(t);
    if (!problem.isEmpty()) {
        shell::messages().warn(problem);
        // The cursor goes to the name column when the name is blank, and to the interest column
        // otherwise.
        grid_->setCurrentCell(row, t.name.trimmed().isEmpty() ? 0 : 1);
        return false;
    }
    try {
        if (t.no == 0) {
            reordered_ = true;  // a new row: the order is numbered on closing
            // A new row is placed after the others: with 4 rows, pos becomes 4 until done numbers
            // the order.
            t.pos = int(list_.size());
        }
        store_.save(t);
        list_[size_t(row)] = t;
        return true;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            reload();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    return false;
}

void TFrmAlacakTipDuzenle::deleteCurrent()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= int(list_.size()))
        return;
    const ClaimType t = list_[size_t(row)];
    try {
        // A row never saved is simply dropped from the list, without a question and without
        // touching the store.
        if (t.no == 0) {  // never saved: only the blank row goes
            list_.erase(list_.begin() + row);
            if (list_.empty())
                list_.push_back(ClaimType{0, QString(), -1, 1, true});
            fill();
            return;
        }
        const int used = store_.usage(t.no);
        // A type that some items still use is refused, and the warning states how many items use
        // it.
        if (used > 0) {
            shell::messages().warn(claimTypeInUseMessage(used));
            return;
        }
        if (!shell::messages().askDestructive(QStringLiteral("Kayıt silinecek ...")))
            return;
        store_.remove(t);
        list_.erase(list_.begin() + row);
        if (list_.empty())
            list_.push_back(ClaimType{0, QString(), -1, 1, true});
        fill();
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            reload();
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

void TFrmAlacakTipDuzenle::toggleMoveMode()
{
    moveMode_ = !moveMode_;
    move_->setText(moveMode_ ? kMoveOff : kMoveOn);
    // In move mode whole rows are selected and editing is off, so a press starts a drag instead of
    // an editor.
    grid_->setSelectionBehavior(moveMode_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    grid_->setEditTriggers(moveMode_ ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
}

void TFrmAlacakTipDuzenle::dropRow(int from, int to)
{
    // Unsaved typing in the moved rows is kept with them.
    for (int i = 0; i < int(list_.size()); ++i) {
        // fill rebuilds every row from list_, so the values typed into each row are copied into it
        // first; otherwise the move would lose them.
        const ClaimType now = rowAt(i);
        list_[size_t(i)].name = now.name;
        list_[size_t(i)].interestType = now.interestType;
        list_[size_t(i)].offered = now.offered;
    }
    // When moveClaimType reports that nothing moved, the grid is left as it is.
    if (!moveClaimType(list_, from, to))
        return;
    reordered_ = true;
    fill();
    grid_->setCurrentCell(to, 0);
}

void TFrmAlacakTipDuzenle::appendRow()
{
    // A current row that fails to save blocks adding, so at most the new row is ever unsaved.
    if (!saveCurrent())
        return;
    list_.push_back(ClaimType{0, QString(), -1, int(list_.size()) + 1, true});
    fill();
    grid_->setCurrentCell(int(list_.size()) - 1, 0);
}

bool TFrmAlacakTipDuzenle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && moveMode_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is not consumed; rowAt gives -1 below the last row, and such a press
            // starts no drag.
            dragFrom_ = grid_->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        } else if (event->type() == QEvent::MouseButtonRelease && dragFrom_ >= 0) {
            const int to = grid_->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
            if (to >= 0)
                dropRow(dragFrom_, to);
            dragFrom_ = -1;
            // The release is consumed, and a release outside the rows ends the drag without moving
            // anything.
            return true;
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress && !moveMode_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool last = grid_->currentRow() == grid_->rowCount() - 1;
        // Down on the last row adds a blank row instead of moving the cursor.
        if (key->key() == Qt::Key_Down && last) {
            appendRow();
            return true;
        }
        // Enter moves through columns 0 to 2, then saves and goes to the next row, or adds a row
        // on the last one. The key is always consumed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int col = grid_->currentColumn();
            if (col < 2)
                grid_->setCurrentCell(grid_->currentRow(), col + 1);
            else if (last)
                appendRow();
            else if (saveCurrent())
                grid_->setCurrentCell(grid_->currentRow() + 1, 0);
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Leaving a changed row with Up or Down saves it first; if the save fails, the key is
            // consumed and the cursor stays.
            if (rowChanged(grid_->currentRow()) && !saveCurrent())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmAlacakTipDuzenle::done(int r)
{
    const int row = grid_->currentRow();
    // Only the current row is checked. Answering no, or a successful save, goes on to closing.
    if (rowChanged(row) && shell::messages().ask(QStringLiteral("Değişiklikler kaydedilsin mi?...")) && !saveCurrent())
        return;
    if (reordered_) {
        // Only saved rows are numbered; a blank row never saved is dropped.
        std::vector<ClaimType> saved;
        // Rows with no 0 were never saved and are left out of the numbering.
        for (const ClaimType& t : list_)
            if (t.no != 0)
                saved.push_back(t);
        try {
            store_.renumber(saved);
        } catch (const db::RowChangedElsewhere& e) {
            // Nothing of the new order was written; with the list as it is
            // now the order can be made again.
            if (shell::offerReload(e)) {
                // After a conflict the order change is dropped, the list reloads and the dialog
                // stays open; declining the reload closes without numbering.
                reordered_ = false;
                reload();
                return;
            }
        } catch (const db::DbError& e) {
            // After a database error the message is shown and the dialog still closes.
            shell::messages().error(e.text());
        }
    }
    QDialog::done(r);
}

}  // namespace icra::claims::ui
