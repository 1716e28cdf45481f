/*
 * Loads files and the reference tables from the database into the calculation's input structures,
 * and writes back what the calculation produces. Every read goes through Cursor, which reads
 * columns by position and names the table, column and file of an amount it cannot read.
 * loadRecords splits the keys into batches. For each batch, keyFilter builds one `in` clause that
 * serves the `icra` read, one read per claim table, and a single union of eleven sources.
 * Reference data is loaded separately and joined to a file by withReference, so a run over many
 * files can load it once.
 */
#include "calc/fileloader.h"

#include "calc/filekind.h"
#include "schema/database.h"
#include "schema/rowconflict.h"
#include "schema/statementcount.h"
#include "schema/tabledef.h"
#include "schema/tables_groups.h"
#include "schema/worktables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace icra::calc {

namespace {

// Reads a result by column position, straight from the driver: a run over
// every file of an office reads hundreds of thousands of rows. Values are
// converted as db::Row converts them.
class Cursor {
public:
    // A statement without parameters runs directly. One with parameters is prepared, and each
    // value is converted by the connection's dialect and bound in the order given. Rows are read
    // once and in order only, so the query is forward-only. A failure throws DbError with the
    // server's own text, or Qt's error text when the server gave none.
    Cursor(db::Database& db, const QString& sql, const QVariantList& params) : q_(db.handle())
    {
        db::noteStatementSent();
        q_.setForwardOnly(true);
        bool ok = false;
        if (params.isEmpty()) {
            ok = q_.exec(sql);  // nothing to bind: no statement to prepare
        } else {
            ok = q_.prepare(sql);
            if (ok) {
                for (const QVariant& p : params)
                    q_.addBindValue(db.dialect().toDb(p));
                ok = q_.exec();
            }
        }
        if (!ok) {
            const QSqlError e = q_.lastError();
            const QString text = e.databaseText().trimmed();
            throw db::DbError(text.isEmpty() ? e.text().trimmed() : text);
        }
    }

    bool next() { return q_.next(); }
    bool isNull(int i) const { return q_.isNull(i); }
    // A null reads as 0, so a null key, type or count becomes 0.
    qint64 integer(int i) const { return q_.isNull(i) ? 0 : q_.value(i).toLongLong(); }

    // Names the table the next amounts come from and the column of the file
    // key (-1 for a reference table), for the message of an unreadable one.
    // `columns` names the columns by position where the result's own names
    // do not tell them.
    void setSource(const QString& table, int fileColumn = -1, const QStringList& columns = {})
    {
        // The settings hold for every later money() call until the next setSource. The union
        // reader therefore resets them on each row.
        table_ = table;
        fileColumn_ = fileColumn;
        columns_ = columns;
    }
    // An empty amount is 0; see StoredAmount().
    Money money(int i) const
    {
        // A name given in `columns` wins over the result's own name. The union query needs this
        // because its amount columns are named a, b and c. When a file column is set, the file key
        // for the message is read from that position of the same row.
        const QString column = i < columns_.size() && !columns_[i].isEmpty() ? columns_[i] : resultColumn(i);
        return StoredAmount(q_.value(i), table_, column, fileColumn_ >= 0 ? integer(fileColumn_) : 0);
    }
    QString text(int i) const { return q_.isNull(i) ? QString() : q_.value(i).toString().trimmed(); }
    bool flag(int i) const
    {
        // Text counts as true only for "1", "true" or "t", in any case; a number counts as true
        // when it is non-zero. Null and any other text are false.
        const QVariant v = q_.value(i);
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
        }
        return v.toLongLong() != 0;
    }
    QDate date(int i) const
    {
        const QVariant v = q_.value(i);
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.typeId() == QMetaType::QDate)
            return v.toDate();
        // "yyyy-MM-dd", with or without a time after it: the date part.
        const QString s = v.toString().trimmed();
        // Tried in turn: a native date or date-time, the leading date part of the text, then a
        // full date-time in three formats. Text matching none of these gives an invalid date, and
        // several loaders drop rows with one.
        if (const QDate d = db::datePartOf(s); d.isValid())
            return d;
        if (s.isEmpty())
            return {};
        QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODate);
        return dt.date();
    }

private:
    // The result's own name of column `i`. The driver builds a whole record
    // to tell it, so the names are asked for once.
    QString resultColumn(int i) const
    {
        // The names are fetched on the first call only. An index beyond the record gives an empty
        // name.
        if (resultColumns_.isEmpty()) {
            const QSqlRecord r = q_.record();
            for (int k = 0; k < r.count(); ++k)
                resultColumns_ << r.fieldName(k);
        }
        return resultColumns_.value(i);
    }

    QSqlQuery q_;
    QString table_;
    int fileColumn_ = -1;
    QStringList columns_;
    // Filled on first use from const methods, which is why it is mutable.
    mutable QStringList resultColumns_;
};

// Example: 3 gives "?, ?, ?", and 0 gives an empty string.
QString marks(std::size_t n)
{
    QString s;
    s.reserve(int(n * 3));
    for (std::size_t i = 0; i < n; ++i)
        s += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return s;
}

