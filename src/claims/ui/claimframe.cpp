/*
 * Builds the entry screen of one file with one ClaimGrid per claim table; several grids are
 * stacked in a vertical splitter. The frame passes Enter, Exit and the entry switch to every grid
 * in list order. The session is held by reference, and enter() reads the current CalculationDate
 * from it on each call.
 */
#include "claims/ui/claimframe.h"

#include "claims/ui/claimgrid.h"
#include "shell/session.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace icra::claims::ui {

ClaimFrame::ClaimFrame(shell::Session& session, qint64 icraSira, const std::vector<ClaimTable>& tables, QWidget* parent)
    : QWidget(parent), session_(session), icraSira_(icraSira)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty list leaves the frame with no grid and no focus proxy, and enter() and leave() then
    // do nothing.
    for (ClaimTable t : tables)
        grids_.push_back(new ClaimGrid(session.db(), t, icraSira, this));
    if (grids_.size() == 1) {
        layout->addWidget(grids_.front());
    } else if (grids_.size() > 1) {
        // Bills above, cheques below.
        auto* split = new QSplitter(Qt::Vertical, this);
        split->setChildrenCollapsible(false);
        for (ClaimGrid* g : grids_)
            split->addWidget(g);
        layout->addWidget(split);
    }
    if (!grids_.empty())
        setFocusProxy(grids_.front());
}

void ClaimFrame::enter()
{
    for (ClaimGrid* g : grids_)
        g->enter(session_.CalculationDate);
}

bool ClaimFrame::leave()
{
    if (!entryAllowed_)
        return true;
    for (ClaimGrid* g : grids_)
        if (!g->leave())
            return false;
    return true;
}

void ClaimFrame::setEntryAllowed(bool on)
{
    entryAllowed_ = on;
    for (ClaimGrid* g : grids_)
        g->setEntryAllowed(on);
}

}  // namespace icra::claims::ui
