/*
 * Prints a collections report by merging a library template with rows of collections. readRows
 * reads both collection tables in one query: rows of "icratahsil" are tagged Yil 0 and rows of
 * "icratahsily" are tagged 2005. build resets the per-currency totals, reads the rows and loads
 * the template. It then binds each repeating group to the shared cursor `at_`. The merge asks
 * resolve for every field, and resolve reads the row at `at_` and the totals gathered so far. Each
 * time a group moves on, the row it leaves is added to its currency's total.
 */
#include "reports/collectionslist.h"

#include "documents/valueformats.h"
#include "reports/reporttemplates.h"

namespace icra::reports {

using documents::FormatAmount;

namespace {

// Only "TL" and "YTL" count as lira here, so amount() converts old-lira rows of these two codes
// and no others.
bool isLiraCode(const QString& code) { return code == QLatin1String("TL") || code == QLatin1String("YTL"); }

// Year and number each padded on the right with blanks to 4 and 5 characters.
QString fileNumberText(const db::Row& r)
{
    // The `true` also truncates, so each part is exactly 4 or 5 characters. For example, year
    // "2019" with number "123" gives "2019/123  ", and a number "1234567" is cut to "12345".
    return r.value(QStringLiteral("Icra_dosyayil")).toString().leftJustified(4, QLatin1Char(' '), true) +
           QLatin1Char('/') + r.value(QStringLiteral("Icra_dosyano")).toString().leftJustified(5, QLatin1Char(' '), true);
}

}  // namespace

void CollectionsList::readRows()
{
    // Every row of both tables is kept (two equal collections of one day
    // are two collections), old-lira rows marked by Yil 0.
    const QString range = rangeApplies() ? QStringLiteral(" AND Tahsil_tarih >= ? AND Tahsil_tarih < ?") : QString();
    // Each collection is joined to its file through the filter key, since both Tahsil_sira and
    // Icra_sira must equal f.Filtre_sira. Zero and negative amounts are left out. %4 is either
    // empty or the two date placeholders.
    const QString half = QStringLiteral(
        "SELECT %1 AS Yil, Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama, Icra_dosyayil, Icra_dosyano, "
        "Icra_foyyil, Icra_foyno, Icra_parabirimi, Icra_mudurluguadi, Icra_mudurlugu "
        "FROM %2, icra, %3 f WHERE Icra_sira = f.Filtre_sira AND Tahsil_sira = f.Filtre_sira AND Tahsil_tutar > 0%4");
    const QString filtre = db_.tempName(QStringLiteral("#tempfiltre"));
    // The ORDER BY sorts the whole union. On one day the old-lira rows (Yil 0) come before the
    // 2005 rows, and within each, rows follow Tahsil_sira.
    const QString sql = half.arg(QStringLiteral("0"), QStringLiteral("icratahsil"), filtre, range) +
                        QStringLiteral(" UNION ALL ") +
                        half.arg(QStringLiteral("2005"), QStringLiteral("icratahsily"), filtre, range) +
                        QStringLiteral(" ORDER BY Tahsil_tarih, Yil, Tahsil_sira");
    QVariantList params;
    // Each half has its own two placeholders, so the pair is pushed twice, in placeholder order.
    // The upper bound is the start of the day after `to`, so with `<` the last day is included.
    // For example, 1 to 3 March selects times from 1 March 00:00 up to, but not including, 4 March
    // 00:00.
    if (rangeApplies())
        for (int i = 0; i < 2; ++i)
            params << QVariant(from_.startOfDay()) << QVariant(to_.addDays(1).startOfDay());
    rows_ = db_.rows(sql, params);
    // The cursor restarts at the first row, since the repeating groups and resolve index rows_
    // with it.
    at_ = 0;
}

// The stored amount is read from the table the row came from, chosen by its Yil tag. Old-lira rows
// in a lira code are converted to new lira; foreign-currency rows are shown as stored.
calc::Money CollectionsList::amount(const db::Row& r) const
{
    const calc::Money stored = rowAmount(r, QStringLiteral("Tahsil_tutar"),
                                         r.integer(QStringLiteral("Yil")) == 0 ? QStringLiteral("icratahsil")
                                                                               : QStringLiteral("icratahsily"),
                                         r.integer(QStringLiteral("Tahsil_sira")));
    const bool oldLira = r.integer(QStringLiteral("Yil")) == 0;
    if (isLiraCode(r.text(QStringLiteral("Icra_parabirimi"))) && oldLira)
        return calc::OldToNewLira(stored);
    return stored;
}

// DM, USD, EUR and GBP each have their own bucket. Every other code, an empty one included, goes
// into tl_. A Yil 0 row of such a code is converted to new lira whatever the code is.
void CollectionsList::addToTotal(const db::Row& r)
{
    const QString code = r.text(QStringLiteral("Icra_parabirimi"));
    const calc::Money stored = rowAmount(r, QStringLiteral("Tahsil_tutar"),
                                         r.integer(QStringLiteral("Yil")) == 0 ? QStringLiteral("icratahsil")
                                                                               : QStringLiteral("icratahsily"),
                                         r.integer(QStringLiteral("Tahsil_sira")));
    if (code == QLatin1String("DM"))
        dm_ += stored;
    else if (code == QLatin1String("USD"))
        usd_ += stored;
    else if (code == QLatin1String("EUR"))
        eur_ += stored;
    else if (code == QLatin1String("GBP"))
        gbp_ += stored;
    else
        tl_ += r.integer(QStringLiteral("Yil")) == 0 ? calc::OldToNewLira(stored) : stored;
}

std::unique_ptr<QTextDocument> CollectionsList::build()
{
    // Clearing the totals keeps a second build from adding onto the sums of the first.
    tl_ = usd_ = eur_ = dm_ = gbp_ = calc::Money();
    readRows();
    loadLibraryTemplateByCategory(db_, merge_, 10);
    std::vector<documents::RepeatGroup> groups;
    // Every group shares the same cursor, so a second group would find the rows already used up.
    // The advance step adds the current row to the totals before moving on, so a total field shows
    // the sum of the rows passed so far.
    for (const QString& g : groupNames(merge_.templateDocument()))
        groups.push_back({g, [this] { return at_ < rows_.size(); },
                          [this] {
                              addToTotal(rows_[at_]);
                              ++at_;
                          }});
    // The merge calls resolve for every field. takeResult hands the finished document to the
    // caller.
    merge_.merge([this](const QString& name) { return resolve(name); }, groups);
    return merge_.takeResult();
}

QString CollectionsList::resolve(const QString& field) const
{
    // Field names are upper-cased first, so template fields match whatever their case.
    const QString name = field.toUpper();
    // The totals are checked before the row bound, so they still resolve once `at_` has reached
    // rows_.size(), for example in a closing line after the group.
    if (name == QLatin1String("TOPLAMTL"))
        return FormatAmount(tl_, 2);
    if (name == QLatin1String("TOPLAMUSD"))
        return FormatAmount(usd_, 2);
    if (name == QLatin1String("TOPLAMEURO"))
        return FormatAmount(eur_, 2);
    if (name == QLatin1String("TOPLAMDM"))
        return FormatAmount(dm_, 2);
    if (name == QLatin1String("TOPLAMGBP"))
        return FormatAmount(gbp_, 2);
    // Past the last row, every row field resolves to an empty text.
    if (at_ >= rows_.size())
        return {};
    const db::Row& r = rows_[at_];
    if (name == QLatin1String("ICRA_FOYYIL"))
        return r.text(QStringLiteral("Icra_foyyil")) + QLatin1Char('/') + r.text(QStringLiteral("Icra_foyno"));
    if (name == QLatin1String("TAHSILAT"))
        return FormatAmount(amount(r), 2);
    if (name == QLatin1String("PB"))
        return r.text(QStringLiteral("Icra_parabirimi"));
    if (name == QLatin1String("TARIH"))
        return documents::FormatDate(r.date(QStringLiteral("Tahsil_tarih")));
    if (name == QLatin1String("NOT"))
        return r.text(QStringLiteral("Tahsil_aciklama"));
    if (name == QLatin1String("ICRAMUD"))
        return r.text(QStringLiteral("Icra_mudurluguadi")) + QLatin1Char(' ') + r.text(QStringLiteral("Icra_mudurlugu"));
    if (name == QLatin1String("DOSYANO"))
        return fileNumberText(r);
    // Runs one query per BORCLU field. Tahsil_sira is used as the file key, since the row query
    // made it equal to the filter key. The names come in Borclu_sira order, joined by " - ", and
    // the field is empty for a file with no debtors.
    if (name == QLatin1String("BORCLU")) {
        QStringList names;
        for (const db::Row& b : db_.rows(QStringLiteral("SELECT Borclu_adi FROM borclu, icradavali "
                                                        "WHERE Icradavali_kartsira = ? AND Borclu_sira = Icradavali_davalisira "
                                                        "ORDER BY Borclu_sira"),
                                         {r.integer(QStringLiteral("Tahsil_sira"))}))
            names << b.text(QStringLiteral("Borclu_adi"));
        return names.join(QStringLiteral(" - "));
    }
    return {};
}

}  // namespace icra::reports
