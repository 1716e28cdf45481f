/*
 * Turns the typed report criteria into one parameterised SELECT over the icra table and stores the
 * matching file keys in the connection's "#tempfiltre" work table, which the reports and lists
 * then join against. selectFiles builds the statement by appending each condition together with
 * its bound values. fillTempFiltre runs that selection, then recreates and fills the table inside
 * one transaction. ensureTempFiltre fills the table with every file only when reading it fails,
 * and chosenFiles reads the keys back in ascending order.
 */
#include "reports/filtercriteria.h"

#include "schema/worktables.h"

#include <QVariantList>

#include <algorithm>

namespace icra::reports {

namespace {

// Every text field passes through this, so a field holding only spaces counts as empty and adds no
// condition.
QString t(const QString& s) { return s.trimmed(); }

// A number field: false when empty or not a number.
bool number(const QString& text, qint64& value)
{
    bool ok = false;
    // On a failed parse the value is 0 and false is returned; callers read the value only after a
    // true result. "2019 " parses after trimming, while "20a9" gives false and the field is
    // ignored.
    value = t(text).toLongLong(&ok);
    return ok;
}

}  // namespace

std::vector<qint64> selectFiles(db::Database& db, const FilterCriteria& c)
{
    const db::Dialect& d = db.dialect();
    // The always-true start lets every condition be appended with the same " AND " prefix, whether
    // or not any condition came before it.
    QString sql = QStringLiteral("SELECT f.Icra_sira FROM icra f WHERE 1 = 1");
    QVariantList params;
    // The placeholders are bound by position, so a condition's text and its values must be added
    // in the same call; the order of add calls fixes the order of params.
    auto add = [&](const QString& condition, const QVariantList& values = {}) {
        sql += QStringLiteral(" AND ") + condition;
        params += values;
    };
    // n and m are shared by every numeric field, and each use reads them right after number() has
    // set them.
    qint64 n = 0, m = 0;

    // The conditions in the order the office's statement has always had them.
    if (!t(c.klasor).isEmpty())
        add(d.equalsFolded(QStringLiteral("f.Icra_klasor")), {t(c.klasor)});
    if (number(c.foyYil, n))
        add(QStringLiteral("f.Icra_foyyil = ?"), {n});
    if (!t(c.mudurlukAdi).isEmpty())
        add(d.equalsFolded(QStringLiteral("f.Icra_mudurluguadi")), {t(c.mudurlukAdi)});
    if (number(c.mudurlukNo, n))
        add(QStringLiteral("f.Icra_mudurlugu = ?"), {n});
    // The stored year is trimmed and compared as text with the parsed number, so a typed "02019"
    // matches a stored "2019 ".
    if (number(c.dosyaYil, n))
        add(QStringLiteral("TRIM(f.Icra_dosyayil) = ?"), {QString::number(n)});
    // A file without a currency is a lira file, as the account takes it.
    const QString lira = QStringLiteral("(f.Icra_parabirimi IS NULL OR TRIM(f.Icra_parabirimi) IN ('', 'TL', 'YTL'))");
    // Hepsi adds nothing. Because the lira test handles NULL explicitly, its negation is false for
    // a file without a currency, so such a file never counts as foreign.
    if (c.currency == CurrencyFilter::TurkLirasi)
        add(lira);
    else if (c.currency == CurrencyFilter::Dovizli)
        add(QStringLiteral("NOT ") + lira);
    if (!t(c.alacakli).isEmpty())
        add(QStringLiteral("EXISTS (SELECT 1 FROM icradavaci a, muvekkil m WHERE a.Icradavaci_kartsira = f.Icra_sira "
                           "AND m.Muvekkil_sira = a.Icradavaci_davacisira AND %1)")
                .arg(d.containsFolded(QStringLiteral("m.Muvekkil_adi"))),
            {t(c.alacakli)});
    // The debtor's name, province and district hold for one and the same debtor.
    QStringList debtor;
    // The debtor conditions are gathered here and emitted as a single EXISTS after the range
    // conditions. Their values are added in that same call, which keeps them in step with the
    // positional placeholders.
    QVariantList debtorParams;
    if (!t(c.borclu).isEmpty()) {
        debtor << d.containsFolded(QStringLiteral("b.Borclu_adi"));
        debtorParams << t(c.borclu);
    }
    // Both ends must parse. A reversed range such as 10 to 5 matches no file.
    if (number(c.foyNoFrom, n) && number(c.foyNoTo, m))
        add(QStringLiteral("f.Icra_foyno BETWEEN ? AND ?"), {n, m});
    if (number(c.dosyaNoFrom, n) && number(c.dosyaNoTo, m))
        add(QStringLiteral("f.Icra_dosyano BETWEEN ? AND ?"), {n, m});
    // For a To day D, the bound is the start of D+1.
    if (c.takipFrom.isValid() && c.takipTo.isValid())
        // Whole days: a filing date with a time of day still counts on its day.
        add(QStringLiteral("f.Icra_takiptarihi >= ? AND f.Icra_takiptarihi < ?"),
            {c.takipFrom, c.takipTo.addDays(1)});
    if (!t(c.il).isEmpty()) {
        debtor << d.equalsFolded(QStringLiteral("b.Borclu_il"));
        debtorParams << t(c.il);
    }
    if (!t(c.ilce).isEmpty()) {
        debtor << d.equalsFolded(QStringLiteral("b.Borclu_ilce"));
        debtorParams << t(c.ilce);
    }
    if (!debtor.isEmpty())
        add(QStringLiteral("EXISTS (SELECT 1 FROM icradavali v, borclu b WHERE v.Icradavali_kartsira = f.Icra_sira "
                           "AND b.Borclu_sira = v.Icradavali_davalisira AND %1)")
                .arg(debtor.join(QStringLiteral(" AND "))),
            debtorParams);
    // Hepsi drops only state '9' but keeps a NULL state explicitly, because NOT IN alone would
    // leave NULL rows out.
    switch (c.state) {
    case StateFilter::Derdest: add(QStringLiteral("f.Icra_durum IN ('0')")); break;
    case StateFilter::Arsiv: add(QStringLiteral("f.Icra_durum IN ('1', '2', '3')")); break;
    case StateFilter::Hepsi: add(QStringLiteral("(f.Icra_durum IS NULL OR f.Icra_durum NOT IN ('9'))")); break;
    case StateFilter::Bos: break;
    }
    // The creditor and debtor tests are EXISTS subqueries rather than joins, so a file matched by
    // several names still yields one row.
    sql += QStringLiteral(" ORDER BY f.Icra_sira");

    std::vector<qint64> keys;
    db::Query q = db.query(sql, params);
    while (q.next())
        keys.push_back(q.integer(QStringLiteral("Icra_sira")));
    return keys;
}

// The selection runs before the transaction and before the table is recreated, so a failing SELECT
// leaves the previous "#tempfiltre" as it was.
int fillTempFiltre(db::Database& db, const FilterCriteria& c)
{
    const std::vector<qint64> keys = selectFiles(db, c);
    db::Transaction tx(db);
    schema::recreateWorkTable(db, QStringLiteral("tempfiltre"));
    const QString table = db.tempName(QStringLiteral("#tempfiltre"));
    // Many rows per statement: a large office is written in a moment.
    constexpr std::size_t perStatement = 200;
    // Keys are inserted in batches; for example, 450 keys go in three statements of 200, 200 and
    // 50. With no keys, nothing is inserted and 0 is returned.
    for (std::size_t from = 0; from < keys.size(); from += perStatement) {
        const std::size_t to = std::min(keys.size(), from + perStatement);
        QStringList marks;
        QVariantList values;
        for (std::size_t i = from; i < to; ++i) {
            marks << QStringLiteral("(?)");
            values << keys[i];
        }
        db.exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) VALUES %2").arg(table, marks.join(QLatin1Char(','))),
                values);
    }
    tx.commit();
    return int(keys.size());
}

// The count only probes whether the table exists, and its result is unused. Any DbError is taken
// as a missing table, and default criteria, with every field empty and no state filter, select
// every file.
void ensureTempFiltre(db::Database& db)
{
    try {
        db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db.tempName(QStringLiteral("#tempfiltre"))));
    } catch (const db::DbError&) {
        fillTempFiltre(db, FilterCriteria());
    }
}

// The keys come back in ascending order, the same order that selectFiles returns.
std::vector<qint64> chosenFiles(db::Database& db)
{
    const QString table = db.tempName(QStringLiteral("#tempfiltre"));
    std::vector<qint64> keys;
    try {
        db::Query q = db.query(QStringLiteral("SELECT Filtre_sira FROM %1 ORDER BY Filtre_sira").arg(table));
        while (q.next())
            keys.push_back(q.integer(QStringLiteral("Filtre_sira")));
    } catch (const db::DbError&) {
        // Not created on this connection yet: no file chosen.
    }
    return keys;
}

}  // namespace icra::reports
