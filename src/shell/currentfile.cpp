/*
 * Reads the current file's icra row and its linked rows for the main window, and maps the header
 * codes to display texts. loadFileHeader copies each column into a FileHeader, keeping the row
 * version as read. Creditors, debtors, notes and open tasks each come from their own query keyed
 * by the file's Icra_sira. markTaskDone takes the version read by openTasks and passes it to
 * db::updateVersioned.
 */
#include "shell/currentfile.h"

#include "schema/rowconflict.h"

#include <QHash>
#include <QStringList>

#include <utility>

namespace icra::shell {

bool FileHeader::isLira() const
{
    // A blank currency counts as lira along with "TL" and "YTL"; any other code, such as "USD",
    // makes the file a foreign-currency one.
    const QString c = Icra_parabirimi.trimmed();
    return c.isEmpty() || c == QLatin1String("TL") || c == QLatin1String("YTL");
}

bool FileHeader::isClosed() const
{
    // Blank and "0" mean open; any other text, for example "1" (İnfaz), counts as closed.
    const QString s = Icra_durum.trimmed();
    return !s.isEmpty() && s != QLatin1String("0");
}

std::optional<FileHeader> loadFileHeader(db::Database& db, qint64 icraSira)
{
    const db::Row r = db.first(QStringLiteral("SELECT * FROM icra WHERE Icra_sira = ?"), {icraSira});
    // A Row without the Icra_sira column means no row matched the key.
    if (!r.has(QStringLiteral("Icra_sira")))
        return std::nullopt;
    FileHeader f;
    f.Icra_sira = r.integer(QStringLiteral("Icra_sira"));
    f.Icra_foyyil = static_cast<int>(r.integer(QStringLiteral("Icra_foyyil")));
    f.Icra_foyno = static_cast<int>(r.integer(QStringLiteral("Icra_foyno")));
    f.Icra_takiptip = r.text(QStringLiteral("Icra_takiptip"));
    f.Icra_klasor = r.text(QStringLiteral("Icra_klasor"));
    f.Icra_mudurluguadi = r.text(QStringLiteral("Icra_mudurluguadi"));
    // The office and the file number stay null QVariants when their column is null, so a missing
    // value can be told apart from 0.
    f.Icra_mudurlugu = r.isNull(QStringLiteral("Icra_mudurlugu")) ? QVariant() : QVariant(r.integer(QStringLiteral("Icra_mudurlugu")));
    f.Icra_dosyayil = r.text(QStringLiteral("Icra_dosyayil"));
    f.Icra_dosyano = r.isNull(QStringLiteral("Icra_dosyano")) ? QVariant() : QVariant(r.integer(QStringLiteral("Icra_dosyano")));
    f.Icra_takiptarihi = r.date(QStringLiteral("Icra_takiptarihi"));
    f.Icra_bk84 = r.flag(QStringLiteral("Icra_bk84"));
    f.Icra_parabirimi = r.text(QStringLiteral("Icra_parabirimi"));
    f.Icra_dovizkuru = r.real(QStringLiteral("Icra_dovizkuru"));
    f.Icra_durum = r.text(QStringLiteral("Icra_durum"));
    f.Icra_kapanistarihi = r.date(QStringLiteral("Icra_kapanistarihi"));
    f.Icra_tahsilharciharicen = r.flag(QStringLiteral("Icra_tahsilharciharicen"));
    f.Satir_surum = static_cast<int>(r.integer(QStringLiteral("Satir_surum")));
    return f;
}

QString proceedingTypeName(const QString& code)
{
    // Looked up linearly after trimming; "00001" is not in the table, so it and any unknown code
    // give an empty string.
    static const std::pair<const char*, const char*> names[] = {
        {"05401", "MENKUL TESLİMİ VEYA GAYRIMENKUL TAHLİYE VE TESLİMİ (54)"},
        {"05501", "ÇOCUK TESLİMİ VEYA ÇOCUKLA KİŞİSEL İLİŞKİ (55)"},
        {"05301", "İLAMLI İCRA EMRİ (53)"},
        {"15101", "İPOTEĞİN PARAYA ÇEVRİLMESİ (İLAMLI) (151)"},
        {"04901", "İLAMSIZ (49) - SENEDE BAĞLI ADİ ALACAK"},
        {"04902", "İLAMSIZ (49) - TİCARİ ALACAK"},
        {"04903", "İLAMSIZ (49) - BANKA ALACAĞI"},
        {"04904", "İLAMSIZ (49) - KİRA ALACAĞI"},
        {"04905", "İLAMSIZ (49) - DİĞER ALACAK"},
        {"04907", "İLAMSIZ (49) - ASKİ ALACAĞI"},
        {"04908", "İLAMSIZ (49) - TELEKOM ALACAĞI"},
        {"04999", "İLAMSIZ (49) - GENEL"},
        {"05001", "MENKUL REHNİNİN PARAYA ÇEVRİLMESİ (50)"},
        {"15201", "İPOTEĞİN PARAYA ÇEVRİLMESİ (152)"},
        {"16301", "KAMBİYO SENETLERİYLE İCRA TAKİBİ (163)"},
        {"15301", "İFLAS YOLU İLE ADİ TAKİP (153)"},
        {"05201", "KAMBİYO SENETLERİYLE İFLAS TAKİBİ (52)"},
        {"05101", "ADİ KİRA VE HASILAT KİRASI (51)"},
        {"05199", "ADİ KİRA VE HASILAT KİRASI (51) - GENEL"},
        {"05601", "İLAMSIZ TAHLİYE (56)"},
    };
    const QString c = code.trimmed();
    for (const auto& [k, name] : names)
        if (c == QLatin1String(k))
            return QString::fromUtf8(name);
    return {};
}

QString fileStateName(const QString& state)
{
    const QString s = state.trimmed();
    if (s == QLatin1String("1")) return QStringLiteral("İnfaz");
    if (s == QLatin1String("2")) return QStringLiteral("Atıl");
    if (s == QLatin1String("3")) return QStringLiteral("İade");
    // Everything other than "1", "2" and "3", including blank and "0", is shown as Derdest.
    return QStringLiteral("Derdest");
}

QString currencyName(const QString& code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("TL")) return QStringLiteral("Türk Lirası");
    if (c == QLatin1String("YTL")) return QStringLiteral("Yeni Türk Lirası");
    if (c == QLatin1String("USD")) return QStringLiteral("Amerikan Doları");
    if (c == QLatin1String("EUR")) return QStringLiteral("Euro");
    if (c == QLatin1String("DM")) return QStringLiteral("Alman Markı");
    if (c == QLatin1String("GBP")) return QStringLiteral("İngiliz Sterlini");
    // An unknown code is its own display text, trimmed: " CHF " gives "CHF".
    return c;
}

