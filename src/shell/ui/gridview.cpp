/*
 * Configures a table for whole-row, single selection with no editing, and paints a placeholder
 * text whenever it has no rows.
 */
#include "shell/ui/gridview.h"

#include <QHeaderView>
#include <QPainter>

namespace icra::shell {

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setHighlightSections(false);
}

void GridView::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    // With no model or no rows, the empty text is drawn over the normal paint in italics and the
    // disabled text colour, centred 16 pixels below the top.
    if (model() && model()->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    QFont f = font();
    f.setItalic(true);
    p.setFont(f);
    p.drawText(viewport()->rect().adjusted(0, 16, 0, 0), Qt::AlignHCenter | Qt::AlignTop, emptyText_);
}

}  // namespace icra::shell
