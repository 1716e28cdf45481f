/*
 * Adds the delivered reference rows that the office database lacks, with one function per table.
 * Most functions read their table's existing natural keys once, then insert each delivered row
 * whose key is absent, counting it as inserted or present in a TableLoad. Parameters, request
 * texts and request forms also fill values the office left empty. loadReferenceSet runs all of
 * them in a fixed order inside one transaction after taking an exclusive lock, gathers their
 * TableLoads and the set's warnings into a LoadReport, and commits only after the last table.
 */
#include "schema/reference/loader.h"

#include "schema/schemamanager.h"

#include <QDir>
#include <QLocale>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>

namespace icra::reference {

// Returns the first entry with that table name; a name that was not loaded gives 0, the same as a
// table that added nothing.
int LoadReport::inserted(const QString& table) const
{
    for (const TableLoad& t : tables) {
        if (t.table == table)
            return t.inserted;
    }
    return 0;
}

int LoadReport::totalInserted() const
{
    int n = 0;
    for (const TableLoad& t : tables)
        n += t.inserted;
    return n;
}

int LoadReport::totalFilled() const
{
    int n = 0;
    for (const TableLoad& t : tables)
        n += t.filled;
    return n;
}

QStringList LoadReport::lines() const
{
    QStringList out;
    for (const QString& w : warnings)
        out << QStringLiteral("Uyarı: ") + w;
    for (const TableLoad& t : tables)
    {
        QString line = QStringLiteral("%1: %2 eklendi, %3 zaten vardı").arg(t.table).arg(t.inserted).arg(t.present);
        // Filled values are shown only when there are any, e.g. "parametre: 2 eklendi, 40 zaten
        // vardı, 3 boş değer dolduruldu".
        if (t.filled > 0)
            line += QStringLiteral(", %1 boş değer dolduruldu").arg(t.filled);
        out << line;
    }
    return out;
}

QString deliveredReferenceFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/referans"));
}

