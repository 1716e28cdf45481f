#pragma once
// The stand-in of the search view until the file search is built in: every
// file of the office as a list, in the order of the navigation list.
// Choosing a row makes it the current file; a double click opens the overview.

#include "schema/database.h"

#include <QList>
#include <QWidget>

class QStandardItemModel;

namespace icra::shell {

class GridView;

class FileListPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit FileListPlaceholder(db::Database& db, QWidget* parent = nullptr);
    // Reads the files again; returns their keys in list order.
    QList<qint64> reload();
    void selectRow(int row);
    GridView* grid() const { return grid_; }

signals:
    void rowChosen(int row);
    void rowOpened(int row);

private:
    db::Database& db_;
    GridView* grid_;
    QStandardItemModel* model_;
};

}  // namespace icra::shell
