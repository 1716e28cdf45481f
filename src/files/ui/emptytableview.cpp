/*
 * Paints the view as usual and then, when it has no model or the model reports zero rows, draws a
 * centred placeholder line just below the viewport's top edge.
 */
#include "files/ui/emptytableview.h"

#include <QPainter>

namespace icra::files::ui {

void EmptyTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter p(viewport());
    p.setPen(palette().placeholderText().color());
    p.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Görüntülenecek kayıt yok"));
}

}  // namespace icra::files::ui
