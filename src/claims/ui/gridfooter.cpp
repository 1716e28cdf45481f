/*
 * Paints, under a table view, the footer text the model gives for each column through FooterRole,
 * lined up with the view's header sections. It repaints on a column resize, a header geometry
 * change or a horizontal scroll, so the texts follow the columns. The texts are not stored: they
 * are read again from the model on every paint.
 */
#include "claims/ui/gridfooter.h"

#include "claims/ui/claimgridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace icra::claims::ui {

GridFooter::GridFooter(QTableView* view, QWidget* parent) : QWidget(parent), view_(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

// One line of text plus 10 pixels; the layout decides the width.
QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 10}; }

QString GridFooter::textOf(int section) const
{
    if (!view_->model())
        return {};
    return view_->model()->headerData(section, Qt::Horizontal, ClaimGridModel::FooterRole).toString();
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    if (!view_->model())
        return;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().text().color());
    const QHeaderView* header = view_->horizontalHeader();
    // The view's geometry and the footer's are each given in their parent's coordinates, so this
    // offset lines up only when the footer and the view share a parent.
    const int left = view_->viewport()->geometry().left() + view_->geometry().left() - geometry().left();
    for (int s = 0; s < header->count(); ++s) {
        if (header->isSectionHidden(s))
            continue;
        const QString text = textOf(s);
        if (text.isEmpty())
            continue;
        // sectionViewportPosition already includes the horizontal scroll. The width minus 4 leaves
        // a right margin, and y starts at 1 to keep clear of the top line.
        const QRect cell(left + header->sectionViewportPosition(s), 1, header->sectionSize(s) - 4, height() - 1);
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

}  // namespace icra::claims::ui
