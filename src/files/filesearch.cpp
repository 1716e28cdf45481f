/*
 * Searches the files for the search window. The creditor and debtor names of each file are
 * gathered into work tables, one row per file with its names joined by line breaks, and each
 * search joins the file table or a party view to them under the typed criteria. search() fills the
 * name tables on its first call through buildNameTables(). It then recreates a one-row table
 * holding the "Seç" tick, builds the statement with positional parameters and reads the rows by
 * column position into SearchRow. searchColumnTitles() gives the grid headings in the order of
 * those columns, and resultKeys() the file keys of a result in row order.
 */
#include "files/filesearch.h"

#include "files/filecodes.h"
#include "schema/statementcount.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace icra::files {

namespace {

// Rows per insert statement while the name tables are filled.
constexpr int kRowsPerInsert = 400;

// A result read by column position: the search reads ten
// thousand rows at a time, and a lookup by name for every cell would cost
// more than the statement itself.
// The whole result is fetched at once (not forward-only): the PostgreSQL
// driver would otherwise fetch it a row at a time.
QSqlQuery run(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    // The statement is counted before it is prepared, so one that fails to prepare is counted too.
    db::noteStatementSent();
    QSqlQuery q(db.handle());
    q.setForwardOnly(false);
    if (!q.prepare(sql))
        throw db::DbError(q.lastError().text());
    // Values bind in list order to the positional "?" marks, each converted by the dialect first;
    // a failed prepare or exec raises db::DbError with the driver's text.
    for (const QVariant& v : params)
        q.addBindValue(db.dialect().toDb(v));
    if (!q.exec())
        throw db::DbError(q.lastError().text());
    return q;
}

// Null reads as an empty string; other values lose their surrounding blanks.
QString text(const QSqlQuery& q, int i)
{
    const QVariant v = q.value(i);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Keeps null apart from zero: a missing office or file number stays an empty QVariant rather than
// becoming 0.
QVariant number(const QSqlQuery& q, int i)
{
    const QVariant v = q.value(i);
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

// A date column: a date-time on PostgreSQL, ISO text on SQLite.
QDate date(const QSqlQuery& q, int i)
{
    const QVariant v = q.value(i);
    if (v.isNull())
        return {};
    // Only the first ten characters, "yyyy-MM-dd", are parsed, so any time part after the date is
    // ignored.
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v.toDate();
}

// One party name table: the work table and its column prefix, the statement reading the names, and
// the link table and column used to find files with no such party.
struct NameSource {
    QString table;       // "#tempalacakli"
    QString prefix;      // "Tempalacakli"
    QString selectSql;   // file key, name; ordered by file key
    QString linkTable;   // icradavaci
    QString linkColumn;  // Icradavaci_kartsira
};

// Statistics for a work table just filled: without them the planner takes
// it for a large table and plans (and on PostgreSQL compiles) the search
// for millions of rows.
void analyze(db::Database& db, const QString& table)
{
    db.exec(QStringLiteral("ANALYZE %1").arg(table));
}

void fillNameTable(db::Database& db, const NameSource& s)
{
    // Dropped and recreated on each fill, so the table holds only this fill's rows; each file key
    // may appear once, as its primary key.
    db.dropTemp(s.table);
    db.createTemp(s.table, QStringLiteral("%1_sira integer primary key, %1_adi text").arg(s.prefix));
    const QString name = db.tempName(s.table);

    // The names of consecutive rows of one file, joined by line breaks.
    QVariantList values;
    int pending = 0;
    // Sends the buffered rows as one multi-row INSERT; a full batch of 400 rows binds 800 values.
    auto flush = [&] {
        if (pending == 0)
            return;
        QStringList tuples;
        tuples.reserve(pending);
        for (int i = 0; i < pending; ++i)
            tuples << QStringLiteral("(?, ?)");
        db.exec(QStringLiteral("INSERT INTO %1 (%2_sira, %2_adi) VALUES %3").arg(name, s.prefix, tuples.join(u',')),
                values);
        values.clear();
        pending = 0;
    };
    auto add = [&](qint64 key, const QString& text) {
        values << key << text;
        if (++pending == kRowsPerInsert)
            flush();
    };

    // The names are read whole before the inserts start: a connection
    // cannot go on reading one result while it runs other statements.
    std::vector<std::pair<qint64, QString>> names;
    {
        QSqlQuery q = run(db, s.selectSql);
        while (q.next())
            names.emplace_back(q.value(0).toLongLong(), text(q, 1));
    }
    qint64 current = -1;
    QString joined;
    // Relies on the select's ORDER BY file key, so a file's names arrive together. Example: (5,
    // A), (5, B), (7, C) give the rows (5, "A\nB") and (7, "C"). A key arriving in two separate
    // runs would be inserted twice and break the primary key.
    for (const auto& [key, name] : names) {
        if (key != current) {
            if (current >= 0)
                add(current, joined);
            current = key;
            joined.clear();
        } else {
            joined += QLatin1Char('\n');
        }
        joined += name;
    }
    // The last group is added after the loop, and flush() then sends the final partial batch.
    if (current >= 0)
        add(current, joined);
    flush();

    // Files without such a party get a single blank.
    db.exec(QStringLiteral("INSERT INTO %1 (%2_sira, %2_adi) SELECT Icra_sira, ? FROM icra "
                           "WHERE NOT EXISTS (SELECT 1 FROM %3 WHERE %4 = Icra_sira)")
                .arg(name, s.prefix, s.linkTable, s.linkColumn),
            {QStringLiteral(" ")});
    // Run after the blank rows are inserted, so the statistics count every row of the table.
    analyze(db, name);
}

QString trimmed(const QString& s)
{
    return s.trimmed();
}

}  // namespace

// The headings follow the search's columns 0 to 13: the first, over the file key, is blank, and
// the tick column has no heading.
QStringList searchColumnTitles()
{
    return {QString(),
            QStringLiteral("T"),
            QStringLiteral("Föy Yıl"),
            QStringLiteral("Föy No"),
            QStringLiteral("Alacaklı Adı"),
            QStringLiteral("Borçlu Adı"),
            QStringLiteral("Klasör Adı"),
            QStringLiteral("İcra M. Adı"),
            QStringLiteral("İ.M. No"),
            QStringLiteral("İc.D. Yıl"),
            QStringLiteral("İ.D. No"),
            QStringLiteral("Takip Tarihi"),
            QStringLiteral("Para B."),
            QStringLiteral("Durum")};
}

void FileSearch::buildNameTables()
{
    // Both tables are filled in one transaction. namesBuilt_ is set only after the commit, so a
    // failure leaves it false and the next search builds them again.
    db::Transaction tx(db_);
    fillNameTable(db_, {QStringLiteral("#tempalacakli"), QStringLiteral("Tempalacakli"),
                        QStringLiteral("SELECT Icradavaci_kartsira AS kart, Muvekkil_adi AS adi FROM muvekkil, icradavaci "
                                       "WHERE Icradavaci_davacisira = Muvekkil_sira "
                                       "ORDER BY Icradavaci_kartsira, Muvekkil_sira"),
                        QStringLiteral("icradavaci"), QStringLiteral("Icradavaci_kartsira")});
    fillNameTable(db_, {QStringLiteral("#tempborclu"), QStringLiteral("Tempborclu"),
                        QStringLiteral("SELECT Icradavali_kartsira AS kart, Borclu_adi AS adi FROM borclu, icradavali "
                                       "WHERE Icradavali_davalisira = Borclu_sira "
                                       "ORDER BY Icradavali_kartsira, Borclu_sira"),
                        QStringLiteral("icradavali"), QStringLiteral("Icradavali_kartsira")});
    tx.commit();
    namesBuilt_ = true;
}

std::vector<SearchRow> FileSearch::search(const SearchCriteria& c)
{
    // The name tables are built once per FileSearch; later searches reuse them as they are.
    if (!namesBuilt_)
        buildNameTables();

    // The tick of "Seç (E-Takip için)", one row.
    db_.dropTemp(QStringLiteral("#tempsec"));
    db_.createTemp(QStringLiteral("#tempsec"), QStringLiteral("Temp_sec integer"));
    const QString sec = db_.tempName(QStringLiteral("#tempsec"));
    db_.exec(QStringLiteral("INSERT INTO %1 (Temp_sec) VALUES (?)").arg(sec), {c.select});
    analyze(db_, sec);

    const QString creditor = trimmed(c.creditor);
    const QString debtor = trimmed(c.debtor);
    QString source = QStringLiteral("icra");
    // The name filters need the party name columns of a view; with no name typed, the plain file
    // table is read.
    if (!creditor.isEmpty() && !debtor.isEmpty())
        source = QStringLiteral("V_IcraDavaciDavali");
    else if (!creditor.isEmpty())
        source = QStringLiteral("V_IcraDavaci");
    else if (!debtor.isEmpty())
        source = QStringLiteral("V_IcraDavali");

    QString sql = QStringLiteral(
                      "SELECT f.Icra_sira, f.Icra_takiptip, f.Icra_foyyil, f.Icra_foyno, ta.Tempalacakli_adi AS a, "
                      "tb.Tempborclu_adi AS b, f.Icra_klasor, f.Icra_mudurluguadi, f.Icra_mudurlugu, f.Icra_dosyayil, "
                      "f.Icra_dosyano, f.Icra_takiptarihi, f.Icra_parabirimi, f.Icra_durum, ts.Temp_sec AS c "
                      "FROM %1 f, %2 ta, %3 tb, %4 ts "
                      "WHERE f.Icra_sira = ta.Tempalacakli_sira AND f.Icra_sira = tb.Tempborclu_sira "
                      "AND (f.Icra_takiptip IS NULL OR f.Icra_takiptip <> ?)")
                      .arg(source, db_.tempName(QStringLiteral("#tempalacakli")),
                           db_.tempName(QStringLiteral("#tempborclu")), sec);
    // The first parameter excludes files of the unsaved type kUnsavedType, while a null type is
    // kept. add() appends a condition and its values together, so the parameters stay in the order
    // of their marks.
    QVariantList params{kUnsavedType};
    auto add = [&](const QString& condition, const QVariantList& values) {
        sql += QStringLiteral(" AND ") + condition;
        params += values;
    };
    const db::Dialect& d = db_.dialect();

    if (!trimmed(c.foyYil).isEmpty())
        add(QStringLiteral("f.Icra_foyyil = ?"), {trimmed(c.foyYil).toInt()});
    const QString from = trimmed(c.foyNoFrom);
    const QString to = trimmed(c.foyNoTo);
    // Both ends give a range, and one end alone matches that number exactly: "12" with an empty
    // upper end gives Icra_foyno = 12. Text that is not a number converts to 0.
    if (!from.isEmpty() && !to.isEmpty())
        add(QStringLiteral("f.Icra_foyno >= ? AND f.Icra_foyno <= ?"), {from.toInt(), to.toInt()});
    else if (!from.isEmpty() || !to.isEmpty())
        add(QStringLiteral("f.Icra_foyno = ?"), {(from.isEmpty() ? to : from).toInt()});
    if (!creditor.isEmpty())
        add(d.containsFolded(QStringLiteral("f.Muvekkil_adi")), {creditor});
    if (!debtor.isEmpty())
        add(d.containsFolded(QStringLiteral("f.Borclu_adi")), {debtor});
    // Derdest keeps state '0', Arsiv '1' to '3', and Hepsi adds no condition.
    switch (c.state) {
    case StateFilter::Derdest: add(QStringLiteral("f.Icra_durum IN ('0')"), {}); break;
    case StateFilter::Arsiv: add(QStringLiteral("f.Icra_durum IN ('1', '2', '3')"), {}); break;
    case StateFilter::Hepsi: break;
    }
    // The extra criteria count only while "more" is set and are ignored otherwise.
    if (c.more) {
        if (!trimmed(c.folder).isEmpty())
            add(d.equalsFolded(QStringLiteral("f.Icra_klasor")), {trimmed(c.folder)});
        if (!trimmed(c.officeName).isEmpty())
            add(d.equalsFolded(QStringLiteral("f.Icra_mudurluguadi")), {trimmed(c.officeName)});
        if (!trimmed(c.officeNumber).isEmpty())
            add(QStringLiteral("f.Icra_mudurlugu = ?"), {trimmed(c.officeNumber).toInt()});
        if (!trimmed(c.fileYear).isEmpty())
            add(QStringLiteral("trim(f.Icra_dosyayil) = ?"), {trimmed(c.fileYear)});
        if (!trimmed(c.fileNumber).isEmpty())
            add(QStringLiteral("f.Icra_dosyano = ?"), {trimmed(c.fileNumber).toLongLong()});
        // A file matches when any of its judgment records matches; the EXISTS adds no rows.
        if (!trimmed(c.courtName).isEmpty())
            add(QStringLiteral("EXISTS (SELECT 1 FROM icrailam WHERE Ilam_sira = f.Icra_sira AND %1)")
                    .arg(d.containsFolded(QStringLiteral("Ilam_mahkemeadi"))),
                {trimmed(c.courtName)});
        if (!trimmed(c.courtNumber).isEmpty())
            add(QStringLiteral("EXISTS (SELECT 1 FROM icrailam WHERE Ilam_sira = f.Icra_sira AND trim(Ilam_mahkemeno) = ?)"),
                {trimmed(c.courtNumber)});
    }
    // Sorted by folder year and number, with the file key breaking ties.
    sql += QStringLiteral(" ORDER BY f.Icra_foyyil, f.Icra_foyno, f.Icra_sira");

    std::vector<SearchRow> out;
    QSqlQuery q = run(db_, sql, params);
    // Columns are read by position in the order of the select list; changing that list means
    // changing these indexes and searchColumnTitles().
    while (q.next()) {
        SearchRow r;
        r.Icra_sira = q.value(0).toLongLong();
        r.Icra_takiptip = text(q, 1);
        r.Icra_foyyil = q.value(2).toInt();
        r.Icra_foyno = q.value(3).toInt();
        r.a = text(q, 4);
        r.b = text(q, 5);
        r.Icra_klasor = text(q, 6);
        r.Icra_mudurluguadi = text(q, 7);
        r.Icra_mudurlugu = number(q, 8);
        r.Icra_dosyayil = text(q, 9);
        r.Icra_dosyano = number(q, 10);
        r.Icra_takiptarihi = date(q, 11);
        r.Icra_parabirimi = text(q, 12);
        r.Icra_durum = text(q, 13);
        r.c = q.value(14).toInt() != 0;
        out.push_back(std::move(r));
    }
    return out;
}

// The keys come out in the order of the rows.
QList<qint64> resultKeys(const std::vector<SearchRow>& rows)
{
    QList<qint64> keys;
    keys.reserve(static_cast<qsizetype>(rows.size()));
    for (const SearchRow& r : rows)
        keys << r.Icra_sira;
    return keys;
}

}  // namespace icra::files
