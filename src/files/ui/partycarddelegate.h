#pragma once
// Draws one party of the card view: the name as the card's title, then each
// further field with its caption.

#include <QStyledItemDelegate>

namespace icra::files::ui {

class PartyCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QSize cardSize(const QFontMetrics& fm, int detailLines);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace icra::files::ui
