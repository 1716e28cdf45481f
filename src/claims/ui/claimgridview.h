#pragma once
// The table of an entry grid, made for fast entry from the keyboard:
// typing in a cell starts editing it, Enter moves to the next cell the user
// may type into (at the end of a row to the next row, the empty row
// included), Delete clears a cell, Esc takes back what was typed into an
// unsaved row. Leaving a row saves it; when the save does not go through the
// cursor comes back to the row. A date that the grid refuses keeps its
// editor open with what was typed, after the message. The grid keys: F2 or
// F5 deletes the current item after the question, F3 inserts an item (where
// the form has it), F4 copies the item one month later (where it has it).

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QTableView>

#include <optional>

namespace icra::claims::ui {

class ClaimGridDelegate;
class ClaimGridModel;

inline const QString kAskDelete = QStringLiteral("Kayıt silinecek ...");

class ClaimGridView : public QTableView {
    Q_OBJECT
public:
    explicit ClaimGridView(QWidget* parent = nullptr);

    // Sets the model and its delegate, and the column widths of its kinds.
    void setGridModel(ClaimGridModel* model);
    ClaimGridModel* gridModel() const { return model_; }
    ClaimGridDelegate* gridDelegate() const { return delegate_; }

    // The next cell the user may type into (any next cell when entry is off).
    void moveToNextCell();
    // Commits an open editor; false when what it holds was refused.
    bool commitOpenEditor();
    // Puts the cursor on the first cell of the first row.
    void goToStart();
    // Puts the cursor back on `row` without saving anything.
    void returnTo(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void leavePreviousRow();
    void reopenRefused();
    void deleteCurrent();

    ClaimGridModel* model_ = nullptr;
    ClaimGridDelegate* delegate_ = nullptr;
    // A typed value the grid did not take: its cell, the text and the message.
    struct Refusal {
        QPersistentModelIndex index;
        QString text;
        QString message;
    };
    std::optional<Refusal> refusal_;
    QPersistentModelIndex leaving_;  // the row the cursor left, to be saved
    bool returning_ = false;
};

}  // namespace icra::claims::ui
