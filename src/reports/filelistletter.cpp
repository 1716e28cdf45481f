/*
 * Fills a letter listing the filtered files, from library template 505. readRows loads the files
 * in the chosen order, together with maps from file key to creditors, debtors and first notice
 * date. build binds every repeating group to the cursor `at_` and reports progress as it moves on.
 * resolve answers each field from the row at `at_`. The three money fields share one account
 * computation per row, cached by figures() through `computedFor_`.
 */
#include "reports/filelistletter.h"

#include "documents/valueformats.h"
#include "reports/reporttemplates.h"

namespace icra::reports {

using documents::FormatAmount;

// The captions of the three orderings that readRows knows.
QStringList FileList::orderItems()
{
    return {QStringLiteral("İcra dosya yıl/no"), QStringLiteral("Icra föy yıl/no"), QStringLiteral("Icra dairesi adı/no")};
}

void FileList::readRows()
{
    QString order;
    switch (order_) {
    case FileListOrder::FileNumber: order = QStringLiteral("Icra_dosyayil, Icra_dosyano"); break;
    case FileListOrder::OfficeNumber: order = QStringLiteral("Icra_foyyil, Icra_foyno"); break;
    case FileListOrder::OfficeName:
        // Office names are sorted with the dialect's Turkish ordering, then by office number.
        order = db_.dialect().orderTurkish(QStringLiteral("Icra_mudurluguadi")) + QStringLiteral(", Icra_mudurlugu");
        break;
    }
    // Icra_sira is the last sort key, so files with equal sort values still come out in a fixed
    // order.
    rows_ = db_.rows(QStringLiteral("SELECT icra.* FROM icra, %1 f WHERE Icra_sira = f.Filtre_sira ORDER BY %2, Icra_sira")
                         .arg(db_.tempName(QStringLiteral("#tempfiltre")), order));
    at_ = 0;
    // The cache is dropped because index 0 may now refer to a different file than before.
    computedFor_.reset();

    creditors_.clear();
    debtors_.clear();
    firstNotice_.clear();
    // Each file's creditors are kept in Muvekkil_sira order. The debtors below are kept in
    // Borclu_sira order.
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Icradavaci_kartsira, Muvekkil_adi FROM muvekkil, icradavaci "
                                                    "WHERE Icradavaci_davacisira = Muvekkil_sira "
                                                    "ORDER BY Icradavaci_kartsira, Muvekkil_sira")))
        creditors_[r.integer(QStringLiteral("Icradavaci_kartsira"))] << r.text(QStringLiteral("Muvekkil_adi"));
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Icradavali_kartsira, Borclu_adi FROM borclu, icradavali "
                                                    "WHERE Icradavali_davalisira = Borclu_sira "
                                                    "ORDER BY Icradavali_kartsira, Borclu_sira")))
        debtors_[r.integer(QStringLiteral("Icradavali_kartsira"))] << r.text(QStringLiteral("Borclu_adi"));
    // For each Teblig_sira, the date kept is that of the first row returned. The query sets no
    // order.
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Teblig_sira, Teblig_tarihi FROM icrateblig")))
        if (!firstNotice_.contains(r.integer(QStringLiteral("Teblig_sira"))))
            firstNotice_.insert(r.integer(QStringLiteral("Teblig_sira")), r.date(QStringLiteral("Teblig_tarihi")));
}

QString FileList::statusText() const
{
    // For example, three rows give "3 Kayıt Bulundu" and no rows give "Kayıt Bulunmadı".
    return rows_.empty() ? QStringLiteral("Kayıt Bulunmadı") : QString::number(rows_.size()) + QStringLiteral(" Kayıt Bulundu");
}

// The computation runs only when the cursor has moved since the last call, so alacak, ödenen and
// kalan on one row cost one computation. The caller must keep `at_` below rows_.size(), as resolve
// does. A file the engine returns no account for gets default figures.
const calc::AccountFigures& FileList::figures()
{
    if (computedFor_ != at_) {
        const qint64 key = rows_[at_].integer(QStringLiteral("Icra_sira"));
        const std::vector<calc::FileAccount> accounts = calc::ComputeAccounts(db_, {key}, date_);
        figures_ = accounts.empty() ? calc::AccountFigures() : accounts.front().figures;
        computedFor_ = at_;
    }
    return figures_;
}

std::unique_ptr<QTextDocument> FileList::build()
{
    readRows();
    // The bar gets its length before the merge starts.
    if (progress_)
        progress_(0, count());
    loadLibraryTemplateByNumber(db_, merge_, 505);
    std::vector<documents::RepeatGroup> groups;
    for (const QString& g : groupNames(merge_.templateDocument()))
        groups.push_back({g, [this] { return at_ < rows_.size(); },
                          [this] {
                              // The cursor is moved before reporting, so the value reported is the
                              // number of rows already printed.
                              ++at_;
                              if (progress_)
                                  progress_(int(at_), count());
                          }});
    merge_.merge([this](const QString& name) { return resolve(name); }, groups);
    return merge_.takeResult();
}

// Names are matched exactly, case included. Fields past the last row resolve to an empty text.
QString FileList::resolve(const QString& name)
{
    if (at_ >= rows_.size())
        return {};
    const db::Row& r = rows_[at_];
    auto text = [&r](const char* c) { return r.text(QLatin1String(c)); };
    const qint64 key = r.integer(QStringLiteral("Icra_sira"));

    if (name == QLatin1String("icra_foyyil"))
        return text("Icra_foyyil") + QLatin1Char('/') + text("Icra_foyno");
    if (name == QLatin1String("icra_mudurlugu"))
        return text("Icra_mudurluguadi") + QStringLiteral("  ") + text("Icra_mudurlugu");
    if (name == QLatin1String("dosya_yil"))
        return text("Icra_dosyayil") + QLatin1Char('/') + text("Icra_dosyano");
    if (name == QLatin1String("alacakli_adi"))
        return creditors_.value(key).join(QLatin1Char('\n'));
    if (name == QLatin1String("borclu_adi"))
        return debtors_.value(key).join(QLatin1Char('\n'));
    if (name == QStringLiteral("tebliğ"))
        return documents::FormatDate(firstNotice_.value(key));

    // Any other unknown name returns empty without computing the file's account.
    const bool isMoney = name == QLatin1String("alacak") || name == QStringLiteral("ödenen") || name == QLatin1String("kalan");
    if (!isMoney)
        return {};
    const QString code = text("Icra_parabirimi");
    const bool lira = code == QLatin1String("TL") || code == QLatin1String("YTL");
    const calc::AccountFigures& f = figures();
    const QString tl = QStringLiteral(" TL");
    // For a foreign-currency file the field spans two lines: the amount in the file's currency
    // followed by its code, then the lira amount followed by " TL". Both are printed without
    // decimals.
    auto two = [&](calc::Money foreign, calc::Money inLira) {
        return FormatAmount(foreign, 0) + QLatin1Char(' ') + code + QLatin1Char('\n') + FormatAmount(inLira, 0) + tl;
    };
    if (name == QLatin1String("alacak"))
        return lira ? FormatAmount(f.GrandTotal, 0) + tl : two(f.GrandTotal, f.GrandTotalTl);
    if (name == QLatin1String("kalan"))
        return lira ? FormatAmount(f.Balance, 0) + tl : two(f.Balance, f.BalanceTl);
    // What is left is "ödenen". A lira file shows Collections, and a foreign-currency file shows
    // CollectionsForeign and CollectionsTl.
    return lira ? FormatAmount(f.Collections, 0) + tl : two(f.CollectionsForeign, f.CollectionsTl);
}

}  // namespace icra::reports
