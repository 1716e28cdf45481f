/*
 * Turns SQL results into ReportTables for the list screens. tableFromQuery builds the columns from
 * the result's record: the listed fields come first with their titles, then every other field, and
 * each cell is converted by its column's kind. debtorList, clientList and notificationList are
 * single queries through it. notesList reads one such table and rebuilds it as five columns,
 * adding each file's client and debtor names one per line.
 */
#include "reports/reporttabs.h"

#include <QHash>
#include <QSqlField>
#include <QStringList>
#include <QSqlRecord>

namespace icra::reports {

namespace {

ColumnKind kindOf(const QSqlField& f)
{
    // Only numeric, date and date-time types are recognised; everything else becomes Text, and no
    // field is taken as an Amount here.
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return ColumnKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return ColumnKind::Date;
    default: return ColumnKind::Text;
    }
}

QVariant cellValue(const QVariant& v, ColumnKind kind)
{
    // NULL becomes an invalid QVariant, which displayText shows as empty text.
    if (v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // Dates come as text from the embedded engine.
        if (kind == ColumnKind::Date) {
            // Only the first ten characters are parsed, so a "YYYY-MM-DD hh:mm:ss" text keeps its
            // day. Text that does not parse stays as trimmed text.
            const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
            return d.isValid() ? QVariant(d) : QVariant(s.trimmed());
        }
        return s.trimmed();
    }
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v;
}

}  // namespace

ReportTable tableFromQuery(db::Database& db, const QString& sql, const QVariantList& params,
                           const std::vector<TitledField>& shown)
{
    ReportTable t;
    db::Query q = db.query(sql, params);
    // The columns are set up before `more` is checked, so a result with no rows still gets its
    // columns.
    bool first = true;
    std::vector<int> fieldOfColumn;
    while (true) {
        const bool more = q.next();
        if (first) {
            first = false;
            const QSqlRecord& rec = q.record();
            std::vector<bool> used(std::size_t(rec.count()), false);
            for (const TitledField& s : shown) {
                const int i = rec.indexOf(s.field);
                // Listed fields that the result lacks are skipped without any error.
                if (i < 0)
                    continue;
                used[std::size_t(i)] = true;
                fieldOfColumn.push_back(i);
                // The title comes from the caller, the field name as the result spells it, and
                // fieldOrder records the field's index in the result.
                t.columns.push_back({s.title, rec.fieldName(i), s.kind, true, false, i});
            }
            for (int i = 0; i < rec.count(); ++i) {
                if (used[std::size_t(i)])
                    continue;
                fieldOfColumn.push_back(i);
                // The remaining fields are visible only when no list was given, so without a list
                // every field is shown under its own name.
                t.columns.push_back(
                    {rec.fieldName(i).trimmed(), rec.fieldName(i), kindOf(rec.field(i)), shown.empty(), false, i});
            }
        }
        if (!more)
            break;
        QVariantList row;
        row.reserve(qsizetype(fieldOfColumn.size()));
        // Cells follow the column order rather than the result order; a list {C, A} over fields A,
        // B, C gives the order 2, 0, 1.
        for (std::size_t c = 0; c < fieldOfColumn.size(); ++c)
            row << cellValue(q.record().value(fieldOfColumn[c]), t.columns[c].kind);
        t.rows.push_back(std::move(row));
    }
    return t;
}

ReportTable debtorList(db::Database& db)
{
    const QString chosen = db.tempName(QStringLiteral("#tempfiltre"));
    // There is one row per debtor per chosen file, so a debtor of two chosen files appears twice.
    return tableFromQuery(db,
                          QStringLiteral("SELECT * FROM borclu INNER JOIN icradavali ON Borclu_sira = "
                                         "icradavali.Icradavali_davalisira INNER JOIN %1 ON "
                                         "icradavali.Icradavali_kartsira = %1.Filtre_sira ORDER BY Filtre_sira, Borclu_sira")
                              .arg(chosen),
                          {},
                          {{QStringLiteral("Borclu_adi"), QStringLiteral("Adı ve Soyadı")},
                           {QStringLiteral("Borclu_adres"), QStringLiteral("Adresi")},
                           {QStringLiteral("Borclu_ilce"), QStringLiteral("İlçe")},
                           {QStringLiteral("Borclu_il"), QStringLiteral("İl")},
                           {QStringLiteral("Borclu_istel"), QStringLiteral("İş telefonu")},
                           {QStringLiteral("Borclu_evtel"), QStringLiteral("Ev telefonu")},
                           {QStringLiteral("Borclu_ceptel"), QStringLiteral("Cep telefonu")}});
}

