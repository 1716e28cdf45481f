#pragma once
// One claim item as the entry grid holds it: the values of its columns by
// column name, each one empty or of the kind of its column. "Empty" is a
// value of its own: a cleared commission is empty, not 0.

#include "calc/money.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <variant>

namespace icra::claims {

// Empty, an amount or rate, a date, a code (interest type, claim type,
// creditor), a text or marker, a bit.
using CellValue = std::variant<std::monostate, calc::Money, QDate, int, QString, bool>;

class ClaimRow {
public:
    qint64 Tip_num = 0;  // row key; 0 until the item is stored
    int Satir_surum = 0; // row version as read or last written

    const CellValue& value(const QString& column) const;
    void set(const QString& column, CellValue value);
    void clear(const QString& column) { set(column, std::monostate{}); }
    bool isEmpty(const QString& column) const;

    std::optional<calc::Money> amount(const QString& column) const;
    void setAmount(const QString& column, std::optional<calc::Money> value);
    QDate date(const QString& column) const;  // invalid when empty
    std::optional<int> code(const QString& column) const;
    QString text(const QString& column) const;
    // "T" in a marker column, a set bit in a flag column.
    bool ticked(const QString& column) const;

    // Same values (the row keys are not compared).
    bool sameValues(const ClaimRow& other) const { return cells_ == other.cells_; }

private:
    std::map<QString, CellValue> cells_;
};

// Normalises a value: an empty text or an invalid date is empty.
CellValue normalised(CellValue value);

}  // namespace icra::claims