namespace {

QVariant nullable(std::optional<double> v)
{
    // An absent value is bound as a null of type double, so the column receives SQL NULL rather
    // than a number.
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

// Blanks are trimmed and letters are upper-cased by Turkish rules, where i becomes İ, so "
// istanbul" and "İSTANBUL" compare equal.
QString folded(const QString& name) { return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(name.trimmed()); }

using DayKey = qint64;  // a date as its Julian day
// The Julian day number gives an integer key that hashes and orders like the date itself.
DayKey day(const QDate& d) { return d.toJulianDay(); }

TableLoad loadPlaces(db::Database& db, const std::vector<Place>& places)
{
    TableLoad out{QStringLiteral("iller")};
    QSet<QPair<qint64, qint64>> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Iller_ilno, Iller_ilceno FROM iller")))
        have.insert({r.integer("Iller_ilno"), r.integer("Iller_ilceno")});
    const QString sql = QStringLiteral("INSERT INTO iller (Iller_ilno, Iller_ilceno, Iller_adi) VALUES (?, ?, ?)");
    for (const Place& p : places) {
        if (have.contains({p.province, p.district})) {
            ++out.present;
            continue;
        }
        db.exec(sql, {p.province, p.district, p.name});
        ++out.inserted;
    }
    return out;
}

TableLoad loadInterestTypes(db::Database& db, const std::vector<InterestType>& types)
{
    TableLoad out{QStringLiteral("faizadi")};
    QSet<qint64> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Faizadi_tip FROM faizadi")))
        have.insert(r.integer("Faizadi_tip"));
    const QString sql = QStringLiteral(
        "INSERT INTO faizadi (Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum) VALUES (?, ?, ?, ?)");
    for (const InterestType& t : types) {
        if (have.contains(t.code)) {
            ++out.present;
            continue;
        }
        db.exec(sql, {t.code, t.name, t.position, t.offered});
        ++out.inserted;
    }
    return out;
}

TableLoad loadRates(db::Database& db, const std::vector<RateRow>& rates)
{
    TableLoad out{QStringLiteral("faiz")};
    QSet<QPair<qint64, DayKey>> have;
    // The key pairs the type with the date's day number, so a rate row counts as present only when
    // both match.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Faiz_tip, Faiz_tarih FROM faiz")))
        have.insert({r.integer("Faiz_tip"), day(r.date("Faiz_tarih"))});
    const QString sql = QStringLiteral("INSERT INTO faiz (Faiz_tip, Faiz_tarih, Faiz_oran) VALUES (?, ?, ?)");
    for (const RateRow& r : rates) {
        if (have.contains({r.type, day(r.date)})) {
            ++out.present;
            continue;
        }
        db.exec(sql, {r.type, r.date, r.rate});
        ++out.inserted;
    }
    return out;
}

// A date already present keeps the office's values; a value the office has
// left empty (null: not known) gets the delivered one, and the row's version
// rises so that a window that read it before refuses to write over it. A
// new row takes the values that did not change on its date from the row
// before it in the database.
TableLoad loadParameters(db::Database& db, const std::vector<ParameterRow>& rows)
{
    TableLoad out{QStringLiteral("parametre")};
    // columns fixes one order for the values cached in have, for row.values and row.fromPrevious,
    // and for the insert's placeholders; all are indexed by the same i.
    const QStringList& columns = parameterColumns();
    std::map<DayKey, QVariantList> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Parametre_tarih, %1 FROM parametre")
                                        .arg(columns.join(QStringLiteral(", "))))) {
        QVariantList values;
        for (const QString& c : columns)
            values << r.value(c);
        // have maps each date already in the table to its values. It is kept up to date below, so
        // later rows of the set see what earlier ones wrote.
        have[day(r.date("Parametre_tarih"))] = values;
    }
    // One placeholder for the date, then one per column: with three columns the list is "?, ?, ?,
    // ?".
    const QString sql = QStringLiteral("INSERT INTO parametre (Parametre_tarih, %1) VALUES (?%2)")
                            .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()));
    for (const ParameterRow& row : rows) {
        const auto found = have.find(day(row.date));
        if (found != have.end()) {
            ++out.present;
            QStringList set;
            QVariantList params;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const std::optional<double>& v = row.values[size_t(i)];
                // A column is filled only when the set has a value for it, that value is the row's
                // own rather than carried from the previous row, and the table's value is null.
                if (!v || row.fromPrevious[size_t(i)] || !found->second[i].isNull())
                    continue;
                set << columns[i] + QStringLiteral(" = ?");
                params << *v;
                // The cached row takes the filled value too, so a new row that later copies from
                // this date copies it.
                found->second[i] = *v;
            }
            // With nothing to fill, the row stays untouched and its version is unchanged.
            if (set.isEmpty())
                continue;
            params << row.date;
            db.exec(QStringLiteral("UPDATE parametre SET %1, Satir_surum = Satir_surum + 1 WHERE Parametre_tarih = ?")
                        .arg(set.join(QStringLiteral(", "))),
                    params);
            // filled counts values, not rows: one row with two filled columns adds 2, while
            // present rose by only 1.
            out.filled += int(set.size());
            continue;
        }
        // The date is absent, so lower_bound lands on the first later date and its predecessor is
        // the latest earlier row; with no earlier row, before is null.
        const auto next = have.lower_bound(day(row.date));
        const QVariantList* before = next == have.begin() ? nullptr : &std::prev(next)->second;
        QVariantList values;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // With an earlier row, a carried column copies that row's stored value: 10 on
            // 2020-01-01 passes to a new 2021-01-01 row. Without an earlier row, the row's own
            // value, possibly null, is written.
            if (before && row.fromPrevious[size_t(i)])
                values << before->at(i);
            else
                values << nullable(row.values[size_t(i)]);
        }
        db.exec(sql, QVariantList{row.date} + values);
        // Recording the new row lets a later row of the set copy from it or find it present.
        have[day(row.date)] = values;
        ++out.inserted;
    }
    return out;
}

