/*
 * Loads and saves the records that back a claim: judgment, rent, contract and pledge, each in its
 * own table keyed by the icra key of the file. Every save goes through upsert, which updates or
 * inserts in one transaction, checks the row version read with the record and returns the version
 * now stored; recordVersion reads that version. Texts are trimmed, cut to their column width and
 * written as NULL when empty, and amounts are rounded through Money. The province and district
 * helpers query the iller table, where a district number of 0 marks a province row.
 */
#include "activity/claimbasis.h"

#include "calc/money.h"
#include "schema/rowconflict.h"
#include "schema/tabledef.h"
#include "schema/turkishtext.h"

namespace icra::activity {

namespace {

QVariant textOrNull(const QString& s, int width)
{
    // The text is trimmed, cut to width and trimmed again; a blank result becomes a typed NULL
    // string. With width 4, " 20 " gives "20".
    const QString t = s.trimmed().left(width).trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

int judgmentWidth(const char* column) { return schema::columnWidth(QStringLiteral("icrailam"), QString::fromLatin1(column)); }

// Rounds a double through Money, so stored amounts keep the precision of money.
double money(double v) { return calc::Money::fromDouble(v).toDouble(); }

std::optional<double> moneyOrMissing(const db::Row& row, const QString& column)
{
    // A NULL column gives nullopt, which keeps a missing amount apart from a zero one.
    if (row.isNull(column))
        return std::nullopt;
    return money(row.real(column));
}

QVariant moneyOrNull(const std::optional<double>& v)
{
    // The reverse of moneyOrMissing: nullopt is written as a typed NULL double.
    return v ? QVariant(money(*v)) : QVariant(QMetaType(QMetaType::Double));
}

// Writes the file's one row of `table`: the change when it has one, the
// new row otherwise, in one transaction. With a version read, the row must
// still be as it was opened (no row: still none).
int upsert(db::Database& db, const QString& table, const QString& keyColumn, qint64 icraSira,
           const QStringList& columns, const QVariantList& values, int versionRead)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    db::Transaction tx(db);
    // The key is appended last to fill the WHERE placeholder after the SET values.
    QVariantList params = values;
    params << icraSira;
    const QString where = keyColumn + QStringLiteral(" = ?");
    int version = 1;
    // With a positive version, updateVersioned writes only when the row still has that version,
    // and otherwise raises db::RowChangedElsewhere, as for agenda items.
    if (versionRead > 0) {
        version = db::updateVersioned(db, table, sets.join(QStringLiteral(", ")), where, params, versionRead);
    } else {
        const bool present =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), {icraSira}).toInt() > 0;
        // A version of 0 means the record was opened with no row, so a row present now was written
        // elsewhere since, and nothing is written. A negative version skips this check and updates
        // a row that is present.
        if (present && versionRead == 0)
            throw db::RowChangedElsewhere(db::recordName(table));
        if (present) {
            // The row version is raised by one in the same statement and then read back to be
            // returned.
            db.exec(QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4")
                        .arg(table, sets.join(QStringLiteral(", ")), db::kRowVersion, where),
                    params);
            version = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(db::kRowVersion, table, where),
                                {icraSira})
                          .toInt();
        } else {
            // One placeholder for the key, then one per column: with the 8 judgment columns that
            // makes 9.
            QStringList marks{QStringLiteral("?")};
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            QVariantList insert{icraSira};
            insert << values;
            db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                        .arg(table, keyColumn, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    insert);
        }
    }
    tx.commit();
    // The result is 1 after an insert, otherwise the version the row has now.
    return version;
}

// The typed text as the start of a LIKE pattern, its wildcards taken literally.
QString likePrefix(const QString& typed)
{
    // The text is upper-cased the Turkish way. The backslash is escaped first so that the escapes
    // added for % and _ are not doubled: "A_B" becomes "A\_B%".
    QString t = text::turkishUpper(typed);
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t + QLatin1Char('%');
}

}  // namespace

