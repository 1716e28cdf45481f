/*
 * Writes the electronic enforcement exchange document. run wraps a fixed header, one dosya element
 * per file and a footer, and each dosya is built by a FileBuilder over a Context shared by all
 * files. The Context caches the claimed-right texts, the office row, province and district codes,
 * and creditor lawyers. A builder writes the file's opening tag, loads creditors then debtors,
 * numbers them, writes lawyer and party elements, and then the claim part chosen by proceeding
 * type. In run mode the first missing datum or database failure throws Stop and the whole export
 * fails with that message, while check records every missing datum and goes on. Both read inside
 * one transaction.
 */
#include "etakip/etakipexport.h"

#include "calc/money.h"
#include "etakip/codes.h"
#include "etakip/statements.h"
#include "etakip/xmltext.h"

#include <QHash>

#include <optional>

namespace icra::etakip {

namespace {

using calc::Money;

// The header leaves dosyalar open; kFooter closes it and ends the document with a CR LF.
const QString kHeader = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><exchangeData><exchangeHeader versiyon=\"1.1\" /><dosyalar>");
const QString kFooter = QStringLiteral("</dosyalar></exchangeData>\r\n");

// A stop of the export with its message.
struct Stop {
    QString message;
};

// Attributes of one element, in the order they are added; every value is
// escaped.
class Attrs {
public:
    // Appends a blank, the name, and the escaped value in quotes, then returns itself so calls
    // chain: Attrs()("id", "x")("a", "b") gives ` id="x" a="b"`. Only the value is escaped, so
    // names must be plain literals.
    Attrs& operator()(const char* name, const QString& value)
    {
        s_ += QLatin1Char(' ');
        s_ += QLatin1String(name);
        s_ += QLatin1String("=\"");
        s_ += XmlEscape(value);
        s_ += QLatin1Char('"');
        return *this;
    }
    const QString& text() const { return s_; }

private:
    QString s_;
};

// These three helpers join a tag name with the attribute text; emptyTag writes a self-closing
// element with a blank before "/>".
QString openTag(const char* name, const Attrs& a)
{
    return QLatin1Char('<') + QLatin1String(name) + a.text() + QLatin1Char('>');
}

QString emptyTag(const char* name, const Attrs& a)
{
    return QLatin1Char('<') + QLatin1String(name) + a.text() + QLatin1String(" />");
}

QString closeTag(const char* name)
{
    return QLatin1String("</") + QLatin1String(name) + QLatin1Char('>');
}

// num("taraf_", 3) gives "taraf_3"; every element id of the file is made this way from a per-file
// counter.
QString num(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// Reads the column as a double and converts it to Money, so sums over rows (interestItem,
// attachmentItem) are made in Money.
Money money(const db::Row& r, const QString& column)
{
    return Money::fromDouble(r.real(column));
}

// Formats the raw double with no Money step in between; used for attribute amounts that are not
// summed.
QString amount(const db::Row& r, const QString& column)
{
    return FormatAmount(r.real(column));
}

QString date(const db::Row& r, const QString& column)
{
    return FormatDate(r.date(column));
}

// Kind of a claim item: the columns of the claim-item table.
struct ItemKind {
    const char* kodTuru;
    const char* kod;
    QString kodAciklama;
    QString aciklama;
    QString adi;
};

const ItemKind kNotePrincipal{"1", "7168", {}, {}, QStringLiteral("Asıl Alacak")};
const ItemKind kProtest{"0", "7169", {}, {}, QStringLiteral("Protesto Masrafı")};
const ItemKind kCommission{"0", "7174", {}, {}, QStringLiteral("Komisyon")};
const ItemKind kChequeCompensation{"0", "7176", {}, {}, QStringLiteral("Çek Tazminatı")};
const ItemKind kRentPrincipal{"1", "2", {}, {}, QStringLiteral("Asıl Alacak")};
// Several kinds share the same code pair and differ only in their aciklama text, which is what
// tells them apart in the output.
const ItemKind kOtherPrincipal{"1", "3", {}, QStringLiteral("Asıl Alacak"), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kNotice{"1", "3", {}, QStringLiteral("İhtar"), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kEarlierBsmv{"1", "3", {}, QStringLiteral("Önceki BSMV"), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kBsmv{"0", "7177", {}, QStringLiteral("BSMV"), QStringLiteral("BSMV")};
const ItemKind kEarlierInterest{"1", "3", {}, QStringLiteral("Önceki Faiz"), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kCleaningTax{"1", "3", {}, QStringLiteral("Ç.T.V."), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kPenaltyCleaningTax{"1", "3", {}, QStringLiteral("Ceza Ç.T.V."), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kEarlierPenaltyVat{"1", "3", {}, QStringLiteral("Önceki Ceza KDV"), QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kPenaltyVat{"0", "7177", {}, {}, QStringLiteral("Ceza KDV")};
const ItemKind kLateFee{"2", "6", {}, QStringLiteral("Gecikme Bedeli"), QStringLiteral("Diğer Faiz Alacağı")};
const ItemKind kJudgmentLawyerFee{"0", "6668", {}, {}, QStringLiteral("Avukatlık Ücreti")};
const ItemKind kJudgmentCosts{"0", "8714", {}, {}, QStringLiteral("yargı giderleri")};
const ItemKind kJudgmentWeekend{"0", "6666", {}, {}, QStringLiteral("HAftasonu Tazminatı")};
const ItemKind kJudgmentOther{"1", "7937", {}, {}, QStringLiteral("yeni alacak kalemi")};
const ItemKind kAttachmentCosts{"0", "7173", {}, {}, QStringLiteral("ihtiyati Haciz masrafı")};
const ItemKind kPenaltyClause{"1", "3", QStringLiteral("Cezai Şart"), {}, QStringLiteral("Diğer Asıl Alacağı")};
const ItemKind kInterestNotes{"2", "7183", {}, QStringLiteral("İşlemiş Faizi"), QStringLiteral("Geçmiş Gün Faizi")};
const ItemKind kInterestRent{"2", "9", {}, QStringLiteral("İşlemiş Faizi"), QStringLiteral("Kontrat Faiz Alacağı")};
const ItemKind kInterestOther{"0", "7171", {}, QStringLiteral("İşlemiş Faizi"), QStringLiteral("Diğer Faiz")};

// Trims the claim-type name and compares it exactly; any other name, including an empty one, gives
// kJudgmentOther.
const ItemKind& judgmentKind(const QString& alacaktipAdi)
{
    const QString name = alacaktipAdi.trimmed();
    if (name == QStringLiteral("İlam Avukatlık Ücreti"))
        return kJudgmentLawyerFee;
    if (name == QStringLiteral("Yargılama Gideri + Harç"))
        return kJudgmentCosts;
    if (name == QStringLiteral("Hafta Tatili Alacağı"))
        return kJudgmentWeekend;
    return kJudgmentOther;
}

// Filled by loadParties; taraf is given in build, with creditors first, and is the number used in
// every ref to this party.
struct Party {
    qint64 sira = 0;
    QString name;
    QString tc;
    QString il;
    QString ilce;
    QString adres;
    bool kurum = false;
    QString vergiNo;
    QString vergiDairesi;  // debtors only
    QString lawyer;        // a debtor's lawyer (name)
    int taraf = 0;
};

// An element of the claim part still open for the per-file items.
struct Open {
    QString head;   // start tag and content so far
    QString close;  // its end tag
    QString text() const { return head + close; }
};

}  // namespace

// Appended to every message about a file; year 2020, number 15 gives "\n\rFöy Yıl: 2020  Föy No:
// 15".
QString fileTag(const ExportFile& file)
{
    return QStringLiteral("\n\rFöy Yıl: ") + QString::number(file.Icra_foyyil) + QStringLiteral("  Föy No: ")
        + QString::number(file.Icra_foyno);
}

// What stays the same over the files of one export: the claimed-right texts,
// the office address and the province codes already looked up.
struct ETakipExport::Context {
    // Built once per ETakipExport, so its caches last across every run and check of that object.
    explicit Context(db::Database& d) : db(d), sql(d) {}

    db::Database& db;
    Statements sql;
    bool loaded = false;
    QString talepLira;
    QString talepForeign;
    std::optional<db::Row> buro;
    QHash<QString, std::optional<int>> provinces;
    QHash<QPair<int, QString>, std::optional<int>> districts;
    QHash<qint64, db::Row> lawyers;  // the office's lawyers met so far

    // Runs the two queries once per Context. loaded is set only after both succeed, so a DbError
    // leaves the Context unloaded and the next run tries again. An empty parametretalep leaves
    // both texts empty, and a missing buro row leaves buro unset, so creditor lawyers then get no
    // address.
    void load()
    {
        if (loaded)
            return;
        const db::Row t = sql.first(QStringLiteral("SELECT Parametretalep_aciklama, Parametretalep_aciklamaxx "
                                                  "FROM parametretalep ORDER BY Parametretalep_sira"));
        // Only the first row by Parametretalep_sira is used; the lira text and the foreign text
        // come from its two columns.
        if (t.has(QStringLiteral("Parametretalep_aciklama"))) {
            talepLira = t.value(QStringLiteral("Parametretalep_aciklama")).toString();
            talepForeign = t.value(QStringLiteral("Parametretalep_aciklamaxx")).toString();
        }
        const db::Row b = sql.first(QStringLiteral("SELECT Buro_il, Buro_ilce, Buro_adres FROM buro"));
        if (b.has(QStringLiteral("Buro_il")))
            buro = b;
        loaded = true;
    }

    // Caches hits and misses alike, the miss as an empty optional, so an unknown name is queried
    // once. An empty name never queries and always gives no code. The name is matched with the
    // dialect's folded comparison, and the first row by Iller_ilno, then Iller_ilceno, wins.
    std::optional<int> provinceCode(const QString& name)
    {
        const auto it = provinces.constFind(name);
        if (it != provinces.constEnd())
            return *it;
        std::optional<int> code;
        if (!name.isEmpty()) {
            const db::Row v = sql.first(QStringLiteral("SELECT Iller_ilno FROM iller WHERE %1 "
                                                        "ORDER BY Iller_ilno, Iller_ilceno")
                                             .arg(db.dialect().equalsFolded(QStringLiteral("Iller_adi"))),
                                         {name});
            if (v.has(QStringLiteral("Iller_ilno")) && !v.isNull(QStringLiteral("Iller_ilno")))
                code = int(v.integer(QStringLiteral("Iller_ilno")));
        }
        provinces.insert(name, code);
        return code;
    }

    // The lawyer `avukatSira`; a Row without columns when there is none.
    const db::Row& lawyer(qint64 avukatSira)
    {
        auto it = lawyers.find(avukatSira);
        if (it == lawyers.end())
            it = lawyers.insert(avukatSira, sql.first(QStringLiteral("SELECT Avukat_adi, Avukat_vergino, Avukat_tckimlikno, "
                                                                    "Avukat_tip FROM avukat WHERE Avukat_sira = ?"),
                                                     {avukatSira}));
        return *it;
    }

    // Keyed by province and name, so the same district name under two provinces is looked up and
    // cached separately; an empty name gives no code without a query.
    std::optional<int> districtCode(int province, const QString& name)
    {
        const QPair<int, QString> key(province, name);
        const auto it = districts.constFind(key);
        if (it != districts.constEnd())
            return *it;
        std::optional<int> code;
        if (!name.isEmpty()) {
            const db::Row v = sql.first(QStringLiteral("SELECT Iller_ilceno FROM iller WHERE Iller_ilno = ? AND %1 "
                                                        "ORDER BY Iller_ilceno")
                                             .arg(db.dialect().equalsFolded(QStringLiteral("Iller_adi"))),
                                         {province, name});
            if (v.has(QStringLiteral("Iller_ilceno")) && !v.isNull(QStringLiteral("Iller_ilceno")))
                code = int(v.integer(QStringLiteral("Iller_ilceno")));
        }
        districts.insert(key, code);
        return code;
    }
};

namespace {

// Builds the `dosya` element of one file. In checking mode a missing datum
// is recorded and the file goes on, so that every problem is found.
class FileBuilder {
public:
    // The currency codes and the claim part are fixed once per file. A null problems pointer means
    // run mode, where missing data stops the export.
    FileBuilder(db::Database& db, ETakipExport::Context& ctx, const ExportFile& file, QStringList* problems)
        : db_(db), sql_(ctx.sql), ctx_(ctx), f_(file), problems_(problems), cur_(currencyCodes(file.Icra_parabirimi)),
          part_(claimPartOf(file.Icra_takiptip))
    {
    }

    QString build();

private:
    // A missing datum of the file.
    void missing(const QString& message)
    {
        if (problems_)
            *problems_ << message + fileTag(f_);
        else
            throw Stop{message + fileTag(f_)};
    }

    QString dosyaTag();
    void loadParties();
    void buildParty(Party& p, bool creditor);
    QString partyElement(const Party& p, int ktb, int adres, bool creditor, const QString& lawyerRefs);
    QString addressElement(int id, const QString& il, const QString& ilce, const QString& adres,
                           const QString& notFound);
    QString personElement(const QString& name, const QString& tc, int id, bool lawyer);
    QString lawyerRef(int k) const;
    void creditorLawyers(const Party& p, QString& refs);
    void debtorLawyer(const Party& p, QString& refs);

    QString claimPart();
    QString item(const ItemKind& k, double value, const CurrencyCodes& cur, const QString& refs,
                 const QString& faiz = {});
    QString item(const ItemKind& k, Money value, const CurrencyCodes& cur, const QString& refs,
                 const QString& faiz = {})
    {
        return item(k, value.toDouble(), cur, refs, faiz);
    }
    QString faiz(const db::Row& r);
    QString attachmentItem();
    QString penaltyItem();
    QString interestItem(const QString& table, const ItemKind& kind);
    std::vector<Open> notes(const QString& table);
    std::vector<Open> cheques();
    QString rentContract();
    QString otherClaims();
    QString judgment();
    QString judgmentItems(const QString& creditorCondition, const QVariantList& params, const QString& refs,
                          bool withInterest);
    static QString joined(const std::vector<Open>& list);

    db::Database& db_;
    Statements& sql_;
    ETakipExport::Context& ctx_;
    const ExportFile& f_;
    QStringList* problems_;
    CurrencyCodes cur_;
    ClaimPart part_;

    std::vector<Party> creditors_;
    std::vector<Party> debtors_;
    QString allRefs_;

    // Element numbers, each from 1 within the file.
    int nTaraf_ = 0, nKkb_ = 0, nKtb_ = 0, nAdres_ = 0, nVekil_ = 0;
    int nSenet_ = 0, nCek_ = 0, nDiger_ = 0, nKalem_ = 0, nFaiz_ = 0;

    // Lawyers met in this file, distinct per side: creditors' by Avukat_sira,
    // debtors' by name, with their VekilKisi number.
    QHash<qint64, int> creditorLawyers_;
    QHash<QString, int> debtorLawyers_;
    // Filled while the parties are built; build writes every VekilKisi before every taraf,
    // whatever order they were made in.
    QString vekilKisi_;
    QString tarafs_;
};

// Each stage maps a DbError to its own Stop message without the file tag (check adds it). These
// Stops are thrown even in check mode, where check catches them per file.
QString FileBuilder::build()
{
    QString head;
    try {
        head = dosyaTag();
    } catch (const db::DbError&) {
        throw Stop{kFileFailed};
    }

    try {
        loadParties();
        // Creditors are numbered first: two creditors and three debtors give creditors 1 and 2 and
        // debtors 3, 4 and 5. allRefs_ then holds refs to all five and is attached to every
        // per-file item.
        nTaraf_ = 0;
        for (Party& p : creditors_)
            p.taraf = ++nTaraf_;
        for (Party& p : debtors_)
            p.taraf = ++nTaraf_;
        for (const Party& p : creditors_)
            allRefs_ += QStringLiteral("<ref to=\"taraf\" id=\"taraf_%1\" />").arg(p.taraf);
        for (const Party& p : debtors_)
            allRefs_ += QStringLiteral("<ref to=\"taraf\" id=\"taraf_%1\" />").arg(p.taraf);
    } catch (const db::DbError&) {
        throw Stop{kPartiesFailed};
    }
    // Outside the try block: buildParty maps its own database failures and may throw Stop for
    // missing data.
    for (Party& p : creditors_)
        buildParty(p, true);
    for (Party& p : debtors_)
        buildParty(p, false);

    QString claims;
    try {
        claims = claimPart();
    } catch (const db::DbError&) {
        throw Stop{kClaimsFailed};
    }
    // The order is the dosya open tag, all lawyers, all parties, the claim part, and the close
    // tag.
    return head + vekilKisi_ + tarafs_ + claims + QStringLiteral("</dosya>");
}

QString FileBuilder::dosyaTag()
{
    const ProceedingCodes pc = proceedingCodes(f_.Icra_takiptip);
    const QString p = f_.Icra_parabirimi;
    // Picks the text by exact, untrimmed currency text, unlike currencyCodes, which trims; any
    // other currency uses the foreign text.
    QString talep = (p == QLatin1String("TL") || p == QLatin1String("YTL")) ? ctx_.talepLira : ctx_.talepForeign;
    qsizetype end = talep.size();
    // Only trailing white space is removed, and then every occurrence of the two placeholders.
    while (end > 0 && talep.at(end - 1).isSpace())
        --end;
    talep.truncate(end);
    talep.remove(QStringLiteral(">@faiz2<"));
    talep.remove(QStringLiteral(">@döviztutari<"));

    Attrs a;
    // The attributes are written in the order of the chain. BSMVUygulansin is "E" only for type
    // 04903, the type whose rows carry the BSMV columns in otherClaims.
    a("dosyaTuru", QStringLiteral("0"))("takipTuru", pc.takipTuru)(
        "takipYolu", pc.takipYolu)("takipSekli", pc.takipSekli)(
        "alacaklininTalepEttigiHak", talep)("aciklama48e9", pc.aciklama48e9)(
        "BK84MaddeUygulansin", f_.Icra_bk84 ? QStringLiteral("E") : QStringLiteral("H"))(
        "BSMVUygulansin",
        f_.Icra_takiptip == QLatin1String("04903") ? QStringLiteral("E") : QStringLiteral("H"))(
        "KKDFUygulansin", QStringLiteral("H"))("dosyaTipi",
                                                                 QStringLiteral("Genel İcra Dairesi"));
    return openTag("dosya", a);
}

void FileBuilder::loadParties()
{
    // Creditors come through icradavaci and debtors through icradavali, each ordered by their row
    // number; that order decides the taraf numbers and the order of elements.
    const auto qrows = sql_.rows(QStringLiteral("SELECT Muvekkil_tckimlikno, Muvekkil_sira, Muvekkil_adi, Muvekkil_il, Muvekkil_ilce, "
                                      "Muvekkil_adresi, Muvekkil_vekili, Muvekkil_kurum, Muvekkil_verginosu "
                                      "FROM muvekkil, icradavaci WHERE Icradavaci_kartsira = ? "
                                      "AND Icradavaci_davacisira = Muvekkil_sira ORDER BY Muvekkil_sira"),
                       {f_.Icra_sira});
    for (const db::Row& q : qrows) {
        Party p;
        p.sira = q.integer(QStringLiteral("Muvekkil_sira"));
        p.tc = q.text(QStringLiteral("Muvekkil_tckimlikno"));
        p.name = q.text(QStringLiteral("Muvekkil_adi"));
        p.il = q.text(QStringLiteral("Muvekkil_il"));
        p.ilce = q.text(QStringLiteral("Muvekkil_ilce"));
        p.adres = q.text(QStringLiteral("Muvekkil_adresi"));
        p.kurum = q.flag(QStringLiteral("Muvekkil_kurum"));
        p.vergiNo = q.text(QStringLiteral("Muvekkil_verginosu"));
        creditors_.push_back(std::move(p));
    }
    const auto drows = sql_.rows(QStringLiteral("SELECT Borclu_sira, Borclu_tckimlikno, Borclu_adi, Borclu_il, Borclu_ilce, "
                                      "Borclu_adres, Borclu_vekiliadi, Borclu_kurum, Borclu_vergidairesi, "
                                      "Borclu_verginosu FROM borclu, icradavali WHERE Icradavali_kartsira = ? "
                                      "AND Icradavali_davalisira = Borclu_sira ORDER BY Borclu_sira"),
                       {f_.Icra_sira});
    for (const db::Row& d : drows) {
        Party p;
        p.sira = d.integer(QStringLiteral("Borclu_sira"));
        p.tc = d.text(QStringLiteral("Borclu_tckimlikno"));
        p.name = d.text(QStringLiteral("Borclu_adi"));
        p.il = d.text(QStringLiteral("Borclu_il"));
        p.ilce = d.text(QStringLiteral("Borclu_ilce"));
        p.adres = d.text(QStringLiteral("Borclu_adres"));
        p.lawyer = d.text(QStringLiteral("Borclu_vekiliadi"));
        p.kurum = d.flag(QStringLiteral("Borclu_kurum"));
        p.vergiDairesi = d.text(QStringLiteral("Borclu_vergidairesi"));
        p.vergiNo = d.text(QStringLiteral("Borclu_verginosu"));
        debtors_.push_back(std::move(p));
    }
}

// The `adres` element. `notFound` is written for a province or district
// that `iller` does not know.
QString FileBuilder::addressElement(int id, const QString& il, const QString& ilce, const QString& adres,
                                    const QString& notFound)
{
    QString ilKodu = notFound;
    QString ilceKodu = notFound;
    if (const auto p = ctx_.provinceCode(il)) {
        ilKodu = QString::number(*p);
        if (const auto d = ctx_.districtCode(*p, ilce))
            ilceKodu = QString::number(*d);
    }
    Attrs a;
    a("elektronikPostaAdresi", {})("postaKodu", {})("adresTuruAciklama", QStringLiteral("Yurt İçi İkametgah Adresi"))(
        "cepTelefon", {})("il", il)("fax", {})("id", num("adres_", id))("ilKodu", ilKodu)("ilce", ilce)(
        "adres", adres)("telefon", {})("ilceKodu", ilceKodu)("adresTuru", QStringLiteral("ADRTR00001"));
    return emptyTag("adres", a);
}

// Splits the name into given name and surname and upper-cases both. The lawyer flag changes the
// set of attributes: lawyers get oncekiSoyadi, and others get dogumTarihi and vergiNo, each at a
// fixed position in the chain.
QString FileBuilder::personElement(const QString& name, const QString& tc, int id, bool lawyer)
{
    const NameParts parts = SplitName(name);
    Attrs a;
    a("kayitNo", {})("soyadi", TurkishUpper(parts.surname))("ybnNfsKayitliOldgYer", {})(
        "id", num("kisiTumBilgileri_", id))("aileSiraNo", {})("cuzdanNo", {})("babaAdi", {})("anaAdi", {});
    if (!lawyer)
        a("dogumTarihi", {});
    a("adi", TurkishUpper(parts.given))("tcKimlikNo", tc);
    if (lawyer)
        a("oncekiSoyadi", {});
    a("ciltNo", {})("cuzdanSeriNo", {});
    if (!lawyer)
        a("vergiNo", {});
    a("siraNo", {})("mahKoy", {})("dogumYeri", {});
    return emptyTag("kisiTumBilgileri", a);
}

QString FileBuilder::lawyerRef(int k) const
{
    return QStringLiteral("<ref to=\"VekilKisi\" id=\"VekilKisi_%1\"/>").arg(k);
}

// kisiKurumBilgileri is numbered here, while ktb and adres come from buildParty, which takes them
// before the party's lawyers, so a party's numbers come before those of its lawyers.
QString FileBuilder::partyElement(const Party& p, int ktb, int adres, bool creditor, const QString& lawyerRefs)
{
    const int kkb = ++nKkb_;
    QString s = openTag("taraf", Attrs()("id", num("taraf_", p.taraf)));
    s += openTag("kisiKurumBilgileri", Attrs()("ad", TurkishUpper(p.name))("id", num("kisiKurumBilgileri_", kkb)));
    // Institutions get a kurum element with tax data, with the tax office written only for
    // debtors; persons get kisiTumBilgileri with their identity number.
    if (p.kurum) {
        Attrs a;
        a("ticaretSicilNoVerildigiYer", {})("harcDurumu", QStringLiteral("1"))("ticaretSicilNo", {})(
            "kurumAdi", TurkishUpper(p.name))("vergiDairesi", creditor ? QString() : p.vergiDairesi)(
            "sskIsyeriSicilNo", {})("vergiNo", p.vergiNo);
        s += emptyTag("kurum", a);
    } else {
        s += personElement(p.name, p.tc, ktb, false);
    }
    s += addressElement(adres, p.il, p.ilce, p.adres, {});
    s += closeTag("kisiKurumBilgileri");
    s += creditor ? emptyTag("rolTur", Attrs()("Rol", QStringLiteral("ALACAKLI"))("rolID", QStringLiteral("21")))
                  : emptyTag("rolTur", Attrs()("Rol", QStringLiteral("BORÇLU/MÜFLİS"))("rolID", QStringLiteral("22")));
    s += lawyerRefs;
    s += closeTag("taraf");
    return s;
}

// One party element: a person creditor needs an identity number, and every
// party a province the code table knows; its lawyers are numbered once per side.
void FileBuilder::buildParty(Party& p, bool creditor)
{
    // Only a creditor who is a person needs an identity number; in check mode the party is still
    // built after the problem is recorded.
    if (creditor && !p.kurum && p.tc.isEmpty())
        missing(kCreditorIdMissing);
    try {
        // An unknown or empty province is a missing datum for either side; a database failure of
        // the lookup ends the file with kPartiesFailed.
        if (!ctx_.provinceCode(p.il))
            missing(creditor ? kCreditorPlaceMissing : kDebtorPlaceMissing);
    } catch (const db::DbError&) {
        throw Stop{kPartiesFailed};
    }
    const int ktb = ++nKtb_;
    const int adres = ++nAdres_;
    QString refs;
    try {
        if (creditor)
            creditorLawyers(p, refs);
        else
            debtorLawyer(p, refs);
    } catch (const db::DbError&) {
        throw Stop{kReferencesFailed};
    }
    try {
        tarafs_ += partyElement(p, ktb, adres, creditor, refs);
    } catch (const db::DbError&) {
        throw Stop{kPartiesFailed};
    }
}

// Reads the lawyer numbers of this creditor on this file. A lawyer already met in the file, for
// this or an earlier creditor, gets only a ref; a new one gets the next VekilKisi number and its
// element appended to vekilKisi_.
void FileBuilder::creditorLawyers(const Party& p, QString& refs)
{
    QList<qint64> ids;
    const auto qrows = sql_.rows(QStringLiteral("SELECT Icradavacivekil_avukatsira FROM icradavacivekil "
                                      "WHERE Icradavacivekil_kartsira = ? AND Icradavacivekil_davacisira = ?"),
                       {f_.Icra_sira, p.sira});
    for (const db::Row& q : qrows)
        ids << q.integer(QStringLiteral("Icradavacivekil_avukatsira"));

    for (qint64 id : ids) {
        const auto known = creditorLawyers_.constFind(id);
        if (known != creditorLawyers_.constEnd()) {
            refs += lawyerRef(*known);
            continue;
        }
        const db::Row a = ctx_.lawyer(id);
        const bool noType = !a.has(QStringLiteral("Avukat_tip")) || a.isNull(QStringLiteral("Avukat_tip"));
        const QString vergiNo = a.text(QStringLiteral("Avukat_vergino"));
        // A lawyer with neither a type nor a tax number is a missing datum; the element is still
        // written in check mode.
        if (noType && vergiNo.isEmpty())
            missing(kLawyerTaxNoMissing);
        // With no type, tip is -1, so both flags below become "H".
        const qint64 tip = noType ? -1 : a.integer(QStringLiteral("Avukat_tip"));

        const int k = ++nVekil_;
        const int ktb = ++nKtb_;
        const int adres = ++nAdres_;
        creditorLawyers_.insert(id, k);

        Attrs v;
        // Type 2 sets kurumAvukatiMi and type 1 sets sigortaliMi; any other type leaves both "H".
        v("kurumAvukatiMi", tip == 2 ? QStringLiteral("E") : QStringLiteral("H"))("avukatlikBuroAdi", {})(
            "borcluVekiliMi", QStringLiteral("H"))("vergiNo", vergiNo)(
            "sigortaliMi", tip == 1 ? QStringLiteral("E") : QStringLiteral("H"));
        QString s = openTag("VekilKisi", Attrs()("id", num("VekilKisi_", k)));
        s += emptyTag("vekil", v);
        s += personElement(a.text(QStringLiteral("Avukat_adi")), a.text(QStringLiteral("Avukat_tckimlikno")), ktb, true);
        // A creditor lawyer's address is the office address from the Context; without a buro row
        // the element has no adres.
        if (ctx_.buro)
            s += addressElement(adres, ctx_.buro->text(QStringLiteral("Buro_il")),
                                ctx_.buro->text(QStringLiteral("Buro_ilce")),
                                ctx_.buro->text(QStringLiteral("Buro_adres")), {});
        s += closeTag("VekilKisi");
        vekilKisi_ += s;
        refs += lawyerRef(k);
    }
}

// The first debtor naming a lawyer creates that lawyer's VekilKisi; later debtors of the file with
// the same name text only get a ref to it. The VekilKisi, ktb and adres numbers are taken before
// the lawyer's row is read.
void FileBuilder::debtorLawyer(const Party& p, QString& refs)
{
    const QString name = p.lawyer;
    if (name.isEmpty())
        return;
    const auto known = debtorLawyers_.constFind(name);
    if (known != debtorLawyers_.constEnd()) {
        refs += lawyerRef(*known);
        return;
    }
    const int k = ++nVekil_;
    const int ktb = ++nKtb_;
    const int adres = ++nAdres_;
    debtorLawyers_.insert(name, k);
    // Reads the lawyer's details from the first debtor row of this file whose trimmed lawyer name
    // equals the name.
    const db::Row r = sql_.first(QStringLiteral("SELECT Borclu_vekilil, Borclu_vekililce, Borclu_vekiliadres, "
                                               "Borclu_vekilvergino, Borclu_vekilkurumavukati FROM borclu, icradavali "
                                               "WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = Borclu_sira "
                                               "AND trim(Borclu_vekiliadi) = ? ORDER BY Borclu_sira"),
                                {f_.Icra_sira, name});
    if (!r.has(QStringLiteral("Borclu_vekilil")))
        return;
    Attrs v;
    v("kurumAvukatiMi", r.flag(QStringLiteral("Borclu_vekilkurumavukati")) ? QStringLiteral("E") : QStringLiteral("H"))(
        "avukatlikBuroAdi", {})("borcluVekiliMi", QStringLiteral("E"))(
        "vergiNo", r.text(QStringLiteral("Borclu_vekilvergino")))("id", num("vekil_", k));
    QString s = openTag("VekilKisi", Attrs()("id", num("VekilKisi_", k)));
    s += emptyTag("vekil", v);
    s += personElement(name, {}, ktb, true);
    const QString il = r.text(QStringLiteral("Borclu_vekilil"));
    const QString ilce = r.text(QStringLiteral("Borclu_vekililce"));
    // The address is written only when both province and district texts are present; the identity
    // number is always empty for a debtor lawyer.
    if (!il.isEmpty() && !ilce.isEmpty())
        s += addressElement(adres, il, ilce, r.text(QStringLiteral("Borclu_vekiliadres")), {});
    s += closeTag("VekilKisi");
    vekilKisi_ += s;
    refs += lawyerRef(k);
}

QString FileBuilder::item(const ItemKind& k, double value, const CurrencyCodes& cur, const QString& refs,
                          const QString& faiz)
{
    // Items whose formatted amount is zero are skipped before an id is taken, so alacakKalemi ids
    // have no gaps and callers may pass zero values freely.
    const QString amount = FormatAmount(value);
    // An item of 0,00 claims nothing (a cheque's compensation or commission
    // whose rate is not known): it is not written.
    if (amount == QLatin1String("0.00") || amount == QLatin1String("-0.00"))
        return {};
    Attrs a;
    // The same formatted amount goes to both alacakKalemTutar and alacakKalemIlkTutar; refs and
    // the faiz element are nested inside the item.
    a("alacakKalemKodTuru", QLatin1String(k.kodTuru))("alacakKalemKod", QLatin1String(k.kod))("tutarTur", cur.code)(
        "alacakKalemKodAciklama", k.kodAciklama)("aciklama", k.aciklama)("alacakKalemTutar", amount)(
        "id", num("alacakKalemi_", ++nKalem_))("alacakKalemIlkTutar", amount)("tutarAdi", cur.name)(
        "alacakKalemAdi", k.adi);
    return openTag("alacakKalemi", a) + refs + faiz + closeTag("alacakKalemi");
}

// The interest of a principal item, when the row has its interest stored.
QString FileBuilder::faiz(const db::Row& r)
{
    if (r.isNull(QStringLiteral("Tip_faiz")))
        return {};
    const InterestCodes ic = interestCodes(int(r.integer(QStringLiteral("Tip_faiztip"))));
    if (ic.code.isEmpty())
        return {};  // no interest runs after filing
    Attrs a;
    if (ic.other)
        a("faizOran", amount(r, QStringLiteral("Tip_oran")));
    a("id", num("faiz_", ++nFaiz_))("faizTipKod", ic.code)("faizTipKodAciklama", ic.name)(
        "baslangicTarihi", FormatDate(f_.Icra_takiptarihi))("faizSureTip", QStringLiteral("2"));
    return emptyTag("faiz", a);
}

// Sums the two columns as Money and claims them in lira whatever the file's currency. With no
// icraihtiyati row nothing is written, and a zero sum is dropped by item.
QString FileBuilder::attachmentItem()
{
    const db::Row r = sql_.first(QStringLiteral("SELECT Ihtiyati_ihvu, Ihtiyati_ihm FROM icraihtiyati WHERE Ihtiyati_sira = ?"),
                                {f_.Icra_sira});
    if (!r.has(QStringLiteral("Ihtiyati_ihvu")))
        return {};
    return item(kAttachmentCosts, money(r, QStringLiteral("Ihtiyati_ihvu")) + money(r, QStringLiteral("Ihtiyati_ihm")),
                liraCodes(), allRefs_);
}

// Also in lira, and written only when the value is above zero, so a negative clause amount is left
// out as well as a zero one.
QString FileBuilder::penaltyItem()
{
    const db::Row r = sql_.first(QStringLiteral("SELECT Sozlesme_cezaisartytl FROM icrasozlesme WHERE Sozlesme_sira = ?"),
                                {f_.Icra_sira});
    if (!r.has(QStringLiteral("Sozlesme_cezaisartytl")))
        return {};
    const Money v = money(r, QStringLiteral("Sozlesme_cezaisartytl"));
    if (!v.isPositive())
        return {};
    return item(kPenaltyClause, v, liraCodes(), allRefs_);
}

// The interest up to filing of every row of `table`, summed exactly.
QString FileBuilder::interestItem(const QString& table, const ItemKind& kind)
{
    if (table.isEmpty())
        return {};
    Money sum;
    const auto qrows = sql_.rows(QStringLiteral("SELECT Tip_faiz FROM %1 WHERE Tip_sira = ?").arg(table), {f_.Icra_sira});
    for (const db::Row& q : qrows)
        sum += money(q, QStringLiteral("Tip_faiz"));
    if (sum.isZero())
        return {};
    return item(kind, sum, cur_, allRefs_);
}

QString FileBuilder::joined(const std::vector<Open>& list)
{
    QString s;
    for (const Open& o : list)
        s += o.text();
    return s;
}

// Rows with a zero principal are left out entirely, with no senet number taken. Within a senet,
// the items come in this order: protest, commission, then the principal with its interest.
std::vector<Open> FileBuilder::notes(const QString& table)
{
    std::vector<Open> out;
    const auto qrows = sql_.rows(QStringLiteral("SELECT Tip_alacak, Tip_tanzim, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, "
                                      "Tip_protesto, Tip_komisyon FROM %1 WHERE Tip_sira = ? ORDER BY Tip_num")
                           .arg(table),
                       {f_.Icra_sira});
    for (const db::Row& q : qrows) {
        const Money principal = money(q, QStringLiteral("Tip_alacak"));
        if (principal.isZero())
            continue;
        Attrs a;
        a("tutarTur", cur_.code)("islemlerBasladimi", QStringLiteral("H"))("id", num("senet_", ++nSenet_))(
            "belgeninTutari", FormatAmount(principal.toDouble()))("tutarAdi", cur_.name)(
            "tanzimTarihi", date(q, QStringLiteral("Tip_tanzim")))("tanzimYeri", {})(
            "vadeTarihi", date(q, QStringLiteral("Tip_fbt")));
        Open o{openTag("senet", a), closeTag("senet")};
        // The protest is written only when it is non-zero and the commission when it is not null;
        // a zero commission is still dropped by item.
        if (!money(q, QStringLiteral("Tip_protesto")).isZero())
            o.head += item(kProtest, q.real(QStringLiteral("Tip_protesto")), cur_, allRefs_);
        if (!q.isNull(QStringLiteral("Tip_komisyon")))
            o.head += item(kCommission, q.real(QStringLiteral("Tip_komisyon")), cur_, allRefs_);
        o.head += item(kNotePrincipal, principal, cur_, allRefs_, faiz(q));
        out.push_back(std::move(o));
    }
    return out;
}

// Built like notes, from tip16302, with the cheque compensation in place of the protest; a null
// compensation or commission writes nothing.
std::vector<Open> FileBuilder::cheques()
{
    std::vector<Open> out;
    const auto qrows = sql_.rows(QStringLiteral("SELECT Tip_alacak, Tip_fbt, Tip_keside, Tip_serino, Tip_faiztip, Tip_oran, Tip_faiz, "
                                      "Tip_tazminat, Tip_komisyon FROM tip16302 WHERE Tip_sira = ? ORDER BY Tip_num"),
                       {f_.Icra_sira});
    for (const db::Row& q : qrows) {
        const Money principal = money(q, QStringLiteral("Tip_alacak"));
        if (principal.isZero())
            continue;
        Attrs a;
        a("seriNo", q.text(QStringLiteral("Tip_serino")))("tutarTur", cur_.code)(
            "tutar", FormatAmount(principal.toDouble()))("kesideYeri", {})("bankaAdi", {})(
            "islemlerBasladimi", QStringLiteral("H"))("id", num("cek_", ++nCek_))(
            "kesideTarihi", date(q, QStringLiteral("Tip_keside")))("tutarTurAciklama", cur_.name)("odemeYeri", {})(
            "ibrazTarihi", date(q, QStringLiteral("Tip_fbt")));
        Open o{openTag("cek", a), closeTag("cek")};
        if (!q.isNull(QStringLiteral("Tip_tazminat")))
            o.head += item(kChequeCompensation, q.real(QStringLiteral("Tip_tazminat")), cur_, allRefs_);
        if (!q.isNull(QStringLiteral("Tip_komisyon")))
            o.head += item(kCommission, q.real(QStringLiteral("Tip_komisyon")), cur_, allRefs_);
        o.head += item(kNotePrincipal, principal, cur_, allRefs_, faiz(q));
        out.push_back(std::move(o));
    }
    return out;
}

// Without an icrakira row the rent part is empty. There is a single kontrat, and each of its rows
// becomes a principal item with its interest. The per-file items go inside the kontrat, and the
// contract address follows it with "-1" for unknown codes.
QString FileBuilder::rentContract()
{
    const db::Row k = sql_.first(QStringLiteral("SELECT Kira_il, Kira_ilce, Kira_adresi, Kira_baslangictarihi, "
                                               "Kira_sonlanmatarihi, Kira_hazirlanistarihi, Kira_uzerindekipuldegeri, "
                                               "Kira_olmasigerekenpuldegeri, Kira_meblag FROM icrakira WHERE Kira_sira = ?"),
                                {f_.Icra_sira});
    if (!k.has(QStringLiteral("Kira_il")))
        return {};
    const QString il = k.text(QStringLiteral("Kira_il"));
    const QString ilce = k.text(QStringLiteral("Kira_ilce"));
    Attrs a;
    a("tutarTur", cur_.code)("adresAciklama", ilce + QLatin1Char('/') + il)("belgeIslemleriBaslatiliyormu",
                                                                            QStringLiteral("H"))(
        "gecerlilikSonlanmaTarihi", date(k, QStringLiteral("Kira_sonlanmatarihi")))("aciklama", {})(
        "uzerindekiPulDegeri", amount(k, QStringLiteral("Kira_uzerindekipuldegeri")))(
        "hazirlanisTarihi", date(k, QStringLiteral("Kira_hazirlanistarihi")))("id", QStringLiteral("kontrat_1"))(
        "tutarTurAciklama", cur_.name)("gecerlilikBaslangicTarihi", date(k, QStringLiteral("Kira_baslangictarihi")))(
        "belgeninTutari", amount(k, QStringLiteral("Kira_meblag")))("sozlesmeSozluBelgeli", QStringLiteral("B"))(
        "olmasiGerekenPulDegeri", amount(k, QStringLiteral("Kira_olmasigerekenpuldegeri")));

    QString s = openTag("kontratKefil", Attrs()("id", QStringLiteral("kontratKefil_1")));
    s += openTag("kontrat", a);
    const auto qrows = sql_.rows(QStringLiteral("SELECT Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz FROM %1 "
                                      "WHERE Tip_sira = ? ORDER BY Tip_num")
                           .arg(rowTableOf(f_.Icra_takiptip)),
                       {f_.Icra_sira});
    for (const db::Row& q : qrows)
        s += item(kRentPrincipal, q.real(QStringLiteral("Tip_alacak")), cur_, allRefs_, faiz(q));
    s += attachmentItem();
    s += penaltyItem();
    s += interestItem(interestTableOf(f_.Icra_takiptip), kInterestRent);
    s += closeTag("kontrat");
    // Its adres number is taken last, after all party and lawyer addresses of the file.
    s += addressElement(++nAdres_, il, ilce, k.text(QStringLiteral("Kira_adresi")), QStringLiteral("-1"));
    s += closeTag("kontratKefil");
    return s;
}

// Chooses the column list and description per type. 04999 and 15201 (and any other type routed
// here) use the basic columns, and 04905 and 05001 take their description from each row's
// Tip_aciklama.
QString FileBuilder::otherClaims()
{
    const QString t = f_.Icra_takiptip;
    QString columns;
    QString aciklama;
    if (t == QLatin1String("04902")) {
        columns = QStringLiteral("Tip_alacak, Tip_faturatarih, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, Tip_ihtar");
        aciklama = QStringLiteral("Ticari Alacak");
    } else if (t == QLatin1String("04903")) {
        columns = QStringLiteral("Tip_alacak, Tip_oncekibsmv, Tip_bsmv, Tip_ihtar, Tip_fbt, Tip_oncekifaiz, Tip_faiztip, "
                                 "Tip_oran, Tip_faiz");
        aciklama = QStringLiteral("Banka Alacağı");
    } else if (t == QLatin1String("04905") || t == QLatin1String("05001")) {
        columns = QStringLiteral("Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, Tip_aciklama");
    } else if (t == QLatin1String("04907")) {
        columns = QStringLiteral("Tip_alacak, Tip_oncekifaizkdv, Tip_faizkdv, Tip_ctv, Tip_ctvceza, Tip_fbt, "
                                 "Tip_oncekifaiz, Tip_faiztip, Tip_oran, Tip_faiz");
        aciklama = QStringLiteral("ASKİ Alacağı");
    } else if (t == QLatin1String("04908")) {
        columns = QStringLiteral("Tip_alacak, Tip_gecikme, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz");
        aciklama = QStringLiteral("TELEKOM Alacağı");
    } else {
        columns = QStringLiteral("Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz");
        aciklama = t == QLatin1String("04999") ? QStringLiteral("Haciz") : QStringLiteral("İpoteğin Paraya Çevrilmesi");
    }
    // These two types write their principal with the note-principal kind and get no penalty-clause
    // item.
    const bool mortgageOrGeneral = t == QLatin1String("04999") || t == QLatin1String("15201");

    std::vector<Open> list;
    const auto qrows = sql_.rows(QStringLiteral("SELECT %1 FROM %2 WHERE Tip_sira = ? ORDER BY Tip_num").arg(columns, rowTableOf(t)),
                       {f_.Icra_sira});
    for (const db::Row& q : qrows) {
        // An optional item of the row, written when its column is not empty.
        auto optional = [&](const char* column, const ItemKind& kind) {
            const QString c = QLatin1String(column);
            return q.isNull(c) ? QString() : item(kind, q.real(c), cur_, allRefs_);
        };
        const QString rowAciklama =
            (t == QLatin1String("04905") || t == QLatin1String("05001")) ? q.text(QStringLiteral("Tip_aciklama")) : aciklama;
        Attrs a;
        a("tutarTur", cur_.code)("tutar", amount(q, QStringLiteral("Tip_alacak")))("alacakNo", {})(
            "digerAlacakAciklama", rowAciklama)("id", num("digeralacak_", ++nDiger_))("tutarAdi", cur_.name);
        Open o{openTag("digerAlacak", a), closeTag("digerAlacak")};
        const double principal = q.real(QStringLiteral("Tip_alacak"));
        if (t == QLatin1String("04902")) {
            o.head += optional("Tip_ihtar", kNotice);
            o.head += item(kOtherPrincipal, principal, cur_, allRefs_, faiz(q));
        } else if (t == QLatin1String("04903")) {
            o.head += optional("Tip_ihtar", kNotice);
            o.head += optional("Tip_oncekibsmv", kEarlierBsmv);
            o.head += optional("Tip_bsmv", kBsmv);
            o.head += optional("Tip_oncekifaiz", kEarlierInterest);
            o.head += item(kOtherPrincipal, principal, cur_, allRefs_, faiz(q));
        } else if (t == QLatin1String("04907")) {
            o.head += optional("Tip_ctv", kCleaningTax);
            o.head += optional("Tip_ctvceza", kPenaltyCleaningTax);
            o.head += optional("Tip_oncekifaizkdv", kEarlierPenaltyVat);
            o.head += optional("Tip_faizkdv", kPenaltyVat);
            o.head += optional("Tip_oncekifaiz", kEarlierInterest);
            o.head += item(kOtherPrincipal, principal, cur_, allRefs_, faiz(q));
        } else if (t == QLatin1String("04908")) {
            o.head += item(kOtherPrincipal, principal, cur_, allRefs_, faiz(q));
            // For 04908 the late fee follows the principal, while for the other types the extra
            // items come before it.
            o.head += optional("Tip_gecikme", kLateFee);
        } else if (mortgageOrGeneral) {
            o.head += item(kNotePrincipal, principal, cur_, allRefs_, faiz(q));
        } else {
            o.head += item(kOtherPrincipal, principal, cur_, allRefs_, faiz(q));
        }
        list.push_back(std::move(o));
    }
    // The per-file items go into the last digerAlacak; a file with no rows gets none of them.
    if (!list.empty()) {
        Open& last = list.back();
        last.head += attachmentItem();
        if (!mortgageOrGeneral)
            last.head += penaltyItem();
        last.head += interestItem(interestTableOf(t), kInterestOther);
    }
    return joined(list);
}

// Parameters go in placeholder order: the file number first, then those of creditorCondition.
QString FileBuilder::judgmentItems(const QString& creditorCondition, const QVariantList& params, const QString& refs,
                                   bool withInterest)
{
    QString s;
    const auto qrows = sql_.rows(QStringLiteral("SELECT Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, Alacaktip_adi "
                                      "FROM tip05301, alacaktip WHERE Tip_sira = ? AND %1 "
                                      "AND Tip_alacaktip = Alacaktip_no ORDER BY Tip_num")
                           .arg(creditorCondition),
                       QVariantList{f_.Icra_sira} + params);
    for (const db::Row& q : qrows)
        s += item(judgmentKind(q.text(QStringLiteral("Alacaktip_adi"))), q.real(QStringLiteral("Tip_alacak")), cur_, refs,
                  withInterest ? faiz(q) : QString());
    return s;
}

QString FileBuilder::judgment()
{
    const db::Row r = sql_.first(QStringLiteral("SELECT Ilam_mahkemeilce, Ilam_mahkemeno, Ilam_mahkemeadi, Ilam_esasyil, "
                                               "Ilam_esasno, Ilam_kararyil, Ilam_kararno, Ilam_davatarihi, "
                                               "Ilam_karartarihi, Ilam_tip FROM icrailam WHERE Ilam_sira = ?"),
                                {f_.Icra_sira});
    // The judgment row is required; in check mode the problem is recorded and the part is left
    // empty, in run mode the export stops.
    if (!r.has(QStringLiteral("Ilam_tip"))) {
        // A judgment proceeding cannot be filed without its judgment.
        if (problems_)
            *problems_ << kClaimsFailed + fileTag(f_);
        else
            throw Stop{kClaimsFailed + fileTag(f_)};
        return {};
    }
    const QString tip = r.text(QStringLiteral("Ilam_tip"));
    Attrs a;
    a("ilamDosyaNoYil", r.text(QStringLiteral("Ilam_esasyil")))("ilamDosyaSira", r.text(QStringLiteral("Ilam_esasno")))(
        "ilamTarihi", date(r, QStringLiteral("Ilam_karartarihi")))("id", QStringLiteral("ilam_1"))(
        "ilamKararNoYil", r.text(QStringLiteral("Ilam_kararyil")))("ilamKararSira", r.text(QStringLiteral("Ilam_kararno")))(
        "ilamKurumAd", r.text(QStringLiteral("Ilam_mahkemeilce")) + QLatin1Char(' ') + r.text(QStringLiteral("Ilam_mahkemeadi")))(
        "ilamKurumTip", tip.isEmpty() ? QStringLiteral("0") : tip);

    QString debtorRefs;
    for (const Party& d : debtors_)
        debtorRefs += QStringLiteral("<ref to=\"taraf\" id=\"taraf_%1\" />").arg(d.taraf);

    QString s = openTag("ilam", a);
    // Rows without a creditor name refer to every party and carry no interest; each creditor's
    // rows refer to that creditor and all debtors, with interest.
    s += judgmentItems(QStringLiteral("Tip_alacakliadi IS NULL"), {}, allRefs_, false);
    for (const Party& c : creditors_)
        s += judgmentItems(QStringLiteral("Tip_alacakliadi = ?"), {c.sira},
                           QStringLiteral("<ref to=\"taraf\" id=\"taraf_%1\"/>").arg(c.taraf) + debtorRefs, true);
    s += attachmentItem();
    s += interestItem(interestTableOf(f_.Icra_takiptip), kInterestNotes);
    // The security element is written whenever an icraihtiyati row exists, whatever its value.
    const db::Row t = sql_.first(QStringLiteral("SELECT Ihtiyati_teminat FROM icraihtiyati WHERE Ihtiyati_sira = ?"),
                                {f_.Icra_sira});
    if (t.has(QStringLiteral("Ihtiyati_teminat"))) {
        Attrs ta;
        ta("teminatiVerenKurum", {})("id", QStringLiteral("teminat_1"))("tahsilatMakbuzNo", {})(
            "teminatTutar", FormatStored(t.value(QStringLiteral("Ihtiyati_teminat"))))("ilamAciklama", {})(
            "teminatNo", {});
        s += emptyTag("teminat", ta);
    }
    s += closeTag("ilam");
    return s;
}

QString FileBuilder::claimPart()
{
    // Dispatches on the claim part fixed in the constructor; None gives an empty claim part.
    switch (part_) {
    case ClaimPart::None: return {};
    case ClaimPart::Notes: {
        std::vector<Open> senets = notes(rowTableOf(f_.Icra_takiptip));
        if (!senets.empty()) {
            senets.back().head += attachmentItem();
            senets.back().head += penaltyItem();
            senets.back().head += interestItem(interestTableOf(f_.Icra_takiptip), kInterestNotes);
        }
        return joined(senets);
    }
    case ClaimPart::NotesAndCheques: {
        // The cheques are built first: the per-file costs go into the last
        // cheque when there is one.
        std::vector<Open> ceks = cheques();
        if (!ceks.empty()) {
            ceks.back().head += attachmentItem();
            ceks.back().head += penaltyItem();
            ceks.back().head += interestItem(QStringLiteral("tip16302"), kInterestNotes);
        }
        // When there are cheques, the attachment and penalty items are already in the last cheque.
        // Each list gets the interest item of its own table. Notes are written before cheques, so
        // cheque items carry lower alacakKalemi ids than the note items printed before them.
        std::vector<Open> senets = notes(QStringLiteral("tip16301"));
        if (!senets.empty()) {
            if (ceks.empty()) {
                senets.back().head += attachmentItem();
                senets.back().head += penaltyItem();
            }
            senets.back().head += interestItem(QStringLiteral("tip16301"), kInterestNotes);
        }
        return joined(senets) + joined(ceks);
    }
    case ClaimPart::RentContract: return rentContract();
    case ClaimPart::OtherClaims: return otherClaims();
    case ClaimPart::Judgment: return judgment();
    }
    return {};
}

}  // namespace

ETakipExport::ETakipExport(db::Database& db) : ctx_(std::make_unique<Context>(db)) {}

ETakipExport::~ETakipExport() = default;

// An empty list fails at once with kNoFileSelected. A Stop from the header load or from any file
// discards everything built so far, so a document is returned only when every file was built.
ExportOutcome ETakipExport::run(const std::vector<ExportFile>& files)
{
    ExportOutcome out;
    if (files.empty()) {
        out.message = kNoFileSelected;
        return out;
    }
    QString doc;
    // One read transaction: every file is read as of one moment, and the
    // embedded engine takes its lock once instead of once per statement.
    db::Transaction snapshot(ctx_->db);
    try {
        try {
            ctx_->load();
        } catch (const db::DbError&) {
            throw Stop{kHeaderFailed};
        }
        doc = kHeader;
        for (const ExportFile& f : files)
            doc += FileBuilder(ctx_->db, *ctx_, f, nullptr).build();
        doc += kFooter;
    } catch (const Stop& s) {
        out.message = s.message;
        return out;
    }
    out.ok = true;
    // Encoded as UTF-8, the encoding the header declares.
    out.document = doc.toUtf8();
    return out;
}

// Returns every problem found, one message per entry, each ending in its file tag; an empty list
// means no problem was found. The built text is discarded.
QStringList ETakipExport::check(const std::vector<ExportFile>& files)
{
    QStringList problems;
    if (files.empty())
        return {kNoFileSelected};
    db::Transaction snapshot(ctx_->db);
    try {
        ctx_->load();
    } catch (const db::DbError&) {
        return {kHeaderFailed};
    }
    for (const ExportFile& f : files) {
        try {
            // Missing data are recorded inside the builder; only a database failure or a missing
            // judgment in run mode would throw, and here the first one ends just this file.
            FileBuilder(ctx_->db, *ctx_, f, &problems).build();
        } catch (const Stop& s) {
            // A database failure ends the file; its message names the file.
            problems << s.message + fileTag(f);
        }
    }
    return problems;
}

}  // namespace icra::etakip
