/*
 * Paints each row of the card view as a rounded card: a title band with the bold name from column
 * 0, then one caption and value line for each further model column, with the captions taken from
 * the model's horizontal header. sizeHint passes columnCount minus one to cardSize, so a card's
 * height follows the model's column count while its width stays fixed. paint saves and restores
 * the painter around all its changes, so pen, font and antialiasing do not leak to the view.
 */
#include "files/ui/partycarddelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace icra::files::ui {

namespace {
constexpr int kCardWidth = 300;
constexpr int kPad = 6;
constexpr int kCaptionWidth = 60;
}  // namespace

QSize PartyCardDelegate::cardSize(const QFontMetrics& fm, int detailLines)
{
    // Height is one line for the title plus one per detail line, three paddings and 4 px. Example:
    // a line height of 16 and 3 detail lines give 16*4 + 18 + 4 = 86, on a width of 300.
    return {kCardWidth, fm.height() * (detailLines + 1) + kPad * 3 + 4};
}

QSize PartyCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return cardSize(option.fontMetrics, index.model()->columnCount() - 1);
}

void PartyCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QAbstractItemModel* model = index.model();
    const QPalette& pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // Inset by 3 px on every side so neighbouring cards do not touch.
    const QRect card = option.rect.adjusted(3, 3, -3, -3);
    const int lineH = option.fontMetrics.height();

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1 px antialiased outline on pixel centres so it is not smeared
    // over two pixels.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p->fillPath(path, pal.base());
    // Title band with the name.
    const QRect title(card.left(), card.top(), card.width(), lineH + kPad * 2);
    QPainterPath titlePath;
    titlePath.addRoundedRect(QRectF(title).adjusted(0.5, 0.5, -0.5, 0), 4, 4);
    p->fillPath(titlePath, selected ? pal.highlight() : pal.alternateBase());
    p->setPen(selected ? pal.highlight().color() : pal.mid().color());
    // The outline is stroked after both fills so the title band does not cover it.
    p->drawPath(path);

    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    const QRect nameRect = title.adjusted(kPad, 0, -kPad, 0);
    p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(bold).elidedText(model->index(index.row(), 0).data().toString(), Qt::ElideRight,
                                              nameRect.width()));

    p->setFont(option.font);
    // The detail lines start half a padding below the title band and step down by one line height
    // each.
    int y = title.bottom() + kPad / 2;
    for (int c = 1; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        // simplified() folds newlines and runs of blanks into single spaces, so a multi-line value
        // still fits its one line.
        const QString value = model->index(index.row(), c).data().toString().simplified();
        const QRect capRect(card.left() + kPad, y, kCaptionWidth, lineH);
        // The value starts 4 px right of the fixed 60 px caption column and ends one padding
        // before the card's right edge; long values are elided to that width.
        const QRect valRect(capRect.right() + 4, y, card.right() - kPad - capRect.right() - 4, lineH);
        p->setPen(pal.placeholderText().color());
        p->drawText(capRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
        p->setPen(pal.text().color());
        p->drawText(valRect, Qt::AlignVCenter | Qt::AlignLeft,
                    option.fontMetrics.elidedText(value, Qt::ElideRight, valRect.width()));
        y += lineH;
    }
    p->restore();
}

}  // namespace icra::files::ui
