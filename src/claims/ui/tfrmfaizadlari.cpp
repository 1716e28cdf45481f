/*
 * Lists every interest type name from the store in a two-column grid: the name, and a checkable
 * "Göster" cell. A row is saved back as soon as either of its cells changes. fill() loads rows_
 * and rebuilds the grid while filling_ is set, so its own setItem calls never reach changed().
 * changed() copies the edited row, saves it and keeps the version the store returns. A conflict
 * with a change made elsewhere can reload the grid.
 */
#include "claims/ui/tfrmfaizadlari.h"

#include "schema/rowconflict.h"
#include "shell/messages.h"
#include "shell/rowconflictprompt.h"
#include "shell/session.h"
#include "shell/ui/limiteddelegate.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::claims::ui {

TFrmfaizadlari::TFrmfaizadlari(shell::Session& session, QWidget* parent)
    : QDialog(parent), store_(session.db(), RateTables::Official)
{
    setWindowTitle(QStringLiteral("Faiz tabloları "));
    grid_ = new QTableWidget(0, 2, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Faiz adı"), QStringLiteral("Göster")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setColumnWidth(1, 70);
    grid_->verticalHeader()->hide();
    grid_->setItemDelegateForColumn(0, new shell::LimitedTextDelegate(QStringLiteral("faizadi"), QStringLiteral("Faizadi_adi"), grid_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    resize(460, 520);

    // fill() runs before itemChanged is connected, so building the grid saves nothing. filling_
    // guards the later refills.
    fill();
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            changed(item->row());
    });
    if (!rows_.empty())
        grid_->setCurrentCell(0, 0);
}

void TFrmfaizadlari::fill()
{
    filling_ = true;
    rows_ = store_.nameWindowTypes();
    // Clearing to zero first drops the old items, so every row is built afresh from rows_.
    grid_->setRowCount(0);
    grid_->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        grid_->setItem(i, 0, new QTableWidgetItem(rows_[size_t(i)].name));
        auto* shown = new QTableWidgetItem;
        shown->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        shown->setCheckState(rows_[size_t(i)].offered ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(i, 1, shown);
    }
    filling_ = false;
}

void TFrmfaizadlari::changed(int row)
{
    InterestTypeName t = rows_[size_t(row)];
    // The name is saved trimmed and cut to 30 characters; for example, "  Yasal faiz " is saved as
    // "Yasal faiz".
    t.name = grid_->item(row, 0)->text().trimmed().left(30);
    t.offered = grid_->item(row, 1)->checkState() == Qt::Checked;
    try {
        // The returned version replaces the one read, so the next save of this row states the
        // current version.
        t.version = store_.saveTypeName(t);
        rows_[size_t(row)] = t;
    } catch (const db::RowChangedElsewhere& e) {
        if (shell::offerReload(e))
            QTimer::singleShot(0, this, [this, row] {  // not while the grid reports its edit
                fill();
                if (row < grid_->rowCount())
                    grid_->setCurrentCell(row, 0);
            });
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
}

}  // namespace icra::claims::ui
