/*
 * Works out what a file demands at filing and turns those figures into captioned rows.
 * ComputeFilingTotals resets the figures, sums the claim columns of every table the proceeding
 * type's totals cover, adds the attachment and penalty clause for non-eviction files, and forms
 * the filing total, split into a currency part and lira items for a foreign-currency file.
 * FilingFigureList reads those figures into rows, and AccountSummaryRows starts from that list and
 * appends the figures after filing. So both list functions read an AccountFigures that
 * ComputeFilingTotals, and for the summary ComputeAccount, has already filled.
 */
#include "calc/filingtotals.h"

#include "calc/filekind.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <map>

namespace icra::calc {

namespace {

// The file currency as the lists show it; a file without one is in "TL".
QString FileCurrency(const FileRow& file)
{
    // Trimmed, so a column holding only blanks also counts as no currency.
    const QString c = file.Icra_parabirimi.trimmed();
    return c.isEmpty() ? QStringLiteral("TL") : c;
}

// The column sums of one claim table, as the filing figures take them.
struct TableSums {
    // One sum per filing figure; a column the table does not carry stays at Money's default.
    Money alacak, faiz, protesto, komisyon, ihtar, bsmv, kdv, ctv, ctvceza, gecikme, tazminat;
};

// Only items of `table` are summed; the switch picks which extra columns that table adds to which
// sum. With `oldUnit` each finished sum is rounded, not each item, so item fractions add up before
// rounding.
TableSums sumTable(const FileInputs& in, ClaimTable table, bool oldUnit)
{
    TableSums s;
    for (const ClaimItem& i : in.items) {
        if (i.table != table)
            continue;
        s.alacak += i.Tip_alacak;
        s.faiz += i.Tip_faiz;
        switch (table) {
        case ClaimTable::Tip04901:
        case ClaimTable::Tip16301:
            s.protesto += i.Tip_protesto;
            s.komisyon += i.Tip_komisyon;
            break;
        case ClaimTable::Tip16302:
            s.komisyon += i.Tip_komisyon;
            s.tazminat += i.Tip_tazminat;
            break;
        case ClaimTable::Tip04902:
            s.ihtar += i.Tip_ihtar;
            break;
        // Interest from before the earlier calculation folds into the interest sum, and both BSMV
        // columns go into one sum.
        case ClaimTable::Tip04903:
            s.faiz += i.Tip_oncekifaiz;
            s.bsmv += i.Tip_bsmv + i.Tip_oncekibsmv;
            s.ihtar += i.Tip_ihtar;
            break;
        case ClaimTable::Tip04907:
            s.faiz += i.Tip_oncekifaiz;
            s.kdv += i.Tip_faizkdv + i.Tip_oncekifaizkdv;
            s.ctv += i.Tip_ctv;
            s.ctvceza += i.Tip_ctvceza;
            break;
        case ClaimTable::Tip04908:
            s.gecikme += i.Tip_gecikme;
            break;
        // These tables add only principal and interest.
        case ClaimTable::Tip04904:
        case ClaimTable::Tip04905:
        case ClaimTable::Tip05301:
            break;
        }
    }
    if (oldUnit) {
        for (Money* m : {&s.alacak, &s.faiz, &s.protesto, &s.komisyon, &s.ihtar, &s.bsmv, &s.kdv, &s.ctv, &s.ctvceza,
                         &s.gecikme, &s.tazminat})
            *m = m->roundWhole();
    }
    return s;
}

}  // namespace

void ComputeFilingTotals(const FileInputs& in, AccountFigures& f)
{
    // The figures are reset first, so nothing from an earlier file in the same AccountFigures
    // carries over into these sums.
    f = AccountFigures();
    const FileRow& file = in.file;
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);

    for (ClaimTable table : TotalsClaimTables(file.Icra_takiptip)) {
        const TableSums s = sumTable(in, table, oldUnit);
        f.Principal += s.alacak;
        f.PreFilingInterest += s.faiz;
        f.ProtestCost += s.protesto;
        f.Commission += s.komisyon;
        f.NoticeCost += s.ihtar;
        f.PreFilingBsmv += s.bsmv;
        f.PenaltyVat += s.kdv;
        f.CleaningTax += s.ctv;
        f.PenaltyCleaningTax += s.ctvceza;
        f.LateFee += s.gecikme;
        f.ChequeCompensation += s.tazminat;
    }

