#pragma once
// One grid of a collection or expense screen with its strip above it (the
// title and the strip's buttons) and the sum of the amounts below it.
//
// The grid opens on an empty new row below the saved ones. A saved row is
// changed only on purpose: a double click opens its cell, and a key typed on
// it asks "Kayıtlı tahsilat değiştirilsin mi?" (the grid's record name) first.
// The panel runs the grid's save sequence as the user leaves a changed
// row; a refused row keeps the cursor. F2 or F5 asks "Kayıt silinecek ..."
// and "Kayıt sil" asks with the row's amount and date; on "Evet" the row is
// deleted. With F4 allowed, F4 appends a copy one month later.

#include "activity/amounts.h"

#include <QStringList>
#include <memory>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace icra::activity {
class EntryGrid;
}

namespace icra::activity::ui {

class AmountFooter;
class EntryDelegate;
class EntryGridModel;
class EntryGridView;

inline const QString kAskDelete = QStringLiteral("Kayıt silinecek ...");

class EntryGridPanel : public QWidget {
    Q_OBJECT
public:
    // The panel keeps `grid`.
    EntryGridPanel(std::unique_ptr<EntryGrid> grid, const QString& stripTitle, const QStringList& columnTitles,
                   AmountFormat rowFormat, AmountFormat footerFormat, QWidget* parent = nullptr);
    ~EntryGridPanel() override;

    EntryGrid& grid() const { return *grid_; }
    EntryGridModel* model() const { return model_; }
    EntryGridView* view() const { return view_; }
    AmountFooter* footer() const { return footer_; }
    QLabel* stripTitle() const { return title_; }
    // The strip's own widgets go here, after the title.
    QHBoxLayout* strip() const { return strip_; }

    void setMonthCopyAllowed(bool allowed) { monthCopy_ = allowed; }

    // Reads the rows and puts the cursor on the first cell of the new row.
    void open();
    // The current row (-1 when none).
    int currentRow() const;
    // F2 / F5.
    void askAndDelete();
    // "Kayıt sil": the question names the row's amount and date.
    void askAndDeleteWithDetails();
    // F4.
    void copyMonthLater();
    // Closing: keeps an open cell edit and saves every changed row; a
    // refused row becomes the current row and false is returned.
    bool saveAll();

private:
    void rowChanged(int row, int previous);
    void belowLastRow();
    void deleteRow(const QString& question);
    void setCurrent(int row, int column);
    void updateFooter();

    std::unique_ptr<EntryGrid> grid_;
    AmountFormat footerFormat_;
    EntryGridModel* model_;
    EntryGridView* view_;
    EntryDelegate* delegate_;
    AmountFooter* footer_;
    QLabel* title_;
    QHBoxLayout* strip_;
    bool monthCopy_ = false;
    bool busy_ = false;
};

}  // namespace icra::activity::ui
