#pragma once
// A report table shown in a grid: the shown columns (or every field of the
// result, headed by its name), amounts as ",0", the currency with its flag,
// and each amount's exact value under the grouping grid's sum role.

#include "reports/reporttable.h"

#include <QAbstractTableModel>

namespace icra::reports::ui {

class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(ReportTable table);
    const ReportTable& table() const { return table_; }
    // Every field of the result as a column headed by its field name.
    void setAllFields(bool on);
    bool allFields() const { return allFields_; }

    // The report column behind a grid column.
    int tableColumn(int gridColumn) const { return columns_.value(gridColumn, -1); }
    const ReportColumn& column(int gridColumn) const { return table_.columns[std::size_t(columns_[gridColumn])]; }
    QList<int> summedColumns() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Text of a sum of amounts in their smallest unit (",0.;-,0.").
    static QString sumText(qint64 raw);

private:
    void placeColumns();

    ReportTable table_;
    bool allFields_ = false;
    QList<int> columns_;
};

}  // namespace icra::reports::ui
