// Loading the delivered reference data into the office database: every
// table filled from its file, values where the calculation will look for
// them, nothing changed by a second load, the office's own edits kept, and
// nothing written when a file is faulty.

#include "testdb.h"

#include "schema/reference/csv.h"
#include "schema/reference/loader.h"

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

#include <thread>

using namespace icra;
using namespace icra::reference;

namespace {

// Delivered folder, fixed at build time by the ICRA_REFERENCE_DATA_DIR macro. Tests that change
// files work on a copy made by copyOfData, so this folder is only read.
const QString kDataDir = QStringLiteral(ICRA_REFERENCE_DATA_DIR);

// The eleven tables the loader reports on. snapshot and clearReference walk this list, and
// loadingTwiceChangesNothing expects one report entry per name.
const QStringList kTables{"iller",       "faizadi",         "faiz",      "parametre",
                          "parametreav", "avukatlikasgari", "alacaktip", "parametretalep",
                          "dilekceler",  "icraformlar",     "tatil"};

// Whatever a new database already has, the tests start from empty tables.
void clearReference(db::Database& db)
{
    // parametretalep keeps its row, because a load fills the office's one existing row
    // (fillsEveryTable expects exactly one). Only its two text columns are cleared instead.
    for (const QString& t : kTables) {
        if (t != "parametretalep")
            db.exec("DELETE FROM " + t);
    }
    db.exec("UPDATE parametretalep SET Parametretalep_aciklama = NULL, Parametretalep_aciklamaxx = NULL");
}

// Writes every row of every listed table as "table|cell|cell…", taking columns in SELECT * order.
// The lines are sorted so the engine's row order does not matter. Equal snapshots mean no row was
// added, removed or changed.
QString snapshot(db::Database& db)
{
    QStringList lines;
    for (const QString& t : kTables) {
        for (const db::Row& r : db.rows("SELECT * FROM " + t)) {
            QStringList cells{t};
            for (int i = 0; i < r.record().count(); ++i)
                cells << r.record().value(i).toString();
            lines << cells.join('|');
        }
    }
    lines.sort();
    return lines.join('\n');
}

// A query that returns no row gives a null scalar, which toInt turns into 0.
int count(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toInt();
}

// The rate in force on a day is the latest row of that type dated on or before it. For example,
// type 6 on 2024-05-31 finds the row before the June 2024 one and gives 9.0.
QVariant rateOn(db::Database& db, int type, QDate day)
{
    return db.scalar("SELECT Faiz_oran FROM faiz WHERE Faiz_tip = ? AND Faiz_tarih <= ? "
                     "ORDER BY Faiz_tarih DESC LIMIT 1",
                     {type, day});
}

// A copy of the delivered folder that a test may change.
QString copyOfData(const QTemporaryDir& dir)
{
    // QFile::copy does not create directories, so the dilekce subfolder is made first. qFatal
    // stops the whole test run if a copy fails.
    QDir(dir.path()).mkdir("dilekce");
    // The empty name stands for the top folder, the second pass for its dilekce subfolder. Deeper
    // folders are not copied.
    for (const QString& sub : {QString(), QString("dilekce")}) {
        const QDir from(QDir(kDataDir).filePath(sub));
        for (const QString& name : from.entryList(QDir::Files)) {
            if (!QFile::copy(from.filePath(name), QDir(dir.filePath(sub)).filePath(name)))
                qFatal("cannot copy %s", qPrintable(name));
        }
    }
    return dir.path();
}

// The line becomes its own record only if the file already ends with a line break. A failing
// QVERIFY here returns from this helper only, and the calling test goes on.
void appendLine(const QString& path, const QByteArray& line)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(line + "\n");
}

// Replaces every occurrence. The QVERIFY on contains makes a data change that drops the text fail
// the test, instead of loading an unchanged file. An empty 'to' deletes the text.
void replaceInFile(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray all = f.readAll();
    f.close();
    QVERIFY(all.contains(from));
    all.replace(from, to);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(all);
}

}  // namespace

class TestReferenceLoader : public QObject {
    Q_OBJECT

private slots:
    // The test runs once per engine row added by test::addEngineRows.
    void fillsEveryTable_data() { test::addEngineRows(); }
    void fillsEveryTable()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        clearReference(db);
        // The expected counts come from reading the files themselves, so the test needs no change
        // when rows are added to the data.
        const ReferenceSet set = readReferenceFolder(kDataDir);
        const LoadReport report = loadReferenceData(db, kDataDir);

