/*
 * Builds the file list with each file's figures and shapes it into report tables. fileList reads
 * the icra rows, keeping only the requested keys. It loads client, debtor and note names, computes
 * every kept file's account in one batch call, and expands each file into one or two FigureLine
 * lines through figureLines. lineValues turns a line into a fixed sequence of 16 values, or 19
 * with the leading keys. fileListTable picks from that sequence by index for the on-screen grid,
 * and fileListExport uses the whole sequence. The optional progress callback is fed during reading
 * and during the computation.
 */
#include "reports/filelist.h"

#include "calc/accountsprogress.h"
#include "calc/filekind.h"

#include <QHash>
#include <QStringList>

#include <unordered_set>

namespace icra::reports {

using calc::Money;

namespace {

// An amount below one unit is shown as 0.
Money atLeastOne(Money m) { return m < Money::units(1) ? Money() : m; }

// The query must return its key as column "k" and the text as "a". Texts are grouped by key in the
// order the query returns them and joined with line breaks. A file with no rows has no entry, so
// callers supply their own default.
QHash<qint64, QString> namesByFile(db::Database& db, const QString& sql)
{
    QHash<qint64, QStringList> lists;
    db::Query q = db.query(sql);
    while (q.next())
        lists[q.integer(QStringLiteral("k"))] << q.text(QStringLiteral("a"));
    QHash<qint64, QString> out;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        out.insert(it.key(), it.value().join(QLatin1Char('\n')));
    return out;
}

}  // namespace

// A lira file gives one line and a foreign-currency file gives two, the currency line first;
// currencyLine is true only on that first line. Principal and pre-filing interest are rounded but
// never raised to 0. Neither balance of a foreign file is raised either, so a negative balance
// stays visible. For example, GrandTotal 0.75 rounds to 0.75 and is then shown as 0.
std::vector<FigureLine> figureLines(const calc::AccountFigures& f, bool lira)
{
    const Money principal = f.Principal.rounded(2);
    const Money preFiling = f.PreFilingInterest.rounded(2);
    if (lira) {
        return {{atLeastOne(f.GrandTotal.rounded(2)), atLeastOne(f.Collections.rounded(2)),
                 atLeastOne(f.Discount.rounded(2)), atLeastOne(f.Balance.rounded(2)), principal, preFiling, false}};
    }
    return {{atLeastOne(f.GrandTotal.rounded(2)), atLeastOne(f.CollectionsForeign.rounded(2)),
             atLeastOne(f.DiscountForeign.rounded(2)), f.Balance.rounded(2), principal, preFiling, true},
            {atLeastOne(f.GrandTotalTl.rounded(2)), atLeastOne(f.CollectionsTl.rounded(2)),
             atLeastOne(f.Discount.rounded(2)), f.BalanceTl.rounded(2), principal, preFiling, false}};
}

// The type is trimmed before the lookup. Codes "04901" to "04908" all give "7", "16301" and
// "16302" both give "10", and any other code gives an empty text. For example, "04903" gives "7"
// and "04909" gives "".
QString formExampleNumber(const QString& type)
{
    static const QHash<QString, QString> numbers = {
        {QStringLiteral("05401"), QStringLiteral("2")},   {QStringLiteral("05501"), QStringLiteral("3")},
        {QStringLiteral("05301"), QStringLiteral("4-5")}, {QStringLiteral("15101"), QStringLiteral("6")},
        {QStringLiteral("05001"), QStringLiteral("8")},   {QStringLiteral("15201"), QStringLiteral("9")},
        {QStringLiteral("16301"), QStringLiteral("10")},  {QStringLiteral("16302"), QStringLiteral("10")},
        {QStringLiteral("15301"), QStringLiteral("11")},  {QStringLiteral("05201"), QStringLiteral("12")},
        {QStringLiteral("05101"), QStringLiteral("13")},  {QStringLiteral("05601"), QStringLiteral("14")},
    };
    const QString t = type.trimmed();
    if (t.size() == 5 && t.startsWith(QLatin1String("0490")) && t[4] >= QLatin1Char('1') && t[4] <= QLatin1Char('8'))
        return QStringLiteral("7");
    return numbers.value(t);
}

// Codes are trimmed first, so " 1" gives "İnfaz". Any other code gives an empty caption.
QString stateCaption(const QString& state)
{
    const QString s = state.trimmed();
    if (s == QLatin1String("0"))
        return QStringLiteral("Der.");
    if (s == QLatin1String("1"))
        return QStringLiteral("İnfaz");
    if (s == QLatin1String("2"))
        return QStringLiteral("Atıl");
    if (s == QLatin1String("3"))
        return QStringLiteral("İade");
    return QString();
}

// Reads the files, attaches their names, computes their accounts and expands each file into its
// lines, with the files in ascending Icra_sira order.
std::vector<FileListLine> fileList(db::Database& db, const std::vector<qint64>* keys, QDate date,
                                   const std::function<void(std::size_t, std::size_t)>& progress)
{
    // A null `keys` keeps every file. A non-null but empty vector leaves `wanted` empty, so every
    // file is skipped and no lines are returned.
    std::unordered_set<qint64> wanted;
    if (keys)
        wanted.insert(keys->begin(), keys->end());

    std::vector<FileListLine> files;
    {
        db::Query q = db.query(QStringLiteral(
            "SELECT Icra_sira, Icra_foyyil, Icra_foyno, Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, "
            "Icra_parabirimi, Icra_durum, Icra_takiptip, Icra_takiptarihi FROM icra ORDER BY Icra_sira"));
        std::size_t read = 0;
        while (q.next()) {
            // The counter counts every row read, skipped ones included, and reports (0, 0) once
            // per 1000 rows.
            if (progress && ++read % 1000 == 0)
                progress(0, 0);
            FileListLine l;
            l.Icra_sira = q.integer(QStringLiteral("Icra_sira"));
            // Icra_sira is read first so that an unwanted file is skipped before its other columns
            // are read.
            if (keys && !wanted.count(l.Icra_sira))
                continue;
            l.Icra_foyyil = int(q.integer(QStringLiteral("Icra_foyyil")));
            l.Icra_foyno = int(q.integer(QStringLiteral("Icra_foyno")));
            l.Icra_mudurluguadi = q.text(QStringLiteral("Icra_mudurluguadi"));
            // A NULL becomes an invalid QVariant rather than 0, so its cell stays empty.
            l.Icra_mudurlugu = q.isNull(QStringLiteral("Icra_mudurlugu")) ? QVariant()
                                                                         : QVariant(q.integer(QStringLiteral("Icra_mudurlugu")));
            l.Icra_dosyayil = q.text(QStringLiteral("Icra_dosyayil"));
            l.Icra_dosyano = q.isNull(QStringLiteral("Icra_dosyano")) ? QVariant()
                                                                     : QVariant(q.integer(QStringLiteral("Icra_dosyano")));
            l.currency = q.text(QStringLiteral("Icra_parabirimi"));
            // `lira` is taken from the stored code before an empty code is replaced by "TL"; the
            // default changes only the text shown.
            l.lira = calc::IsLiraCurrency(l.currency);
            if (l.currency.isEmpty())
                l.currency = QStringLiteral("TL");
            l.Icra_durum = q.text(QStringLiteral("Icra_durum"));
            l.Icra_takiptip = q.text(QStringLiteral("Icra_takiptip"));
            l.Icra_takiptarihi = q.date(QStringLiteral("Icra_takiptarihi"));
            files.push_back(std::move(l));
        }
    }
    // The three name maps cover every file in the database, not just the requested ones. Lookups
    // by Icra_sira pick out what is needed.
    const QHash<qint64, QString> clients = namesByFile(
        db, QStringLiteral("SELECT Icradavaci_kartsira AS k, Muvekkil_adi AS a FROM muvekkil, icradavaci "
                           "WHERE Icradavaci_davacisira = Muvekkil_sira ORDER BY Icradavaci_kartsira, Muvekkil_sira"));
    const QHash<qint64, QString> debtors = namesByFile(
        db, QStringLiteral("SELECT Icradavali_kartsira AS k, Borclu_adi AS a FROM borclu, icradavali "
                           "WHERE Icradavali_davalisira = Borclu_sira ORDER BY Icradavali_kartsira, Borclu_sira"));
    // Notes are keyed by Notlar_sira. Several notes of one file are joined by line breaks.
    const QHash<qint64, QString> notes =
        namesByFile(db, QStringLiteral("SELECT Notlar_sira AS k, Notlar_metin AS a FROM icranotlar ORDER BY Notlar_sira"));

    // The keys are passed to the engine in the same ascending order in which the files were read.
    std::vector<qint64> order;
    order.reserve(files.size());
    for (const FileListLine& l : files)
        order.push_back(l.Icra_sira);
    const std::size_t total = order.size();
    // perFile stays empty when there is no progress callback. Otherwise the bar first gets its
    // length and then each computed file reports done/total.
    std::function<void(std::size_t)> perFile;
    if (progress) {
        // The bar gets its length before the engine starts reading.
        progress(0, total);
        perFile = [&](std::size_t done) { progress(done, total); };
    }
    // byKey points into `accounts`, which lives until the function returns. A file with no account
    // gets default figures and keeps an empty `stopped`.
    const std::vector<calc::FileAccount> accounts = calc::ComputeAccounts(db, order, date, perFile);
    QHash<qint64, const calc::FileAccount*> byKey;
    for (const calc::FileAccount& a : accounts)
        byKey.insert(a.Icra_sira, &a);

    std::vector<FileListLine> out;
    // The extra quarter of room is for the second lines of foreign-currency files. The vector
    // still grows if more are needed.
    out.reserve(files.size() + files.size() / 4);
    for (FileListLine& l : files) {
        // A file without clients or debtors gets a single blank, while a file without notes gets
        // an empty text.
        l.clients = clients.value(l.Icra_sira, QStringLiteral(" "));
        l.debtors = debtors.value(l.Icra_sira, QStringLiteral(" "));
        l.notes = notes.value(l.Icra_sira);
        const calc::FileAccount* a = byKey.value(l.Icra_sira);
        const calc::AccountFigures figures = a ? a->figures : calc::AccountFigures();
        if (a)
            l.stopped = a->stopped;
        // Each figure line copies the whole file line. A foreign-currency file therefore yields
        // two lines in a row with the same file data: its currency line, then its lira line.
        for (const FigureLine& f : figureLines(figures, l.lira)) {
            FileListLine line = l;
            line.figures = f;
            out.push_back(std::move(line));
        }
    }
    return out;
}

namespace {

// Every column built here passes true as the fourth ReportColumn member; only the kind and
// `summed` vary.
ReportColumn col(const QString& title, const QString& field, ColumnKind kind = ColumnKind::Text, bool summed = false)
{
    return {title, field, kind, true, summed};
}

// Without `all` the sequence has 16 values. 0 is the type, 1 the date, 2 to 7 the office, file and
// names, 8 to 11 the alacak to kalan amounts, 12 and 13 the principal and pre-filing interest, 14
// the currency and 15 the state. With `all`, Icra_sira and the föy year and number come first,
// making 19 values. fileListTable picks values by these indices.
QVariantList lineValues(const FileListLine& l, bool all)
{
    const FigureLine& f = l.figures;
    // The currency line carries the file's currency, the other lines lira.
    const QString currency = f.currencyLine ? l.currency : (l.lira ? l.currency : QStringLiteral("TL"));
    // For example, a USD file shows "USD" on its currency line and "TL" on its lira line, while a
    // lira file stored as "YTL" shows "YTL".
    QVariantList v;
    if (all)
        v << l.Icra_sira << l.Icra_foyyil << l.Icra_foyno;
    // An invalid follow-up date becomes a null value, so its cell stays empty rather than holding
    // an invalid date.
    v << formExampleNumber(l.Icra_takiptip)
      << (l.Icra_takiptarihi.isValid() ? QVariant(l.Icra_takiptarihi) : QVariant()) << l.Icra_mudurlugu
      << l.Icra_mudurluguadi << l.Icra_dosyayil << l.Icra_dosyano << l.clients << l.debtors << amountValue(f.alacak)
      << amountValue(f.odenen) << amountValue(f.iskonto) << amountValue(f.kalan) << amountValue(f.asilAlacak)
      << amountValue(f.takipOncesiFaiz) << currency << stateCaption(l.Icra_durum);
    return v;
}

}  // namespace

// The lira grid has 16 columns: type and date, the ten from office number to Kalan, principal and
// interest, then currency and state. The foreign grid has 14: föy year and number, the same ten,
// then currency and state. Each row is built to match these columns in this order.
ReportTable fileListTable(const std::vector<FileListLine>& lines, bool foreign)
{
    ReportTable t;
    if (foreign)
        t.columns = {col(QStringLiteral("Föy yıl"), QStringLiteral("Icra_foyyil"), ColumnKind::Number),
                     col(QStringLiteral("Föy no"), QStringLiteral("Icra_foyno"), ColumnKind::Number)};
    else
        t.columns = {col(QStringLiteral("Tipi"), QStringLiteral("Tipi")),
                     col(QStringLiteral("Takip Tarihi"), QStringLiteral("Icra_takiptarihi"), ColumnKind::Date)};
    t.columns.insert(t.columns.end(),
                     {col(QStringLiteral("İcra daire no"), QStringLiteral("Icra_mudurlugu"), ColumnKind::Number),
                      col(QStringLiteral("İcra daire adı"), QStringLiteral("Icra_mudurluguadi")),
                      col(QStringLiteral("Dosya yıl"), QStringLiteral("Icra_dosyayil")),
                      col(QStringLiteral("Dosya no"), QStringLiteral("Icra_dosyano"), ColumnKind::Number),
                      col(QStringLiteral("Müvekkil/ler"), QStringLiteral("Muvekkil_adi")),
                      col(QStringLiteral("Borclu/lar"), QStringLiteral("Borclu_adi")),
                      col(QStringLiteral("Alacak"), QStringLiteral("Alacak"), ColumnKind::Amount, true),
                      col(QStringLiteral("Odenen"), QStringLiteral("Odenen"), ColumnKind::Amount, true),
                      col(QStringLiteral("İndirim"), QStringLiteral("Iskonto"), ColumnKind::Amount, true),
                      col(QStringLiteral("Kalan"), QStringLiteral("Kalan"), ColumnKind::Amount, true)});
    if (!foreign)
        t.columns.insert(t.columns.end(),
                         {col(QStringLiteral("Asıl Alacak"), QStringLiteral("AsilAlacak"), ColumnKind::Amount),
                          col(QStringLiteral("Takip Öncesi Faiz"), QStringLiteral("TakiptenOnceFaiz"), ColumnKind::Amount)});
    t.columns.insert(t.columns.end(), {col(QString(), QStringLiteral("Icra_parabirimi"), ColumnKind::Currency),
                                       col(QString(), QStringLiteral("Icra_durum"), ColumnKind::State)});
    // The lines of a foreign-currency list are in several currencies.
    if (foreign)
        t.sumKeyField = QStringLiteral("Icra_parabirimi");
    for (const FileListLine& l : lines) {
        // When `foreign` is true, only lines of non-lira files are kept, both lines of each file.
        // When it is false, only lira files' lines are kept.
        if (l.lira == foreign)
            continue;
        const QVariantList v = lineValues(l, false);
        QVariantList row;
        // The foreign grid takes the föy year and number straight from the line, since lineValues
        // without `all` does not include them.
        if (foreign)
            row << l.Icra_foyyil << l.Icra_foyno;
        else
            row << v[0] << v[1];
        // Values 2 to 11 run from the office number to Kalan.
        row << v.mid(2, 10);
        if (!foreign)
            row << v[12] << v[13];
        // Currency and state close every row of both grids.
        row << v[14] << v[15];
        t.rows.push_back(row);
    }
    return t;
}

// The 19 columns follow lineValues with `all` in the same order. Every line is included, lira and
// foreign alike, and no column is summed.
ReportTable fileListExport(const std::vector<FileListLine>& lines)
{
    ReportTable t;
    t.columns = {col(QStringLiteral("Sıra"), QStringLiteral("Icra_sira"), ColumnKind::Number),
                 col(QStringLiteral("Föy yıl"), QStringLiteral("Icra_foyyil"), ColumnKind::Number),
                 col(QStringLiteral("Föy no"), QStringLiteral("Icra_foyno"), ColumnKind::Number),
                 col(QStringLiteral("Tipi"), QStringLiteral("Tipi")),
                 col(QStringLiteral("Takip Tarihi"), QStringLiteral("Icra_takiptarihi"), ColumnKind::Date),
                 col(QStringLiteral("İcra daire no"), QStringLiteral("Icra_mudurlugu"), ColumnKind::Number),
                 col(QStringLiteral("İcra daire adı"), QStringLiteral("Icra_mudurluguadi")),
                 col(QStringLiteral("Dosya yıl"), QStringLiteral("Icra_dosyayil")),
                 col(QStringLiteral("Dosya no"), QStringLiteral("Icra_dosyano"), ColumnKind::Number),
                 col(QStringLiteral("Müvekkil/ler"), QStringLiteral("Muvekkil_adi")),
                 col(QStringLiteral("Borclu/lar"), QStringLiteral("Borclu_adi")),
                 col(QStringLiteral("Alacak"), QStringLiteral("Alacak"), ColumnKind::Amount),
                 col(QStringLiteral("Odenen"), QStringLiteral("Odenen"), ColumnKind::Amount),
                 col(QStringLiteral("İndirim"), QStringLiteral("Iskonto"), ColumnKind::Amount),
                 col(QStringLiteral("Kalan"), QStringLiteral("Kalan"), ColumnKind::Amount),
                 col(QStringLiteral("Asıl Alacak"), QStringLiteral("AsilAlacak"), ColumnKind::Amount),
                 col(QStringLiteral("Takip Öncesi Faiz"), QStringLiteral("TakiptenOnceFaiz"), ColumnKind::Amount),
                 col(QStringLiteral("Para birimi"), QStringLiteral("Icra_parabirimi")),
                 col(QStringLiteral("Durum"), QStringLiteral("Icra_durum"))};
    t.rows.reserve(lines.size());
    for (const FileListLine& l : lines)
        t.rows.push_back(lineValues(l, true));
    return t;
}

}  // namespace icra::reports
