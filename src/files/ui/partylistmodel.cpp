/*
 * Shows a PartyList as a flat table: column 0 is the name, and columns 1 to n are the details
 * under the captions given at construction. setRows swaps all rows inside a model reset, so views
 * lose their current index and the caller has to reselect afterwards.
 */
#include "files/ui/partylistmodel.h"

#include "schema/turkishtext.h"

namespace icra::files::ui {

PartyListModel::PartyListModel(QStringList detailCaptions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(detailCaptions))
{
}

void PartyListModel::setRows(PartyList rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PartyListModel::keyAt(int row) const
{
    // A row out of range gives 0, the same value that callers read as "no party".
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].key : 0;
}

int PartyListModel::versionAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].version : 0;
}

int PartyListModel::rowOf(int key) const
{
    // A linear search; with duplicate keys the first row wins.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].key == key)
            return int(i);
    }
    return -1;
}

int PartyListModel::firstStartingWith(const QString& prefix) const
{
    // The prefix is lowered with turkishLower while names go through fold, so a match depends on
    // both giving the same form for the typed text.
    const QString p = text::turkishLower(prefix);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (text::fold(rows_[i].name).startsWith(p))
            return int(i);
    }
    return -1;
}

int PartyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PartyListModel::columnCount(const QModelIndex& parent) const
{
    // One name column plus one per caption, whatever number of details each row carries.
    return parent.isValid() ? 0 : 1 + int(captions_.size());
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const PartyListRow& r = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        if (index.column() == 0)
            return r.name;
        // QStringList::value returns an empty string for a missing index, so a row with fewer
        // details than captions shows blanks.
        return r.details.value(index.column() - 1);
    }
    // Views and callers can read the party key through Qt::UserRole without going through keyAt.
    if (role == Qt::UserRole)
        return r.key;
    return {};
}

QVariant PartyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral("Ad") : captions_.value(section - 1);
}

}  // namespace icra::files::ui
