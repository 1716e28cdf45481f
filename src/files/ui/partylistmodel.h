#pragma once
// The rows of a client or debtor list: the name in column 0 ("Ad"), the
// further card fields after it.

#include "files/partylist.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace icra::files::ui {

class PartyListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PartyListModel(QStringList detailCaptions, QObject* parent);

    void setRows(PartyList rows);
    int keyAt(int row) const;
    // The row version of the party as listed; 0 for no row.
    int versionAt(int row) const;
    // Row of the party `key`, or -1.
    int rowOf(int key) const;
    // Row of the first name that begins with `prefix` (Turkish case folding), or -1.
    int firstStartingWith(const QString& prefix) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList captions_;
    PartyList rows_;
};

}  // namespace icra::files::ui