int recordVersion(db::Database& db, ClaimBasisTable table, qint64 icraSira)
{
    static const QString tables[] = {QStringLiteral("icrailam"), QStringLiteral("icrakira"),
                                     QStringLiteral("icrasozlesme"), QStringLiteral("icramerhun")};
    static const QString keys[] = {QStringLiteral("Ilam_sira"), QStringLiteral("Kira_sira"),
                                   QStringLiteral("Sozlesme_sira"), QStringLiteral("Merhun_sira")};
    // The integer value of the enum indexes both arrays, so their order must follow that of
    // ClaimBasisTable.
    const int i = static_cast<int>(table);
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db::kRowVersion, tables[i], keys[i]), {icraSira})
        .toInt();
}

// ---- Judgment -------------------------------------------------------------------

JudgmentLabels judgmentLabels(JudgmentKind kind)
{
    // missingJudgmentField reads these labels: a label starting with '*' marks a required field.
    // For the fields covered here, a Mahkeme judgment requires the issuer and the docket number, a
    // HakemKarari one the issuer and the decision number, and Noter and Diger only the issuer.
    JudgmentLabels l;
    switch (kind) {
    case JudgmentKind::Mahkeme:
        return {QStringLiteral("* İlamı Veren Mahkeme"), QStringLiteral("  İl veya İlçe"), true,
                QStringLiteral("* İlam Esas Numarası"), true, QStringLiteral("  İlam Karar Numarası")};
    case JudgmentKind::Noter:
        return {QStringLiteral("* İlamı Veren Kurum"), QStringLiteral("  "), false, QStringLiteral("  "), false,
                QStringLiteral("  Yevmiye Numarası")};
    case JudgmentKind::HakemKarari:
        return {QStringLiteral("* İlamı Veren Kurum"), QStringLiteral("  "), false, QStringLiteral("  İlam Esas Numarası"),
                true, QStringLiteral("* İlam Karar Numarası")};
    case JudgmentKind::Diger:
        return {QStringLiteral("* İlamı Veren Kurum"), QStringLiteral("  "), false, QStringLiteral("  "), false,
                QStringLiteral("  No")};
    }
    return l;
}

JudgmentField missingJudgmentField(const JudgmentRecord& r)
{
    const JudgmentLabels l = judgmentLabels(r.kind);
    auto required = [](const QString& label) { return label.startsWith(QLatin1Char('*')); };
    // Fields are checked in this order and the first missing one is returned, so a Mahkeme record
    // lacking both docket number and issuer reports Docket.
    if (required(l.docket) && r.docketNumber.trimmed().isEmpty())
        return JudgmentField::Docket;
    if (required(l.decision) && r.decisionNumber.trimmed().isEmpty())
        return JudgmentField::Decision;
    if (required(l.issuer) && r.issuer.trimmed().isEmpty())
        return JudgmentField::Issuer;
    if (required(l.date) && !r.date.isValid())
        return JudgmentField::Date;
    return JudgmentField::None;
}

std::optional<JudgmentRecord> loadJudgment(db::Database& db, qint64 icraSira)
{
    const db::Row row = db.first(QStringLiteral("SELECT * FROM icrailam WHERE Ilam_sira = ?"), {icraSira});
    if (!row.has(QStringLiteral("Ilam_sira")))
        return std::nullopt;
    JudgmentRecord r;
    // The kind is stored as text; a value outside 0-3, or text that is not a number, reads as
    // Mahkeme.
    const int kind = row.text(QStringLiteral("Ilam_tip")).toInt();
    r.kind = kind >= 0 && kind <= 3 ? JudgmentKind(kind) : JudgmentKind::Mahkeme;
    r.issuer = row.text(QStringLiteral("Ilam_mahkemeadi"));
    r.place = row.text(QStringLiteral("Ilam_mahkemeilce"));
    r.docketYear = row.text(QStringLiteral("Ilam_esasyil"));
    r.docketNumber = row.text(QStringLiteral("Ilam_esasno"));
    r.decisionYear = row.text(QStringLiteral("Ilam_kararyil"));
    r.decisionNumber = row.text(QStringLiteral("Ilam_kararno"));
    r.date = row.date(QStringLiteral("Ilam_karartarihi"));
    return r;
}

