#pragma once
// Cell editors of the collection and expense grids: the amount as typed
// ("1.234,50" or "1234,5"), the date typed as digits into "__.__.____"
// (may be left empty; a day that does not exist is not taken), the
// description up to the column's width. Enter in an editor keeps what was
// typed and asks the grid to move to the next cell; Tab and Shift+Tab keep it
// and move to the next (previous) cell; an amount or a date that cannot be
// read keeps the editor open.

#include <QStyledItemDelegate>

namespace icra::activity::ui {

class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EntryDelegate(int textWidth, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int textWidth_;
};

}  // namespace icra::activity::ui