bool filedAfter(const FileHeader& file, QDate accountDate)
{
    // False when either date is invalid; true only when the filing date is strictly later, e.g.
    // filed 10.03.2024 with an account date of 09.03.2024, while equal dates give false.
    return file.Icra_takiptarihi.isValid() && accountDate.isValid() && file.Icra_takiptarihi > accountDate;
}

std::vector<PartyCard> fileCreditors(db::Database& db, qint64 icraSira)
{
    // The lawyers shown are those linked to the creditor in this file (the
    // ones the lawyer's fee counts), not the client's general display text.
    QHash<qint64, QStringList> lawyers;
    // The first pass groups the linked lawyer names by creditor key, ordered by Avukat_sira so the
    // joined text has a fixed order.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Icradavacivekil_davacisira, Avukat_adi FROM icradavacivekil, avukat "
                                                   "WHERE Icradavacivekil_kartsira = ? "
                                                   "AND Icradavacivekil_avukatsira = Avukat_sira ORDER BY Avukat_sira"),
                                    {icraSira}))
        lawyers[r.integer(QStringLiteral("Icradavacivekil_davacisira"))] << r.text(QStringLiteral("Avukat_adi"));
    std::vector<PartyCard> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Muvekkil_adi, Muvekkil_sira FROM muvekkil, icradavaci "
                                                   "WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = Muvekkil_sira "
                                                   "ORDER BY Muvekkil_sira"),
                                    {icraSira})) {
        const qint64 key = r.integer(QStringLiteral("Muvekkil_sira"));
        // A creditor with no linked lawyer gets an empty vekili, since value() of a missing key is
        // an empty list; lawyers "A" and "B" give "A - B".
        out.push_back({key, r.text(QStringLiteral("Muvekkil_adi")), lawyers.value(key).join(QStringLiteral(" - "))});
    }
    return out;
}

std::vector<PartyCard> fileDebtors(db::Database& db, qint64 icraSira)
{
    std::vector<PartyCard> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Borclu_adi, Borclu_sira FROM borclu, icradavali "
                                                   "WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = Borclu_sira "
                                                   "ORDER BY Borclu_sira"),
                                    {icraSira}))
        out.push_back({r.integer(QStringLiteral("Borclu_sira")), r.text(QStringLiteral("Borclu_adi")), {}});
    return out;
}

QString fileNotes(db::Database& db, qint64 icraSira)
{
    // The note row is keyed by the file's Icra_sira in Notlar_sira; a Row without Notlar_metin
    // means there is no note and gives "".
    const db::Row r = db.first(QStringLiteral("SELECT * FROM icranotlar WHERE Notlar_sira = ?"), {icraSira});
    return r.has(QStringLiteral("Notlar_metin")) ? r.text(QStringLiteral("Notlar_metin")) : QString();
}

std::vector<OpenTask> openTasks(db::Database& db, qint64 icraSira)
{
    std::vector<OpenTask> out;
    // The IS NULL branch is needed because "Islemler_durum <> 1" is not true for a NULL state in
    // SQL, and such tasks count as not done.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM icraislemlery WHERE Islemler_dosyano = ? "
                                                   "AND ((Islemler_durum <> 1) OR (Islemler_durum IS NULL)) "
                                                   "ORDER BY Islemler_baslangictarihi DESC"),
                                    {icraSira}))
        out.push_back({r.integer(QStringLiteral("Islemler_sira")), r.date(QStringLiteral("Islemler_baslangictarihi")),
                       static_cast<int>(r.integer(QStringLiteral("Islemler_gun"))),
                       r.text(QStringLiteral("Islemler_aciklama")), r.text(QStringLiteral("Islemler_sonuc")),
                       static_cast<int>(r.integer(db::kRowVersion))});
    return out;
}

void markTaskDone(db::Database& db, qint64 islemlerSira, int version)
{
    // The parameters fill the SET placeholder with true and then the WHERE placeholder with the
    // key, in that order; `version` must be the Satir_surum that openTasks read for this task.
    db::updateVersioned(db, QStringLiteral("icraislemlery"), QStringLiteral("Islemler_durum = ?"),
                        QStringLiteral("Islemler_sira = ?"), {true, islemlerSira}, version);
}

}  // namespace icra::shell