ReportTable clientList(db::Database& db)
{
    // Clients are not limited by the criteria; every client is listed.
    return tableFromQuery(db, QStringLiteral("SELECT * FROM muvekkil ORDER BY Muvekkil_sira"), {},
                          {{QStringLiteral("Muvekkil_tckimlikno"), QStringLiteral("T.C. Kimlik")},
                           {QStringLiteral("Muvekkil_adi"), QStringLiteral("Adı ve soyadı")},
                           {QStringLiteral("Muvekkil_adresi"), QStringLiteral("Adresi")},
                           {QStringLiteral("Muvekkil_il"), QStringLiteral("Şehir")},
                           {QStringLiteral("Muvekkil_ilce"), QStringLiteral("İlçe")},
                           {QStringLiteral("Muvekkil_is"), QStringLiteral("İş tel")},
                           {QStringLiteral("Muvekkil_ev"), QStringLiteral("Ev tel")},
                           {QStringLiteral("Muvekkil_cep"), QStringLiteral("Cep tel")},
                           {QStringLiteral("Muvekkil_vergidairesi"), QStringLiteral("Vergi dairesi")},
                           {QStringLiteral("Muvekkil_verginosu"), QStringLiteral("Vergi nosu")},
                           {QStringLiteral("Muvekkil_mernisno"), QStringLiteral("Mernisno")},
                           {QStringLiteral("Muvekkil_kurum"), QStringLiteral("Kurum")},
                           {QStringLiteral("Muvekkil_IbanSubeAdi"), QStringLiteral("İban Şube Adı")},
                           {QStringLiteral("Muvekkil_IbanHesapNo"), QStringLiteral("İban Hesap Numarası")}});
}