int saveJudgment(db::Database& db, qint64 icraSira, const JudgmentRecord& r, int versionRead)
{
    // Years are cut to 4 characters and numbers to 10. The issuer and the place take their widths
    // from the schema, and the kind is written as its number in text.
    return upsert(db, QStringLiteral("icrailam"), QStringLiteral("Ilam_sira"), icraSira,
           {QStringLiteral("Ilam_tip"), QStringLiteral("Ilam_mahkemeadi"), QStringLiteral("Ilam_mahkemeilce"),
            QStringLiteral("Ilam_esasyil"), QStringLiteral("Ilam_esasno"), QStringLiteral("Ilam_kararyil"),
            QStringLiteral("Ilam_kararno"), QStringLiteral("Ilam_karartarihi")},
           {QString::number(int(r.kind)), textOrNull(r.issuer, judgmentWidth("Ilam_mahkemeadi")),
            textOrNull(r.place, judgmentWidth("Ilam_mahkemeilce")), textOrNull(r.docketYear, 4),
            textOrNull(r.docketNumber, 10), textOrNull(r.decisionYear, 4), textOrNull(r.decisionNumber, 10),
            dateOrNull(r.date)}, versionRead);
}

// ---- Rent -------------------------------------------------------------------------

bool rentComplete(const RentRecord& r)
{
    // Every date and every amount must be present, and an amount of zero counts as present because
    // only a missing value is nullopt. Province and district must not be blank.
    return r.start.isValid() && r.end.isValid() && r.drawnUp.isValid() && r.amount && r.stamp && r.requiredStamp
           && !r.province.trimmed().isEmpty() && !r.district.trimmed().isEmpty();
}

std::optional<RentRecord> loadRent(db::Database& db, qint64 icraSira)
{
    const db::Row row = db.first(QStringLiteral("SELECT * FROM icrakira WHERE Kira_sira = ?"), {icraSira});
    if (!row.has(QStringLiteral("Kira_sira")))
        return std::nullopt;
    RentRecord r;
    r.address = row.text(QStringLiteral("Kira_adresi"));
    r.evacuation = row.text(QStringLiteral("Kira_tahliyesebebi"));
    r.start = row.date(QStringLiteral("Kira_baslangictarihi"));
    r.term = row.text(QStringLiteral("Kira_suresi"));
    r.end = row.date(QStringLiteral("Kira_sonlanmatarihi"));
    r.drawnUp = row.date(QStringLiteral("Kira_hazirlanistarihi"));
    r.amount = moneyOrMissing(row, QStringLiteral("Kira_meblag"));
    r.stamp = moneyOrMissing(row, QStringLiteral("Kira_uzerindekipuldegeri"));
    r.requiredStamp = moneyOrMissing(row, QStringLiteral("Kira_olmasigerekenpuldegeri"));
    r.province = row.text(QStringLiteral("Kira_il"));
    r.district = row.text(QStringLiteral("Kira_ilce"));
    return r;
}

int saveRent(db::Database& db, qint64 icraSira, const RentRecord& r, int versionRead)
{
    // Province and district are upper-cased the Turkish way before being cut to 20 characters.
    return upsert(db, QStringLiteral("icrakira"), QStringLiteral("Kira_sira"), icraSira,
           {QStringLiteral("Kira_adresi"), QStringLiteral("Kira_tahliyesebebi"), QStringLiteral("Kira_baslangictarihi"),
            QStringLiteral("Kira_suresi"), QStringLiteral("Kira_sonlanmatarihi"), QStringLiteral("Kira_hazirlanistarihi"),
            QStringLiteral("Kira_meblag"), QStringLiteral("Kira_uzerindekipuldegeri"),
            QStringLiteral("Kira_olmasigerekenpuldegeri"), QStringLiteral("Kira_il"), QStringLiteral("Kira_ilce")},
           {textOrNull(r.address, 255), textOrNull(r.evacuation, 255), dateOrNull(r.start), textOrNull(r.term, 10),
            dateOrNull(r.end), dateOrNull(r.drawnUp), moneyOrNull(r.amount), moneyOrNull(r.stamp), moneyOrNull(r.requiredStamp),
            textOrNull(text::turkishUpper(r.province), 20), textOrNull(text::turkishUpper(r.district), 20)}, versionRead);
}

