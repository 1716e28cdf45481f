#pragma once
// The dated constants of enforcement files (`parametre`, "Ön Değerler"):
// percentages, fees and costs in force from each row's date. A value the
// delivered data does not know is null and stays visibly missing until the
// office fills it; the calculation keeps its own rule for such values.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace icra::claims {

// A line of the constants card: its column and caption ("" column: a separator).
struct ConstantField {
    QString column;
    QString caption;
};
// The lines of the card in order (Parametre_protesto is not shown).
const std::vector<ConstantField>& constantFields();

struct ConstantsRow {
    QDate date;  // Parametre_tarih
    std::map<QString, std::optional<double>> values;  // by column
    int version = 0;  // Satir_surum as read; 0 for a new row

    std::optional<double> value(const QString& column) const;
};

// Captions of the shown values that are missing (null), in card order.
QStringList missingConstants(const ConstantsRow& row);

// "01.01.2015 başlangıç tarihli ilk icra masrafları ve sabitler"
QString constantsHeading(const QDate& date);

class ConstantsStore {
public:
    explicit ConstantsStore(db::Database& db) : db_(db) {}

    // Start dates of the rows, newest first.
    std::vector<QDate> dates();
    std::optional<ConstantsRow> load(const QDate& date);
    // Saves `row`: over the row read with date `read` and version
    // `row.version`, or as a new row when `read` is invalid. Returns the
    // row's version now. Raises db::DbError (the date message for a date
    // outside the bounds, RowChangedElsewhere when the row was changed or
    // deleted since it was read).
    int save(const ConstantsRow& row, const QDate& read);

private:
    db::Database& db_;
};

}  // namespace icra::claims
