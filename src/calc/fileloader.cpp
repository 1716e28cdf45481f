#include "calc/fileloader.h"

#include "calc/filekind.h"
#include "schema/database.h"
#include "schema/tables_groups.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace icra::calc {

namespace {

Money money(const db::Row& r, const QString& column)
{
    return r.has(column) ? Money::fromDouble(r.real(column)) : Money();
}

QDate dateOf(const db::Row& r, const QString& column)
{
    return r.has(column) ? r.date(column) : QDate();
}

int smallOrZero(const db::Row& r, const QString& column)
{
    return r.has(column) ? static_cast<int>(r.integer(column)) : 0;
}

ClaimItem claimItem(const db::Row& r, ClaimTable table, int position)
{
    ClaimItem i;
    i.table = table;
    i.position = position;
    i.Tip_num = r.integer(QStringLiteral("Tip_num"));
    i.Tip_alacak = money(r, QStringLiteral("Tip_alacak"));
    i.Tip_fbt = dateOf(r, QStringLiteral("Tip_fbt"));
    i.Tip_faiztip = r.isNull(QStringLiteral("Tip_faiztip")) ? NoInterestType
                                                            : static_cast<int>(r.integer(QStringLiteral("Tip_faiztip")));
    i.Tip_oran = money(r, QStringLiteral("Tip_oran"));
    i.Tip_faiz = money(r, QStringLiteral("Tip_faiz"));
    i.Tip_protesto = money(r, QStringLiteral("Tip_protesto"));
    i.Tip_komisyon = money(r, QStringLiteral("Tip_komisyon"));
    i.Tip_ihtar = money(r, QStringLiteral("Tip_ihtar"));
    i.Tip_oncekifaiz = money(r, QStringLiteral("Tip_oncekifaiz"));
    i.Tip_oncekibsmv = money(r, QStringLiteral("Tip_oncekibsmv"));
    i.Tip_bsmv = money(r, QStringLiteral("Tip_bsmv"));
    i.Tip_oncekifaizkdv = money(r, QStringLiteral("Tip_oncekifaizkdv"));
    i.Tip_faizkdv = money(r, QStringLiteral("Tip_faizkdv"));
    i.Tip_ctv = money(r, QStringLiteral("Tip_ctv"));
    i.Tip_ctvceza = money(r, QStringLiteral("Tip_ctvceza"));
    i.Tip_gecikme = money(r, QStringLiteral("Tip_gecikme"));
    i.Tip_tazminat = money(r, QStringLiteral("Tip_tazminat"));
    i.Tip_alacaktip = smallOrZero(r, QStringLiteral("Tip_alacaktip"));
    i.Tip_alacakliadi = smallOrZero(r, QStringLiteral("Tip_alacakliadi"));
    return i;
}

// The rate types a file's items need: their own, type 0 for the whole-month
// rule, and the types a wage claim is built from.
std::vector<int> neededRateTypes(const std::vector<ClaimItem>& items)
{
    std::set<int> types;
    for (const ClaimItem& i : items) {
        if (i.Tip_faiztip == NoInterestType)
            continue;
        types.insert(i.Tip_faiztip);
        if (i.Tip_faiztip == 5) {
            types.insert(6);
            types.insert(2);
        }
    }
    return {types.begin(), types.end()};
}

QString placeholders(std::size_t n)
{
    QStringList marks;
    for (std::size_t i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

std::vector<ParameterRow> FileLoader::loadParameters()
{
    std::vector<ParameterRow> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select * from parametre order by Parametre_tarih"))) {
        ParameterRow p;
        p.Parametre_tarih = r.date(QStringLiteral("Parametre_tarih"));
        Parameters& v = p.values;
        v.Parametre_faiz = money(r, QStringLiteral("Parametre_faiz"));
        v.Parametre_komisyon = money(r, QStringLiteral("Parametre_komisyon"));
        v.Parametre_protesto = money(r, QStringLiteral("Parametre_protesto"));
        v.Parametre_cezai = money(r, QStringLiteral("Parametre_cezai"));
        v.Parametre_tazminat = money(r, QStringLiteral("Parametre_tazminat"));
        v.Parametre_fon = money(r, QStringLiteral("Parametre_fon"));
        v.Parametre_bsmv = money(r, QStringLiteral("Parametre_bsmv"));
        v.Parametre_pesinharc = money(r, QStringLiteral("Parametre_pesinharc"));
        v.Parametre_basvuruharci = money(r, QStringLiteral("Parametre_basvuruharci"));
        v.Parametre_vekaletharci = money(r, QStringLiteral("Parametre_vekaletharci"));
        v.Parametre_baropulu = money(r, QStringLiteral("Parametre_baropulu"));
        v.Parametre_dosyamasrafi = money(r, QStringLiteral("Parametre_dosyamasrafi"));
        v.Parametre_postagideri = money(r, QStringLiteral("Parametre_postagideri"));
        v.Parametre_evrakgideri = money(r, QStringLiteral("Parametre_evrakgideri"));
        v.Parametre_damgapulu1 = money(r, QStringLiteral("Parametre_damgapulu1"));
        v.Parametre_damgapulu2 = money(r, QStringLiteral("Parametre_damgapulu2"));
        v.Parametre_tahsilharci1 = money(r, QStringLiteral("Parametre_tahsilharci1"));
        v.Parametre_tahsilharci2 = money(r, QStringLiteral("Parametre_tahsilharci2"));
        v.Parametre_tahsilharci3 = money(r, QStringLiteral("Parametre_tahsilharci3"));
        v.Parametre_teminatorani = money(r, QStringLiteral("Parametre_teminatorani"));
        if (p.Parametre_tarih.isValid())
            out.push_back(p);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ParameterRow& a, const ParameterRow& b) { return a.Parametre_tarih < b.Parametre_tarih; });
    return out;
}

RateBook FileLoader::loadRates(const std::vector<int>& types)
{
    RateBook book;
    QString sql = QStringLiteral("select Faiz_tip, Faiz_tarih, Faiz_oran from faiz");
    QString sqlx = QStringLiteral("select Faiz_tip, Faiz_tarih, Faiz_oran from faizx");
    QVariantList params;
    if (!types.empty()) {
        const QString filter = QStringLiteral(" where Faiz_tip in (%1)").arg(placeholders(types.size()));
        sql += filter;
        sqlx += filter;
        for (int round = 0; round < 2; ++round)
            for (int t : types)
                params << t;
    }
    // Both rate tables together; identical rows count once.
    for (const db::Row& r : db_.rows(sql + QStringLiteral(" union ") + sqlx, params)) {
        const QDate d = r.date(QStringLiteral("Faiz_tarih"));
        if (!d.isValid())
            continue;
        book.byType[static_cast<int>(r.integer(QStringLiteral("Faiz_tip")))].push_back(
            {d, money(r, QStringLiteral("Faiz_oran"))});
    }
    for (auto& [type, rows] : book.byType)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RateRow& a, const RateRow& b) { return a.Faiz_tarih < b.Faiz_tarih; });
    return book;
}

