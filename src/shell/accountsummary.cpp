#include "shell/accountsummary.h"

#include "shell/currentfile.h"
#include "shell/session.h"

#include <QLocale>
#include <cmath>

namespace icra::shell {

namespace {
AccountComputer& installed()
{
    static AccountComputer c;
    return c;
}

QLocale turkish() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

// A number as the general number format writes it: no needless decimals.
QString generalNumber(double v)
{
    QLocale l = turkish();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 12);
}
}  // namespace

QString liraByDate(QDate filingDate)
{
    if (filingDate.isValid() && filingDate >= QDate(2005, 1, 1) && filingDate <= QDate(2008, 12, 31))
        return QStringLiteral("YTL");
    return QStringLiteral("TL");
}

int summaryDecimals(QDate filingDate) { return filingDate.isValid() && filingDate < QDate(2005, 1, 1) ? 0 : 2; }

QString formatSummaryAmount(double amount, QDate filingDate)
{
    const int d = summaryDecimals(filingDate);
    return turkish().toString(d == 0 ? std::round(amount) : amount, 'f', d);
}

bool summaryByClaimKind(const QString& proceedingType)
{
    static const QStringList types{QStringLiteral("05301"), QStringLiteral("05401"), QStringLiteral("05501"),
                                   QStringLiteral("15101"), QStringLiteral("15201"), QStringLiteral("04999"),
                                   QStringLiteral("05199")};
    return types.contains(proceedingType.trimmed());
}

std::vector<SummaryRow> claimKindRows(db::Database& db, qint64 icraSira, const QString& fileCurrency)
{
    std::vector<SummaryRow> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Alacaktip_adi, sum(Tip_alacak) AS Tip_alacak FROM tip05301, alacaktip "
                                                   "WHERE Tip_sira = ? AND Tip_alacaktip = Alacaktip_no "
                                                   "GROUP BY Alacaktip_adi ORDER BY ")
                                        + db.dialect().orderTurkish(QStringLiteral("Alacaktip_adi")),
                                    {icraSira}))
        out.push_back({r.text(QStringLiteral("Alacaktip_adi")), r.real(QStringLiteral("Tip_alacak")), fileCurrency.trimmed()});
    return out;
}