    // An eviction file takes no attachment or penalty clause; those figures stay 0 from the reset.
    if (!IsEvictionType(file.Icra_takiptip)) {
        if (in.attachment) {
            const QDate decided = in.attachment->Ihtiyati_karartarihi;
            // The attachment counts as before filing when its decision date is missing or falls on
            // or before the filing date; a decision on the filing day itself counts as before.
            f.AttachmentBeforeFiling = !decided.isValid() || file.Icra_takiptarihi >= decided;
            f.AttachmentLawyerFee = in.attachment->Ihtiyati_ihvu;
            f.AttachmentCost = in.attachment->Ihtiyati_ihm;
        }
        if (in.penaltyClause)
            f.PenaltyClause = oldUnit ? in.penaltyClause->Sozlesme_cezaisart : in.penaltyClause->Sozlesme_cezaisartytl;
    }

    // Attachment costs enter the filing total only when decided before filing; otherwise
    // AccountSummaryRows lists them as costs after filing.
    const Money attachment = f.AttachmentBeforeFiling ? f.AttachmentLawyerFee + f.AttachmentCost : Money();
    f.FilingTotal = f.Principal + f.PreFilingInterest + f.PreFilingBsmv + f.ChequeCompensation + f.Commission +
                    f.PenaltyClause + f.ProtestCost + f.NoticeCost + f.PenaltyVat + f.CleaningTax +
                    f.PenaltyCleaningTax + f.LateFee + attachment;
    // For a lira file the lira total is the same figure.
    f.FilingTotalTl = f.FilingTotal;

    // A foreign-currency file keeps only the currency items in FilingTotal; protest, notice and
    // attachment costs are lira items added after conversion. If ForeignToLira gives 30000 for the
    // currency part and the lira items are 500, FilingTotalTl is 30500.
    if (!IsLiraCurrency(file.Icra_parabirimi)) {
        f.FilingTotal = f.Principal + f.PreFilingInterest + f.PreFilingBsmv + f.ChequeCompensation + f.Commission +
                        f.PenaltyClause;
        f.FilingTlItems = f.ProtestCost + f.NoticeCost + attachment;
        f.FilingTotalTl = ForeignToLira(file, f.FilingTotal) + f.FilingTlItems;
    }
}

std::vector<FilingFigureRow> FilingFigureList(const FileInputs& in, const AccountFigures& f, const QString& totalCaption)
{
    const FileRow& file = in.file;
    const QString currency = FileCurrency(file);
    const QString lira = LiraLabel(file.Icra_takiptarihi);
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);
    std::vector<FilingFigureRow> rows;
    // Skips any amount that is not positive, so negative figures are left out as well as zeros.
    auto add = [&](const QString& caption, Money amount, const QString& cur) {
        if (amount.isPositive())
            rows.push_back({caption, amount, cur});
    };

    // A judgment file lists principal by claim type, from the 05301 items only. An item whose type
    // number is not in `claimTypes` is dropped, and trimmed equal names merge into one sum.
    if (IsJudgmentGroup(file.Icra_takiptip)) {
        // One row per claim type name, in Turkish alphabetical order.
        std::map<QString, Money> sums;
        for (const ClaimItem& item : in.items) {
            if (item.table != ClaimTable::Tip05301)
                continue;
            const auto type = std::find_if(in.claimTypes.begin(), in.claimTypes.end(), [&](const ClaimTypeName& t) {
                return t.Alacaktip_no == item.Tip_alacaktip;
            });
            if (type != in.claimTypes.end())
                sums[type->Alacaktip_adi.trimmed()] += item.Tip_alacak;
        }
        // The map orders names by code point; the Turkish collator re-sorts them, and the stable
        // sort keeps map order for names it ranks equal.
        std::vector<std::pair<QString, Money>> ordered(sums.begin(), sums.end());
        QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&turkish](const auto& a, const auto& b) { return turkish.compare(a.first, b.first) < 0; });
        // Pushed directly, not through `add`, so a claim type summing to 0 still gets its row.
        for (const auto& [name, sum] : ordered)
            rows.push_back({name, oldUnit ? sum.roundWhole() : sum, currency});
    } else {
        add(QStringLiteral("Asıl Alacak"), f.Principal, currency);
    }

    // A proceeding of type 04907 captions its interest figure "Ceza".
    add(file.Icra_takiptip.trimmed() == QLatin1String("04907") ? QStringLiteral("Ceza") : QStringLiteral("İşlemiş Faiz"),
        f.PreFilingInterest, currency);
    add(QStringLiteral("Gecikme Bedeli"), f.LateFee, currency);
    add(QStringLiteral("Ceza KDV"), f.PenaltyVat, currency);
    add(QStringLiteral("Ç.T.V."), f.CleaningTax, currency);
    add(QStringLiteral("Ceza Ç.T.V."), f.PenaltyCleaningTax, currency);
    add(QStringLiteral("İşlemiş BSMV"), f.PreFilingBsmv, currency);
    add(QStringLiteral("Çek Tazminatı"), f.ChequeCompensation, currency);
    add(QStringLiteral("Komisyon"), f.Commission, currency);
    add(QStringLiteral("Cezai Şart"), f.PenaltyClause, currency);

    // A foreign-currency total and its value in lira, together.
    if (!IsLiraCurrency(file.Icra_parabirimi) && f.FilingTotal.isPositive()) {
        rows.push_back({QStringLiteral("TOPLAM (") + currency + QLatin1Char(')'), f.FilingTotal, currency});
        rows.push_back({QStringLiteral("Kur : ") + file.Icra_dovizkuru.toGeneral() + QLatin1Char(' ') + lira,
                        ForeignToLira(file, f.FilingTotal), lira});
    }
    // Notice, protest and attachment costs are lira items, so they take the lira label even in a
    // foreign-currency file.
    add(QStringLiteral("İhtar Masrafı"), f.NoticeCost, lira);
    add(QStringLiteral("Protesto Masrafı"), f.ProtestCost, lira);
    if (f.AttachmentBeforeFiling) {
        add(QStringLiteral("İht.Haciz V.Ücreti"), f.AttachmentLawyerFee, lira);
        add(QStringLiteral("İht.Haciz Masrafı"), f.AttachmentCost, lira);
    }
    // The total row always shows the lira total, under the caller's caption.
    add(totalCaption, f.FilingTotalTl, lira);
    return rows;
}

