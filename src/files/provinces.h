#pragma once
// Provinces and districts of Turkey from `iller`: the choice lists of the
// party windows and the completion of typed province and district names.
// Names match the Turkish way without regard to case.

#include "files/fields.h"
#include "schema/database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace icra::files {

struct Province {
    QString name;
    int number = 0;  // Iller_ilno
};

// Every province, in Turkish alphabetical order.
QStringList provinceNames(db::Database& db);
// The districts of the province named `province`, alphabetical; empty for an unknown name.
QStringList districtNames(db::Database& db, const QString& province);

// The province named `name`, when there is one.
std::optional<Province> findProvince(db::Database& db, const QString& name);
// The district named `name` of the province named `province`, as the list spells it.
std::optional<QString> findDistrict(db::Database& db, const QString& province, const QString& name);

// Puts the province and district of `values` as the list spells them
// ("istanbul" becomes "İSTANBUL"). Returns the column of the first one that
// is filled in and not on the list, "" when both are listed or empty.
QString placesFromList(db::Database& db, Fields& values, const QString& provinceColumn, const QString& districtColumn);
// The message for a province or district `typed` that is not on the list.
QString placeNotListed(const QString& typed);

// The first province (alphabetically) whose name begins with `prefix`.
std::optional<Province> firstProvinceStartingWith(db::Database& db, const QString& prefix);
// The first district of province `provinceNumber` whose name begins with `prefix`.
std::optional<QString> firstDistrictStartingWith(db::Database& db, int provinceNumber, const QString& prefix);

}  // namespace icra::files
