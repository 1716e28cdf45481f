/*
 * Implements column lookup and amount sums over a ReportTable, and the cell text that the grids
 * show. Only cells that hold calc::Money count as amounts.
 */
#include "reports/reporttable.h"

#include <QDate>
#include <QDateTime>

namespace icra::reports {

using calc::Money;

int ReportTable::columnOf(const QString& field) const
{
    // The match ignores case and the first matching column wins; -1 means there is no such column.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Money ReportTable::sum(int column) const
{
    Money total;
    for (const QVariantList& r : rows) {
        // Rows too short for the column, and a negative column, add nothing.
        if (column >= 0 && column < r.size())
            total += amountOf(r[column]);
    }
    return total;
}

QMap<QString, Money> ReportTable::sumsByKey(int column) const
{
    // With no key field, or a key field that is not a column, one total comes back under the empty
    // key.
    const int key = sumKeyField.isEmpty() ? -1 : columnOf(sumKeyField);
    QMap<QString, Money> out;
    if (key < 0) {
        out.insert(QString(), sum(column));
        return out;
    }
    for (const QVariantList& r : rows) {
        if (column >= 0 && column < r.size() && key < r.size())
            out[r[key].toString()] += amountOf(r[column]);
    }
    return out;
}

Money amountOf(const QVariant& v)
{
    // Only a cell that holds exactly calc::Money counts; a double or text amount gives zero.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money();
}

QString displayText(const QVariant& v, ColumnKind kind)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Money>()) {
        // ",0": whole units with the thousands point; a negative amount keeps its sign.
        return v.value<Money>().toDisplay(0);
    }
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default: break;
    }
    // A Date column whose text does not convert to a date is shown as it stands.
    if (kind == ColumnKind::Date) {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
    }
    return v.toString();
}

}  // namespace icra::reports
