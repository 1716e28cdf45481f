/*
 * Builds the two notification lists. It loads the library template of category 6 or 8, reads every
 * matching notification of the chosen files into rows_, and merges with each group of the template
 * advancing one shared row cursor. resolve answers fields from the row under that cursor.
 */
#include "reports/notificationreport.h"

#include "documents/valueformats.h"
#include "reports/reporttemplates.h"

namespace icra::reports {

QString NotificationReport::caption(NotificationMode mode)
{
    return mode == NotificationMode::Unserved ? QStringLiteral("BİLA TEBLİĞLER LİSTESİ")
                                              : QStringLiteral("TEBLİĞİ GELMEYENLER LİSTESİ");
}

std::unique_ptr<QTextDocument> NotificationReport::build()
{
    // Category 6 is the unserved list and category 8 the list without a service date.
    loadLibraryTemplateByCategory(db_, merge_, mode_ == NotificationMode::Unserved ? 6 : 8);
    const QString cols = QStringLiteral("Teblig_tarihi, Icra_sira, Icra_foyyil, Icra_foyno, Teblig_borcluadi, "
                                        "Icra_mudurluguadi, Icra_mudurlugu, Icra_takiptarihi, Icra_dosyayil, Icra_dosyano");
    // Only the Unserved mode binds a value, true for Teblig_bila; the other mode has no parameter.
    const QString condition = mode_ == NotificationMode::Unserved ? QStringLiteral("Teblig_bila = ?")
                                                                  : QStringLiteral("Teblig_tarihi IS NULL");
    QVariantList params;
    if (mode_ == NotificationMode::Unserved)
        params << true;
    // Grouping by every selected column collapses identical rows into one. The join to
    // "#tempfiltre" on both Icra_sira and Teblig_sira keeps only the chosen files.
    rows_ = db_.rows(QStringLiteral("SELECT %1 FROM %2 f, icra, icrateblig WHERE %3 "
                                    "AND Icra_sira = f.Filtre_sira AND Teblig_sira = f.Filtre_sira "
                                    "GROUP BY %1 ORDER BY Icra_sira, Teblig_borcluadi, Teblig_tarihi")
                         .arg(cols, db_.tempName(QStringLiteral("#tempfiltre")), condition),
                     params);
    at_ = 0;
    std::vector<documents::RepeatGroup> groups;
    // Every group shares at_, so a second group in the template starts where the first one
    // stopped.
    for (const QString& g : groupNames(merge_.templateDocument()))
        groups.push_back({g, [this] { return at_ < rows_.size(); }, [this] { ++at_; }});
    merge_.merge([this](const QString& name) { return resolve(name); }, groups);
    return merge_.takeResult();
}

QString NotificationReport::resolve(const QString& field) const
{
    if (at_ >= rows_.size())
        return {};
    const db::Row& r = rows_[at_];
    // Field names are upper-cased, so the template's field names match without regard to case.
    // Unknown names and positions past the last row give empty text.
    const QString name = field.toUpper();
    if (name == QLatin1String("BORCLU"))
        return r.value(QStringLiteral("Teblig_borcluadi")).toString();
    if (name == QLatin1String("FOYNO"))
        return QStringLiteral("  ") + r.text(QStringLiteral("Icra_foyyil")) + QStringLiteral(" / ") +
               r.text(QStringLiteral("Icra_foyno"));
    if (name == QLatin1String("ICRAMUDURLUGU"))
        return r.text(QStringLiteral("Icra_mudurluguadi")) + QLatin1Char(' ') + r.text(QStringLiteral("Icra_mudurlugu"));
    if (name == QLatin1String("TAKIPTARIHI"))
        return documents::FormatDate(r.date(QStringLiteral("Icra_takiptarihi")));
    if (name == QLatin1String("DOSYANO"))
        return QStringLiteral("   ") + r.text(QStringLiteral("Icra_dosyayil")) + QStringLiteral(" / ") +
               r.text(QStringLiteral("Icra_dosyano"));
    return {};
}

}  // namespace icra::reports
