/*
 * A flat table model over a ReportTable for the grouping grid. columns_ maps each model column to
 * a table column: the visible ones in table order, or, with allFields_, every column ordered by
 * fieldOrder. data serves display text, raw values, raw Money sums and per-currency sum keys to
 * the proxy. setTable and setAllFields rebuild the mapping inside a model reset.
 */
#include "reports/ui/reportmodel.h"

#include "reports/ui/currencyflags.h"
#include "reports/ui/notetext.h"
#include "shell/ui/groupingmodel.h"

#include <algorithm>
#include <climits>

namespace icra::reports::ui {

using calc::Money;

void ReportModel::setTable(ReportTable table)
{
    beginResetModel();
    table_ = std::move(table);
    // Rich text (the notes) is shown and written out as its text, once.
    for (std::size_t c = 0; c < table_.columns.size(); ++c) {
        if (table_.columns[c].kind != ColumnKind::RichText)
            continue;
        for (QVariantList& row : table_.rows) {
            if (qsizetype(c) < row.size() && row[qsizetype(c)].typeId() == QMetaType::QString)
                row[qsizetype(c)] = plainNoteText(row[qsizetype(c)].toString());
        }
    }
    placeColumns();
    endResetModel();
}

void ReportModel::setAllFields(bool on)
{
    beginResetModel();
    allFields_ = on;
    placeColumns();
    endResetModel();
}

void ReportModel::placeColumns()
{
    columns_.clear();
    for (std::size_t c = 0; c < table_.columns.size(); ++c) {
        if (allFields_ || table_.columns[c].visible)
            columns_ << int(c);
    }
    // Every field in the order of the result.
    if (allFields_)
        std::stable_sort(columns_.begin(), columns_.end(), [this](int a, int b) {
            const int fa = table_.columns[std::size_t(a)].fieldOrder, fb = table_.columns[std::size_t(b)].fieldOrder;
            return (fa < 0 ? INT_MAX : fa) < (fb < 0 ? INT_MAX : fb);
        });
}

QList<int> ReportModel::summedColumns() const
{
    QList<int> out;
    // The result holds model column positions (indexes into columns_), not table column indexes.
    for (qsizetype c = 0; c < columns_.size(); ++c) {
        if (table_.columns[std::size_t(columns_[c])].summed)
            out << int(c);
    }
    return out;
}

// A valid parent has no children, which keeps the model a flat list.
int ReportModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(table_.rows.size()); }

int ReportModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(table_.rows.size()) || index.column() >= columns_.size())
        return {};
    const int c = columns_[index.column()];
    const ReportColumn& col = table_.columns[std::size_t(c)];
    const QVariantList& row = table_.rows[std::size_t(index.row())];
    // A row shorter than the column list yields an invalid value for the missing cells.
    const QVariant v = c < row.size() ? row[c] : QVariant();
    switch (role) {
    case Qt::DisplayRole: return displayText(v, col.kind);
    case Qt::EditRole: return v;
    case shell::GroupingProxyModel::SumRole:
        // Only Money values give a sum, as their raw qlonglong; anything else returns invalid.
        return v.metaType() == QMetaType::fromType<Money>() ? QVariant(qlonglong(v.value<Money>().raw())) : QVariant();
    case shell::GroupingProxyModel::SumKeyRole: {
        // The amounts of a list in several currencies are summed per currency.
        const int key = table_.sumKeyField.isEmpty() || !col.summed ? -1 : table_.columnOf(table_.sumKeyField);
        return key >= 0 && key < row.size() ? QVariant(row[key].toString()) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (col.kind == ColumnKind::Amount || col.kind == ColumnKind::Number)
            return int(Qt::AlignRight | Qt::AlignTop);
        return int(Qt::AlignLeft | Qt::AlignTop);
    case Qt::DecorationRole:
        if (col.kind == ColumnKind::Currency)
            return currencyFlag(v.toString());
        return {};
    default: return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    const ReportColumn& col = table_.columns[std::size_t(columns_[section])];
    if (role == Qt::DisplayRole)
        return allFields_ ? col.field : col.title;
    if (role == Qt::ToolTipRole)
        return col.field;
    return {};
}

QString ReportModel::sumText(qint64 raw)
{
    // Formats a raw sum exactly as an Amount cell's value would be displayed.
    return displayText(amountValue(Money::fromRaw(raw)), ColumnKind::Amount);
}

}  // namespace icra::reports::ui
