/*
 * Reads provinces and districts from the single table iller, where a row with Iller_ilceno 0 is a
 * province and any other row is a district of the province with the same Iller_ilno. Names are
 * compared through the dialect's folded equality or prefix match and sorted in Turkish order.
 * findProvince and findDistrict turn typed names into the stored spelling, placesFromList writes
 * those spellings back into the fields, and the two prefix lookups serve completion while typing.
 */
#include "files/provinces.h"

namespace icra::files {

QStringList provinceNames(db::Database& db)
{
    QStringList out;
    auto q = db.query(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno = 0 ORDER BY %1")
                          .arg(db.dialect().orderTurkish(QStringLiteral("Iller_adi"))));
    while (q.next())
        out << q.text(QStringLiteral("Iller_adi"));
    return out;
}

QStringList districtNames(db::Database& db, const QString& province)
{
    QStringList out;
    const auto& d = db.dialect();
    // The province is resolved by name in the subquery, so an unknown province name gives an empty
    // list rather than an error.
    auto q = db.query(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno > 0 AND Iller_ilno IN "
                                     "(SELECT Iller_ilno FROM iller WHERE Iller_ilceno = 0 AND %1) ORDER BY %2")
                          .arg(d.equalsFolded(QStringLiteral("Iller_adi")), d.orderTurkish(QStringLiteral("Iller_adi"))),
                      {province.trimmed()});
    while (q.next())
        out << q.text(QStringLiteral("Iller_adi"));
    return out;
}

std::optional<Province> findProvince(db::Database& db, const QString& name)
{
    // A blank name is answered without a query.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi, Iller_ilno FROM iller WHERE Iller_ilceno = 0 AND %1")
                                   .arg(db.dialect().equalsFolded(QStringLiteral("Iller_adi"))),
                               {name.trimmed()});
    // When nothing matched, the returned row lacks Iller_adi.
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return Province{r.text(QStringLiteral("Iller_adi")), int(r.integer(QStringLiteral("Iller_ilno")))};
}

std::optional<QString> findDistrict(db::Database& db, const QString& province, const QString& name)
{
    const auto p = findProvince(db, province);
    // A district is looked up under its province's number, so the same district name in another
    // province does not match.
    if (!p || name.trimmed().isEmpty())
        return std::nullopt;
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno <> 0 AND Iller_ilno = ? AND %1")
                                   .arg(db.dialect().equalsFolded(QStringLiteral("Iller_adi"))),
                               {p->number, name.trimmed()});
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return r.text(QStringLiteral("Iller_adi"));
}

QString placesFromList(db::Database& db, Fields& values, const QString& provinceColumn, const QString& districtColumn)
{
    // Both values are read before anything is written back, so the district lookup uses the
    // province as typed and trimmed; findProvince matches it by folded name anyway.
    const QString province = values.value(provinceColumn).toString().trimmed();
    const QString district = values.value(districtColumn).toString().trimmed();
    // An empty province is skipped, but a filled district is still checked; findDistrict then
    // finds no province and the district column is returned.
    if (!province.isEmpty()) {
        const auto p = findProvince(db, province);
        // A province not on the list is reported before the district is tried.
        if (!p)
            return provinceColumn;
        values.insert(provinceColumn, p->name);
    }
    if (!district.isEmpty()) {
        const auto d = findDistrict(db, province, district);
        if (!d)
            return districtColumn;
        values.insert(districtColumn, *d);
    }
    return {};
}

QString placeNotListed(const QString& typed)
{
    return QStringLiteral("\"%1\" il ve ilçe listesinde yok; lütfen listeden seçiniz.").arg(typed.trimmed());
}

std::optional<Province> firstProvinceStartingWith(db::Database& db, const QString& prefix)
{
    // An empty prefix gives no completion instead of the first province; the prefix is used
    // untrimmed.
    if (prefix.isEmpty())
        return std::nullopt;
    const auto& d = db.dialect();
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi, Iller_ilno FROM iller WHERE Iller_ilceno = 0 AND %1 "
                                              "ORDER BY %2")
                                   .arg(d.startsWithFolded(QStringLiteral("Iller_adi")),
                                        d.orderTurkish(QStringLiteral("Iller_adi"))),
                               {prefix});
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return Province{r.text(QStringLiteral("Iller_adi")), int(r.integer(QStringLiteral("Iller_ilno")))};
}

std::optional<QString> firstDistrictStartingWith(db::Database& db, int provinceNumber, const QString& prefix)
{
    // As for provinces, an empty prefix gives no completion.
    if (prefix.isEmpty())
        return std::nullopt;
    const auto& d = db.dialect();
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno <> 0 AND Iller_ilno = ? "
                                              "AND %1 ORDER BY %2")
                                   .arg(d.startsWithFolded(QStringLiteral("Iller_adi")),
                                        d.orderTurkish(QStringLiteral("Iller_adi"))),
                               {provinceNumber, prefix});
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return r.text(QStringLiteral("Iller_adi"));
}

}  // namespace icra::files
