/*
 * Builds the four master-detail reports by merging a report template with rows read here.
 * openMaster reads all master rows at once, and masterChanged reloads the current file's detail
 * rows and its total whenever the master cursor moves. build registers the repeat groups whose
 * conditions and steps move the cursors masterAt_ and detailAt_, and resolve answers each template
 * field from the rows under those cursors. masterChanged must run after every master step, because
 * the DETAIL and EMPTY DETAIL groups and the totals fields all read the state it resets.
 */
#include "reports/masterdetailreport.h"

#include "documents/valueformats.h"
#include "files/filesearch.h"
#include "reports/reporttemplates.h"

namespace icra::reports {

using documents::FormatAmount;
using documents::FormatDate;

namespace {

// The table of a report's detail rows and its file-key column.
struct DetailSource {
    QString table;
    // key is the column of the detail table that holds the file's Icra_sira, and order is the
    // column that sorts a file's rows by date.
    QString key;
    QString order;
};

DetailSource detailSource(MasterDetailKind kind)
{
    switch (kind) {
    case MasterDetailKind::Expenses:
        return {QStringLiteral("icramasrafy"), QStringLiteral("Masraf_sira"), QStringLiteral("Masraf_tarih")};
    case MasterDetailKind::Collections:
        return {QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), QStringLiteral("Tahsil_tarih")};
    case MasterDetailKind::Seizures:
        return {QStringLiteral("icrahaciz"), QStringLiteral("Haciz_sira"), QStringLiteral("Haciz_tarihi")};
    case MasterDetailKind::Debtors:
        // Debtors has no detail table, so an empty source is returned. openMaster, masterChanged
        // and resolve all branch off Debtors before they use this.
        break;
    }
    return {};
}

}  // namespace

MasterDetailReport::MasterDetailReport(db::Database& db, MasterDetailKind kind) : db_(db), kind_(kind) {}

QString MasterDetailReport::caption(MasterDetailKind kind)
{
    switch (kind) {
    case MasterDetailKind::Expenses: return QStringLiteral("Rapor - Masraflar");
    case MasterDetailKind::Collections: return QStringLiteral("Rapor - Tahsilatlar");
    case MasterDetailKind::Seizures: return QStringLiteral("Rapor - Haciz bilgileri");
    case MasterDetailKind::Debtors: return QStringLiteral("Rapor - Borçlular");
    }
    return {};
}

QString MasterDetailReport::templateFile(MasterDetailKind kind)
{
    switch (kind) {
    case MasterDetailKind::Expenses: return QStringLiteral("RaporMasraflar.rtf");
    case MasterDetailKind::Collections: return QStringLiteral("RaporTahsilatlar.rtf");
    case MasterDetailKind::Seizures: return QStringLiteral("RaporHacizler.rtf");
    case MasterDetailKind::Debtors: return QStringLiteral("RaporBorclular.rtf");
    }
    return {};
}

bool MasterDetailReport::loadTemplate() { return loadReportTemplate(merge_, templateFile(kind_)); }

void MasterDetailReport::ensureNameTables()
{
    // The names as the search view last built them; a connection that has
    // not built them yet builds them now.
    try {
        db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db_.tempName(QStringLiteral("#tempborclu"))));
        db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db_.tempName(QStringLiteral("#tempalacakli"))));
    } catch (const db::DbError&) {
        files::FileSearch(db_).buildNameTables();
    }
}

