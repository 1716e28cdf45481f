/*
 * Assembles one entry grid. The grid owns a ClaimSheet holding the items, a ClaimGridModel shows
 * that sheet in a ClaimGridView, and a GridFooter repaints whenever the sums change or the model
 * resets. The grid watches application-wide focus changes, so moving focus out of it saves pending
 * items. The leaving_ flag keeps a save from starting a second one.
 */
#include "claims/ui/claimgrid.h"

#include "claims/claimsheet.h"
#include "claims/ui/claimgridmodel.h"
#include "claims/ui/claimgridview.h"
#include "claims/ui/gridfooter.h"

#include <QApplication>
#include <QVBoxLayout>

namespace icra::claims::ui {

ClaimGrid::ClaimGrid(db::Database& db, ClaimTable table, qint64 icraSira, QWidget* parent)
    : QWidget(parent), sheet_(std::make_unique<ClaimSheet>(db, table, icraSira))
{
    model_ = new ClaimGridModel(*sheet_, this);
    view_ = new ClaimGridView(this);
    view_->setGridModel(model_);
    footer_ = new GridFooter(view_, this);
    connect(model_, &ClaimGridModel::sumsChanged, footer_, qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::modelReset, footer_, qOverload<>(&QWidget::update));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    setFocusProxy(view_);
    connect(qApp, &QApplication::focusChanged, this, &ClaimGrid::focusMoved);
}

ClaimGrid::~ClaimGrid()
{
    // Focus changes raised while the children are deleted would otherwise still reach focusMoved
    // on a grid that is partly destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    // The view and the model go before the sheet they show.
    delete view_;
    delete footer_;
    delete model_;
}

void ClaimGrid::enter(QDate calculationDate)
{
    model_->reload(calculationDate);
    view_->goToStart();
}

bool ClaimGrid::leave()
{
    if (leaving_ || !model_->entryAllowed())
        return true;
    leaving_ = true;
    // A refused editor text stops the leave before anything is saved. saveAll stops at the first
    // item that fails, and returnTo then puts the cursor on that row.
    bool saved = view_->commitOpenEditor();
    int failed = -1;
    if (saved && !model_->saveAll(&failed)) {
        view_->returnTo(failed);
        saved = false;
    }
    leaving_ = false;
    return saved;
}

void ClaimGrid::focusMoved(QWidget* from, QWidget* to)
{
    if (leaving_ || !from || !to || !isAncestorOf(from) || isAncestorOf(to))
        return;
    // A popup such as a drop-down list, or another window such as a message box raised while
    // saving, does not count as leaving.
    if (to->window() != window() || (to->window()->windowFlags() & Qt::Popup) == Qt::Popup)
        return;
    leave();
}

void ClaimGrid::setEntryAllowed(bool on)
{
    model_->setEntryAllowed(on);
    view_->goToStart();
}

}  // namespace icra::claims::ui