// Starts from the filing list, whose total is captioned "TAKİP TOPLAM", then appends the figures
// after filing in a fixed order.
std::vector<FilingFigureRow> AccountSummaryRows(const FileInputs& in, const AccountFigures& f)
{
    const FileRow& file = in.file;
    const QString currency = FileCurrency(file);
    const QString lira = LiraLabel(file.Icra_takiptarihi);
    std::vector<FilingFigureRow> rows = FilingFigureList(in, f, QStringLiteral("TAKİP TOPLAM"));
    auto add = [&](const QString& caption, Money amount, const QString& cur) {
        if (amount.isPositive())
            rows.push_back({caption, amount, cur});
    };
    auto balance = [&](const QString& caption, Money amount, const QString& cur) {
        if (!amount.isZero())  // a paid-off file shows what it was overpaid
            rows.push_back({caption, amount, cur});
    };

    add(QStringLiteral("Takipten Sonra Faiz"), f.PostFilingInterest, currency);
    add(QStringLiteral("Takipten Sonra BSMV"), f.PostFilingBsmv, currency);
    add(QStringLiteral("Avukatlık Ücreti"), f.LawyerFee, lira);
    add(QStringLiteral("İlk Masraflar"), f.InitialCosts, lira);
    // The caption carries the collection fee rate, plus " HT" when the fee is collected outside
    // the office.
    add(QStringLiteral("Tahsil Harcı   %") + f.CollectionFeeRate.toGeneral()
            + (file.Icra_tahsilharciharicen ? QStringLiteral(" HT") : QString()),
        f.CollectionFee, lira);
    add(QStringLiteral("Masraflar"), f.Expenses, lira);
    // The attachment decided after filing is a cost after filing.
    if (!f.AttachmentBeforeFiling) {
        add(QStringLiteral("İht.Haciz V.Ücreti"), f.AttachmentLawyerFee, lira);
        add(QStringLiteral("İht.Haciz Masrafı"), f.AttachmentCost, lira);
    }
    // A lira file lists the totals once, in its currency. A foreign-currency file lists them first
    // in its currency, then in lira; its lira discount row takes the same `Discount` figure as a
    // lira file.
    if (IsLiraCurrency(file.Icra_parabirimi)) {
        add(QStringLiteral("G.TOPLAM"), f.GrandTotal, currency);
        add(QStringLiteral("Tahsilatlar"), f.Collections, currency);
        add(QStringLiteral("İndirim"), f.Discount, currency);
        balance(QStringLiteral("KALAN"), f.Balance, currency);
    } else {
        // The currency suffix keeps the captions of the currency rows apart from the lira rows
        // listed after them.
        const QString blankCur = QLatin1Char(' ') + currency;
        add(QStringLiteral("G.TOPLAM") + blankCur, f.GrandTotal, currency);
        add(QStringLiteral("Tahsilatlar") + blankCur, f.CollectionsForeign, currency);
        add(QStringLiteral("İndirim") + blankCur, f.DiscountForeign, currency);
        balance(QStringLiteral("KALAN") + blankCur, f.Balance, currency);
        add(QStringLiteral("G.TOPLAM"), f.GrandTotalTl, lira);
        add(QStringLiteral("Tahsilatlar"), f.CollectionsTl, lira);
        add(QStringLiteral("İndirim"), f.Discount, lira);
        balance(QStringLiteral("KALAN"), f.BalanceTl, lira);
    }
    return rows;
}

}  // namespace icra::calc