std::optional<Place> completeProvince(db::Database& db, const QString& typed)
{
    // Empty input gives nullopt without a query.
    if (typed.isEmpty())
        return std::nullopt;
    // Only province rows (district number 0) whose name starts with the upper-cased input are
    // searched; of several matches, the lowest province number wins.
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi, Iller_ilno FROM iller WHERE Iller_ilceno = 0 "
                                              "AND Iller_adi LIKE ? ESCAPE '\\' ORDER BY Iller_ilno"),
                               {likePrefix(typed)});
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return Place{r.text(QStringLiteral("Iller_adi")), int(r.integer(QStringLiteral("Iller_ilno")))};
}

std::optional<QString> completeDistrict(db::Database& db, int province, const QString& typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    // Only district rows of the given province are searched; of several matches, the lowest
    // district number wins.
    const db::Row r = db.first(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno <> 0 AND Iller_ilno = ? "
                                              "AND Iller_adi LIKE ? ESCAPE '\\' ORDER BY Iller_ilceno"),
                               {province, likePrefix(typed)});
    if (!r.has(QStringLiteral("Iller_adi")))
        return std::nullopt;
    return r.text(QStringLiteral("Iller_adi"));
}

std::optional<int> provinceNumber(db::Database& db, const QString& name)
{
    // The name must match exactly after trimming and upper-casing; an invalid or NULL result gives
    // nullopt.
    const QVariant v = db.scalar(QStringLiteral("SELECT Iller_ilno FROM iller WHERE Iller_ilceno = 0 AND Iller_adi = ?"),
                                 {text::turkishUpper(name.trimmed())});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool districtOf(db::Database& db, int province, const QString& name)
{
    // True when the trimmed, upper-cased name is a district of the given province number.
    return db.scalar(QStringLiteral("SELECT count(*) FROM iller WHERE Iller_ilceno <> 0 AND Iller_ilno = ? AND Iller_adi = ?"),
                     {province, text::turkishUpper(name.trimmed())})
               .toInt()
           > 0;
}

// ---- Contract and pledge --------------------------------------------------------------

bool penaltyInOldLira(const QDate& filed)
{
    // An invalid date gives false; otherwise the result is true only for a date before the fixed
    // cutoff.
    return filed.isValid() && filed < QDate(2005, 1, 1);
}

std::optional<ContractRecord> loadContract(db::Database& db, qint64 icraSira)
{
    const db::Row row = db.first(QStringLiteral("SELECT * FROM icrasozlesme WHERE Sozlesme_sira = ?"), {icraSira});
    if (!row.has(QStringLiteral("Sozlesme_sira")))
        return std::nullopt;
    // Both penalty amounts are rounded through Money as they are read.
    return ContractRecord{row.text(QStringLiteral("Sozlesme_metin")), money(row.real(QStringLiteral("Sozlesme_cezaisart"))),
                          money(row.real(QStringLiteral("Sozlesme_cezaisartytl")))};
}

int saveContract(db::Database& db, qint64 icraSira, const ContractRecord& r, int versionRead)
{
    // The text is cut to 255 characters and both penalties are rounded through Money before
    // writing.
    return upsert(db, QStringLiteral("icrasozlesme"), QStringLiteral("Sozlesme_sira"), icraSira,
           {QStringLiteral("Sozlesme_metin"), QStringLiteral("Sozlesme_cezaisart"), QStringLiteral("Sozlesme_cezaisartytl")},
           {textOrNull(r.text, 255), money(r.penaltyOld), money(r.penalty)}, versionRead);
}

std::optional<PledgeRecord> loadPledge(db::Database& db, qint64 icraSira)
{
    const db::Row row = db.first(QStringLiteral("SELECT * FROM icramerhun WHERE Merhun_sira = ?"), {icraSira});
    if (!row.has(QStringLiteral("Merhun_sira")))
        return std::nullopt;
    return PledgeRecord{row.text(QStringLiteral("Merhun_neoldugu")), row.text(QStringLiteral("Merhun_ucuncusahis"))};
}

int savePledge(db::Database& db, qint64 icraSira, const PledgeRecord& r, int versionRead)
{
    // Both texts are cut to 255 characters, and blank ones are written as NULL.
    return upsert(db, QStringLiteral("icramerhun"), QStringLiteral("Merhun_sira"), icraSira,
           {QStringLiteral("Merhun_neoldugu"), QStringLiteral("Merhun_ucuncusahis")},
           {textOrNull(r.what, 255), textOrNull(r.thirdParty, 255)}, versionRead);
}

}  // namespace icra::activity