std::vector<TariffBracket> FileLoader::loadTariff()
{
    std::vector<TariffBracket> out;
    for (const db::Row& r :
         db_.rows(QStringLiteral("select * from parametreav order by Parametreav_tarih, Parametreav_pos"))) {
        TariffBracket b;
        b.Parametreav_tarih = r.date(QStringLiteral("Parametreav_tarih"));
        b.Parametreav_pos = static_cast<int>(r.integer(QStringLiteral("Parametreav_pos")));
        b.Parametreav_dilimalt = money(r, QStringLiteral("Parametreav_dilimalt"));
        b.Parametreav_dilimust = money(r, QStringLiteral("Parametreav_dilimust"));
        b.Parametreav_oran = money(r, QStringLiteral("Parametreav_oran"));
        b.Parametreav_deger = money(r, QStringLiteral("Parametreav_deger"));
        if (b.Parametreav_tarih.isValid())
            out.push_back(b);
    }
    return out;
}

std::vector<LawyerFeeMinimum> FileLoader::loadLawyerMinimums()
{
    std::vector<LawyerFeeMinimum> out;
    for (const db::Row& r : db_.rows(QStringLiteral(
             "select Avukatlikasgari_tarih, Avukatlikasgari_tutar from avukatlikasgari order by Avukatlikasgari_tarih"))) {
        LawyerFeeMinimum m;
        m.Avukatlikasgari_tarih = r.date(QStringLiteral("Avukatlikasgari_tarih"));
        if (!r.isNull(QStringLiteral("Avukatlikasgari_tutar")))
            m.Avukatlikasgari_tutar = money(r, QStringLiteral("Avukatlikasgari_tutar"));
        if (m.Avukatlikasgari_tarih.isValid())
            out.push_back(m);
    }
    return out;
}

