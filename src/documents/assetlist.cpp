/*
 * Produces the list of debtors who have not declared their assets. AssetListRows reads the
 * notifications of the files in the temporary filter table and keeps those served more than seven
 * days before the given day. prepare loads these rows and records the repeating groups named in
 * the template. groups gives each group a test that restarts a shared row cursor when a different
 * group begins, and a step that advances it. resolve reads fields from the row under that cursor.
 */
#include "documents/assetlist.h"

#include "documents/templatemerge.h"
#include "documents/valueformats.h"
#include "schema/worktables.h"

namespace icra::documents {

std::vector<AssetListRow> AssetListRows(db::Database& db, const QDate& today)
{
    // tempName gives the work table's name as this database knows it.
    const QString filter = db.tempName(QStringLiteral("#tempfiltre"));
    const QString sql =
        QStringLiteral("SELECT DISTINCT f.Filtre_sira AS Filtre_sira, t.Teblig_borcluadi AS Teblig_borcluadi, "
                       "t.Teblig_tarihi AS Teblig_tarihi, t.Teblig_kime AS Teblig_kime, "
                       "i.Icra_foyyil AS Icra_foyyil, i.Icra_foyno AS Icra_foyno "
                       "FROM %1 f JOIN icrateblig t ON t.Teblig_sira = f.Filtre_sira "
                       "LEFT JOIN icra i ON i.Icra_sira = f.Filtre_sira "
                       "WHERE t.Teblig_tarihi IS NOT NULL AND t.Teblig_malbeyanitarihi IS NULL "
                       "ORDER BY f.Filtre_sira, t.Teblig_tarihi, t.Teblig_borcluadi")
            .arg(filter);
    std::vector<AssetListRow> rows;
    for (const db::Row& r : db.rows(sql)) {
        AssetListRow row;
        row.Teblig_tarihi = r.date(QStringLiteral("Teblig_tarihi"));
        // Example: served 01.03 with today 08.03 gives 7 and is skipped; on 09.03 it gives 8 and
        // is listed.
        row.gecensure = row.Teblig_tarihi.daysTo(today);
        // served more than seven days ago: exactly seven is not yet late
        if (row.gecensure <= 7)
            continue;
        row.Filtre_sira = r.integer(QStringLiteral("Filtre_sira"));
        row.file = r.text(QStringLiteral("Icra_foyyil")) + QStringLiteral(" / ") + r.text(QStringLiteral("Icra_foyno"));
        row.Teblig_borcluadi = r.text(QStringLiteral("Teblig_borcluadi"));
        row.Teblig_kime = r.text(QStringLiteral("Teblig_kime"));
        rows.push_back(row);
    }
    return rows;
}

void ChooseEveryFile(db::Database& db)
{
    // The table is recreated so that it holds only the files inserted next.
    schema::recreateWorkTable(db, QStringLiteral("tempfiltre"));
    db.exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) SELECT Icra_sira FROM icra")
                .arg(db.tempName(QStringLiteral("#tempfiltre"))));
}

void AssetListDocument::prepare(const QTextDocument& templateDoc)
{
    rows_ = AssetListRows(db(), ctx_.date);
    groupNames_.clear();
    for (const QString& f : mergeFieldNames(templateDoc))
        if (f.startsWith(QLatin1String("TableStart:")))
            groupNames_ << f.mid(11);
    // Cleared so that the first group test always restarts the cursor at row 0.
    runningGroup_.clear();
    current_ = 0;
}

std::vector<RepeatGroup> AssetListDocument::groups()
{
    std::vector<RepeatGroup> list;
    for (const QString& g : std::as_const(groupNames_))
        list.push_back({g,
                        [this, g] {
                            // The first test of a different group restarts from the first row;
                            // repeated tests of the same group keep the position.
                            if (runningGroup_ != g) {
                                runningGroup_ = g;
                                current_ = 0;
                            }
                            return current_ < rows_.size();
                        },
                        [this] { ++current_; }});
    return list;
}

QString AssetListDocument::resolve(const QString& name)
{
    // With no rows, or after the last, every field is empty.
    if (current_ >= rows_.size())
        return {};
    const AssetListRow& r = rows_[current_];
    if (name == QLatin1String("icra_foyyil"))
        return r.file;
    if (name == QLatin1String("borclu_adi"))
        return r.Teblig_borcluadi;
    if (name == QLatin1String("kime_teblig"))
        return r.Teblig_kime;
    if (name == QLatin1String("teblig_tarihi"))
        return FormatDate(r.Teblig_tarihi);
    if (name == QLatin1String("gecensure"))
        return QString::number(r.gecensure);
    return {};
}

}  // namespace icra::documents