// The union statement repeats the key filter once per part, and positional binding needs the
// values again for each occurrence. For example, 2 keys and 11 parts give 22 values.
QVariantList repeated(const QVariantList& params, int times)
{
    QVariantList out;
    out.reserve(params.size() * times);
    for (int i = 0; i < times; ++i)
        out += params;
    return out;
}

// Of two attachments of a file, whether `a` comes first: decided earlier (a
// decision date before none), then by fee and cost.
bool attachmentFirst(const AttachmentRow& a, const AttachmentRow& b)
{
    // An attachment with a decision date comes before one without. Ties are broken by the earlier
    // date, then the lower `Ihtiyati_ihvu`, then the lower `Ihtiyati_ihm`, so the choice among
    // differing rows does not depend on the order the database returns them.
    if (a.Ihtiyati_karartarihi.isValid() != b.Ihtiyati_karartarihi.isValid())
        return a.Ihtiyati_karartarihi.isValid();
    if (a.Ihtiyati_karartarihi != b.Ihtiyati_karartarihi)
        return a.Ihtiyati_karartarihi < b.Ihtiyati_karartarihi;
    if (a.Ihtiyati_ihvu != b.Ihtiyati_ihvu)
        return a.Ihtiyati_ihvu < b.Ihtiyati_ihvu;
    return a.Ihtiyati_ihm < b.Ihtiyati_ihm;
}

QVariantList keyParams(const std::vector<qint64>& keys)
{
    QVariantList params;
    params.reserve(qsizetype(keys.size()));
    for (qint64 k : keys)
        params << k;
    return params;
}

// The claim item columns, in the order they are selected when a table has them.
enum ClaimColumn {
    // The enumerator order is the select order and must match ClaimColumnNames entry for entry.
    // ClaimColumnCount sizes both arrays.
    ColTip_num, ColTip_alacak, ColTip_fbt, ColTip_faiztip, ColTip_oran, ColTip_faiz, ColTip_protesto,
    ColTip_komisyon, ColTip_ihtar, ColTip_oncekifaiz, ColTip_oncekibsmv, ColTip_bsmv, ColTip_oncekifaizkdv,
    ColTip_faizkdv, ColTip_ctv, ColTip_ctvceza, ColTip_gecikme, ColTip_tazminat, ColTip_alacaktip,
    ColTip_alacakliadi, ClaimColumnCount
};
const char* const ClaimColumnNames[ClaimColumnCount] = {
    "Tip_num", "Tip_alacak", "Tip_fbt", "Tip_faiztip", "Tip_oran", "Tip_faiz", "Tip_protesto", "Tip_komisyon",
    "Tip_ihtar", "Tip_oncekifaiz", "Tip_oncekibsmv", "Tip_bsmv", "Tip_oncekifaizkdv", "Tip_faizkdv", "Tip_ctv",
    "Tip_ctvceza", "Tip_gecikme", "Tip_tazminat", "Tip_alacaktip", "Tip_alacakliadi"};

// The claim item columns one claim table has: the select list (`Tip_sira`
// first) and where each column is in it.
struct ClaimColumns {
    QString select;
    int position[ClaimColumnCount];  // -1 when the table lacks the column

    // The item of the cursor's row; its place among the file's rows is set later.
    ClaimItem read(const Cursor& c, ClaimTable table) const
    {
        // An amount or small-number column the table lacks reads as 0, so items of that table
        // carry 0 for it.
        const auto amount = [&](ClaimColumn col) { return position[col] < 0 ? Money() : c.money(position[col]); };
        const auto small = [&](ClaimColumn col) {
            return position[col] < 0 ? 0 : static_cast<int>(c.integer(position[col]));
        };
        ClaimItem i;
        i.table = table;
        i.Tip_num = c.integer(position[ColTip_num]);
        i.Tip_alacak = amount(ColTip_alacak);
        i.Tip_fbt = position[ColTip_fbt] < 0 ? QDate() : c.date(position[ColTip_fbt]);
        // An absent or null interest type becomes NoInterestType rather than 0, because 0 is
        // itself an interest type with its own whole-month rule.
        i.Tip_faiztip = position[ColTip_faiztip] < 0 || c.isNull(position[ColTip_faiztip]) ? NoInterestType
                                                                                             : small(ColTip_faiztip);
        i.Tip_oran = amount(ColTip_oran);
        i.Tip_faiz = amount(ColTip_faiz);
        i.Tip_protesto = amount(ColTip_protesto);
        i.Tip_komisyon = amount(ColTip_komisyon);
        i.Tip_ihtar = amount(ColTip_ihtar);
        i.Tip_oncekifaiz = amount(ColTip_oncekifaiz);
        i.Tip_oncekibsmv = amount(ColTip_oncekibsmv);
        i.Tip_bsmv = amount(ColTip_bsmv);
        i.Tip_oncekifaizkdv = amount(ColTip_oncekifaizkdv);
        i.Tip_faizkdv = amount(ColTip_faizkdv);
        i.Tip_ctv = amount(ColTip_ctv);
        i.Tip_ctvceza = amount(ColTip_ctvceza);
        i.Tip_gecikme = amount(ColTip_gecikme);
        i.Tip_tazminat = amount(ColTip_tazminat);
        i.Tip_alacaktip = small(ColTip_alacaktip);
        i.Tip_alacakliadi = small(ColTip_alacakliadi);
        return i;
    }
};

