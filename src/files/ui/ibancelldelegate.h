#pragma once
// Editors of the office account table's cells, with the limits of their
// columns ("No" two digits, "IBAN Hesap numarası" 26 characters, the office
// name in upper case); Enter and the up and down arrows move between cells.

#include <QPointer>
#include <QStyledItemDelegate>

namespace icra::files::ui {

class IbanCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Writes the text of an open editor into its cell.
    void commitOpenEditor();

signals:
    // Enter: one cell on (columnStep 1); arrows: one row up or down.
    void move(int rowStep, int columnStep);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> editor_;
};

}  // namespace icra::files::ui