std::vector<ClaimTypeName> FileLoader::loadClaimTypes()
{
    std::vector<ClaimTypeName> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select Alacaktip_no, Alacaktip_adi, Alacaktip_pos from alacaktip")))
        out.push_back({static_cast<int>(r.integer(QStringLiteral("Alacaktip_no"))),
                       r.text(QStringLiteral("Alacaktip_adi")),
                       static_cast<int>(r.integer(QStringLiteral("Alacaktip_pos")))});
    return out;
}

ReferenceData FileLoader::loadReference()
{
    ReferenceData ref;
    ref.parameters = loadParameters();
    ref.rates = loadRates({});
    ref.tariff = loadTariff();
    ref.lawyerMinimums = loadLawyerMinimums();
    ref.claimTypes = loadClaimTypes();
    return ref;
}

std::optional<FileInputs> FileLoader::load(qint64 sira)
{
    return loadFile(sira, nullptr);
}

std::optional<FileInputs> FileLoader::load(qint64 sira, const ReferenceData& reference)
{
    return loadFile(sira, &reference);
}

std::optional<FileInputs> FileLoader::loadFile(qint64 sira, const ReferenceData* reference)
{
    const db::Row f = db_.first(
        QStringLiteral("select Icra_sira, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, "
                       "Icra_durum, Icra_kapanistarihi, Icra_gun365, Icra_bk84, Icra_tahsilharci, "
                       "Icra_tahsilharciharicen from icra where Icra_sira = ?"),
        {sira});
    if (!f.has(QStringLiteral("Icra_sira")))
        return std::nullopt;

    FileInputs in;
    FileRow& file = in.file;
    file.Icra_sira = f.integer(QStringLiteral("Icra_sira"));
    file.Icra_takiptip = f.text(QStringLiteral("Icra_takiptip"));
    file.Icra_takiptarihi = f.date(QStringLiteral("Icra_takiptarihi"));
    file.Icra_parabirimi = f.text(QStringLiteral("Icra_parabirimi"));
    file.Icra_dovizkuru = money(f, QStringLiteral("Icra_dovizkuru"));
    file.Icra_durum = f.text(QStringLiteral("Icra_durum"));
    file.Icra_kapanistarihi = f.date(QStringLiteral("Icra_kapanistarihi"));
    file.Icra_gun365 = f.text(QStringLiteral("Icra_gun365")).toInt();
    file.Icra_bk84 = f.flag(QStringLiteral("Icra_bk84"));
    file.Icra_tahsilharci = f.text(QStringLiteral("Icra_tahsilharci"));
    file.Icra_tahsilharciharicen = f.flag(QStringLiteral("Icra_tahsilharciharicen"));

    // Claim items, table by table.
    for (ClaimTable table : TotalsClaimTables(file.Icra_takiptip)) {
        int position = 0;
        const QString sql = QStringLiteral("select * from %1 where Tip_sira = ? order by Tip_num").arg(ClaimTableName(table));
        for (const db::Row& r : db_.rows(sql, {sira}))
            in.items.push_back(claimItem(r, table, ++position));
    }

    // Collections of the three tables in one pass.
    for (const db::Row& r : db_.rows(
             QStringLiteral("select 1 as kaynak, Tahsil_tarih, Tahsil_tutar from icratahsil where Tahsil_sira = ? "
                            "union all select 2, Tahsil_tarih, Tahsil_tutar from icratahsily where Tahsil_sira = ? "
                            "union all select 3, Tahsil_tarih, Tahsil_tutar from icratahsilxx where Tahsil_sira = ?"),
             {sira, sira, sira})) {
        const CollectionRow row{r.date(QStringLiteral("Tahsil_tarih")), money(r, QStringLiteral("Tahsil_tutar"))};
        switch (r.integer(QStringLiteral("kaynak"))) {
        case 1: in.collectionsOld.push_back(row); break;
        case 2: in.collectionsLira.push_back(row); break;
        default: in.collectionsForeign.push_back(row); break;
        }
    }

    // Sums and counts of the file in one statement.
    const db::Row sums = db_.first(
        QStringLiteral("select (select sum(Masraf_tutar) from icramasraf where Masraf_sira = ?) as masraf, "
                       "(select sum(Masraf_tutar) from icramasrafy where Masraf_sira = ?) as masrafy, "
                       "(select sum(Ilkmasraf_tutar) from icrailkmasraf where Ilkmasraf_sira = ?) as ilkmasraf, "
                       "(select count(*) from icradavali where Icradavali_kartsira = ?) as borclu, "
                       "(select count(*) from icradavacivekil where Icradavacivekil_kartsira = ?) as vekil"),
        {sira, sira, sira, sira, sira});
    in.expensesOld = money(sums, QStringLiteral("masraf"));
    in.expensesLira = money(sums, QStringLiteral("masrafy"));
    in.initialCostsSum = money(sums, QStringLiteral("ilkmasraf"));
    in.debtorCount = static_cast<int>(sums.integer(QStringLiteral("borclu")));
    in.hasLawyer = sums.integer(QStringLiteral("vekil")) > 0;

    const db::Row discount = db_.first(
        QStringLiteral("select Iskonto_tutar, Iskonto_tutarytl, Iskonto_tutarxx from iskonto where Iskonto_sira = ?"), {sira});
    if (discount.has(QStringLiteral("Iskonto_tutar")))
        in.discount = DiscountRow{money(discount, QStringLiteral("Iskonto_tutar")),
                                  money(discount, QStringLiteral("Iskonto_tutarytl")),
                                  money(discount, QStringLiteral("Iskonto_tutarxx"))};
    const db::Row attachment = db_.first(
        QStringLiteral("select Ihtiyati_karartarihi, Ihtiyati_ihvu, Ihtiyati_ihm from icraihtiyati where Ihtiyati_sira = ?"),
        {sira});
    if (attachment.has(QStringLiteral("Ihtiyati_ihvu")))
        in.attachment = AttachmentRow{attachment.date(QStringLiteral("Ihtiyati_karartarihi")),
                                      money(attachment, QStringLiteral("Ihtiyati_ihvu")),
                                      money(attachment, QStringLiteral("Ihtiyati_ihm"))};
    const db::Row penalty = db_.first(
        QStringLiteral("select Sozlesme_cezaisart, Sozlesme_cezaisartytl from icrasozlesme where Sozlesme_sira = ?"), {sira});
    if (penalty.has(QStringLiteral("Sozlesme_cezaisart")))
        in.penaltyClause = PenaltyClauseRow{money(penalty, QStringLiteral("Sozlesme_cezaisart")),
                                            money(penalty, QStringLiteral("Sozlesme_cezaisartytl"))};

    const bool judgment = IsJudgmentGroup(file.Icra_takiptip);
    if (reference) {
        in.parameters = reference->parameters;
        in.rates = reference->rates;
        in.tariff = reference->tariff;
        in.lawyerMinimums = reference->lawyerMinimums;
        if (judgment)
            in.claimTypes = reference->claimTypes;
    } else {
        in.parameters = loadParameters();
        const std::vector<int> types = neededRateTypes(in.items);
        if (!types.empty())
            in.rates = loadRates(types);
        in.tariff = loadTariff();
        in.lawyerMinimums = loadLawyerMinimums();
        if (judgment)
            in.claimTypes = loadClaimTypes();
    }
    return in;
}