ClaimColumns claimColumns(ClaimTable table)
{
    // Columns are taken from the schema definition, so one select fits each table whatever subset
    // of the columns it has. Example: in a table without `Tip_fbt`, `Tip_num` is at 1,
    // `Tip_alacak` at 2 and `Tip_faiztip` at 3.
    const schema::TableDef* def = schema::findTable(ClaimTableName(table));
    ClaimColumns out;
    QStringList select{QStringLiteral("Tip_sira")};
    for (int col = 0; col < ClaimColumnCount; ++col) {
        const QString name = QLatin1String(ClaimColumnNames[col]);
        const bool present = def && std::any_of(def->columns.begin(), def->columns.end(),
                                                [&](const schema::ColumnDef& c) { return c.name == name; });
        out.position[col] = present ? int(select.size()) : -1;
        if (present)
            select << (col == ColTip_fbt ? QStringLiteral("cast(Tip_fbt as varchar(10))") : name);
    }
    out.select = select.join(QStringLiteral(", "));
    return out;
}

}  // namespace

namespace {
// The columns of `parametre` in the order loadParameters() selects them.
const char* const kParameterColumns[] = {
    "Parametre_tarih",        "Parametre_faiz",         "Parametre_komisyon",     "Parametre_protesto",
    "Parametre_cezai",        "Parametre_tazminat",     "Parametre_fon",          "Parametre_bsmv",
    "Parametre_pesinharc",    "Parametre_basvuruharci", "Parametre_vekaletharci", "Parametre_baropulu",
    "Parametre_dosyamasrafi", "Parametre_postagideri",  "Parametre_evrakgideri",  "Parametre_damgapulu1",
    "Parametre_damgapulu2",   "Parametre_tahsilharci1", "Parametre_tahsilharci2", "Parametre_tahsilharci3",
    "Parametre_teminatorani",
};
}  // namespace

std::vector<ParameterRow> FileLoader::loadParameters()
{
    std::vector<ParameterRow> out;
    // The select list must stay in the order of kParameterColumns, because the loop below uses the
    // same positions to record which columns were null.
    Cursor c(db_,
             QStringLiteral("select Parametre_tarih, Parametre_faiz, Parametre_komisyon, Parametre_protesto, "
                            "Parametre_cezai, Parametre_tazminat, Parametre_fon, Parametre_bsmv, Parametre_pesinharc, "
                            "Parametre_basvuruharci, Parametre_vekaletharci, Parametre_baropulu, "
                            "Parametre_dosyamasrafi, Parametre_postagideri, Parametre_evrakgideri, "
                            "Parametre_damgapulu1, Parametre_damgapulu2, Parametre_tahsilharci1, "
                            "Parametre_tahsilharci2, Parametre_tahsilharci3, Parametre_teminatorani "
                            "from parametre order by Parametre_tarih"),
             {});
    c.setSource(QStringLiteral("parametre"));
    while (c.next()) {
        ParameterRow p;
        p.Parametre_tarih = c.date(0);
        Parameters& v = p.values;
        v.Parametre_faiz = c.money(1);
        v.Parametre_komisyon = c.money(2);
        v.Parametre_protesto = c.money(3);
        v.Parametre_cezai = c.money(4);
        v.Parametre_tazminat = c.money(5);
        v.Parametre_fon = c.money(6);
        v.Parametre_bsmv = c.money(7);
        v.Parametre_pesinharc = c.money(8);
        v.Parametre_basvuruharci = c.money(9);
        v.Parametre_vekaletharci = c.money(10);
        v.Parametre_baropulu = c.money(11);
        v.Parametre_dosyamasrafi = c.money(12);
        v.Parametre_postagideri = c.money(13);
        v.Parametre_evrakgideri = c.money(14);
        v.Parametre_damgapulu1 = c.money(15);
        v.Parametre_damgapulu2 = c.money(16);
        v.Parametre_tahsilharci1 = c.money(17);
        v.Parametre_tahsilharci2 = c.money(18);
        v.Parametre_tahsilharci3 = c.money(19);
        v.Parametre_teminatorani = c.money(20);
        // Position 0 is the date, so the loop starts at 1. A null column already reads as 0, so
        // its name in `unknown` is what keeps an empty parameter apart from a real 0.
        for (int i = 1; i < int(std::size(kParameterColumns)); ++i) {
            if (c.isNull(i))
                v.unknown.insert(QLatin1String(kParameterColumns[i]));
        }
        // Rows without a valid date are dropped, since they could not be given a day from which
        // they apply.
        if (p.Parametre_tarih.isValid())
            out.push_back(p);
    }
    // The stable sort keeps rows of the same date in the order the database returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](const ParameterRow& a, const ParameterRow& b) { return a.Parametre_tarih < b.Parametre_tarih; });
    return out;
}