ReportTable notesList(db::Database& db)
{
    // The parties' names, one per line, as the file search lists them.
    ReportTable t = tableFromQuery(
        db, QStringLiteral("SELECT Icra_sira, Icra_foyyil, Icra_foyno, Icra_mudurluguadi, Icra_dosyayil, Icra_dosyano, "
                           "Notlar_metin FROM icra INNER JOIN icranotlar ON Icra_sira = Notlar_sira ORDER BY Icra_sira"),
        {},
        {{QStringLiteral("Icra_dosyayil"), QStringLiteral("Dosya yıl")},
         {QStringLiteral("Icra_dosyano"), QStringLiteral("Dosya no"), ColumnKind::Number}});
    // Names are grouped by file key in query order, so each file's names come in ascending key
    // order.
    auto names = [&](const QString& sql) {
        QHash<qint64, QStringList> byFile;
        db::Query q = db.query(sql);
        while (q.next())
            byFile[q.integer(QStringLiteral("k"))] << q.text(QStringLiteral("a"));
        return byFile;
    };
    const auto clients = names(QStringLiteral(
        "SELECT Icradavaci_kartsira AS k, Muvekkil_adi AS a FROM muvekkil, icradavaci WHERE Icradavaci_davacisira = "
        "Muvekkil_sira ORDER BY Icradavaci_kartsira, Muvekkil_sira"));
    const auto debtors = names(QStringLiteral(
        "SELECT Icradavali_kartsira AS k, Borclu_adi AS a FROM borclu, icradavali WHERE Icradavali_davalisira = "
        "Borclu_sira ORDER BY Icradavali_kartsira, Borclu_sira"));
    // Columns are looked up by name, because the field list has moved them from their order in the
    // statement.
    const int key = t.columnOf(QStringLiteral("Icra_sira"));
    const int year = t.columnOf(QStringLiteral("Icra_dosyayil"));
    const int number = t.columnOf(QStringLiteral("Icra_dosyano"));
    const int note = t.columnOf(QStringLiteral("Notlar_metin"));
    // Client names, debtor names and the notes follow the two shown columns, as rich text.
    ReportTable out;
    out.columns = {{QStringLiteral("Dosya yıl"), QStringLiteral("Icra_dosyayil"), ColumnKind::Text, true, false},
                   {QStringLiteral("Dosya no"), QStringLiteral("Icra_dosyano"), ColumnKind::Number, true, false},
                   {QStringLiteral("Müvekkil/ler"), QStringLiteral("Muvekkil_adi"), ColumnKind::RichText, true, false},
                   {QStringLiteral("Borclu/lar"), QStringLiteral("Borclu_adi"), ColumnKind::RichText, true, false},
                   {QStringLiteral("Notlar"), QStringLiteral("Notlar_metin"), ColumnKind::RichText, true, false}};
    for (const QVariantList& r : t.rows) {
        const qint64 k = r[key].toLongLong();
        const QString c = clients.value(k).join(QLatin1Char('\n'));
        const QString d = debtors.value(k).join(QLatin1Char('\n'));
        // A file with no clients or no debtors gets a single space in that cell.
        out.rows.push_back({r[year], r[number], c.isEmpty() ? QStringLiteral(" ") : c,
                            d.isEmpty() ? QStringLiteral(" ") : d, r[note]});
    }
    return out;
}

ReportTable notificationList(db::Database& db, bool unserved)
{
    // Unlike NotificationReport, this list covers every file rather than "#tempfiltre" and does
    // not group, so identical rows are shown twice.
    const QString condition = unserved ? QStringLiteral("Teblig_bila = ?") : QStringLiteral("Teblig_tarihi IS NULL");
    const QVariantList params = unserved ? QVariantList{true} : QVariantList{};
    // Some titles differ between the two modes, as spelled in the ternaries below.
    return tableFromQuery(
        db,
        QStringLiteral("SELECT Teblig_tarihi, Icra_sira, Icra_foyyil, Icra_foyno, Teblig_borcluadi, Icra_mudurluguadi, "
                       "Icra_mudurlugu, Icra_takiptarihi, Icra_dosyayil, Icra_dosyano FROM icra, icrateblig "
                       "WHERE %1 AND Icra_sira = Teblig_sira ORDER BY Icra_foyyil, Icra_foyno, Teblig_borcluadi")
            .arg(condition),
        params,
        {{QStringLiteral("Teblig_tarihi"), QStringLiteral("Tebliğ T"), ColumnKind::Date},
         {QStringLiteral("Icra_foyyil"), QStringLiteral("Föy yıl"), ColumnKind::Number},
         {QStringLiteral("Icra_foyno"), unserved ? QStringLiteral("Föy No") : QStringLiteral("Föy no"), ColumnKind::Number},
         {QStringLiteral("Teblig_borcluadi"), QStringLiteral("Borçlu adı")},
         {QStringLiteral("Icra_mudurluguadi"), unserved ? QStringLiteral("İcra müdürlüğü") : QStringLiteral("İcra müdürlüğü adı")},
         {QStringLiteral("Icra_mudurlugu"), unserved ? QStringLiteral("İcra müdürlüğü  nosu") : QStringLiteral("İcra müdürlüğü nosu"),
          ColumnKind::Number},
         {QStringLiteral("Icra_takiptarihi"), QStringLiteral("Takip T"), ColumnKind::Date},
         {QStringLiteral("Icra_dosyayil"), QStringLiteral("Dosya yıl")},
         {QStringLiteral("Icra_dosyano"), QStringLiteral("Dosya no"), ColumnKind::Number}});
}

}  // namespace icra::reports
