#pragma once
// The table model of a collection or expense grid: three columns (amount,
// date, description) over an EntryGrid. Changes of the row set go through
// the model so the view follows them.

#include "activity/amounts.h"
#include "activity/entrygrid.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace icra::activity::ui {

class EntryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Amount, Date, Text, ColumnCount };

    // `titles`: the three column titles ("Tutar", "Tarih", "Açıklama").
    EntryGridModel(EntryGrid& grid, QStringList titles, AmountFormat rowFormat, QObject* parent = nullptr);

    EntryGrid& grid() const { return grid_; }
    AmountFormat rowFormat() const { return rowFormat_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's operations that change its rows (see EntryGrid).
    void open();
    int appendEditRow();
    bool dropUntouchedRow(int row);
    bool removeEntry(int row);
    int appendMonthLater(int row);
    // After a row was saved: its cells may read differently.
    void rowSaved(int row);

signals:
    void totalChanged();

private:
    EntryGrid& grid_;
    QStringList titles_;
    AmountFormat rowFormat_;
};

}  // namespace icra::activity::ui