RateBook FileLoader::loadRates()
{
    RateBook book;
    // Both rate tables together; identical rows count once. Rows of one
    // type and date come lowest rate first.
    Cursor c(db_,
             QStringLiteral("select Faiz_tip, Faiz_tarih, Faiz_oran from faiz union "
                            "select Faiz_tip, Faiz_tarih, Faiz_oran from faizx order by Faiz_tip, Faiz_tarih, Faiz_oran"),
             {});
    // The source named in an amount error covers both tables, because the union does not tell
    // which table a row came from.
    c.setSource(QStringLiteral("faiz / faizx"));
    while (c.next()) {
        const QDate d = c.date(1);
        // Rows without a valid date are skipped. A null type code reads as 0.
        if (d.isValid())
            book.byType[static_cast<int>(c.integer(0))].push_back({d, c.money(2)});
    }
    // Sorting by date alone keeps, within one date, the lowest-rate-first order of the query.
    for (auto& [type, rows] : book.byType)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RateRow& a, const RateRow& b) { return a.Faiz_tarih < b.Faiz_tarih; });
    return book;
}

std::vector<TariffBracket> FileLoader::loadTariff()
{
    std::vector<TariffBracket> out;
    Cursor c(db_,
             QStringLiteral("select Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
                            "Parametreav_oran, Parametreav_deger from parametreav "
                            "order by Parametreav_tarih, Parametreav_pos"),
             {});
    c.setSource(QStringLiteral("parametreav"));
    while (c.next()) {
        TariffBracket b;
        b.Parametreav_tarih = c.date(0);
        b.Parametreav_pos = static_cast<int>(c.integer(1));
        b.Parametreav_dilimalt = c.money(2);
        b.Parametreav_dilimust = c.money(3);
        b.Parametreav_oran = c.money(4);
        b.Parametreav_deger = c.money(5);
        // Brackets keep the query's date and position order; undated brackets are dropped.
        if (b.Parametreav_tarih.isValid())
            out.push_back(b);
    }
    return out;
}

std::vector<LawyerFeeMinimum> FileLoader::loadLawyerMinimums()
{
    std::vector<LawyerFeeMinimum> out;
    Cursor c(db_,
             QStringLiteral("select Avukatlikasgari_tarih, Avukatlikasgari_tutar from avukatlikasgari "
                            "order by Avukatlikasgari_tarih"),
             {});
    c.setSource(QStringLiteral("avukatlikasgari"));
    while (c.next()) {
        LawyerFeeMinimum m;
        m.Avukatlikasgari_tarih = c.date(0);
        // A null amount is not read, which leaves the field at its default.
        if (!c.isNull(1))
            m.Avukatlikasgari_tutar = c.money(1);
        if (m.Avukatlikasgari_tarih.isValid())
            out.push_back(m);
    }
    return out;
}

std::vector<ClaimTypeName> FileLoader::loadClaimTypes()
{
    std::vector<ClaimTypeName> out;
    // No source is set, because this table has no amounts for an error to name.
    Cursor c(db_, QStringLiteral("select Alacaktip_no, Alacaktip_adi, Alacaktip_pos from alacaktip"), {});
    while (c.next())
        out.push_back({static_cast<int>(c.integer(0)), c.text(1), static_cast<int>(c.integer(2))});
    return out;
}

ReferenceData FileLoader::loadReference()
{
    // Five statements that depend on no file. A run over many files can load them once and pass
    // them to load(sira, reference).
    ReferenceData ref;
    ref.parameters = loadParameters();
    ref.rates = loadRates();
    ref.tariff = loadTariff();
    ref.lawyerMinimums = loadLawyerMinimums();
    ref.claimTypes = loadClaimTypes();
    return ref;
}

namespace {

FileInputs withReference(FileRecords&& records, const ReferenceData& ref)
{
    FileInputs in;
    // The loaded records are moved into the FileRecords base of the result, and the reference
    // vectors are then copied in.
    static_cast<FileRecords&>(in) = std::move(records);
    in.parameters = ref.parameters;
    in.rates = ref.rates;
    in.tariff = ref.tariff;
    in.lawyerMinimums = ref.lawyerMinimums;
    // Claim type names are copied only for judgment-group files; other files keep an empty list.
    if (IsJudgmentGroup(in.file.Icra_takiptip))
        in.claimTypes = ref.claimTypes;
    return in;
}

}  // namespace

std::optional<FileInputs> FileLoader::load(qint64 sira)
{
    std::vector<FileRecords> records = loadRecords({sira});
    if (records.empty())
        return std::nullopt;
    // This overload loads the reference tables again on every call.
    return withReference(std::move(records.front()), loadReference());
}

std::optional<FileInputs> FileLoader::load(qint64 sira, const ReferenceData& reference)
{
    std::vector<FileRecords> records = loadRecords({sira});
    if (records.empty())
        return std::nullopt;
    return withReference(std::move(records.front()), reference);
}