std::vector<SummaryRow> accountSummaryRows(const FileHeader& file, const SummaryFigures& f,
                                           const std::vector<SummaryRow>& claimKinds)
{
    std::vector<SummaryRow> rows;
    const QString cur = file.Icra_parabirimi.trimmed().isEmpty() ? QStringLiteral("TL") : file.Icra_parabirimi.trimmed();
    const QString lira = liraByDate(file.Icra_takiptarihi);
    auto add = [&rows](const QString& adi, double v, const QString& currency) {
        if (v > 0)
            rows.push_back({adi, v, currency});
    };

    // 1. Principal.
    if (summaryByClaimKind(file.Icra_takiptip))
        rows.insert(rows.end(), claimKinds.begin(), claimKinds.end());
    else
        add(QStringLiteral("Asıl Alacak"), f.Principal, cur);
    // 2. Interest, taxes and charges up to filing.
    add(file.Icra_takiptip.trimmed().toInt() == 4907 ? QStringLiteral("Ceza") : QStringLiteral("İşlemiş Faiz"),
        f.PreFilingInterest, cur);
    add(QStringLiteral("Gecikme Bedeli"), f.LateFee, cur);
    add(QStringLiteral("Ceza KDV"), f.PenaltyVat, cur);
    add(QStringLiteral("Ç.T.V."), f.CleaningTax, cur);
    add(QStringLiteral("Ceza Ç.T.V."), f.PenaltyCleaningTax, cur);
    add(QStringLiteral("İşlemiş BSMV"), f.PreFilingBsmv, cur);
    add(QStringLiteral("Çek Tazminatı"), f.ChequeCompensation, cur);
    add(QStringLiteral("Komisyon"), f.Commission, cur);
    add(QStringLiteral("Cezai Şart"), f.PenaltyClause, cur);
    // 3. A foreign-currency total and its value in lira.
    if (!file.isLira() && f.FilingTotal > 0) {
        rows.push_back({QStringLiteral("TOPLAM (") + cur + QLatin1Char(')'), f.FilingTotal, cur});
        rows.push_back({QStringLiteral("Kur : ") + generalNumber(file.Icra_dovizkuru) + QLatin1Char(' ') + lira,
                        f.FilingTotal * file.Icra_dovizkuru, lira});
    }
    // 4, 5. Costs in lira; the attachment here when it came before filing.
    add(QStringLiteral("İhtar Masrafı"), f.NoticeCost, lira);
    add(QStringLiteral("Protesto Masrafı"), f.ProtestCost, lira);
    if (f.AttachmentBeforeFiling) {
        add(QStringLiteral("İht.Haciz V.Ücreti"), f.AttachmentLawyerFee, lira);
        add(QStringLiteral("İht.Haciz Masrafı"), f.AttachmentCost, lira);
    }
    // 6 to 10.
    add(QStringLiteral("TAKİP TOPLAM"), f.FilingTotalTl, lira);
    add(QStringLiteral("Takipten Sonra Faiz"), f.PostFilingInterest, cur);
    add(QStringLiteral("Takipten Sonra BSMV"), f.PostFilingBsmv, cur);
    add(QStringLiteral("Avukatlık Ücreti"), f.LawyerFee, lira);
    add(QStringLiteral("İlk Masraflar"), f.InitialCosts, lira);
    add(QStringLiteral("Tahsil Harcı   %") + generalNumber(f.CollectionFeeRate)
            + (file.Icra_tahsilharciharicen ? QStringLiteral(" HT") : QString()),
        f.CollectionFee, lira);
    add(QStringLiteral("Masraflar"), f.Expenses, lira);
    // 11. The attachment after filing.
    if (!f.AttachmentBeforeFiling) {
        add(QStringLiteral("İht.Haciz V.Ücreti"), f.AttachmentLawyerFee, lira);
        add(QStringLiteral("İht.Haciz Masrafı"), f.AttachmentCost, lira);
    }
    // 12, 13. Totals, collections, discount and what is left.
    if (file.isLira()) {
        add(QStringLiteral("G.TOPLAM"), f.GrandTotal, cur);
        add(QStringLiteral("Tahsilatlar"), f.Collections, cur);
        add(QStringLiteral("İndirim"), f.Discount, cur);
        if (f.Balance != 0)
            rows.push_back({QStringLiteral("KALAN"), f.Balance, cur});
    } else {
        add(QStringLiteral("G.TOPLAM ") + cur, f.GrandTotal, cur);
        add(QStringLiteral("Tahsilatlar ") + cur, f.CollectionsForeign, cur);
        add(QStringLiteral("İndirim ") + cur, f.DiscountForeign, cur);
        if (f.Balance != 0)
            rows.push_back({QStringLiteral("KALAN ") + cur, f.Balance, cur});
        add(QStringLiteral("G.TOPLAM"), f.GrandTotalTl, lira);
        add(QStringLiteral("Tahsilatlar"), f.Collections, lira);
        add(QStringLiteral("İndirim"), f.Discount, lira);
        if (f.BalanceTl != 0)
            rows.push_back({QStringLiteral("KALAN"), f.BalanceTl, lira});
    }
    return rows;
}

void setAccountComputer(AccountComputer computer) { installed() = std::move(computer); }
bool hasAccountComputer() { return static_cast<bool>(installed()); }

std::optional<std::vector<SummaryRow>> buildAccountSummary(Session& session, const FileHeader& file)
{
    if (!installed())
        return std::nullopt;
    const std::optional<SummaryFigures> f = installed()(session, file.Icra_sira);
    if (!f)
        return std::nullopt;
    std::vector<SummaryRow> kinds;
    if (summaryByClaimKind(file.Icra_takiptip))
        kinds = claimKindRows(session.db(), file.Icra_sira, file.Icra_parabirimi.trimmed().isEmpty()
                                                                ? QStringLiteral("TL")
                                                                : file.Icra_parabirimi);
    return accountSummaryRows(file, *f, kinds);
}

}  // namespace icra::shell
