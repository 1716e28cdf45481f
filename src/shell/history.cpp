/*
 * Collects a file's history rows from each of its tables, keyed by Icra_sira, and formats their
 * descriptions; rows are appended table by table and are not sorted by date here. A local lambda
 * covers the expense and collection tables, which share the column pattern prefix_tarih,
 * prefix_aciklama, prefix_tutar and differ only in amount format and currency label. The seizure
 * rows are read once and walked twice.
 */
#include "shell/history.h"

#include "shell/accountsummary.h"

#include <QLocale>
#include <cmath>
#include <functional>

namespace icra::shell {

namespace {
const QString kBlanks = QStringLiteral("   ");

// Each part is left out when empty, but the court name is always appended: number "3", court
// "Asliye Hukuk", esas "2012/45", no decision number or date gives "3. Asliye Hukuk E. 2012/45".
QString judgmentText(const db::Row& r)
{
    QString t;
    const QString no = r.text(QStringLiteral("Ilam_mahkemeno"));
    if (!no.isEmpty())
        t += no + QStringLiteral(". ");
    t += r.text(QStringLiteral("Ilam_mahkemeadi"));
    const QString esas = r.text(QStringLiteral("Ilam_esasno"));
    if (!esas.isEmpty())
        t += QStringLiteral(" E. ") + esas;
    const QString karar = r.text(QStringLiteral("Ilam_kararno"));
    if (!karar.isEmpty())
        t += QStringLiteral(" K. ") + karar;
    const QDate kt = r.date(QStringLiteral("Ilam_karartarihi"));
    if (kt.isValid())
        t += QStringLiteral(" K. Tarihi : ") + kt.toString(QStringLiteral("dd.MM.yyyy"));
    return t;
}

QString noticeText(const db::Row& r)
{
    // The debtor name is always there; "Kime" and "Son İşlem" appear only when non-empty, the BİLA
    // mark only when the flag is set.
    QString t = QStringLiteral("Adı : ") + r.text(QStringLiteral("Teblig_borcluadi"));
    const QString kime = r.text(QStringLiteral("Teblig_kime"));
    if (!kime.isEmpty())
        t += QStringLiteral(" Kime : ") + kime;
    const QString son = r.text(QStringLiteral("Teblig_sonislem"));
    if (!son.isEmpty())
        t += QStringLiteral(" Son İşlem : ") + son;
    if (r.flag(QStringLiteral("Teblig_bila")))
        t += QStringLiteral(" (BİLA TEBLİĞ)");
    return t;
}
}  // namespace

QString historyKindName(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::Ilam: return QStringLiteral("İlam");
    case HistoryKind::Masraf: return QStringLiteral("Masraf");
    case HistoryKind::Tahsil: return QStringLiteral("Tahsil");
    case HistoryKind::Teblig: return QStringLiteral("Tebliğ");
    case HistoryKind::Haciz: return QStringLiteral("Haciz");
    case HistoryKind::Satis: return QStringLiteral("Satış");
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return {};
}

QString wholeAmount(double amount)
{
    // Rounds first, then formats with Turkish grouping and no decimals: 1234567.6 gives
    // "1.234.568".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(std::round(amount), 'f', 0);
}

// Turkish grouping and decimal comma: 1234.5 gives "1.234,50".
QString centsAmount(double amount) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2); }

std::vector<HistoryRow> fileHistory(db::Database& db, qint64 icraSira, const QString& fileCurrency, QDate filingDate)
{
    std::vector<HistoryRow> out;
    const QVariantList key{icraSira};

    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM icrailam WHERE Ilam_sira = ?"), key))
        out.push_back({r.date(QStringLiteral("Ilam_davatarihi")), HistoryKind::Ilam, judgmentText(r)});

    auto money = [&](const QString& table, const QString& prefix, HistoryKind kind, const QString& orderBy,
                     const std::function<QString(double)>& amountText) {
        // The query is assembled from the arguments: "icratahsil", "Tahsil" and byNum give "SELECT
        // * FROM icratahsil WHERE Tahsil_sira = ? ORDER BY Tahsil_num". Expense tables pass no
        // ordering, so their rows come in the database's order.
        for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2_sira = ?%3").arg(table, prefix, orderBy), key))
            out.push_back({r.date(prefix + QStringLiteral("_tarih")), kind,
                           r.text(prefix + QStringLiteral("_aciklama")) + kBlanks
                               + amountText(r.real(prefix + QStringLiteral("_tutar")))});
    };
    const QString byNum = QStringLiteral(" ORDER BY Tahsil_num");
    // Old-lira amounts are rounded to whole lira and always labelled "TL"; the lira tables below
    // keep two decimals.
    money(QStringLiteral("icramasraf"), QStringLiteral("Masraf"), HistoryKind::Masraf, {},
          [](double a) { return wholeAmount(a) + QStringLiteral(" TL"); });
    // The lira tables hold today's lira, named by the filing date like the
    // account summary names it ("YTL" only for 2005 to 2008).
    const QString lira = QLatin1Char(' ') + liraByDate(filingDate);
    money(QStringLiteral("icramasrafy"), QStringLiteral("Masraf"), HistoryKind::Masraf, {},
          [&lira](double a) { return centsAmount(a) + lira; });
    money(QStringLiteral("icratahsil"), QStringLiteral("Tahsil"), HistoryKind::Tahsil, byNum,
          [](double a) { return wholeAmount(a) + QStringLiteral(" TL"); });
    money(QStringLiteral("icratahsily"), QStringLiteral("Tahsil"), HistoryKind::Tahsil, byNum,
          [&lira](double a) { return centsAmount(a) + lira; });
    const QString cur = fileCurrency.trimmed();
    // Foreign-currency collections are read only when the trimmed currency is not blank, "TL" or
    // "YTL", the same test as FileHeader::isLira; 1500 in "USD" gives "1.500 USD".
    if (!cur.isEmpty() && cur != QLatin1String("TL") && cur != QLatin1String("YTL"))
        money(QStringLiteral("icratahsilxx"), QStringLiteral("Tahsil"), HistoryKind::Tahsil, {},
              [cur](double a) { return wholeAmount(a) + QLatin1Char(' ') + cur; });

    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM icrateblig WHERE Teblig_sira = ?"), key))
        out.push_back({r.date(QStringLiteral("Teblig_tarihi")), HistoryKind::Teblig, noticeText(r)});

    // Read once so that every Satış row comes after all Haciz rows; a seizure without a valid sale
    // date adds no Satış row.
    const std::vector<db::Row> seizures = db.rows(QStringLiteral("SELECT * FROM icrahaciz WHERE Haciz_sira = ?"), key);
    for (const db::Row& r : seizures)
        out.push_back({r.date(QStringLiteral("Haciz_tarihi")), HistoryKind::Haciz,
                       QStringLiteral("Adı : ") + r.text(QStringLiteral("Haciz_borcluadi"))});
    for (const db::Row& r : seizures)
        if (r.date(QStringLiteral("Haciz_satistarihi")).isValid())
            out.push_back({r.date(QStringLiteral("Haciz_satistarihi")), HistoryKind::Satis,
                           QStringLiteral("Adı : ") + r.text(QStringLiteral("Haciz_borcluadi"))});
    return out;
}

}  // namespace icra::shell
