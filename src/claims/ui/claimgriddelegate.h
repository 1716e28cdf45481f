#pragma once
// The cell editors of an entry grid: a plain line for amounts, rates, dates
// and texts (only the characters such a cell can hold), a drop-down for
// interest types, claim types and creditors. It remembers which cell each
// open editor belongs to and whether Enter closed it, so that the grid can
// check what was typed and move on.

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace icra::claims::ui {

class ClaimGridModel;

class ClaimGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ClaimGridDelegate(ClaimGridModel* model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Ticks are drawn in the middle of their cell and toggled by a click
    // anywhere in it or by the space bar.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The cell an open editor belongs to, and the editor open on a cell.
    QModelIndex indexOf(QWidget* editor) const;
    QWidget* editorOf(const QModelIndex& index) const;
    // The text typed into a line editor; a null string for a drop-down.
    static QString typedText(QWidget* editor);
    static void setTypedText(QWidget* editor, const QString& text);
    // True once after Enter closed an editor.
    bool takeEnterPressed();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    ClaimGridModel* model_;
    mutable QHash<QWidget*, QPersistentModelIndex> open_;
    bool enterPressed_ = false;
};

}  // namespace icra::claims::ui
