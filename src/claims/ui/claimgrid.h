#pragma once
// One entry grid: the items of one claim table of a file in a
// spreadsheet-like table with the sums of its amount columns underneath.
// When the focus leaves the grid for another field of its window, its
// unsaved item is saved (a drop-down's list and the grid's own message
// boxes do not count as leaving).

#include "claims/claimform.h"

#include <QDate>
#include <QWidget>

#include <memory>

namespace icra::db {
class Database;
}

namespace icra::claims {
class ClaimSheet;
}

namespace icra::claims::ui {

class ClaimGridModel;
class ClaimGridView;
class GridFooter;

class ClaimGrid : public QWidget {
    Q_OBJECT
public:
    ClaimGrid(db::Database& db, ClaimTable table, qint64 icraSira, QWidget* parent = nullptr);
    ~ClaimGrid() override;

    ClaimSheet& sheet() const { return *sheet_; }
    ClaimGridModel* model() const { return model_; }
    ClaimGridView* view() const { return view_; }
    GridFooter* footer() const { return footer_; }

    // Enter: the items read afresh, the cursor on the first cell.
    void enter(QDate calculationDate);
    // Leaving: every unsaved item is saved; false when one could not be (the
    // cursor is then on it).
    bool leave();
    void setEntryAllowed(bool on);

private:
    void focusMoved(QWidget* from, QWidget* to);

    std::unique_ptr<ClaimSheet> sheet_;
    ClaimGridModel* model_;
    ClaimGridView* view_;
    GridFooter* footer_;
    bool leaving_ = false;
};

}  // namespace icra::claims::ui