std::vector<FileRecords> FileLoader::loadRecords(const std::vector<qint64>& keys)
{
    // Each key once, in the order given.
    std::vector<qint64> unique;
    // Duplicate keys are dropped and the first occurrence is kept, so each file is read once. A
    // key with no file yields no entry, so the result can be shorter than `keys`.
    unique.reserve(keys.size());
    {
        std::unordered_set<qint64> seen;
        for (qint64 k : keys) {
            if (seen.insert(k).second)
                unique.push_back(k);
        }
    }
    std::vector<FileRecords> out;
    out.reserve(unique.size());
    // Keys are read in batches of FilesPerRead. Each batch appends its files to `out`, so the
    // result follows the order of the deduplicated keys.
    for (std::size_t from = 0; from < unique.size(); from += FilesPerRead) {
        const std::size_t to = std::min(unique.size(), from + FilesPerRead);
        loadRecordsOf(std::vector<qint64>(unique.begin() + from, unique.begin() + to), out);
    }
    return out;
}

FileLoader::KeyFilter FileLoader::keyFilter(const std::vector<qint64>& keys)
{
    KeyFilter f;
    // Up to KeysInline keys are bound as an `in` list; for example, three keys give "in (?, ?,
    // ?)".
    if (keys.size() <= KeysInline) {
        f.in = QStringLiteral("in (%1)").arg(marks(keys.size()));
        f.params = keyParams(keys);
        return f;
    }
    // A larger set goes into a work table of the connection, so that no
    // statement carries thousands of values.
    const QString hashName = QStringLiteral("#temphesapdosya");
    // The filter then selects from the work table and carries no parameters, so the parameter
    // lists repeated for the later statements are empty.
    db_.createTemp(hashName, QStringLiteral("Dosya_sira integer"));
    const QString table = db_.tempName(hashName);
    // Keys are inserted 200 per statement inside one transaction. For example, 450 keys take three
    // inserts of 200, 200 and 50.
    constexpr std::size_t RowsPerInsert = 200;
    db::Transaction tx(db_);
    for (std::size_t from = 0; from < keys.size(); from += RowsPerInsert) {
        const std::size_t to = std::min(keys.size(), from + RowsPerInsert);
        QString values;
        for (std::size_t i = from; i < to; ++i)
            values += i == from ? QStringLiteral("(?)") : QStringLiteral(", (?)");
        db_.exec(QStringLiteral("insert into %1 (Dosya_sira) values %2").arg(table, values),
                 keyParams(std::vector<qint64>(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to))));
    }
    tx.commit();
    f.in = QStringLiteral("in (select Dosya_sira from %1)").arg(table);
    return f;
}