void FileLoader::writeClaimLines(const FileInputs& in, const std::vector<RecomputedItem>& lines)
{
    db::Transaction tx(db_);
    for (const RecomputedItem& r : lines) {
        QString sql = QStringLiteral("update %1 set Tip_oran = ?, Tip_faiz = ?").arg(ClaimTableName(r.table));
        QVariantList params{r.Tip_oran.toDouble(), r.Tip_faiz.toDouble()};
        if (r.hasBsmv) {
            sql += QStringLiteral(", Tip_bsmv = ?");
            params << r.Tip_bsmv.toDouble();
        }
        if (r.hasFaizkdv) {
            sql += QStringLiteral(", Tip_faizkdv = ?");
            params << r.Tip_faizkdv.toDouble();
        }
        sql += QStringLiteral(" where Tip_num = ? and Tip_sira = ?");
        params << r.Tip_num << in.file.Icra_sira;
        db_.exec(sql, params);
    }
    tx.commit();
}

void FileLoader::insertInitialCosts(qint64 sira, const std::vector<InitialCostRow>& rows)
{
    db::Transaction tx(db_);
    for (const InitialCostRow& r : rows)
        db_.exec(QStringLiteral("insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) "
                                "values (?, ?, ?)"),
                 {sira, r.Ilkmasraf_tutar.toDouble(), r.Ilkmasraf_aciklama});
    tx.commit();
}

