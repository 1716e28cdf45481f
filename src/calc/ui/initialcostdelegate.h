#pragma once
// Cell editors of the initial costs grid: an amount with two decimals in the
// "Tutar" column, a choice of the cost names in the "Açıklama" column. The
// stored value of a cell is under Qt::UserRole (the amount as four-decimal
// money text, the stored name); Enter moves on to the next cell.

#include <QPointer>
#include <QStyledItemDelegate>

namespace icra::calc::ui {

class InitialCostDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int AmountColumn = 0;
    static constexpr int NameColumn = 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Stores what the open editor holds and closes it (a pending edit).
    void commitOpenEditor();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> open_;
};

}  // namespace icra::calc::ui