void FileLoader::loadRecordsOf(const std::vector<qint64>& keys, std::vector<FileRecords>& out)
{
    // This one filter serves every statement of the batch.
    const KeyFilter filter = keyFilter(keys);
    const QString& in = filter.in;
    const QVariantList& params = filter.params;

    // The files: their `icra` rows, in the order of `keys`.
    std::unordered_map<qint64, FileRecords> byKey;
    byKey.reserve(keys.size());
    {
        Cursor c(db_,
                 QStringLiteral("select Icra_sira, Icra_takiptip, cast(Icra_takiptarihi as varchar(10)), "
                                "Icra_parabirimi, Icra_dovizkuru, Icra_durum, cast(Icra_kapanistarihi as varchar(10)), "
                                "Icra_gun365, Icra_bk84, Icra_tahsilharci, Icra_tahsilharciharicen "
                                "from icra where Icra_sira %1")
                     .arg(in),
                 params);
        // Column 0 is the file key, so an unreadable amount such as the currency rate names its
        // file.
        c.setSource(QStringLiteral("icra"), 0);
        while (c.next()) {
            FileRow file;
            file.Icra_sira = c.integer(0);
            file.Icra_takiptip = c.text(1);
            file.Icra_takiptarihi = c.date(2);
            file.Icra_parabirimi = c.text(3);
            file.Icra_dovizkuru = c.money(4);
            file.Icra_durum = c.text(5);
            file.Icra_kapanistarihi = c.date(6);
            // `Icra_gun365` is read as text and converted; text that is not a number gives 0.
            file.Icra_gun365 = c.text(7).toInt();
            file.Icra_bk84 = c.flag(8);
            file.Icra_tahsilharci = c.text(9);
            file.Icra_tahsilharciharicen = c.flag(10);
            // Files are keyed by their own `Icra_sira`, and `found` below restores the order of
            // `keys`.
            byKey[file.Icra_sira].file = std::move(file);
        }
    }
    std::vector<qint64> found;
    found.reserve(byKey.size());
    for (qint64 k : keys) {
        if (byKey.count(k))
            found.push_back(k);
    }
    // When no file of the batch exists, nothing is appended and no further statement is sent.
    if (found.empty())
        return;

    // Claim items: each claim table that a file's type reads, once for the
    // whole set; a file takes the rows of its own tables, in their reading
    // order, each table's rows in `Tip_num` order.
    std::set<ClaimTable> tables;
    // Tables come from TotalsClaimTables, which includes every table InterestClaimTables gives for
    // the same type, so both uses find their items.
    for (qint64 k : found) {
        for (ClaimTable t : TotalsClaimTables(byKey[k].file.Icra_takiptip))
            tables.insert(t);
    }
    std::map<std::pair<qint64, ClaimTable>, std::vector<ClaimItem>> itemsOf;
    for (ClaimTable table : tables) {
        const ClaimColumns columns = claimColumns(table);
        // One statement per table covers the whole batch, and rows are grouped by file key and
        // table.
        Cursor c(db_,
                 QStringLiteral("select %1 from %2 where Tip_sira %3")
                     .arg(columns.select, ClaimTableName(table), in),
                 params);
        c.setSource(ClaimTableName(table), 0);
        while (c.next())
            itemsOf[{c.integer(0), table}].push_back(columns.read(c, table));
    }
    for (auto& [fileAndTable, items] : itemsOf) {
        // `position` numbers a file's items within one table from 1, in `Tip_num` order. For
        // example, `Tip_num` 7, 3 and 9 get positions 2, 1 and 3.
        std::sort(items.begin(), items.end(), [](const ClaimItem& a, const ClaimItem& b) { return a.Tip_num < b.Tip_num; });
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].position = int(i) + 1;
    }
    for (qint64 k : found) {
        FileRecords& r = byKey[k];
        // Items are appended table by table in reading order, so a bill file gets its `tip16301`
        // items before its `tip16302` items.
        for (ClaimTable t : TotalsClaimTables(r.file.Icra_takiptip)) {
            auto it = itemsOf.find({k, t});
            if (it != itemsOf.end())
                std::move(it->second.begin(), it->second.end(), std::back_inserter(r.items));
        }
    }

    // Everything else of the files in one statement, a row for each
    // collection, expense, initial cost and single row and one for each
    // count, marked by its source: collections (1 old lira, 2 lira, 3
    // foreign currency), expenses (4 old lira, 5 lira) and initial costs (6),
    // counts of debtors (7) and lawyers (8), the discount (9), the
    // precautionary attachments (10) and the penalty clause (11). Expenses
    // and initial costs are summed here, exactly, so that an unreadable
    // amount is reported rather than taken as 0. Dates come as text, which
    // both engines give plainly.
    {
        // Each source's table and the names of its amounts (result columns 3 to 5).
        struct Source {
            const char* table;
            const char* a;
            const char* b;
            const char* c;
        };
        // The index is the union's source number. Entry 0 serves any source outside 1 to 11 and
        // has no names. Each entry's a, b and c name the table columns behind result columns 3 to
        // 5.
        static const Source sources[] = {
            {"", "", "", ""},
            {"icratahsil", "Tahsil_tutar", "", ""},
            {"icratahsily", "Tahsil_tutar", "", ""},
            {"icratahsilxx", "Tahsil_tutar", "", ""},
            {"icramasraf", "Masraf_tutar", "", ""},
            {"icramasrafy", "Masraf_tutar", "", ""},
            {"icrailkmasraf", "Ilkmasraf_tutar", "", ""},
            {"icradavali", "", "", ""},
            {"icradavacivekil", "", "", ""},
            {"iskonto", "Iskonto_tutar", "Iskonto_tutarytl", "Iskonto_tutarxx"},
            {"icraihtiyati", "Ihtiyati_ihvu", "Ihtiyati_ihm", ""},
            {"icrasozlesme", "Sozlesme_cezaisart", "Sozlesme_cezaisartytl", ""},
        };
        // Every part gives the same six columns: the file key, the source number, a text column (a
        // date, or the caption for initial costs), then three amounts. Counts are cast to float to
        // fit the amount column and read back with integer().
        Cursor c(db_,
                 QStringLiteral(
                     "select Tahsil_sira, 1 as kaynak, cast(Tahsil_tarih as varchar(10)) as tarih, Tahsil_tutar as a, "
                     "cast(null as float) as b, cast(null as float) as c from icratahsil where Tahsil_sira %1 "
                     "union all select Tahsil_sira, 2, cast(Tahsil_tarih as varchar(10)), Tahsil_tutar, "
                     "cast(null as float), cast(null as float) from icratahsily where Tahsil_sira %1 "
                     "union all select Tahsil_sira, 3, cast(Tahsil_tarih as varchar(10)), Tahsil_tutar, "
                     "cast(null as float), cast(null as float) from icratahsilxx where Tahsil_sira %1 "
                     "union all select Masraf_sira, 4, cast(null as varchar(10)), Masraf_tutar, "
                     "cast(null as float), cast(null as float) from icramasraf where Masraf_sira %1 "
                     "union all select Masraf_sira, 5, cast(null as varchar(10)), Masraf_tutar, "
                     "cast(null as float), cast(null as float) from icramasrafy where Masraf_sira %1 "
                     "union all select Ilkmasraf_sira, 6, cast(Ilkmasraf_aciklama as varchar(40)), Ilkmasraf_tutar, "
                     "cast(null as float), cast(null as float) from icrailkmasraf where Ilkmasraf_sira %1 "
                     "union all select Icradavali_kartsira, 7, cast(null as varchar(10)), cast(count(*) as float), "
                     "cast(null as float), cast(null as float) from icradavali where Icradavali_kartsira %1 "
                     "group by Icradavali_kartsira "
                     "union all select Icradavacivekil_kartsira, 8, cast(null as varchar(10)), cast(count(*) as float), "
                     "cast(null as float), cast(null as float) from icradavacivekil where Icradavacivekil_kartsira %1 "
                     "group by Icradavacivekil_kartsira "
                     "union all select Iskonto_sira, 9, cast(null as varchar(10)), Iskonto_tutar, Iskonto_tutarytl, "
                     "Iskonto_tutarxx from iskonto where Iskonto_sira %1 "
                     "union all select Ihtiyati_sira, 10, cast(Ihtiyati_karartarihi as varchar(10)), Ihtiyati_ihvu, "
                     "Ihtiyati_ihm, cast(null as float) from icraihtiyati where Ihtiyati_sira %1 "
                     "union all select Sozlesme_sira, 11, cast(null as varchar(10)), Sozlesme_cezaisart, "
                     "Sozlesme_cezaisartytl, cast(null as float) from icrasozlesme where Sozlesme_sira %1")
                     .arg(in),
                 repeated(params, 11));
        // For each source, the names money() reports for result columns 3 to 5. Positions 0 to 2
        // are left empty and fall back to the result's own names.
        std::vector<QString> sourceTables;
        std::vector<QStringList> sourceColumns;
        for (const Source& s : sources) {
            sourceTables.push_back(QLatin1String(s.table));
            sourceColumns.push_back({QString(), QString(), QString(), QLatin1String(s.a), QLatin1String(s.b),
                                     QLatin1String(s.c)});
        }
        // A sum can overflow Money. The overflow becomes a StoredAmountError naming the source
        // table, its first amount column and the file.
        const auto addTo = [&](Money& sum, Money amount, std::size_t from, qint64 file) {
            try {
                sum += amount;
            } catch (const MoneyOverflow&) {
                throw StoredAmountError::sumOutOfRange(sourceTables[from], sourceColumns[from][3], file);
            }
        };
        while (c.next()) {
            auto it = byKey.find(c.integer(0));
            if (it == byKey.end())
                continue;
            FileRecords& r = it->second;
            const qint64 source = c.integer(1);
            // An unexpected source number uses entry 0 for messages, while the switch sends it to
            // the default case.
            const std::size_t from = source >= 1 && source <= 11 ? std::size_t(source) : 0;
            // Reset on every row, because consecutive rows come from different sources.
            c.setSource(sourceTables[from], 0, sourceColumns[from]);
            switch (source) {
            case 1: r.collectionsOld.push_back({c.date(2), c.money(3)}); break;
            case 2: r.collectionsLira.push_back({c.date(2), c.money(3)}); break;
            case 3: r.collectionsForeign.push_back({c.date(2), c.money(3)}); break;
            case 4: addTo(r.expensesOld, c.money(3), from, r.file.Icra_sira); break;
            case 5: addTo(r.expensesLira, c.money(3), from, r.file.Icra_sira); break;
            // An initial cost stored empty is remembered by its caption for
            // RecordUnknownInitialCosts, and it adds 0 to the sum.
            case 6:
                if (c.isNull(3))
                    r.initialCostsUnknown << c.text(2).trimmed();
                addTo(r.initialCostsSum, c.money(3), from, r.file.Icra_sira);
                break;
            // A file with no debtor or lawyer rows gets no count row here and keeps the values
            // FileRecords starts with.
            case 7: r.debtorCount = static_cast<int>(c.integer(3)); break;
            case 8: r.hasLawyer = c.integer(3) > 0; break;
            case 9:
                // Only the first discount row of a file is taken.
                if (!r.discount)
                    r.discount = DiscountRow{c.money(3), c.money(4), c.money(5)};
                break;
            case 10: {
                // A file with several attachments takes the one decided first
                // (one without a decision date last).
                const AttachmentRow a{c.date(2), c.money(3), c.money(4)};
                if (!r.attachment || attachmentFirst(a, *r.attachment))
                    r.attachment = a;
                break;
            }
            // The default case takes source 11, the penalty clause, and any number outside 1 to
            // 10. Only the first row of a file is taken.
            default:
                if (!r.penaltyClause)
                    r.penaltyClause = PenaltyClauseRow{c.money(3), c.money(4)};
                break;
            }
        }
        // Collections of a table in date and amount order (rows without a
        // date first), so that collections of one day always meet the
        // interest computation in the same order, whatever order the database
        // gives.
        const auto order = [](const CollectionRow& a, const CollectionRow& b) {
            if (a.Tahsil_tarih.isValid() != b.Tahsil_tarih.isValid())
                return !a.Tahsil_tarih.isValid();
            if (a.Tahsil_tarih != b.Tahsil_tarih)
                return a.Tahsil_tarih < b.Tahsil_tarih;
            return a.Tahsil_tutar < b.Tahsil_tutar;
        };
        for (auto& [key, r] : byKey) {
            std::sort(r.collectionsOld.begin(), r.collectionsOld.end(), order);
            std::sort(r.collectionsLira.begin(), r.collectionsLira.end(), order);
            std::sort(r.collectionsForeign.begin(), r.collectionsForeign.end(), order);
        }
    }

    // Files are appended in the order of `keys`; byKey is not iterated because its order is
    // unspecified.
    for (qint64 k : found)
        out.push_back(std::move(byKey[k]));
}

