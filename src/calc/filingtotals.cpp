#include "calc/filingtotals.h"

#include "calc/filekind.h"

#include <algorithm>
#include <map>

namespace icra::calc {

namespace {

// The column sums of one claim table, as the filing figures take them.
struct TableSums {
    Money alacak, faiz, protesto, komisyon, ihtar, bsmv, kdv, ctv, ctvceza, gecikme, tazminat;
};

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

    if (!IsEvictionType(file.Icra_takiptip)) {
        if (in.attachment) {
            const QDate decided = in.attachment->Ihtiyati_karartarihi;
            f.AttachmentBeforeFiling = !decided.isValid() || file.Icra_takiptarihi >= decided;
            f.AttachmentLawyerFee = in.attachment->Ihtiyati_ihvu;
            f.AttachmentCost = in.attachment->Ihtiyati_ihm;
        }
        if (in.penaltyClause)
            f.PenaltyClause = oldUnit ? in.penaltyClause->Sozlesme_cezaisart : in.penaltyClause->Sozlesme_cezaisartytl;
    }

    const Money attachment = f.AttachmentBeforeFiling ? f.AttachmentLawyerFee + f.AttachmentCost : Money();
    f.FilingTotal = f.Principal + f.PreFilingInterest + f.PreFilingBsmv + f.ChequeCompensation + f.Commission +
                    f.PenaltyClause + f.ProtestCost + f.NoticeCost + f.PenaltyVat + f.CleaningTax +
                    f.PenaltyCleaningTax + f.LateFee + attachment;
    f.FilingTotalTl = f.FilingTotal;

    if (!IsLiraCurrency(file.Icra_parabirimi)) {
        f.FilingTotal = f.Principal + f.PreFilingInterest + f.PreFilingBsmv + f.ChequeCompensation + f.Commission +
                        f.PenaltyClause;
        f.FilingTlItems = f.ProtestCost + f.NoticeCost + attachment;
        f.FilingTotalTl = file.Icra_dovizkuru * f.FilingTotal + f.FilingTlItems;
    }
}

std::vector<FilingFigureRow> FilingFigureList(const FileInputs& in, const AccountFigures& f)
{
    const FileRow& file = in.file;
    const QString currency = file.Icra_parabirimi.trimmed();
    const QString lira = LiraLabel(file.Icra_takiptarihi);
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);
    std::vector<FilingFigureRow> rows;
    auto add = [&](const QString& caption, Money amount, const QString& cur) {
        if (amount.isPositive())
            rows.push_back({caption, amount, cur});
    };

    if (IsJudgmentGroup(file.Icra_takiptip)) {
        // One row per claim type, in the claim types' display order.
        struct Group {
            int pos = 0;
            Money sum;
        };
        std::map<QString, Group> groups;
        for (const ClaimItem& item : in.items) {
            if (item.table != ClaimTable::Tip05301)
                continue;
            const auto type = std::find_if(in.claimTypes.begin(), in.claimTypes.end(), [&](const ClaimTypeName& t) {
                return t.Alacaktip_no == item.Tip_alacaktip;
            });
            if (type == in.claimTypes.end())
                continue;
            auto [it, fresh] = groups.try_emplace(type->Alacaktip_adi.trimmed(), Group{type->Alacaktip_pos, {}});
            if (!fresh)
                it->second.pos = std::min(it->second.pos, type->Alacaktip_pos);
            it->second.sum += item.Tip_alacak;
        }
        std::vector<std::pair<QString, Group>> ordered(groups.begin(), groups.end());
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.second.pos < b.second.pos; });
        for (const auto& [name, g] : ordered)
            rows.push_back({name, oldUnit ? g.sum.roundWhole() : g.sum, currency});
    } else {
        add(QStringLiteral("Asıl Alacak"), f.Principal, currency);
    }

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

    if (!IsLiraCurrency(file.Icra_parabirimi)) {
        add(QStringLiteral("TOPLAM (") + currency + QLatin1Char(')'), f.FilingTotal, currency);
        add(QStringLiteral("Kur : ") + file.Icra_dovizkuru.toGeneral() + QLatin1Char(' ') + lira,
            file.Icra_dovizkuru * f.FilingTotal, lira);
    }
    add(QStringLiteral("İhtar Masrafı"), f.NoticeCost, lira);
    add(QStringLiteral("Protesto Masrafı"), f.ProtestCost, lira);
    if (f.AttachmentBeforeFiling) {
        add(QStringLiteral("İht.Haciz V.Ücreti"), f.AttachmentLawyerFee, lira);
        add(QStringLiteral("İht.Haciz Masrafı"), f.AttachmentCost, lira);
    }
    add(QStringLiteral("TAKİP TOPLAMI"), f.FilingTotalTl, lira);
    return rows;
}

}  // namespace icra::calc
