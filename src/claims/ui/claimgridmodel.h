#pragma once
// The table model of an entry grid over a ClaimSheet: one row per item and,
// while entry is allowed, an empty row at the end where a new item is
// typed. Cells show amounts as 1.234,50, dates as 01.03.2015 and the names
// of the drop-down codes; the computed cells and "Oran" (outside interest
// type 1) cannot be typed into. Typed text reaches the sheet through
// setData; what the sheet refuses is told to the user here.

#include "claims/claimsheet.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QPersistentModelIndex>

namespace icra::claims::ui {

class ClaimGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // headerData(section, Qt::Horizontal, FooterRole): the footer text of an
    // amount column (its sum), null for the other columns.
    static constexpr int FooterRole = Qt::UserRole + 1;

    ClaimGridModel(ClaimSheet& sheet, QObject* parent = nullptr);

    ClaimSheet& sheet() const { return sheet_; }
    const ClaimFormDef& form() const { return sheet_.form(); }
    const GridColumn& gridColumn(int section) const;

    // Enter: the sheet read afresh.
    void reload(QDate calculationDate);
    // Off: nothing can be typed, inserted or deleted, and there is no empty row.
    void setEntryAllowed(bool on);
    bool entryAllowed() const { return entryAllowed_; }
    // The empty row for a new item, or -1.
    int blankRow() const { return entryAllowed_ ? sheet_.count() : -1; }
    // The row whose creditor a new judgment item takes.
    void setTemplateRow(const QModelIndex& index) { templateRow_ = index; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: the typed text (amount, rate, date and text cells) or the
    // chosen code (drop-downs; null clears). CheckStateRole: the ticks.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether `text` typed into the cell can go in; `message` is what to tell
    // the user when it cannot ("" for an amount that cannot be read).
    bool acceptsTyped(const QModelIndex& index, const QString& text, QString* message) const;

    // The cursor leaves a row: a new row nothing was typed into goes away,
    // a typed one is saved. False when the row could not be saved (the
    // cursor should stay on it).
    bool leaveRow(int row);
    // Every unsaved row (the screen is left); `failedRow` gets the row that
    // could not be saved.
    bool saveAll(int* failedRow);
    // F2/F5 (after the question), F3, F4, Esc on a typed row.
    bool removeItem(int row);
    int insertItem(int row);
    int copyItem(int row);  // the copy's row, or -1
    void revertItem(int row);

signals:
    void sumsChanged();

private:
    void rowChanged(int row);
    // Shows a refusal; an item changed on another workstation offers to read
    // the sheet again, which happens once the current edit has returned.
    void show(const Outcome& o);
    int templateRow() const { return templateRow_.isValid() ? templateRow_.row() : -1; }

    ClaimSheet& sheet_;
    bool entryAllowed_ = true;
    QDate calculationDate_;
    QPersistentModelIndex templateRow_;
};

}  // namespace icra::claims::ui