void FileLoader::writeClaimLines(const FileInputs& in, const std::vector<RecomputedItem>& lines)
{
    db::Transaction tx(db_);
    for (const RecomputedItem& r : lines) {
        // Each item is updated by its table, its `Tip_num` and the file key. `Tip_bsmv` and
        // `Tip_faizkdv` are written only when their flags are set, so otherwise their stored
        // values stay. All updates share one transaction.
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
    // `icrailkmasraf` rows have no key of their own, so lockKeylessRows is called inside the
    // transaction before the file's rows change, as in the delete and the update below.
    db::lockKeylessRows(db_, QStringLiteral("icrailkmasraf"), sira);
    for (const InitialCostRow& r : rows)
        db_.exec(QStringLiteral("insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) "
                                "values (?, ?, ?)"),
                 {sira, r.known ? QVariant(r.Ilkmasraf_tutar.toDouble()) : QVariant(QMetaType::fromType<double>()),
                  r.Ilkmasraf_aciklama});
    tx.commit();
}

void FileLoader::deleteInitialCosts(qint64 sira)
{
    db::Transaction tx(db_);
    db::lockKeylessRows(db_, QStringLiteral("icrailkmasraf"), sira);
    db_.exec(QStringLiteral("delete from icrailkmasraf where Ilkmasraf_sira = ?"), {sira});
    tx.commit();
}

void FileLoader::updateInitialCost(qint64 sira, const QString& aciklama, std::optional<Money> amount)
{
    db::Transaction tx(db_);
    db::lockKeylessRows(db_, QStringLiteral("icrailkmasraf"), sira);
    // Rows are matched by file and caption, so every row of the file with that caption is set;
    // nullopt writes null.
    db_.exec(QStringLiteral("update icrailkmasraf set Ilkmasraf_tutar = ? where Ilkmasraf_sira = ? "
                            "and Ilkmasraf_aciklama = ?"),
             {amount ? QVariant(amount->toDouble()) : QVariant(QMetaType::fromType<double>()), sira, aciklama});
    tx.commit();
}

Money FileLoader::storedInitialCostsSum(qint64 sira)
{
    // A file without rows gives a null sum, which converts to 0.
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
    // A file without bill items likewise gives 0.
    return Money::fromDouble(
        db_.scalar(QStringLiteral("select sum(Tip_alacak) from tip16301 where Tip_sira = ?"), {sira}).toDouble());
}

void FileLoader::recreateTemp(const QString& name)
{
    schema::recreateWorkTable(db_, name);
}

void FileLoader::writeFigureList(const std::vector<FilingFigureRow>& rows, QDate date)
{
    // The work table is recreated first, so an empty list leaves it empty instead of holding the
    // previous rows.
    recreateTemp(QStringLiteral("temptakip"));
    if (rows.empty())
        return;
    // All rows in one statement.
    QString values;
    QVariantList params;
    for (const FilingFigureRow& r : rows) {
        values += values.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
        // Captions are cut to 30 characters and currency codes to 3, and every row carries the
        // same date.
        params << date << r.adi.left(30) << r.tutar.toDouble() << r.parabirimi.left(3);
    }
    db_.exec(QStringLiteral("insert into %1 (tarih, adi, tutar, parabirimi) values %2")
                 .arg(db_.tempName(QStringLiteral("#temptakip")), values),
             params);
}

void FileLoader::writeInterestDetail(const std::vector<InterestDetailRow>& rows)
{
    recreateTemp(QStringLiteral("temptakip2"));
    const QString sql = QStringLiteral("insert into %1 (Tip_alacakliadi, Tip_to_ts, Tip_alacaktip, Tip_alacak, Tip_fbt, "
                                       "Tip_oran, Tip_faiz, Tip_faiztip) values (?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(db_.tempName(QStringLiteral("#temptakip2")));
    db::Transaction tx(db_);
    // One insert is made per row inside one transaction. A row without an interest type stores
    // null in `Tip_faiztip`.
    for (const InterestDetailRow& r : rows)
        db_.exec(sql, {r.creditor, r.afterFiling, r.claimType, r.principal.toDouble(), r.periodText(),
                       r.rate.toDouble(), r.interest.toDouble(),
                       r.interestType == NoInterestType ? QVariant() : QVariant(r.interestType)});
    tx.commit();
}

}  // namespace icra::calc
