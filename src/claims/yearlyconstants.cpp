/*
 * Maps rows of the parametre table to ConstantsRow. constantFields gives the lines of the card and
 * valueColumns the stored columns. load reads one row by its date and keeps null values as empty
 * optionals. save writes every value column, either as an insert or as a versioned update of the
 * row that was read. A null is never turned into 0 in either direction, so missingConstants can
 * name it.
 */
#include "claims/yearlyconstants.h"

#include "schema/rowconflict.h"
#include "shell/datelimits.h"

namespace icra::claims {

namespace {

// Every stored value column, the hidden protest fee included.
QStringList valueColumns()
{
    // Listed first and kept off the card. Separator lines, which have an empty column, are
    // skipped, so the 19 card columns give 20 in all.
    QStringList out{QStringLiteral("Parametre_protesto")};
    for (const ConstantField& f : constantFields())
        if (!f.column.isEmpty())
            out << f.column;
    return out;
}

}  // namespace

const std::vector<ConstantField>& constantFields()
{
    // Built once, on the first call. The entries with an empty column and caption are the card's
    // separators, and the order here is the card's order.
    static const std::vector<ConstantField> fields = {
        {QStringLiteral("Parametre_faiz"), QStringLiteral("Faiz %")},
        {QStringLiteral("Parametre_komisyon"), QStringLiteral("Komisyon %")},
        {QStringLiteral("Parametre_cezai"), QStringLiteral("Cezai Şart %")},
        {QStringLiteral("Parametre_tazminat"), QStringLiteral("Tazminat %")},
        {QStringLiteral("Parametre_fon"), QStringLiteral("Fon %")},
        {QStringLiteral("Parametre_bsmv"), QStringLiteral("Bsmv %")},
        {QStringLiteral("Parametre_teminatorani"), QStringLiteral("Teminat Oranı %")},
        {QString(), QString()},
        {QStringLiteral("Parametre_tahsilharci1"), QStringLiteral("Hacizden Önce %")},
        {QStringLiteral("Parametre_tahsilharci2"), QStringLiteral("Hacizden Sonra %")},
        {QStringLiteral("Parametre_tahsilharci3"), QStringLiteral("Satıştan Sonra %")},
        {QString(), QString()},
        {QStringLiteral("Parametre_pesinharc"), QStringLiteral("Peşin Harç")},
        {QStringLiteral("Parametre_basvuruharci"), QStringLiteral("Başvuru Harcı")},
        {QStringLiteral("Parametre_vekaletharci"), QStringLiteral("Vekalet Harcı")},
        {QStringLiteral("Parametre_postagideri"), QStringLiteral("Posta Gideri")},
        {QStringLiteral("Parametre_dosyamasrafi"), QStringLiteral("Dosya Masrafı")},
        {QStringLiteral("Parametre_evrakgideri"), QStringLiteral("Evrak Gideri")},
        {QStringLiteral("Parametre_baropulu"), QStringLiteral("Baro Pulu")},
        {QStringLiteral("Parametre_damgapulu1"), QStringLiteral("Damga Pulu %")},
        {QStringLiteral("Parametre_damgapulu2"), QStringLiteral("Damga Pulu")},
    };
    return fields;
}

std::optional<double> ConstantsRow::value(const QString& column) const
{
    const auto it = values.find(column);
    // Returns nothing both for a column absent from the map and for one stored as null.
    return it == values.end() ? std::nullopt : it->second;
}

QStringList missingConstants(const ConstantsRow& row)
{
    QStringList out;
    // Only card columns are checked, so a null Parametre_protesto is never reported.
    for (const ConstantField& f : constantFields())
        if (!f.column.isEmpty() && !row.value(f.column))
            out << f.caption;
    return out;
}

QString constantsHeading(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" başlangıç tarihli ilk icra masrafları ve sabitler");
}

std::vector<QDate> ConstantsStore::dates()
{
    std::vector<QDate> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select Parametre_tarih from parametre order by Parametre_tarih desc")))
        out.push_back(r.date(QStringLiteral("Parametre_tarih")));
    return out;
}

std::optional<ConstantsRow> ConstantsStore::load(const QDate& date)
{
    const db::Row r = db_.first(QStringLiteral("select * from parametre where Parametre_tarih = ?"), {date});
    // A returned row without the date column is taken to mean there is no row for that date.
    if (!r.has(QStringLiteral("Parametre_tarih")))
        return std::nullopt;
    ConstantsRow row;
    row.date = r.date(QStringLiteral("Parametre_tarih"));
    for (const QString& c : valueColumns())
        row.values[c] = r.isNull(c) ? std::nullopt : std::optional<double>(r.real(c));
    row.version = int(r.integer(db::kRowVersion));
    return row;
}

int ConstantsStore::save(const ConstantsRow& row, const QDate& read)
{
    // The date is checked against the session's date bounds before any statement runs.
    if (!row.date.isValid() || row.date < shell::earliestDate() || row.date > shell::latestDate())
        throw db::DbError(shell::wrongDateMessage());
    const QStringList columns = valueColumns();
    QVariantList params{row.date};
    for (const QString& c : columns) {
        const std::optional<double> v = row.value(c);
        // A null is bound as a QVariant typed double, so the column receives a null rather than a
        // value.
        params << (v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)));
    }
    // On the update path the date itself may change; the read date, appended last, selects the
    // row, and updateVersioned is given row.version.
    if (read.isValid()) {
        QStringList sets{QStringLiteral("Parametre_tarih = ?")};
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        params << read;
        return db::updateVersioned(db_, QStringLiteral("parametre"), sets.join(QStringLiteral(", ")),
                                   QStringLiteral("Parametre_tarih = ?"), params, row.version);
    }
    // One mark for the date plus one per value column: 1 + 20 = 21.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    db_.exec(QStringLiteral("insert into parametre (Parametre_tarih, %1) values (%2)")
                 .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             params);
    // A newly inserted row reports version 1.
    return 1;
}

}  // namespace icra::claims
