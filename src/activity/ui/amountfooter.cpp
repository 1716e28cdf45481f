/*
 * A fixed-height bar that paints each stored text right-aligned inside the span of its column in
 * the table view's header, so each sum sits under its column. The constructor connects the
 * header's resize and geometry signals and the horizontal scroll bar to update(). A resized or
 * scrolled column is therefore repainted in its new place. setText stores the text by column index
 * and repaints.
 */
#include "activity/ui/amountfooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace icra::activity::ui {

AmountFooter::AmountFooter(QTableView* view, int column, QWidget* parent)
    : QWidget(parent), view_(view), column_(column)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    const auto repaint = [this] { update(); };
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void AmountFooter::setText(int column, const QString& text)
{
    texts_[column] = text;
    update();
}

QSize AmountFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 10};
}

void AmountFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Each amount column's place, in this widget's coordinates.
    const QHeaderView* header = view_->horizontalHeader();
    // sectionViewportPosition is measured from the viewport, so the viewport's offset from this
    // widget, found through their common window, is added to place each cell under its column.
    const QPoint origin = view_->viewport()->mapTo(this->window(), QPoint(0, 0)) - mapTo(this->window(), QPoint(0, 0));
    p.setPen(palette().text().color());
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
        const QRect cell(origin.x() + header->sectionViewportPosition(it.key()), 0, header->sectionSize(it.key()),
                         height());
        // The 4 and 6 pixel insets keep the text off the cell edges.
        p.drawText(cell.adjusted(4, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, it.value());
    }
}

}  // namespace icra::activity::ui