void MasterDetailReport::openMaster()
{
    const QString filtre = db_.tempName(QStringLiteral("#tempfiltre"));
    QString sql;
    // The inner join to icramasrafy keeps only chosen files that have at least one expense, and
    // DISTINCT lists each such file once however many expenses it has.
    switch (kind_) {
    case MasterDetailKind::Expenses:
        sql = QStringLiteral("SELECT DISTINCT icra.Icra_sira, Icra_takiptarihi, Icra_foyyil, Icra_foyno FROM icra "
                             "INNER JOIN %1 f ON icra.Icra_sira = f.Filtre_sira "
                             "INNER JOIN icramasrafy ON icra.Icra_sira = icramasrafy.Masraf_sira "
                             "ORDER BY icra.Icra_sira")
                  .arg(filtre);
        break;
    case MasterDetailKind::Collections:
    // The IN subquery picks the chosen files that have at least one detail row. The joins then add
    // the creditor and debtor names, so a file with no row in either name table is left out.
    case MasterDetailKind::Seizures: {
        ensureNameTables();
        const DetailSource d = detailSource(kind_);
        sql = QStringLiteral("SELECT icra.Icra_sira, Icra_takiptarihi, Icra_foyyil, Icra_foyno, "
                             "Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Tempalacakli_adi, "
                             "Tempborclu_adi FROM icra "
                             "INNER JOIN %1 ta ON icra.Icra_sira = ta.Tempalacakli_sira "
                             "INNER JOIN %2 tb ON icra.Icra_sira = tb.Tempborclu_sira "
                             "WHERE icra.Icra_sira IN (SELECT DISTINCT i2.Icra_sira FROM icra i2 "
                             "INNER JOIN %3 f ON i2.Icra_sira = f.Filtre_sira "
                             "INNER JOIN %4 d ON i2.Icra_sira = d.%5) "
                             "ORDER BY icra.Icra_sira")
                  .arg(db_.tempName(QStringLiteral("#tempalacakli")), db_.tempName(QStringLiteral("#tempborclu")),
                       filtre, d.table, d.key);
        break;
    }
    // The debtors report ignores "#tempfiltre" and lists every debtor in Turkish alphabetical
    // order, with Borclu_sira breaking ties.
    case MasterDetailKind::Debtors:
        sql = QStringLiteral("SELECT * FROM borclu ORDER BY %1, Borclu_sira")
                  .arg(db_.dialect().orderTurkish(QStringLiteral("Borclu_adi")));
        break;
    }
    master_ = db_.rows(sql);
    masterAt_ = 0;
    // The first master's detail rows and total are loaded before merging starts; the constructor
    // alone leaves them empty.
    masterChanged();
}

void MasterDetailReport::masterChanged()
{
    detail_.clear();
    detailAt_ = 0;
    // totalsDone_ is cleared for each file so that EMPTY DETAIL prints exactly once per file. For
    // the Debtors kind, or past the last master, the detail stays empty.
    totalsDone_ = false;
    total_ = {};
    if (kind_ == MasterDetailKind::Debtors || masterAt_ >= master_.size())
        return;
    const DetailSource d = detailSource(kind_);
    const qint64 key = master_[masterAt_].integer(QStringLiteral("Icra_sira"));
    // For seizures no amount is summed and total_ stays zero; the seizure count comes from
    // detail_.size() instead.
    detail_ = db_.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(d.table, d.key, d.order), {key});
    // The totals row of the file: the sum of the amounts (the number of
    // seizures), worked out from the same rows in exact money.
    if (kind_ == MasterDetailKind::Expenses)
        for (const db::Row& r : detail_)
            total_ += rowAmount(r, QStringLiteral("Masraf_tutar"), d.table, key);
    else if (kind_ == MasterDetailKind::Collections)
        for (const db::Row& r : detail_)
            total_ += rowAmount(r, QStringLiteral("Tahsil_tutar"), d.table, key);
}

std::unique_ptr<QTextDocument> MasterDetailReport::build()
{
    openMaster();
    std::vector<documents::RepeatGroup> groups;
    // The step advances the cursor and then reloads, so the next pass of every inner group sees
    // the new file's rows.
    groups.push_back({QStringLiteral("MASTER"), [this] { return masterAt_ < master_.size(); },
                      [this] {
                          ++masterAt_;
                          masterChanged();
                      }});
    if (kind_ != MasterDetailKind::Debtors) {
        groups.push_back({QStringLiteral("DETAIL"), [this] { return detailAt_ < detail_.size(); },
                          [this] { ++detailAt_; }});
        // Trace for a file with three expenses: DETAIL runs while detailAt_ goes 0, 1, 2. At 3 the
        // detail fields resolve empty, EMPTY DETAIL runs once for masraf_toplam, and MASTER then
        // moves on.
        groups.push_back({QStringLiteral("EMPTY DETAIL"),
                          [this] { return !totalsDone_ && masterAt_ < master_.size(); },
                          [this] { totalsDone_ = true; }});
    }
    merge_.merge([this](const QString& name) { return resolve(name); }, groups);
    return merge_.takeResult();
}