        // parametreav holds one row per bracket of every tariff, so its count is the sum of the
        // bracket counts.
        size_t brackets = 0;
        for (const Tariff& tariff : set.tariffs)
            brackets += tariff.brackets.size();
        // iller holds 81 provinces plus 973 districts; a province row carries district number 0
        // (checked just below).
        const std::vector<std::pair<QString, size_t>> expected = {
            {"iller", 81 + 973},
            {"faizadi", set.interestTypes.size()},
            {"faiz", set.rates.size()},
            {"parametre", set.parameters.size()},
            {"parametreav", brackets},
            {"avukatlikasgari", set.minimums.size()},
            {"alacaktip", set.claimTypes.size()},
            {"dilekceler", set.templates.size()},
            {"icraformlar", set.requestForms.size()},
            {"tatil", set.holidays.size()},
        };
        // Both the report's count and the real table count must match, so a report that miscounts
        // also fails.
        for (const auto& [table, rows] : expected) {
            QCOMPARE(size_t(report.inserted(table)), rows);
            QCOMPARE(size_t(count(db, "SELECT count(*) FROM " + table)), rows);
        }
        QCOMPARE(count(db, "SELECT count(*) FROM iller WHERE Iller_ilceno = 0"), 81);
        // One row per date of the source files; the tariff of six dates.
        QCOMPARE(set.parameters.size(), size_t(27));
        QCOMPARE(set.minimums.size(), size_t(11));
        QCOMPARE(set.tariffs.size(), size_t(6));
        // The library keeps each template's RTF as the file holds it.
        QFile haciz(kDataDir + "/dilekce/2001.rtf");
        QVERIFY(haciz.open(QIODevice::ReadOnly));
        const db::Row first = db.first("SELECT * FROM dilekceler WHERE Numara = 2001");
        QCOMPARE(first.integer("Tur"), qint64(11));
        QCOMPARE(first.text("Ismi"), QString("Haciz Talebi (Taşınır Mallar)"));
        // The stored text, taken as Latin-1 bytes, must equal the file byte for byte.
        QCOMPARE(first.value("Kendisi").toString().toLatin1(), haciz.readAll());
        // Holidays: two names on one day, half days, bridge days that move
        // nothing, and religious rows only for the years whose dates are known.
        QCOMPARE(set.holidays.size(), size_t(256));
        // Two holidays on 23 April 2023 stay two rows rather than being merged.
        QCOMPARE(count(db, "SELECT count(*) FROM tatil WHERE Tatil_tarihi = ?", {QDate(2023, 4, 23)}), 2);
        QCOMPARE(count(db, "SELECT count(*) FROM tatil WHERE Tatil_tarihi = ? AND Tatil_yarim = ? AND Tatil_kopru = ?",
                       {QDate(2025, 10, 28), true, false}),
                 1);
        QCOMPARE(count(db, "SELECT count(*) FROM tatil WHERE Tatil_tarihi IN (?, ?, ?) AND Tatil_kopru = ?",
                       {QDate(2025, 4, 2), QDate(2025, 4, 3), QDate(2025, 4, 4), true}),
                 3);
        // Nine religious rows dated 2026 or later and none dated 2027 or later: the religious
        // dates run through 2026 only.
        QCOMPARE(count(db, "SELECT count(*) FROM tatil WHERE Tatil_dini = ? AND Tatil_tarihi >= ?",
                       {true, QDate(2026, 1, 1)}),
                 9);
        QCOMPARE(count(db, "SELECT count(*) FROM tatil WHERE Tatil_dini = ? AND Tatil_tarihi >= ?",
                       {true, QDate(2027, 1, 1)}),
                 0);
        // The request texts fill the office's one row.
        QCOMPARE(count(db, "SELECT count(*) FROM parametretalep"), 1);
        // Both text columns of the single row must hold their placeholder names after the load.
        QCOMPARE(count(db, "SELECT count(*) FROM parametretalep WHERE Parametretalep_aciklama LIKE ? "
                           "AND Parametretalep_aciklamaxx LIKE ?",
                       {"%>@faiz2<%", "%>@döviztutari<%"}),
                 1);
    }

    void valuesWhereTheCalculationLooks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QVariant>("expected");  // null QVariant: the value must be null
        // The same in-force lookup as rateOn: the latest row of the type dated on or before the
        // day.
        const QString rate = "SELECT Faiz_oran FROM faiz WHERE Faiz_tip = ? AND Faiz_tarih <= ? "
                             "ORDER BY Faiz_tarih DESC LIMIT 1";
        // Wraps the date in a QVariant so it fits a QVariantList of parameters.
        auto d = [](int y, int m, int day) { return QVariant(QDate(y, m, day)); };
        QTest::newRow("province by plate code") << "SELECT Iller_adi FROM iller WHERE Iller_ilno = ? AND Iller_ilceno = 0"
                                                << QVariantList{34} << QVariant("İSTANBUL");
        QTest::newRow("district number") << "SELECT Iller_ilceno FROM iller WHERE Iller_ilno = ? AND Iller_adi = ?"
                                         << QVariantList{55, "19 MAYIS"} << QVariant(1);
        // The legal rate changed on 2024-06-01: the day before reads 9, that day reads 24.
        QTest::newRow("legal rate before June 2024") << rate << QVariantList{6, d(2024, 5, 31)} << QVariant(9.0);
        QTest::newRow("legal rate from June 2024") << rate << QVariantList{6, d(2024, 6, 1)} << QVariant(24.0);
        QTest::newRow("advance rate as published") << rate << QVariantList{4, d(2025, 6, 30)} << QVariant(44.25);
        // Type 10 still reads 49.25 on 2025-06-30 and 44.25 from 2025-07-01, a fall of 49.25 −
        // 44.25 = 5 points.
        QTest::newRow("commercial rate keeps the 31 December rate")
            << rate << QVariantList{10, d(2025, 6, 30)} << QVariant(49.25);
        QTest::newRow("commercial rate after a fall of exactly 5 points")
            << rate << QVariantList{10, d(2025, 7, 1)} << QVariant(44.25);
        QTest::newRow("commercial rate after a fall of 3.75 points")
            << rate << QVariantList{10, d(2020, 7, 1)} << QVariant(13.75);
        QTest::newRow("commercial rate from 1 January 2026") << rate << QVariantList{10, d(2026, 1, 1)}
                                                             << QVariant(39.75);
        QTest::newRow("rediscount rate") << rate << QVariantList{9, d(2024, 4, 1)} << QVariant(50.75);
        // 3.7 a month × 12 = 44.4 a year. The faulty-folder test changes this same row.
        QTest::newRow("public receivables, yearly") << rate << QVariantList{8, d(2025, 11, 13)} << QVariant(44.4);
        // 1.95 a month × 12 = 23.4 a year.
        QTest::newRow("public receivables, 1.95 a month") << rate << QVariantList{8, d(2010, 1, 1)}
                                                          << QVariant(23.4);
        QTest::newRow("contract-rate periods") << rate << QVariantList{1, d(2024, 6, 1)} << QVariant(24.0);
        // Type 99 has a row with rate 0, not a missing row.
        QTest::newRow("no interest") << rate << QVariantList{99, d(2024, 6, 1)} << QVariant(0.0);
        // No row of these types is delivered. The count 0 is compared through toString.
        QTest::newRow("deposit rates are left to the office")
            << "SELECT count(*) FROM faiz WHERE Faiz_tip IN (0, 2, 3, 5, 11, 12, 14, 15, 21, 22, 23)"
            << QVariantList{} << QVariant(0);
        // The accumulated fee of position 10 on 2025-11-04 is the figure the faulty-folder test
        // changes to 1242001.
        QTest::newRow("accumulated fee of the top bracket")
            << "SELECT Parametreav_deger FROM parametreav WHERE Parametreav_tarih = ? AND Parametreav_pos = ?"
            << QVariantList{d(2025, 11, 4), 10} << QVariant(1242000.0);
        QTest::newRow("a fixed fee not found stays null")
            << "SELECT Parametre_basvuruharci FROM parametre WHERE Parametre_tarih = ?"
            << QVariantList{d(2009, 1, 1)} << QVariant();
        QTest::newRow("collection fee of an unknown period stays null")
            << "SELECT Parametre_tahsilharci1 FROM parametre WHERE Parametre_tarih = ?"
            << QVariantList{d(2009, 1, 1)} << QVariant();
        QTest::newRow("mid-year fee rise") << "SELECT Parametre_basvuruharci FROM parametre WHERE Parametre_tarih = ?"
                                           << QVariantList{d(2023, 7, 8)} << QVariant(269.85);
        QTest::newRow("a value no file gives") << "SELECT Parametre_faiz FROM parametre WHERE Parametre_tarih = ?"
                                               << QVariantList{d(2024, 1, 1)} << QVariant();
        const QString minimum = "SELECT Avukatlikasgari_tutar FROM avukatlikasgari WHERE Avukatlikasgari_tarih <= ? "
                                "ORDER BY Avukatlikasgari_tarih DESC LIMIT 1";
        QTest::newRow("minimum fee in force") << minimum << QVariantList{d(2024, 10, 2)} << QVariant(3600.0);
        // One day after the 3600 row, a row without an amount ends that tariff, so the lookup
        // finds null.
        QTest::newRow("minimum fee of a tariff not found") << minimum << QVariantList{d(2024, 10, 3)} << QVariant();
        QTest::newRow("minimum fee of 2025") << minimum << QVariantList{d(2025, 11, 4)} << QVariant(9000.0);
        QTest::newRow("claim type of the electronic filing")
            << "SELECT Alacaktip_faiztip FROM alacaktip WHERE Alacaktip_adi = ?"
            << QVariantList{"Yargılama Gideri + Harç"} << QVariant(6);
    }
    // Runs on sqlite only. The query must return exactly one row, so a lookup that matches none or
    // several fails before the value is compared.
    void valuesWhereTheCalculationLooks()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QVariant, expected);
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        const std::vector<db::Row> rows = db.rows(sql, params);
        QCOMPARE(rows.size(), size_t(1));
        const QVariant got = rows.front().record().value(0);
        // An invalid expected value means "must be null". Doubles compare as numbers, and anything
        // else, such as ints and names, compares as text.
        if (!expected.isValid())
            QVERIFY2(got.isNull(), qPrintable("not null: " + got.toString()));
        else if (expected.typeId() == QMetaType::Double)
            QCOMPARE(got.toDouble(), expected.toDouble());
        else
            QCOMPARE(got.toString(), expected.toString());
    }

    // The delivered fees, rates and tariff dates of 2019–2026 as the sources
    // give them (data/referans/KAYNAKLAR.md), read where the calculation
    // reads them: the row in force on the day.
    void deliveredValuesMatchTheSources_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QVariant>("expected");  // null QVariant: not known, must stay null
        // An invalid value (unknown) marks a column that must be null on that day. The boundary
        // pairs, such as 2023-07-07 and 2023-07-08, or 2019-05-19 and 2019-05-20, check that a row
        // takes effect on its own date and not before.
        struct Case {
            const char* name;
            const char* column;
            QDate day;
            QVariant value;
        };
        const QVariant unknown;
        const Case cases[] = {
            {"application fee 2019", "Parametre_basvuruharci", QDate(2019, 12, 31), 44.40},
            {"application fee 2020", "Parametre_basvuruharci", QDate(2020, 1, 1), 54.40},
            {"application fee 2021", "Parametre_basvuruharci", QDate(2021, 6, 1), 59.30},
            {"application fee 2022", "Parametre_basvuruharci", QDate(2022, 6, 1), 80.70},
            {"application fee 2023", "Parametre_basvuruharci", QDate(2023, 7, 7), 179.90},
            {"application fee July 2023", "Parametre_basvuruharci", QDate(2023, 7, 8), 269.85},
            {"application fee 2024", "Parametre_basvuruharci", QDate(2024, 6, 1), 427.60},
            {"application fee 2025", "Parametre_basvuruharci", QDate(2025, 1, 1), 615.40},
            {"application fee 2026", "Parametre_basvuruharci", QDate(2026, 3, 1), 732.00},
            {"power of attorney fee 2020", "Parametre_vekaletharci", QDate(2020, 5, 1), 7.80},
            {"power of attorney fee 2021", "Parametre_vekaletharci", QDate(2021, 5, 1), 8.50},
            {"power of attorney fee 2022", "Parametre_vekaletharci", QDate(2022, 5, 1), 11.50},
            {"power of attorney fee July 2023", "Parametre_vekaletharci", QDate(2023, 9, 1), 38.40},
            {"power of attorney fee 2026", "Parametre_vekaletharci", QDate(2026, 1, 1), 104.00},
            {"bar stamp 2019", "Parametre_baropulu", QDate(2019, 6, 1), 10.10},
            {"bar stamp 2020", "Parametre_baropulu", QDate(2020, 6, 1), 12.30},
            {"bar stamp 2021", "Parametre_baropulu", QDate(2021, 12, 31), 13.40},
            {"bar stamp 2022", "Parametre_baropulu", QDate(2022, 9, 1), 18.15},
            {"bar stamp 2023", "Parametre_baropulu", QDate(2023, 1, 1), 40.30},
            {"bar stamp July 2023", "Parametre_baropulu", QDate(2023, 8, 1), 60.50},
            {"bar stamp 2024", "Parametre_baropulu", QDate(2024, 6, 1), 96.00},
            {"bar stamp 2025", "Parametre_baropulu", QDate(2025, 6, 1), 138.00},
            {"bar stamp 2026", "Parametre_baropulu", QDate(2026, 6, 1), 164.00},
            {"advance fee", "Parametre_pesinharc", QDate(2026, 6, 1), 0.5},
            {"collection fee before seizure", "Parametre_tahsilharci1", QDate(2026, 6, 1), 4.55},
            {"collection fee after seizure", "Parametre_tahsilharci2", QDate(2026, 6, 1), 9.10},
            {"collection fee after sale", "Parametre_tahsilharci3", QDate(2026, 6, 1), 11.38},
            {"cheque compensation before July 2012", "Parametre_tazminat", QDate(2012, 6, 30), 5.0},
            {"cheque compensation from July 2012", "Parametre_tazminat", QDate(2012, 7, 1), 10.0},
            {"cheque compensation 2026", "Parametre_tazminat", QDate(2026, 6, 1), 10.0},
            {"commission 2026", "Parametre_komisyon", QDate(2026, 6, 1), 0.3},
            {"postage before the first period found", "Parametre_postagideri", QDate(2019, 5, 19), unknown},
            {"postage May 2019", "Parametre_postagideri", QDate(2019, 5, 20), 16.20},
            {"postage 2020", "Parametre_postagideri", QDate(2020, 6, 1), 19.00},
            {"postage February 2022", "Parametre_postagideri", QDate(2022, 2, 7), 31.00},
            {"postage August 2023", "Parametre_postagideri", QDate(2023, 8, 1), 87.00},
            {"postage June 2024", "Parametre_postagideri", QDate(2024, 12, 31), 175.00},
            {"postage 2025 not found", "Parametre_postagideri", QDate(2025, 6, 1), unknown},
            {"a postage row keeps the year's fee", "Parametre_basvuruharci", QDate(2024, 6, 1), 427.60},
            {"a postage row keeps the year's bar stamp", "Parametre_baropulu", QDate(2019, 11, 1), 10.10},
            {"a mid-year row keeps an unknown fee unknown", "Parametre_basvuruharci", QDate(2012, 7, 1), unknown},
            {"stamp duty on bills is not known", "Parametre_damgapulu1", QDate(2026, 6, 1), unknown},
        };
        // The case table is turned into data rows, one per case, named by the case name.
        for (const Case& c : cases)
            QTest::newRow(c.name) << QString(c.column) << c.day << c.value;
    }
    // Reads the row in force on the day: the latest parametre row dated on or before it. The
    // column name goes into the SQL text with arg, since a column cannot be a bound parameter; it
    // comes only from the case table.
    void deliveredValuesMatchTheSources()
    {
        QFETCH(QString, column);
        QFETCH(QDate, day);
        QFETCH(QVariant, expected);
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        const QVariant got = db.scalar(
            QStringLiteral("SELECT %1 FROM parametre WHERE Parametre_tarih <= ? ORDER BY Parametre_tarih DESC LIMIT 1")
                .arg(column),
            {day});
        if (!expected.isValid())
            QVERIFY2(got.isNull(), qPrintable("not null: " + got.toString()));
        else
            QCOMPARE(got.toDouble(), expected.toDouble());
    }

    // The lawyer's fee tariff: the tariff of 24.11.2020 in force from its
    // publication, and the tariffs whose figures were not found stop the
    // one before them with a row without an amount.
    void tariffDatesMatchTheSources()
    {
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        // The 2020 tariff has eight brackets dated on its publication day, and none on 1 January
        // 2021.
        QCOMPARE(count(db, "SELECT count(*) FROM parametreav WHERE Parametreav_tarih = ?", {QDate(2020, 11, 24)}), 8);
        QCOMPARE(count(db, "SELECT count(*) FROM parametreav WHERE Parametreav_tarih = ?", {QDate(2021, 1, 1)}), 0);
        const QString minimum = "SELECT Avukatlikasgari_tutar FROM avukatlikasgari WHERE Avukatlikasgari_tarih <= ? "
                                "ORDER BY Avukatlikasgari_tarih DESC LIMIT 1";
        // 450 holds on 2020-01-01. By 2020-01-02 a row without an amount is in force, so the
        // minimum reads null until the next tariff.
        QCOMPARE(db.scalar(minimum, {QDate(2020, 1, 1)}).toDouble(), 450.0);
        QVERIFY(db.scalar(minimum, {QDate(2020, 1, 2)}).isNull());
        QCOMPARE(db.scalar(minimum, {QDate(2020, 11, 24)}).toDouble(), 720.0);
        // The same gap happens again by 2021-11-20, and the 2025 tariff's 9000 holds through 2026.
        QVERIFY(db.scalar(minimum, {QDate(2021, 11, 20)}).isNull());
        QCOMPARE(db.scalar(minimum, {QDate(2026, 6, 1)}).toDouble(), 9000.0);
    }

    // A database loaded before these values were delivered: its missing rows
    // are added and its empty values filled, but what the office entered
    // itself stays, and a new row takes the office's own values from the
    // row before it.
    void anOlderDatabaseGetsTheNewValues_data() { test::addEngineRows(); }
    void anOlderDatabaseGetsTheNewValues()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        // As the older delivery left it: no mid-year rows, no 2020/2025/2026
        // application fee, no cheque rates, no postage.
        QVariantList olderDates;
        // The seventeen dates the older delivery had; every other parametre row is deleted,
        // leaving the 17 checked below.
        for (const char* d : {"2005-01-01", "2008-01-01", "2009-01-01", "2013-01-01", "2015-01-01", "2016-01-01",
                                 "2017-01-01", "2018-01-01", "2019-01-01", "2020-01-01", "2021-01-01", "2022-01-01",
                                 "2023-01-01", "2023-07-08", "2024-01-01", "2025-01-01", "2026-01-01"})
            olderDates << QDate::fromString(QLatin1String(d), Qt::ISODate);
        // Builds one placeholder per date: "?" plus 16 × ", ?" for 17 dates.
        db.exec("DELETE FROM parametre WHERE Parametre_tarih NOT IN (?" + QString(", ?").repeated(olderDates.size() - 1) + ")",
                olderDates);
        QCOMPARE(count(db, "SELECT count(*) FROM parametre"), 17);
        db.exec("UPDATE parametre SET Parametre_basvuruharci = NULL WHERE Parametre_tarih IN (?, ?, ?)",
                {QDate(2020, 1, 1), QDate(2025, 1, 1), QDate(2026, 1, 1)});
        db.exec("UPDATE parametre SET Parametre_tazminat = NULL, Parametre_komisyon = NULL, Parametre_postagideri = NULL");
        // The office's own values: the 2026 fee it found, its cheque rate and
        // its file cost of 2019.
        db.exec("UPDATE parametre SET Parametre_basvuruharci = 700 WHERE Parametre_tarih = ?", {QDate(2026, 1, 1)});
        db.exec("UPDATE parametre SET Parametre_tazminat = 0 WHERE Parametre_tarih = ?", {QDate(2024, 1, 1)});
        db.exec("UPDATE parametre SET Parametre_dosyamasrafi = 25 WHERE Parametre_tarih = ?", {QDate(2019, 1, 1)});
        // Satir_surum of a row that gets a filled value is expected to rise by exactly one.
        const int version2025 = count(db, "SELECT Satir_surum FROM parametre WHERE Parametre_tarih = ?", {QDate(2025, 1, 1)});

        const LoadReport report = loadReferenceData(db, kDataDir);
        // 27 delivered parameter rows minus the 17 kept gives 10 inserted.
        QCOMPARE(report.inserted("parametre"), 10);
        QVERIFY(report.totalFilled() > 0);
        QVERIFY2(report.lines().join('\n').contains("boş değer dolduruldu"), qPrintable(report.lines().join('\n')));
        auto value = [&](const char* column, QDate day) {
            return db.scalar(QStringLiteral("SELECT %1 FROM parametre WHERE Parametre_tarih = ?").arg(column), {day});
        };
        QCOMPARE(value("Parametre_basvuruharci", QDate(2025, 1, 1)).toDouble(), 615.4);
        QCOMPARE(value("Parametre_basvuruharci", QDate(2020, 1, 1)).toDouble(), 54.4);
        // The office's 700 stays, because only null values are filled.
        QCOMPARE(value("Parametre_basvuruharci", QDate(2026, 1, 1)).toDouble(), 700.0);
        // A 0 is a value too: the office's cheque rate of 0 is not replaced by the delivered 10.
        QCOMPARE(value("Parametre_tazminat", QDate(2024, 1, 1)).toDouble(), 0.0);
        QCOMPARE(value("Parametre_tazminat", QDate(2025, 1, 1)).toDouble(), 10.0);
        QCOMPARE(value("Parametre_komisyon", QDate(2026, 1, 1)).toDouble(), 0.3);
        QCOMPARE(count(db, "SELECT Satir_surum FROM parametre WHERE Parametre_tarih = ?", {QDate(2025, 1, 1)}),
                 version2025 + 1);
        // A new mid-year row: its postage, the fees of the row before, and
        // the office's file cost.
        QCOMPARE(value("Parametre_postagideri", QDate(2019, 5, 20)).toDouble(), 16.2);
        QCOMPARE(value("Parametre_basvuruharci", QDate(2019, 5, 20)).toDouble(), 44.4);
        QCOMPARE(value("Parametre_dosyamasrafi", QDate(2019, 5, 20)).toDouble(), 25.0);
        QCOMPARE(value("Parametre_dosyamasrafi", QDate(2019, 11, 1)).toDouble(), 25.0);

        // Loading once more changes nothing.
        const QString before = snapshot(db);
        const LoadReport again = loadReferenceData(db, kDataDir);
        QCOMPARE(again.totalInserted(), 0);
        QCOMPARE(again.totalFilled(), 0);
        QCOMPARE(snapshot(db), before);
    }

    void loadingTwiceChangesNothing_data() { test::addEngineRows(); }
    void loadingTwiceChangesNothing()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        const QString before = snapshot(db);
        const LoadReport again = loadReferenceData(db, kDataDir);
        QCOMPARE(again.totalInserted(), 0);
        // The report names every table, even one where nothing was inserted.
        QCOMPARE(again.tables.size(), size_t(kTables.size()));
        QCOMPARE(snapshot(db), before);
    }

    void officeRowsSurviveANewerSet_data() { test::addEngineRows(); }
    void officeRowsSurviveANewerSet()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        clearReference(db);
        loadReferenceData(db, kDataDir);
        // Counted before the office renames a claim type; the count must stay the same after the
        // new load, so the renamed type is not added again.
        const int claimTypes = count(db, "SELECT count(*) FROM alacaktip");

        // The office corrects a rate, removes another, renames and hides a
        // type, renames a claim type, clears a request text and fills in a
        // fee that was not known.
        QCOMPARE(db.exec("UPDATE faiz SET Faiz_oran = 25 WHERE Faiz_tip = 6 AND Faiz_tarih = ?", {QDate(2024, 6, 1)}), 1);
        QCOMPARE(db.exec("DELETE FROM faiz WHERE Faiz_tip = 9 AND Faiz_tarih = ?", {QDate(1990, 1, 1)}), 1);
        db.exec("UPDATE faizadi SET Faizadi_adi = ?, Faizadi_durum = ? WHERE Faizadi_tip = 6", {"KANUNİ FAİZ", false});
        QCOMPARE(db.exec("UPDATE alacaktip SET Alacaktip_adi = ? WHERE Alacaktip_adi = ?", {"ASIL ALACAK", "Asıl Alacak"}), 1);
        // An empty string is not null, so this cleared text must stay empty after the load.
        db.exec("UPDATE parametretalep SET Parametretalep_aciklama = ?", {""});
        QCOMPARE(db.exec("UPDATE parametre SET Parametre_basvuruharci = 500 WHERE Parametre_tarih = ?",
                         {QDate(2025, 1, 1)}),
                 1);
        // It rewrites a delivered petition and deletes another.
        QCOMPARE(db.exec("UPDATE dilekceler SET Ismi = ?, Kendisi = ? WHERE Numara = 2001",
                         {"Bizim Haciz Talebimiz", "{\\rtf1 bizim metnimiz}"}),
                 1);
        QCOMPARE(db.exec("DELETE FROM dilekceler WHERE Numara = 2002"), 1);

        // Next year's files: a new advance rate and legal rate, and a fee row
        // in which nothing is filled in yet.
        QTemporaryDir dir;
        const QString folder = copyOfData(dir);
        // This 2026-03-01 row shows as type 10 only from 2026-07-01. On 2026-06-30 the type 10
        // rate is still 39.75.
        appendLine(folder + "/commercial_interest.csv", "2026-03-01,31.75");
        appendLine(folder + "/legal_interest.csv", "2026-09-01,30");
        // A date and twelve empty fields: a fee row in which nothing is known yet.
        appendLine(folder + "/fee_parameters.csv", "2027-01-01,,,,,,,,,,,,");
        // A new petition and a new text of a delivered one.
        QVERIFY(QFile::copy(folder + "/dilekce/2003.rtf", folder + "/dilekce/2399.rtf"));
        appendLine(folder + "/petitions.csv", "2399,12,Yeni Örnek,2399.rtf");
        // The delivered text of 2001 changes, but the office's edited row must keep its own name
        // and text.
        replaceInFile(folder + "/dilekce/2001.rtf", "talep ederim", "talep ediyorum");

        const LoadReport report = loadReferenceData(db, folder);
        // Advance, legal, contract-rate periods, the commercial rate's July
        // switch, and the removed rediscount row.
        QCOMPARE(report.inserted("faiz"), 5);
        QCOMPARE(report.inserted("parametre"), 1);
        // The new petition, and the deleted one comes back as delivered.
        QCOMPARE(report.inserted("dilekceler"), 2);
        // 5 faiz + 1 parametre + 2 dilekceler = 8.
        QCOMPARE(report.totalInserted(), 8);
        const db::Row own = db.first("SELECT * FROM dilekceler WHERE Numara = 2001");
        QCOMPARE(own.text("Ismi"), QString("Bizim Haciz Talebimiz"));
        QCOMPARE(own.value("Kendisi").toString(), QString("{\\rtf1 bizim metnimiz}"));
        QCOMPARE(db.first("SELECT Tur FROM dilekceler WHERE Numara = 2399").integer("Tur"), qint64(12));

        // The office's 25 stays over the delivered 24.
        QCOMPARE(rateOn(db, 6, QDate(2024, 6, 1)).toDouble(), 25.0);
        // The office's deleted rediscount row comes back with its delivered 40.
        QCOMPARE(rateOn(db, 9, QDate(1990, 1, 1)).toDouble(), 40.0);
        QCOMPARE(rateOn(db, 10, QDate(2026, 6, 30)).toDouble(), 39.75);
        QCOMPARE(rateOn(db, 10, QDate(2026, 7, 1)).toDouble(), 31.75);
        QCOMPARE(rateOn(db, 6, QDate(2026, 9, 1)).toDouble(), 30.0);
        QCOMPARE(db.scalar("SELECT Faizadi_adi FROM faizadi WHERE Faizadi_tip = 6").toString().trimmed(),
                 QString("KANUNİ FAİZ"));
        QCOMPARE(count(db, "SELECT count(*) FROM alacaktip"), claimTypes);
        QCOMPARE(db.scalar("SELECT Parametretalep_aciklama FROM parametretalep").toString(), QString());
        QVERIFY(!db.scalar("SELECT Parametretalep_aciklama FROM parametretalep").isNull());

        // Of the empty 2027 row, pesinharc, bsmv and tazminat are carried from the row before;
        // tahsilharci1, the application fee and postage stay null.
        const db::Row fees = db.first("SELECT * FROM parametre WHERE Parametre_tarih = ?", {QDate(2027, 1, 1)});
        QCOMPARE(fees.real("Parametre_pesinharc"), 0.5);  // a percentage fixed by law carries on
        QCOMPARE(fees.real("Parametre_bsmv"), 5.0);
        QVERIFY(fees.isNull("Parametre_tahsilharci1"));  // known to have changed before: not carried
        QVERIFY(fees.isNull("Parametre_basvuruharci"));  // a fixed fee is never carried
        QVERIFY(fees.isNull("Parametre_postagideri"));
        QCOMPARE(fees.real("Parametre_tazminat"), 10.0);
        // The office's 500 for 2025 survives a newer set.
        QCOMPARE(db.first("SELECT Parametre_basvuruharci FROM parametre WHERE Parametre_tarih = ?", {QDate(2025, 1, 1)})
                     .real("Parametre_basvuruharci"),
                 500.0);
    }

    void faultyFolderWritesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stated fee disagrees with the brackets")
            << "lawyer_fee_tariff.csv" << QByteArray("2025-11-04,10,18600001,999999999999,1,1242000")
            << QByteArray("2025-11-04,10,18600001,999999999999,1,1242001")
            << "lawyer_fee_tariff.csv, satır 54, cumulative_fee_at_lower_minus_1 sütunu: dilimlerden hesaplanan "
               "değer 1242000.00";
        // Moving one bracket's lower bound by one means that bracket no longer meets the one
        // before it.
        QTest::newRow("gap between brackets") << "lawyer_fee_tariff.csv" << QByteArray("2019-01-02,2,35001,")
                                              << QByteArray("2019-01-02,2,35002,") << "2019-01-02 tarihli tarife";
        // 3.7 × 12 = 44.4, so a yearly 44 disagrees with the monthly rate.
        QTest::newRow("yearly rate disagrees with the monthly one")
            << "public_late_interest.csv" << QByteArray("2025-11-13,3.7,44.4") << QByteArray("2025-11-13,3.7,44")
            << "public_late_interest.csv, satır 24, yearly_percent sütunu";
        QTest::newRow("rates out of date order") << "legal_interest.csv" << QByteArray("2006-01-01,9")
                                                 << QByteArray("2005-01-01,9") << "legal_interest.csv, satır 10";
        QTest::newRow("claim type with an unknown interest type")
            << "claim_types.csv" << QByteArray("Asıl Alacak,6,") << QByteArray("Asıl Alacak,7,")
            << "claim_types.csv, satır 2, interest_type sütunu";
        QTest::newRow("interest type name too long")
            << "interest_types.csv" << QByteArray("6,Yasal Faiz,")
            << QByteArray("6,Yasal Faiz (3095 sayılı kanun 1. madde),") << "en çok 30 karakter";
        // The 'from' includes the line break, so the whole province line goes, and its districts
        // are left without a province.
        QTest::newRow("district of no province") << "provinces_districts.csv" << QByteArray("81,0,DÜZCE\n")
                                                 << QByteArray() << "81 numaralı ilin";
        // A file name that leads out of the dilekce folder is refused before any file is read.
        QTest::newRow("petition file outside its folder")
            << "petitions.csv" << QByteArray(",2001.rtf") << QByteArray(",../2001.rtf")
            << "file sütunu: dilekce klasöründe bir dosya adı olmalı";
        QTest::newRow("petition file missing") << "petitions.csv" << QByteArray(",2002.rtf") << QByteArray(",yok.rtf")
                                               << "dilekce/yok.rtf okunamadı";
        // Numbering a second petition 2001 makes the number appear twice.
        QTest::newRow("petition number twice") << "petitions.csv" << QByteArray("2002,11,")
                                               << QByteArray("2001,11,") << "bu numara bir kez daha var";
        QTest::newRow("petition name too long")
            << "petitions.csv" << QByteArray("Maaş Haczi Talebi,")
            << QByteArray("Maaş Haczi Talebi ve İşverene Müzekkere Yazılması Hakkında,") << "en çok 50 karakter";
        QTest::newRow("district in lower case") << "provinces_districts.csv" << QByteArray("1,1,ALADAĞ")
                                                << QByteArray("1,1,Aladağ") << "büyük harfle";
    }
    // After the DataError, no iller or faiz row may exist: a faulty folder writes nothing.
    void faultyFolderWritesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, expected);
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        QTemporaryDir dir;
        const QString folder = copyOfData(dir);
        replaceInFile(folder + "/" + file, from, to);
        try {
            loadReferenceData(db, folder);
            QFAIL("the faulty folder was loaded");
        } catch (const DataError& e) {
            QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        }
        QCOMPARE(count(db, "SELECT count(*) FROM iller"), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM faiz"), 0);
    }

    void databaseErrorRollsEverythingBack()
    {
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        // The minimum table comes after provinces, rates and tariff.
        db.exec("DROP TABLE avukatlikasgari");
        QVERIFY_THROWS_EXCEPTION(db::DbError, loadReferenceData(db, kDataDir));
        QCOMPARE(count(db, "SELECT count(*) FROM iller"), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM faiz"), 0);
        QVERIFY(!db.inTransaction());
    }

    // Two loads at the same time (two workstations, or icra-cli beside the
    // program): the second waits for the first, then finds every row present.
    void concurrentLoadsAddEachRowOnce_data() { test::addEngineRows(); }
    void concurrentLoadsAddEachRowOnce()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        clearReference(db);
        // Written only by the other thread and read after join, so no lock is needed.
        LoadReport second;
        QString secondError;
        {
            // The first load runs inside an outer transaction, so its rows stay uncommitted until
            // commit().
            db::Transaction first(db);
            loadReferenceData(db, kDataDir);
            std::thread other([&] {
                try {
                    // The second load uses its own connection, as a second workstation would.
                    auto conn = t->connectAgain();
                    second = loadReferenceData(*conn, kDataDir);
                } catch (const db::DbError& e) {
                    secondError = e.text();
                }
            });
            // If the thread has not reached the load yet, it runs after the commit; the checks
            // hold either way.
            QThread::msleep(300);  // the other load is waiting now
            first.commit();
            // Joined before the scope ends, because destroying a joinable std::thread terminates
            // the program.
            other.join();
        }
        QVERIFY2(secondError.isEmpty(), qPrintable(secondError));
        // The second load found every row present and inserted nothing in any table.
        QCOMPARE(second.totalInserted(), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM iller"), 81 + 973);
        for (const QString& table : kTables)
            QCOMPARE(second.inserted(table), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM alacaktip"), int(readReferenceFolder(kDataDir).claimTypes.size()));
    }

    // A rate file with its header only: no rates of that type, and a warning.
    void headerOnlyFileLoadsNoRowsWithAWarning()
    {
        ICRA_NEED_DB(t, "sqlite");
        auto& db = t->db();
        clearReference(db);
        QTemporaryDir dir;
        const QString folder = copyOfData(dir);
        QFile f(folder + "/rediscount_interest.csv");
        // Truncated to the header alone: a valid file with no records.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("valid_from,rate_percent\n");
        f.close();
        const LoadReport report = loadReferenceData(db, folder);
        QCOMPARE(count(db, "SELECT count(*) FROM faiz WHERE Faiz_tip = 9"), 0);
        QVERIFY(count(db, "SELECT count(*) FROM faiz WHERE Faiz_tip = 6") > 0);
        // Exactly one warning, starting with the file name; in the report lines it is printed with
        // the "Uyarı: " prefix.
        QCOMPARE(report.warnings.size(), 1);
        QVERIFY2(report.warnings.front().startsWith("rediscount_interest.csv: ") && report.lines().front().startsWith("Uyarı: "),
                 qPrintable(report.lines().join('\n')));
        // The delivered folder gives no warnings, so the one above comes from the emptied file.
        QVERIFY(readReferenceFolder(kDataDir).warnings.isEmpty());
    }

    void deliveredFolderSitsBesideThePrograms()
    {
        // The delivered folder is data/referans under the programs' directory. cleanPath makes the
        // comparison independent of how the path is joined.
        QCOMPARE(QDir::cleanPath(deliveredReferenceFolder("/opt/icra/bin")), QString("/opt/icra/bin/data/referans"));
    }
};

QTEST_GUILESS_MAIN(TestReferenceLoader)
#include "tst_referenceloader.moc"