TableLoad loadTariffs(db::Database& db, const std::vector<Tariff>& tariffs)
{
    TableLoad out{QStringLiteral("parametreav")};
    QSet<QPair<DayKey, qint64>> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Parametreav_tarih, Parametreav_pos FROM parametreav")))
        have.insert({day(r.date("Parametreav_tarih")), r.integer("Parametreav_pos")});
    const QString sql = QStringLiteral(
        "INSERT INTO parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
        "Parametreav_oran, Parametreav_deger) VALUES (?, ?, ?, ?, ?, ?)");
    for (const Tariff& t : tariffs) {
        for (const TariffBracket& b : t.brackets) {
            // Each bracket is its own row, keyed by the tariff's date and the bracket's position,
            // so a tariff can be partly present.
            if (have.contains({day(t.date), b.position})) {
                ++out.present;
                continue;
            }
            db.exec(sql, {t.date, b.position, b.lower, b.upper, b.rate, b.accumulated});
            ++out.inserted;
        }
    }
    return out;
}

TableLoad loadMinimums(db::Database& db, const std::vector<FeeMinimum>& minimums)
{
    TableLoad out{QStringLiteral("avukatlikasgari")};
    QSet<DayKey> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Avukatlikasgari_tarih FROM avukatlikasgari")))
        have.insert(day(r.date("Avukatlikasgari_tarih")));
    const QString sql =
        QStringLiteral("INSERT INTO avukatlikasgari (Avukatlikasgari_tarih, Avukatlikasgari_tutar) VALUES (?, ?)");
    for (const FeeMinimum& m : minimums) {
        if (have.contains(day(m.date))) {
            ++out.present;
            continue;
        }
        db.exec(sql, {m.date, nullable(m.amount)});
        ++out.inserted;
    }
    return out;
}

// Claim types are numbered by the database and known to the office by name;
// a name already present in any spelling of case is kept. New types of an
// existing list are placed after the office's own.
TableLoad loadClaimTypes(db::Database& db, const std::vector<ClaimType>& types)
{
    TableLoad out{QStringLiteral("alacaktip")};
    QSet<QString> have;
    qint64 lastPosition = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Alacaktip_adi, Alacaktip_pos FROM alacaktip"))) {
        // Names are compared in folded form, and positions are scanned for the highest one.
        have.insert(folded(r.text("Alacaktip_adi")));
        lastPosition = std::max(lastPosition, r.integer("Alacaktip_pos"));
    }
    // With an existing list, new types continue after its highest position: a highest position of
    // 7 gives 8, 9 and so on. Into an empty table, the delivered positions go in as they are.
    const bool appending = !have.isEmpty();
    const QString sql = QStringLiteral(
        "INSERT INTO alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) VALUES (?, ?, ?, ?)");
    for (const ClaimType& t : types) {
        if (have.contains(folded(t.name))) {
            ++out.present;
            continue;
        }
        const qint64 position = appending ? ++lastPosition : t.position;
        db.exec(sql, {t.name, t.interestType, position, t.offered});
        ++out.inserted;
    }
    return out;
}

// The request texts live in one row. A text that was never written (null)
// gets the delivered one; a text the office wrote, even an empty one, stays.
TableLoad loadRequestTexts(db::Database& db, const RequestTexts& texts)
{
    TableLoad out{QStringLiteral("parametretalep")};
    // With no row yet, one row numbered 1 takes both texts and the table counts one insert.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM parametretalep")).toInt() == 0) {
        db.exec(QStringLiteral("INSERT INTO parametretalep (Parametretalep_sira, Parametretalep_aciklama, "
                               "Parametretalep_aciklamaxx) VALUES (?, ?, ?)"),
                {1, texts.lira, texts.foreign});
        out.inserted = 1;
        return out;
    }
    // filled adds what the two exec calls return; a positive sum reports the row as inserted,
    // otherwise as present.
    const int filled =
        db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ? "
                               "WHERE Parametretalep_aciklama IS NULL"),
                {texts.lira})
        + db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklamaxx = ? "
                                 "WHERE Parametretalep_aciklamaxx IS NULL"),
                  {texts.foreign});
    if (filled > 0)
        out.inserted = 1;
    else
        out.present = 1;
    return out;
}