QString MasterDetailReport::resolve(const QString& name) const
{
    // After the last master every field resolves empty.
    if (masterAt_ >= master_.size())
        return {};
    const db::Row& m = master_[masterAt_];
    // d is null once the detail cursor has passed the last row, which is when the totals group
    // runs.
    const db::Row* d = detailAt_ < detail_.size() ? &detail_[detailAt_] : nullptr;
    auto masterText = [&](const QString& c) { return m.text(c); };

    if (kind_ == MasterDetailKind::Debtors) {
        if (name == QLatin1String("Borclu_adi"))
            return masterText(QStringLiteral("Borclu_adi"));
        // No separator is inserted between the address and the district; only the province is set
        // off, with "/".
        if (name == QLatin1String("Borclu_adres"))
            return masterText(QStringLiteral("Borclu_adres")) + masterText(QStringLiteral("Borclu_ilce")) +
                   QLatin1Char('/') + masterText(QStringLiteral("Borclu_il"));
        // The template names of the two phone fields are also the column names, so they are read
        // directly.
        if (name == QLatin1String("Borclu_istel") || name == QLatin1String("Borclu_ceptel"))
            return masterText(name);
        return {};
    }

    // The föy is shown as "year/number", built from two master columns.
    if (name == QLatin1String("Icra_foyyil"))
        return masterText(QStringLiteral("Icra_foyyil")) + QLatin1Char('/') + masterText(QStringLiteral("Icra_foyno"));
    if (name == QLatin1String("Icra_takiptarihi"))
        return FormatDate(m.date(QStringLiteral("Icra_takiptarihi")));

    if (kind_ == MasterDetailKind::Collections || kind_ == MasterDetailKind::Seizures) {
        if (name == QLatin1String("Icra_mudurlugu"))
            return masterText(QStringLiteral("Icra_mudurluguadi")) + QLatin1Char(' ') +
                   masterText(QStringLiteral("Icra_mudurlugu")) + QStringLiteral(". İcra Dairesi");
        if (name == QLatin1String("Icra_dosyano"))
            return masterText(QStringLiteral("Icra_dosyayil")) + QLatin1Char('/') + masterText(QStringLiteral("Icra_dosyano"));
        // These names exist only in the master rows of collections and seizures, where openMaster
        // joins the name tables.
        if (name == QLatin1String("alacakli_adi"))
            return m.value(QStringLiteral("Tempalacakli_adi")).toString();
        if (name == QLatin1String("borclu_adi"))
            return m.value(QStringLiteral("Tempborclu_adi")).toString();
    }

    const qint64 key = m.integer(QStringLiteral("Icra_sira"));
    const DetailSource src = detailSource(kind_);
    switch (kind_) {
    case MasterDetailKind::Expenses:
        // The total is resolved before the null-detail check, so it still answers in EMPTY DETAIL,
        // where d is null.
        if (name == QLatin1String("masraf_toplam"))
            return FormatAmount(total_, 2);
        if (!d)
            return {};
        if (name == QLatin1String("masraf_tutar"))
            return FormatAmount(rowAmount(*d, QStringLiteral("Masraf_tutar"), src.table, key), 2);
        if (name == QLatin1String("masraf_tarih"))
            return FormatDate(d->date(QStringLiteral("Masraf_tarih")));
        if (name == QLatin1String("masraf_aciklama"))
            return d->text(QStringLiteral("Masraf_aciklama"));
        break;
    case MasterDetailKind::Collections:
        if (name == QLatin1String("tahsil_toplam"))
            return FormatAmount(total_, 2);
        if (!d)
            return {};
        if (name == QLatin1String("tahsil_tutar"))
            return FormatAmount(rowAmount(*d, QStringLiteral("Tahsil_tutar"), src.table, key), 2);
        if (name == QLatin1String("tahsil_tarih"))
            return FormatDate(d->date(QStringLiteral("Tahsil_tarih")));
        if (name == QLatin1String("tahsil_aciklama"))
            return d->text(QStringLiteral("Tahsil_aciklama"));
        break;
    case MasterDetailKind::Seizures:
        // The count is answered before the null-detail check, so it is also available in the
        // totals group.
        if (name == QLatin1String("Haciz_sayisi"))
            return QString::number(detail_.size());
        if (!d)
            return {};
        if (name == QLatin1String("Haciz_borcluadi"))
            return d->text(QStringLiteral("Haciz_borcluadi"));
        if (name == QLatin1String("Haciz_talimaticradairesi"))
            return d->text(QStringLiteral("Haciz_talimaticrano")) + QStringLiteral(". ") +
                   d->text(QStringLiteral("Haciz_talimaticradairesi"));
        if (name == QLatin1String("Haciz_tarihi"))
            return FormatDate(d->date(QStringLiteral("Haciz_tarihi")));
        break;
    case MasterDetailKind::Debtors:
        break;
    }
    return {};
}

}  // namespace icra::reports
