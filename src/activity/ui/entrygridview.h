#pragma once
// The table view of a collection or expense grid. Rows are typed in
// directly; Enter moves to the next cell, and moving below the last row
// asks for a new row. F2 and F5 ask for the current row to be deleted, F4
// for a copy one month later (where the screen offers it). The view never
// sorts or filters.

#include <QTableView>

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

signals:
    void belowLastRow();
    void deleteKey();     // F2 or F5
    void copyMonthKey();  // F4

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace icra::activity::ui
