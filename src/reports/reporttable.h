#pragma once
// A report as a table of typed values: the columns (caption, the field they
// come from, the kind of value, shown or not) and the rows. Amounts are the
// exact money type, carried in the QVariant as calc::Money.

#include "calc/money.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace icra::reports {

enum class ColumnKind { Text, Number, Amount, Date, RichText, Currency, State };

struct ReportColumn {
    QString title;
    QString field;
    ColumnKind kind = ColumnKind::Text;
    bool visible = true;
    bool summed = false;  // the footer and the group rows show its sum
    int fieldOrder = -1;  // place of the field in the statement's result, when from one
};

struct ReportTable {
    std::vector<ReportColumn> columns;
    std::vector<QVariantList> rows;
    // The field holding each row's currency where the rows are in several:
    // the amounts are then summed per currency, never together.
    QString sumKeyField;

    int columnOf(const QString& field) const;
    // Sum of an amount column over every row.
    calc::Money sum(int column) const;
    // The sums of an amount column per value of sumKeyField, in the order
    // of the values; one sum under an empty key without sumKeyField.
    QMap<QString, calc::Money> sumsByKey(int column) const;
};

inline QVariant amountValue(calc::Money m) { return QVariant::fromValue(m); }
// The amount held by a cell (0 for anything else).
calc::Money amountOf(const QVariant& v);

// The text of a cell as the grids and the .csv show it: amounts whole with
// thousands points (",0"), dates as dd.MM.yyyy.
QString displayText(const QVariant& v, ColumnKind kind);

}  // namespace icra::reports
