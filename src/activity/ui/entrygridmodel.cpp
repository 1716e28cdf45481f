/*
 * Shows an EntryGrid as a three-column table model (amount, date, text) and passes edits and row
 * changes to it, wrapping each change in the model signals a view needs. Changes that may add,
 * drop or replace several rows reset the whole model. A single-row change emits dataChanged for
 * the whole row. totalChanged follows every change that can alter the sum, so a footer showing it
 * can be refreshed.
 */
#include "activity/ui/entrygridmodel.h"

#include "calc/dates.h"

namespace icra::activity::ui {

EntryGridModel::EntryGridModel(EntryGrid& grid, QStringList titles, AmountFormat rowFormat, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), titles_(std::move(titles)), rowFormat_(rowFormat)
{
}

int EntryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.rowCount();
}

int EntryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const
{
    // A view may ask for a row the grid no longer has; such a row gets an empty value.
    if (!index.isValid() || index.row() >= grid_.rowCount())
        return {};
    const EntryRow& r = grid_.row(index.row());
    const bool untouched = grid_.isUntouchedNew(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // An untouched new row shows an empty amount instead of zero. A zero amount also gives
        // empty edit text, so the editor opens blank.
        case Amount: return untouched ? QString() : amountText(r.amount, rowFormat_);
        case Date: return calc::ShortDate(r.date);
        case Text: return r.text;
        }
        break;
    case Qt::EditRole:
        switch (index.column()) {
        case Amount: return r.amount.isZero() ? QString() : amountEditText(r.amount);
        case Date: return r.date;
        case Text: return r.text;
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == Amount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Date)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool EntryGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= grid_.rowCount())
        return false;
    switch (index.column()) {
    case Amount: {
        // Text that parseAmount cannot read leaves the row unchanged, and false tells the view
        // that the edit was not taken.
        const auto amount = parseAmount(value.toString());
        if (!amount)
            return false;
        grid_.setAmount(index.row(), *amount);
        break;
    }
    case Date: grid_.setDate(index.row(), value.toDate()); break;
    case Text: grid_.setText(index.row(), value.toString()); break;
    default: return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit totalChanged();
    return true;
}

QVariant EntryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_.at(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags EntryGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void EntryGridModel::open()
{
    beginResetModel();
    grid_.open();
    endResetModel();
    emit totalChanged();
}

int EntryGridModel::appendEditRow()
{
    // n is the index of the new row, read before the grid grows.
    const int n = grid_.rowCount();
    beginInsertRows({}, n, n);
    grid_.appendEditRow();
    endInsertRows();
    return n;
}

bool EntryGridModel::dropUntouchedRow(int row)
{
    // A row is dropped only when it is an untouched new row and another row would remain. With two
    // rows, one can go; with one row, nothing is dropped.
    if (row < 0 || row >= grid_.rowCount() || grid_.rowCount() < 2 || !grid_.isUntouchedNew(row))
        return false;
    beginRemoveRows({}, row, row);
    grid_.dropUntouchedRow(row);
    endRemoveRows();
    return true;
}

bool EntryGridModel::removeEntry(int row)
{
    // The grid may start a new edit row in place of the last one: the
    // whole set is shown again.
    beginResetModel();
    const bool removed = grid_.removeRow(row);
    endResetModel();
    emit totalChanged();
    return removed;
}

int EntryGridModel::appendMonthLater(int row)
{
    // A row a month later can land anywhere in the grid's order, so the whole model is reset, and
    // the returned index is the grid's.
    beginResetModel();
    const int n = grid_.appendMonthLater(row);
    endResetModel();
    emit totalChanged();
    return n;
}

void EntryGridModel::rowSaved(int row)
{
    // When the grid asks to be read again after a save, open reloads everything and itself emits
    // totalChanged, so nothing more is needed.
    if (grid_.takeReloadWanted()) {
        open();
        return;
    }
    if (row >= 0 && row < grid_.rowCount())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    // Sums read from the database follow the write.
    emit totalChanged();
}

}  // namespace icra::activity::ui