// The template library by number: a number the office already has keeps
// its row as the office left it (edited or not).
TableLoad loadTemplates(db::Database& db, const std::vector<LibraryTemplate>& templates)
{
    TableLoad out{QStringLiteral("dilekceler")};
    QSet<qint64> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Numara FROM dilekceler")))
        have.insert(r.integer("Numara"));
    const QString sql = QStringLiteral("INSERT INTO dilekceler (Numara, Ismi, Kendisi, Tur) VALUES (?, ?, ?, ?)");
    for (const LibraryTemplate& t : templates) {
        if (have.contains(t.number)) {
            ++out.present;
            continue;
        }
        db.exec(sql, {t.number, t.name, t.rtf, t.category});
        ++out.inserted;
    }
    return out;
}

// The request pages by code: a page the office already has keeps its row as
// the office left it; a row without a template gets the delivered one.
TableLoad loadRequestForms(db::Database& db, const std::vector<RequestForm>& forms)
{
    TableLoad out{QStringLiteral("icraformlar")};
    for (const RequestForm& f : forms) {
        // Each form is looked up by name, one at a time; an empty record means no row has that
        // name.
        const db::Row have = db.first(QStringLiteral("SELECT Talep_konu FROM icraformlar WHERE Talep_adi = ?"), {f.name});
        if (have.record().isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO icraformlar (Talep_adi, Talep_tip, Talep_konu) VALUES (?, ?, ?)"),
                    {f.name, f.kind, f.rtf});
            ++out.inserted;
        } else if (have.text("Talep_konu").trimmed().isEmpty()) {
            // A template of only blanks counts as missing, and supplying it counts as an insert.
            db.exec(QStringLiteral("UPDATE icraformlar SET Talep_konu = ? WHERE Talep_adi = ?"), {f.rtf, f.name});
            ++out.inserted;
        } else {
            ++out.present;
        }
    }
    return out;
}

// Holidays by day and name: a day the office added or changed keeps its row;
// next year's religious holidays arrive with a newer set.
TableLoad loadHolidays(db::Database& db, const std::vector<Holiday>& holidays)
{
    TableLoad out{QStringLiteral("tatil")};
    QSet<QPair<DayKey, QString>> have;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Tatil_tarihi, Tatil_adi FROM tatil")))
        have.insert({day(r.date("Tatil_tarihi")), r.text("Tatil_adi")});
    const QString sql = QStringLiteral("INSERT INTO tatil (Tatil_tarihi, Tatil_adi, Tatil_yarim, Tatil_kopru, "
                                       "Tatil_dini, Tatil_kaynak) VALUES (?, ?, ?, ?, ?, ?)");
    for (const Holiday& h : holidays) {
        // Names are compared exactly, not folded, so the same day under a differently written name
        // is added as another row.
        if (have.contains({day(h.date), h.name})) {
            ++out.present;
            continue;
        }
        db.exec(sql, {h.date, h.name, h.half, h.bridge, h.religious, h.source});
        ++out.inserted;
    }
    return out;
}

}  // namespace

LoadReport loadReferenceSet(db::Database& db, const ReferenceSet& set)
{
    LoadReport report;
    report.warnings = set.warnings;
    db::Transaction tx(db);
    // One load at a time: a second one waits and then finds the rows present.
    db.lockExclusively(schema::kPrepareLockKey);
    // The order is fixed and the report lists tables in that order; a throw from any load means
    // the commit below is never reached.
    report.tables.push_back(loadPlaces(db, set.places));
    report.tables.push_back(loadInterestTypes(db, set.interestTypes));
    report.tables.push_back(loadRates(db, set.rates));
    report.tables.push_back(loadParameters(db, set.parameters));
    report.tables.push_back(loadTariffs(db, set.tariffs));
    report.tables.push_back(loadMinimums(db, set.minimums));
    report.tables.push_back(loadClaimTypes(db, set.claimTypes));
    report.tables.push_back(loadRequestTexts(db, set.requestTexts));
    report.tables.push_back(loadTemplates(db, set.templates));
    report.tables.push_back(loadRequestForms(db, set.requestForms));
    report.tables.push_back(loadHolidays(db, set.holidays));
    tx.commit();
    return report;
}

LoadReport loadReferenceData(db::Database& db, const QString& folder)
{
    // The folder is read completely as the argument, before loadReferenceSet opens the
    // transaction.
    return loadReferenceSet(db, readReferenceFolder(folder));
}

}  // namespace icra::reference
