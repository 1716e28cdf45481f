#pragma once
// The table view of a collection or expense grid. Rows are typed in
// directly; Enter moves to the next cell, and moving below the last row
// asks for a new row. F2 and F5 ask for the current row to be deleted, F4
// for a copy one month later (where the screen offers it). The view never
// sorts or filters.
//
// Tab and Shift+Tab move from cell to cell and leave the grid after its last
// cell (before its first); Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell.
//
// With a saved-row guard, a saved row is not changed by chance: a double
// click opens its cell; a key typed on it asks the guard's question first
// (and is dropped on "Hayır"); a single click only selects it. Once the
// user agreed, the row's cells open freely until the cursor leaves the row.

#include <QTableView>

#include <functional>

namespace icra::activity::ui {

class EntryGridView : public QTableView {
    Q_OBJECT
public:
    explicit EntryGridView(QWidget* parent = nullptr);

    // Keeps what is typed in an open cell editor and closes the editor.
    void commitOpenEditor();
    // The next cell in typing order: the next column, then the first
    // column of the next row; below the last row asks for a new row.
    void moveToNextCell();

    // `saved(row)`: the row is saved and unchanged; `confirm(row)`: asks
    // whether it may be changed.
    void setSavedRowGuard(std::function<bool(int row)> saved, std::function<bool(int row)> confirm);

signals:
    void belowLastRow();
    void deleteKey();     // F2 or F5
    void copyMonthKey();  // F4

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Typing never jumps to a row that starts with the typed text.
    void keyboardSearch(const QString&) override {}

private:
    bool atLastCell() const;
    bool atFirstCell() const;
    // Leaves the grid for the next (previous) widget of the window.
    void leave(bool forward);

    std::function<bool(int)> saved_;
    std::function<bool(int)> confirm_;
    int unlockedRow_ = -1;
};

}  // namespace icra::activity::ui
