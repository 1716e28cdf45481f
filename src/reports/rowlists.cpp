/*
 * Builds the five list letters over the files of the temp table #tempfiltre. build loads the
 * library template by the kind's number, reads the kind's rows once, and merges with one repeat
 * group for each group name the template has. Every group shares the row cursor `at_`, which is
 * tested before each pass and advanced after it, and resolve answers each merge field from the row
 * under the cursor or from the totals and the date. The expense and initial-cost lists keep a
 * running total in `total_`, which is reset on each build, so a RowList can be built again.
 */
#include "reports/rowlists.h"

#include "documents/valueformats.h"
#include "reports/reporttemplates.h"

namespace icra::reports {

using documents::FormatAmount;
using documents::FormatDate;

QString RowList::caption(RowListKind kind)
{
    switch (kind) {
    case RowListKind::Expenses: return QStringLiteral("Masraflar Listesi");
    case RowListKind::InitialCosts: return QStringLiteral("Harçlar Listesi");
    case RowListKind::Judgments: return QStringLiteral("Mahkeme Bilgileri Listesi");
    case RowListKind::Seizures: return QStringLiteral("Haciz Bilgileri Listesi");
    case RowListKind::Notifications: return QStringLiteral("Tebligat Bilgileri Listesi");
    }
    return {};
}

int RowList::templateNumber(RowListKind kind)
{
    switch (kind) {
    case RowListKind::Expenses: return 506;
    case RowListKind::InitialCosts: return 508;
    case RowListKind::Judgments: return 512;
    case RowListKind::Seizures: return 513;
    case RowListKind::Notifications: return 514;
    }
    return 0;
}

QString RowList::rowsSql() const
{
    // The database supplies the temp table's real name, which lets the statement join the chosen
    // files by Filtre_sira.
    const QString f = db_.tempName(QStringLiteral("#tempfiltre"));
    switch (kind_) {
    case RowListKind::Expenses: {
        // There is one half per expense table, and the constant Yil column tags each row with its
        // table so that expenseAmount knows which table to name and whether to convert. Rows are
        // ordered by date, then by table, then by file.
        const QString half = QStringLiteral(
            "SELECT %1 AS Yil, Masraf_sira, Icra_takiptarihi, Icra_foyyil, Icra_foyno, Masraf_tutar, Masraf_tarih, "
            "Masraf_aciklama FROM %2 f, %3, icra WHERE Icra_sira = f.Filtre_sira AND Masraf_sira = f.Filtre_sira "
            "AND Masraf_tutar IS NOT NULL");
        return half.arg(QStringLiteral("2004"), f, QStringLiteral("icramasraf")) + QStringLiteral(" UNION ALL ") +
               half.arg(QStringLiteral("2005"), f, QStringLiteral("icramasrafy")) +
               QStringLiteral(" ORDER BY Masraf_tarih, Yil, Masraf_sira");
    }
    case RowListKind::InitialCosts:
        return QStringLiteral("SELECT Icra_sira, Icra_foyyil, Icra_foyno, Icra_dosyayil, Icra_dosyano, "
                              "Icra_mudurluguadi, Icra_mudurlugu, Filtre_sira FROM %1 f, icra "
                              "WHERE Icra_sira = f.Filtre_sira ORDER BY Icra_dosyayil, Icra_dosyano, Icra_sira")
            .arg(f);
    case RowListKind::Judgments:
        return QStringLiteral("SELECT Ilam_sira, Ilam_davakonusu, Ilam_mahkemeadi, Ilam_esasno, Ilam_kararno, "
                              "Ilam_davatarihi, Ilam_karartarihi, Filtre_sira FROM %1 f, icrailam "
                              "WHERE Ilam_davatarihi IS NOT NULL AND Ilam_sira = f.Filtre_sira ORDER BY Ilam_sira")
            .arg(f);
    case RowListKind::Seizures:
        return QStringLiteral("SELECT Haciz_sira, Haciz_borcluadi, Haciz_talimaticradairesi, Haciz_talimaticrano, "
                              "Haciz_tarihi, Haciz_muhafaza, Haciz_satistarihi, Filtre_sira FROM %1 f, icrahaciz "
                              "WHERE Haciz_tarihi IS NOT NULL AND Haciz_sira = f.Filtre_sira "
                              "ORDER BY Haciz_sira, Haciz_tarihi")
            .arg(f);
    case RowListKind::Notifications:
        return QStringLiteral("SELECT Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime, Teblig_bila, "
                              "Teblig_itiraztarihi, Teblig_malbeyanitarihi, Teblig_sonislem, Filtre_sira "
                              "FROM %1 f, icrateblig WHERE Teblig_tarihi IS NOT NULL AND Teblig_sira = f.Filtre_sira "
                              "ORDER BY Teblig_sira, Teblig_tarihi")
            .arg(f);
    }
    return {};
}

calc::Money RowList::expenseAmount(const db::Row& r) const
{
    // Rows tagged 2004 come from icramasraf, and their stored amount passes through OldToNewLira;
    // rows tagged 2005 come from icramasrafy and are returned as stored. The table name is passed
    // so that an unreadable amount names the right table.
    const bool lira = r.integer(QStringLiteral("Yil")) > 2004;
    const calc::Money stored = rowAmount(r, QStringLiteral("Masraf_tutar"),
                                         lira ? QStringLiteral("icramasrafy") : QStringLiteral("icramasraf"),
                                         r.integer(QStringLiteral("Masraf_sira")));
    return lira ? stored : calc::OldToNewLira(stored);
}

QString RowList::officeFileNumber(qint64 icraSira) const
{
    // A file missing from icra gives an empty text rather than " / ".
    const db::Row r = db_.first(QStringLiteral("SELECT Icra_foyyil, Icra_foyno FROM icra WHERE Icra_sira = ?"), {icraSira});
    if (!r.has(QStringLiteral("Icra_foyyil")))
        return {};
    return r.text(QStringLiteral("Icra_foyyil")) + QStringLiteral(" / ") + r.text(QStringLiteral("Icra_foyno"));
}

std::unique_ptr<QTextDocument> RowList::build(const QDate& today)
{
    today_ = today;
    total_ = {};
    loadLibraryTemplateByNumber(db_, merge_, templateNumber(kind_));
    rows_ = db_.rows(rowsSql());
    // The cursor starts at the first row; with no rows, every group's condition is false from the
    // start.
    at_ = 0;
    std::vector<documents::RepeatGroup> groups;
    // A template with several group names gets a group for each, but all of them share `at_`, so a
    // later group only sees the rows the earlier one left.
    for (const QString& g : groupNames(merge_.templateDocument()))
        groups.push_back({g, [this] { return at_ < rows_.size(); },
                          [this] {
                              // The expense total grows as each row is passed. masraf_toplam
                              // placed after the group therefore prints the sum of all rows;
                              // placed before it, it prints only what has been added so far.
                              if (kind_ == RowListKind::Expenses)
                                  total_ += expenseAmount(rows_[at_]);
                              ++at_;
                          }});
    merge_.merge([this](const QString& name) { return resolve(name); }, groups);
    return merge_.takeResult();
}

QString RowList::resolve(const QString& name)
{
    // Totals and the date are answered before the row check, so they still resolve after the
    // cursor has run past the last row.
    if (kind_ == RowListKind::Expenses && name == QLatin1String("masraf_toplam"))
        return FormatAmount(total_, 2);
    if (kind_ == RowListKind::InitialCosts && name == QLatin1String("TOPLAM"))
        return FormatAmount(total_, 0);
    if (kind_ == RowListKind::InitialCosts && name == QStringLiteral("TARİH"))
        return FormatDate(today_);
    // Past the last row, every row field is empty.
    if (at_ >= rows_.size())
        return {};
    const db::Row& r = rows_[at_];
    // These helpers read the named column of the current row; ticked gives the tick character when
    // the flag is set and an empty text otherwise.
    auto date = [&r](const char* c) { return FormatDate(r.date(QLatin1String(c))); };
    auto text = [&r](const char* c) { return r.text(QLatin1String(c)); };
    auto ticked = [&r](const char* c) { return r.flag(QLatin1String(c)) ? tick() : QString(); };

    switch (kind_) {
    case RowListKind::Expenses:
        if (name == QLatin1String("masraf_foyyil"))
            return text("Icra_foyyil") + QLatin1Char('/') + text("Icra_foyno");
        if (name == QLatin1String("masraf_tutar"))
            return FormatAmount(expenseAmount(r), 2);
        if (name == QLatin1String("masraf_tarih"))
            return date("Masraf_tarih");
        if (name == QLatin1String("masraf_aciklama"))
            return text("Masraf_aciklama");
        break;
    case RowListKind::InitialCosts:
        if (name == QLatin1String("ADI"))
            return text("Icra_mudurluguadi");
        if (name == QStringLiteral("İCRAMUDURLUGU"))
            return text("Icra_mudurlugu");
        if (name == QLatin1String("FOYYIL"))
            return text("Icra_foyyil") + QStringLiteral(" / ") + text("Icra_foyno");
        if (name == QLatin1String("DOSYA_YIL"))
            return text("Icra_dosyayil") + QStringLiteral(" / ") + text("Icra_dosyano");
        // The harç amount is summed on request from this file's icrailkmasraf rows and added to
        // `total_` here. TOPLAM therefore shows only the amounts resolved before it, and each use
        // of HARÇ_TUTARI adds its sum to the total.
        if (name == QStringLiteral("HARÇ_TUTARI")) {
            const qint64 key = r.integer(QStringLiteral("Icra_sira"));
            calc::Money sum;
            for (const db::Row& c : db_.rows(QStringLiteral("SELECT Ilkmasraf_tutar FROM icrailkmasraf WHERE Ilkmasraf_sira = ?"),
                                             {key}))
                sum += rowAmount(c, QStringLiteral("Ilkmasraf_tutar"), QStringLiteral("icrailkmasraf"), key);
            total_ += sum;
            // Initial costs are printed without decimals, expenses with two.
            return FormatAmount(sum, 0);
        }
        break;
    case RowListKind::Judgments:
        // The office number is fetched from icra by the file key each time the field is asked for,
        // because these statements do not select it.
        if (name == QLatin1String("mahkeme_foyyil"))
            return officeFileNumber(r.integer(QStringLiteral("Ilam_sira")));
        if (name == QLatin1String("mahkeme_konu"))
            return text("Ilam_davakonusu");
        if (name == QLatin1String("mahkeme_mahkemesi"))
            return text("Ilam_mahkemeadi");
        if (name == QLatin1String("mahkeme_esas"))
            return text("Ilam_esasno");
        if (name == QLatin1String("mahkeme_karar"))
            return text("Ilam_kararno");
        if (name == QLatin1String("mahkeme_davatarihi"))
            return date("Ilam_davatarihi");
        if (name == QLatin1String("makkeme_karartarihi"))
            return date("Ilam_karartarihi");
        break;
    case RowListKind::Seizures:
        if (name == QLatin1String("haciz_foyyil"))
            return officeFileNumber(r.integer(QStringLiteral("Haciz_sira")));
        if (name == QLatin1String("haciz_borclu"))
            return text("Haciz_borcluadi");
        if (name == QLatin1String("haciz_icra"))
            return text("Haciz_talimaticradairesi");
        if (name == QLatin1String("haciz_daireno"))
            return text("Haciz_talimaticrano");
        if (name == QLatin1String("haciz_haciztarihi"))
            return date("Haciz_tarihi");
        if (name == QLatin1String("haciz_satistarihi"))
            return date("Haciz_satistarihi");
        if (name == QLatin1String("haciz_mhfz"))
            return ticked("Haciz_muhafaza");
        break;
    case RowListKind::Notifications:
        if (name == QLatin1String("teblig_foyyil"))
            return officeFileNumber(r.integer(QStringLiteral("Teblig_sira")));
        if (name == QLatin1String("teblig_borclu"))
            return text("Teblig_borcluadi");
        if (name == QLatin1String("teblig_tebligtarihi"))
            return date("Teblig_tarihi");
        if (name == QLatin1String("teblig_kime"))
            return text("Teblig_kime");
        if (name == QLatin1String("teblig_bila"))
            return ticked("Teblig_bila");
        if (name == QLatin1String("teblig_itiraztarihi"))
            return date("Teblig_itiraztarihi");
        if (name == QStringLiteral("teblig_malbeyanı"))
            return date("Teblig_malbeyanitarihi");
        if (name == QLatin1String("teblig_sonislem"))
            return text("Teblig_sonislem");
        break;
    }
    // A field name this kind does not know resolves to an empty text.
    return {};
}

}  // namespace icra::reports