void FileLoader::deleteInitialCosts(qint64 sira)
{
    db_.exec(QStringLiteral("delete from icrailkmasraf where Ilkmasraf_sira = ?"), {sira});
}

void FileLoader::updateInitialCost(qint64 sira, const QString& aciklama, Money amount)
{
    db_.exec(QStringLiteral("update icrailkmasraf set Ilkmasraf_tutar = ? where Ilkmasraf_sira = ? "
                            "and Ilkmasraf_aciklama = ?"),
             {amount.toDouble(), sira, aciklama});
}

Money FileLoader::storedInitialCostsSum(qint64 sira)
{
    return Money::fromDouble(
        db_.scalar(QStringLiteral("select sum(Ilkmasraf_tutar) from icrailkmasraf where Ilkmasraf_sira = ?"), {sira})
            .toDouble());
}

int FileLoader::debtorCount(qint64 sira)
{
    return db_.scalar(QStringLiteral("select count(*) from icradavali where Icradavali_kartsira = ?"), {sira}).toInt();
}

Money FileLoader::billsSum(qint64 sira)
{
    return Money::fromDouble(
        db_.scalar(QStringLiteral("select sum(Tip_alacak) from tip16301 where Tip_sira = ?"), {sira}).toDouble());
}

void FileLoader::recreateTemp(const QString& name)
{
    const QString hashName = QLatin1Char('#') + name;
    db_.dropTemp(hashName);
    for (const schema::TableDef& t : schema::tempTables()) {
        if (t.name != name)
            continue;
        QStringList columns;
        for (const schema::ColumnDef& c : t.columns)
            columns << db_.dialect().columnSql(c);
        db_.createTemp(hashName, columns.join(QStringLiteral(", ")));
        return;
    }
    throw db::DbError(QStringLiteral("unknown work table %1").arg(name));
}

void FileLoader::writeFigureList(const std::vector<FilingFigureRow>& rows, QDate date)
{
    recreateTemp(QStringLiteral("temptakip"));
    const QString sql = QStringLiteral("insert into %1 (tarih, adi, tutar, parabirimi) values (?, ?, ?, ?)")
                            .arg(db_.tempName(QStringLiteral("#temptakip")));
    db::Transaction tx(db_);
    for (const FilingFigureRow& r : rows)
        db_.exec(sql, {date, r.adi.left(30), r.tutar.toDouble(), r.parabirimi.left(3)});
    tx.commit();
}

void FileLoader::writeInterestDetail(const std::vector<InterestDetailRow>& rows)
{
    recreateTemp(QStringLiteral("temptakip2"));
    const QString sql = QStringLiteral("insert into %1 (Tip_alacakliadi, Tip_to_ts, Tip_alacaktip, Tip_alacak, Tip_fbt, "
                                       "Tip_oran, Tip_faiz, Tip_faiztip) values (?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(db_.tempName(QStringLiteral("#temptakip2")));
    db::Transaction tx(db_);
    for (const InterestDetailRow& r : rows)
        db_.exec(sql, {r.creditor, r.afterFiling, r.claimType, r.principal.toDouble(), r.periodText(),
                       r.rate.toDouble(), r.interest.toDouble(),
                       r.interestType == NoInterestType ? QVariant() : QVariant(r.interestType)});
    tx.commit();
}

}  // namespace icra::calc
