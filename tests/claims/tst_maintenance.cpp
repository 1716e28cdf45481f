// The reference tables the office keeps itself: claim types, rates, the
// exchange rates and the central bank's daily file, the yearly constants,
// the lawyer's fee tariff and the interest detail of a file. Run on both engines.

#include "claimfixtures.h"

#include "calc/tfrmhesapla.h"
#include "claims/claimtypes.h"
#include "claims/exchangerates.h"
#include "claims/feetariffs.h"
#include "claims/interestdetail.h"
#include "claims/ratetables.h"
#include "claims/yearlyconstants.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/session.h"
#include "support/testdb.h"

#include <QFile>
#include <QTest>

#include <tuple>

using namespace icra;
using namespace icra::claims;
namespace fx = icra::claims::fixtures;

namespace {

QByteArray centralBankFile()
{
    // The file comes from the folder given by the ICRA_CLAIMS_TEST_DATA macro. qFatal stops the
    // whole run instead of failing one test.
    QFile f(QStringLiteral(ICRA_CLAIMS_TEST_DATA "/kurlar-20261211.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("test data missing");
    return f.readAll();
}

int count(db::Database& db, const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toInt(); }

// The delivered rows out of the way: each test states the rows it reads.
void emptyReferenceTables(db::Database& db)
{
    // Clears nine reference tables, so each test reads only the rows it inserts.
    for (const char* t : {"alacaktip", "faizadi", "faizadix", "faiz", "faizx", "parametre", "parametreav", "avukatlikasgari",
                          "kurtablosu"})
        db.exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
}

}  // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    // Adds one data row per engine; each test reads it as the "engine" column.
    void claimTypeChecksAndDeletion_data() { test::addEngineRows(); }
    void claimTypeChecksAndDeletion();
    void claimTypeMoveAndRenumber_data() { test::addEngineRows(); }
    void claimTypeMoveAndRenumber();
    void rateDates_data();
    void rateDates();
    void rateRows_data() { test::addEngineRows(); }
    void rateRows();
    void exchangeRowsAndImport_data() { test::addEngineRows(); }
    void exchangeRowsAndImport();
    void malformedCentralBankFiles_data();
    void malformedCentralBankFiles();
    void constantsWithMissingValues_data() { test::addEngineRows(); }
    void constantsWithMissingValues();
    void tariffEditing_data() { test::addEngineRows(); }
    void tariffEditing();
    void interestDetailEqualsRecording_data() { test::addEngineRows(); }
    void interestDetailEqualsRecording();
};

void TestMaintenance::claimTypeChecksAndDeletion()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    ClaimTypeStore store(db);

    // Without a name or without an interest type nothing is written.
    for (const ClaimType& bad : {ClaimType{0, QStringLiteral(" "), 2, 1, true}, ClaimType{0, QStringLiteral("Vekalet"), -1, 1, true}}) {
        ClaimType row = bad;
        QCOMPARE(claimTypeProblem(row), QStringLiteral("Alacak Tip ve Faiz Tip alanlarını doldurunuz!"));
        // Besides claimTypeProblem returning the message, save itself throws DbError, and the
        // table stays empty.
        QVERIFY_THROWS_EXCEPTION(db::DbError, store.save(row));
    }
    QCOMPARE(count(db, "select count(*) from alacaktip"), 0);

    ClaimType used{0, QStringLiteral("Asıl Alacak"), 2, 1, true};
    ClaimType free{0, QStringLiteral("Yargılama Gideri"), 0, 2, true};
    store.save(used);
    store.save(free);
    // Saving assigns `no`, and the later row gets the higher number.
    QVERIFY(used.no > 0 && free.no > used.no);
    const qint64 sira = fx::file(db, QStringLiteral("05301"), QDate(2016, 7, 1));
    // Three tip05301 items refer to `used`, so usage reports 3 and the message quotes that count.
    for (int i = 0; i < 3; ++i)
        db.exec("insert into tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_fbt) values (?, ?, ?, ?, ?)",
                {sira, i, used.no, 100.0, QDate(2015, 1, 1)});
    QCOMPARE(store.usage(used.no), 3);
    QCOMPARE(claimTypeInUseMessage(store.usage(used.no)), QStringLiteral("3 Kayıt Bağlı, Bu yüzden Silme işlemi yürütülemez ..."));
    QCOMPARE(store.usage(free.no), 0);
    store.remove(free);
    // Removing the type that is already gone throws RowChangedElsewhere.
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, store.remove(free));
    QCOMPARE(store.load().size(), std::size_t(1));
}

void TestMaintenance::claimTypeMoveAndRenumber()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    ClaimTypeStore store(db);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        ClaimType c{0, QString::fromLatin1(name), 1, 10, true};  // equal positions: the list falls back on numbers
        store.save(c);
    }
    auto names = [](const std::vector<ClaimType>& l) {
        QString s;
        for (const ClaimType& c : l)
            s += c.name;
        return s;
    };
    std::vector<ClaimType> list = store.load();
    // D's number is kept to check after the types are renumbered.
    const qint64 dNo = list[3].no;
    struct Case { int from, to; const char* after; bool moved; };
    // Each case acts on the list left by the one before. For example, from 3 to 1 on ABCDE, D
    // lands at index 1, giving ADBCE; from 1 to 3 on ADBCE, D goes back to index 3, giving ABCDE.
    const Case cases[] = {
        {3, 1, "ADBCE", true},   // the fourth dropped on the second lands second
        {1, 3, "ABCDE", true},   // and back down: right after the target
        {2, 2, "ABCDE", false},  // on itself: nothing
        {0, 4, "BCDEA", true},
        {4, 0, "ABCDE", true},
        {3, 1, "ADBCE", true},
    };
    for (const Case& c : cases) {
        // The move works on the list in memory only and reports whether the order changed.
        QCOMPARE(moveClaimType(list, c.from, c.to), c.moved);
        QCOMPARE(names(list), QString::fromLatin1(c.after));
    }
    // Writes positions 1 upward in list order; load then follows those positions.
    store.renumber(list);
    const std::vector<ClaimType> again = store.load();
    QCOMPARE(names(again), QStringLiteral("ADBCE"));
    for (size_t i = 0; i < again.size(); ++i)
        QCOMPARE(again[i].pos, int(i) + 1);
    QCOMPARE(again[1].no, dNo);  // the moved type keeps its number, so its items keep their name
}

void TestMaintenance::rateDates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An empty message means the date is accepted.
    const QString wrong = shell::wrongDateMessage(), part = shell::incompleteDateMessage();
    const int off = int(RateTables::Official), user = int(RateTables::UserDefined);
    // Official dates: 29.10.1926 is the first accepted, 28.10.1926 gets the incomplete-date
    // message, and 27.10.1926 gets the wrong-date message.
    QTest::newRow("official 28.10.1926") << off << "28.10.1926" << part;
    QTest::newRow("official 27.10.1926") << off << "27.10.1926" << wrong;
    QTest::newRow("official 29.10.1926") << off << "29.10.1926" << QString();
    QTest::newRow("official 01.01.2019") << off << "01.01.2019" << QString();
    QTest::newRow("official 02.01.2019") << off << "02.01.2019" << QString();
    // The upper limit is the end of the year after the given "today" of 14.12.2026, so 31.12.2027
    // passes and 01.01.2028 fails.
    QTest::newRow("official end of next year") << off << "31.12.2027" << QString();
    QTest::newRow("official after next year") << off << "01.01.2028" << wrong;
    QTest::newRow("official not a date") << off << "31.02.2020" << wrong;
    QTest::newRow("official text") << off << "abc" << wrong;
    // User-defined dates: 01.01.1900 gets the incomplete-date message, 01.01.1990 the wrong-date
    // message, and 02.01.1990 is the first accepted.
    QTest::newRow("user 01.01.1900") << user << "01.01.1900" << part;
    QTest::newRow("user 01.01.1990") << user << "01.01.1990" << wrong;
    QTest::newRow("user 02.01.1990") << user << "02.01.1990" << QString();
    QTest::newRow("user after next year") << user << "01.01.2028" << wrong;
}

void TestMaintenance::rateDates()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QCOMPARE(rateDateProblem(RateTables(kind), typed, QDate(2026, 12, 14)), message);
}

void TestMaintenance::rateRows()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    // Position equals type. Type 4 has durum 0, and faizadix holds only types 4 and 99.
    for (auto [table, tip, name, durum] : {std::tuple{"faizadi", 1, "Akdi", 1}, std::tuple{"faizadi", 2, "Mevduat", 1},
                                           std::tuple{"faizadi", 4, "Avans", 0}, std::tuple{"faizadi", 99, "Yok", 1},
                                           std::tuple{"faizadix", 4, "Avans", 0}, std::tuple{"faizadix", 99, "Yok", 1}})
        db.exec(QStringLiteral("insert into %1 (Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum) values (?, ?, ?, ?)")
                    .arg(QString::fromLatin1(table)),
                {tip, QString::fromLatin1(name), tip, durum});
    RateTableStore official(db, RateTables::Official), user(db, RateTables::UserDefined);
    // Types 1 and 99 never; a type not offered only where the offer does not count.
    QCOMPARE(official.rateWindowTypes().size(), std::size_t(1));
    QCOMPARE(official.nameWindowTypes().size(), std::size_t(2));
    QCOMPARE(user.rateWindowTypes().size(), std::size_t(1));
    // Index 1 is Avans, because the name list holds type 2, then 4.
    InterestTypeName avans = official.nameWindowTypes()[1];
    avans.offered = true;
    official.saveTypeName(avans);
    QCOMPARE(official.rateWindowTypes().size(), std::size_t(2));

    // The placeholder rows of the old tables are not listed.
    db.exec("insert into faiz (Faiz_tip, Faiz_tarih, Faiz_oran) values (2, ?, 0)", {QDate(1926, 10, 30)});
    db.exec("insert into faizx (Faiz_tip, Faiz_tarih, Faiz_oran) values (2, ?, 0)", {QDate(1990, 1, 3)});
    QVERIFY(official.rates(2).empty());
    QVERIFY(user.rates(2).empty());

    official.saveRate(2, {QDate(2025, 1, 1), 45.0});
    official.saveRate(2, {QDate(2026, 1, 1), 40.0});
    // A second rate on the same date for the same type is refused; the catch below checks the text
    // it carries.
    QVERIFY_THROWS_EXCEPTION(db::DbError, official.saveRate(2, {QDate(2026, 1, 1), 38.0}));
    try {
        official.saveRate(2, {QDate(2026, 1, 1), 38.0});
    } catch (const db::DbError& e) {
        QCOMPARE(e.text(), QStringLiteral("Lütfen tekrar deneyin..."));
    }
    // Saving under the original date 1.1.2026 replaces that row with 2.1.2026 at 39.5, so two rows
    // remain.
    QCOMPARE(official.saveRate(2, {QDate(2026, 1, 2), 39.5, 1}, QDate(2026, 1, 1)), 2);
    std::vector<RateRow> rows = official.rates(2);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].date, QDate(2026, 1, 2));  // newest first
    QCOMPARE(rows[0].rate, 39.5);
    // rows[1] is the 2025 rate. Deleting it a second time finds nothing and throws.
    official.deleteRate(2, rows[1]);
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, official.deleteRate(2, rows[1]));
    QCOMPARE(official.rates(2).size(), std::size_t(1));
    QVERIFY(interestTypeDescription(3).startsWith(QStringLiteral("Ankara icra")));
    QVERIFY(interestTypeDescription(1).isEmpty());
}

void TestMaintenance::exchangeRowsAndImport()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    ExchangeRateStore store(db);
    // Empty dateText and no DM rate: the store itself supplies the long Turkish date text on
    // reading.
    store.insert({QDate(2026, 12, 10), QString(), 42.5, 49.8, std::nullopt});
    QVERIFY(!store.find(QDate(2026, 12, 11)));
    QCOMPARE(store.find(QDate(2026, 12, 10))->dateText, QStringLiteral("10 Aralık 2026 Perşembe"));

    const CentralBankRates rates = parseCentralBankRates(centralBankFile());
    QCOMPARE(rates.date, QDate(2026, 12, 11));
    QCOMPARE(rates.usd, 42.6888);
    QCOMPARE(rates.euro, 49.9702);
    // The first import inserts; the same file again changes nothing.
    QCOMPARE(importCentralBankRates(db, rates, false), RateImport::Inserted);
    QCOMPARE(importCentralBankRates(db, rates, false), RateImport::Unchanged);
    const std::optional<ExchangeRateRow> row = store.find(QDate(2026, 12, 11));
    QVERIFY(row);
    QCOMPARE(*row->usd, 42.6888);
    QCOMPARE(*row->euro, 49.9702);
    // The central bank file gives no DM rate, so dm stays empty.
    QVERIFY(!row->dm);

    // The office's own figures stay until it agrees to replace them.
    ExchangeRateRow typed = *row;
    typed.usd = 43.0;
    store.update(*row, typed);
    // `*row` no longer matches the stored row after the first update, so a second update from it
    // throws.
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, store.update(*row, typed));
    // Without permission the import only reports Differs and keeps the office's 43.0; with it, it
    // replaces that value.
    QCOMPARE(importCentralBankRates(db, rates, false), RateImport::Differs);
    QCOMPARE(*store.find(QDate(2026, 12, 11))->usd, 43.0);
    QCOMPARE(importCentralBankRates(db, rates, true), RateImport::Updated);
    QCOMPARE(*store.find(QDate(2026, 12, 11))->usd, 42.6888);
    // The rows of 10.12 and 11.12.2026.
    QCOMPARE(count(db, "select count(*) from kurtablosu"), 2);

    // Two identical rows: a change touches one of them.
    store.insert({QDate(2020, 5, 5), QString(), 7.0, 8.0, 1.0});
    store.insert({QDate(2020, 5, 5), QString(), 7.0, 8.0, 1.0});
    ExchangeRateRow twin = *store.find(QDate(2020, 5, 5));
    ExchangeRateRow changed = twin;
    changed.dm = 2.0;
    // Of two identical rows only one is changed: one keeps dm 1 and one gets dm 2.
    store.update(twin, changed);
    QCOMPARE(count(db, "select count(*) from kurtablosu where Kur_tarih = ? and Kur_dm = 1", {QDate(2020, 5, 5)}), 1);
    QCOMPARE(count(db, "select count(*) from kurtablosu where Kur_tarih = ? and Kur_dm = 2", {QDate(2020, 5, 5)}), 1);

    // A mistaken row is deleted: one of two identical rows, and not a row
    // changed since it was read.
    store.insert({QDate(2020, 5, 5), QString(), 7.0, 8.0, 1.0});
    QCOMPARE(count(db, "select count(*) from kurtablosu where Kur_tarih = ? and Kur_dm = 1", {QDate(2020, 5, 5)}), 2);
    store.remove(twin);
    QCOMPARE(count(db, "select count(*) from kurtablosu where Kur_tarih = ? and Kur_dm = 1", {QDate(2020, 5, 5)}), 1);
    // `typed` still has usd 43.0, which the import has since replaced with 42.6888.
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, store.remove(typed));  // changed by the import since
    QCOMPARE(count(db, "select count(*) from kurtablosu where Kur_tarih = ?", {QDate(2026, 12, 11)}), 1);
    store.remove(*store.find(QDate(2026, 12, 11)));
    QVERIFY(!store.find(QDate(2026, 12, 11)));
    // 2 + 2 + 1 − 1 (the twin) − 1 (11.12.2026) = 3.
    QCOMPARE(count(db, "select count(*) from kurtablosu"), 3);
}

void TestMaintenance::malformedCentralBankFiles_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    const QByteArray good = centralBankFile();
    // Messages are checked as substrings of the error text.
    QTest::newRow("not xml") << QByteArray("Kurlar: USD 42") << "günlük kur dosyası değil";
    QTest::newRow("cut off") << good.left(good.size() / 2) << "günlük kur dosyası değil";
    QTest::newRow("other root") << QByteArray("<Kurlar Tarih=\"11.12.2026\"/>") << "kök öğe";
    QTest::newRow("no date") << QByteArray("<Tarih_Date><Currency Kod=\"USD\"/></Tarih_Date>") << "tarih okunamadı";
    QByteArray noEuro = good;
    // Renaming the EUR code leaves the file without a euro entry.
    noEuro.replace("Kod=\"EUR\"", "Kod=\"XEU\"");
    QTest::newRow("no euro") << noEuro << "EUR kuru yok";
    QByteArray noSelling = good;
    noSelling.replace("<ForexSelling>42.6888</ForexSelling>", "<ForexSelling></ForexSelling>");
    QTest::newRow("empty selling rate") << noSelling << "USD için döviz satış kuru";
}

void TestMaintenance::malformedCentralBankFiles()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    // QFAIL runs only if parsing returns without throwing.
    try {
        parseCentralBankRates(xml);
        QFAIL("accepted");
    } catch (const CentralBankFileError& e) {
        QVERIFY2(e.text().contains(message), qPrintable(e.text()));
    }
}

void TestMaintenance::constantsWithMissingValues()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    // Two rows in one year, and one with fixed fees the delivered data lacks.
    db.exec("insert into parametre (Parametre_tarih, Parametre_faiz, Parametre_basvuruharci, Parametre_vekaletharci) "
            "values (?, 24, 615.4, 87.5)", {QDate(2021, 1, 1)});
    db.exec("insert into parametre (Parametre_tarih, Parametre_faiz, Parametre_basvuruharci, Parametre_vekaletharci) "
            "values (?, 9, null, 0)", {QDate(2021, 7, 1)});
    ConstantsStore store(db);
    // Newest date first.
    QCOMPARE(store.dates(), (std::vector<QDate>{QDate(2021, 7, 1), QDate(2021, 1, 1)}));
    ConstantsRow row = *store.load(QDate(2021, 7, 1));
    QCOMPARE(constantsHeading(row.date), QStringLiteral("01.07.2021 başlangıç tarihli ilk icra masrafları ve sabitler"));
    const QStringList missing = missingConstants(row);
    QVERIFY(missing.contains(QStringLiteral("Başvuru Harcı")));
    QVERIFY(!missing.contains(QStringLiteral("Vekalet Harcı")));  // a real 0 is a value
    QVERIFY(!missing.contains(QStringLiteral("Faiz %")));

    row.values[QStringLiteral("Parametre_basvuruharci")] = 732.0;
    // Saving with the row's own date as the original updates that row.
    store.save(row, row.date);
    QVERIFY(!missingConstants(*store.load(QDate(2021, 7, 1))).contains(QStringLiteral("Başvuru Harcı")));
    QCOMPARE(*store.load(QDate(2021, 7, 1))->value(QStringLiteral("Parametre_faiz")), 9.0);
    ConstantsRow next = row;
    next.date = QDate(2027, 1, 1);
    // An empty original date stores a new row, which is now the newest.
    store.save(next, QDate());
    QCOMPARE(store.dates().front(), QDate(2027, 1, 1));
    next.date = QDate(2028, 1, 1);
    QVERIFY_THROWS_EXCEPTION(db::DbError, store.save(next, QDate()));
    // The row is deleted behind the store's back, so saving under its date throws
    // RowChangedElsewhere.
    db.exec("delete from parametre where Parametre_tarih = ?", {QDate(2021, 1, 1)});
    ConstantsRow gone = row;
    gone.date = QDate(2021, 1, 1);
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, store.save(gone, gone.date));
}

void TestMaintenance::tariffEditing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    emptyReferenceTables(db);
    FeeTariffStore store(db);
    const QDate d(2021, 9, 1);
    // Accumulated amounts are passed as 0 and computed on save: 9600 = 60000 × 16 %, and 18600 =
    // 9600 + 60000 × 15 % for 60001–120000.
    std::vector<reference::TariffBracket> b = {{1, 1, 60000, 16, 0}, {2, 60001, 120000, 15, 0}, {3, 120001, 999999999, 14, 0}};
    StoredTariff read;
    store.save(d, b, std::nullopt, read);
    b = store.brackets(d);
    QCOMPARE(b.size(), std::size_t(3));
    QCOMPARE(b[1].accumulated, 9600.0);
    QCOMPARE(b[2].accumulated, 18600.0);
    // The first bracket widened: the upper ones follow.
    b[0].upper = 80000;
    b[1].lower = 80001;
    store.save(d, b, std::nullopt, read);
    b = store.brackets(d);
    QCOMPARE(b[1].accumulated, 12800.0);
    QCOMPARE(b[2].accumulated, 12800.0 + 40000 * 0.15);
    // A gap between brackets is refused and nothing changes.
    b[1].lower = 90000;
    QVERIFY_THROWS_EXCEPTION(db::DbError, store.save(d, b, std::nullopt, read));
    QCOMPARE(store.brackets(d)[1].lower, 80001.0);
    // A bracket appended at the bottom gets the date and the next position.
    b = store.brackets(d);
    b[2].upper = 500000;
    // Passed with position 0; the store gives it position 4 and the block's date.
    b.push_back({0, 500001, 999999999, 11, 0});
    store.save(d, b, std::nullopt, read);
    QCOMPARE(read.versions, (std::vector<int>{3, 3, 3, 1}));  // the block is written again as a whole
    QCOMPARE(count(db, "select count(*) from parametreav where Parametreav_tarih = ? and Parametreav_pos = 4", {d}), 1);

    StoredTariff other;
    // The same brackets under a second date, tracked in their own StoredTariff.
    store.save(QDate(2021, 1, 1), b, std::nullopt, other);
    QCOMPARE(store.dates(), (std::vector<QDate>{d, QDate(2021, 1, 1)}));
    QCOMPARE(tariffHeading(d), QStringLiteral("01.09.2021 başlangıç tarihli TBB Avukatlık Asgari Ücret Tarifesi"));
    // No minimum fee at first. Two saves of it leave one row in avukatlikasgari and a
    // minimumVersion of 2.
    QVERIFY(!store.minimum(d));
    store.save(d, b, 3400.0, read);
    QCOMPARE(*store.minimum(d), 3400.0);
    store.save(d, b, 3600.0, read);
    QCOMPARE(*store.minimum(d), 3600.0);
    QCOMPARE(read.minimumVersion, 2);
    QCOMPARE(count(db, "select count(*) from avukatlikasgari"), 1);
}

void TestMaintenance::interestDetailEqualsRecording()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    shell::Session session;
    session.setConnection(t->connectAgain());
    // Both dates are fixed at 30.6.2017, so the interest periods do not depend on today.
    session.CalculationDate = session.AccountDate = QDate(2017, 6, 30);
    db::Database& db = session.db();
    emptyReferenceTables(db);
    fx::referenceRows(db);
    // Interest type 7 is named "Avans", the name every detail line must show.
    db.exec("insert into faizadi (Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum) values (7, 'Avans', 1, 1)");
    const qint64 sira = fx::file(db, QStringLiteral("05301"), QDate(2016, 7, 1));
    const int creditor = fx::creditor(db, sira, QStringLiteral("AHMET YILMAZ"));
    const int type = fx::claimType(db, QStringLiteral("Asıl Alacak"), 7);
    db.exec("insert into tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_fbt, Tip_faiztip) "
            "values (?, ?, ?, ?, ?, ?)", {sira, creditor, type, 10000.0, QDate(2015, 7, 1), 7});

    // What the engine records, run by hand.
    calc::TFrmHesapla module(session);
    module.setCurrentFile(sira);
    module.recorder.InterestDetailRows = true;
    module.RecomputeClaimLines(false);
    const std::vector<calc::InterestDetailRow> upTo = module.recorder.detailRows;
    QVERIFY(upTo.size() >= 2);

    InterestDetail detail(session, sira);
    QVERIFY(detail.namesShown());
    QCOMPARE(detail.decimals(), 2);
    // Each line up to filing must match the recorded row at the same place in period text, rate,
    // interest and principal.
    const std::vector<InterestDetailLine> lines = detail.fill(DetailMode::UpToFiling);
    QCOMPARE(lines.size(), upTo.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QVERIFY(!lines[i].afterFiling);
        QCOMPARE(lines[i].period, upTo[i].periodText());
        QCOMPARE(lines[i].rate, upTo[i].rate.toDouble());
        QCOMPARE(lines[i].interest, upTo[i].interest.toDouble());
        QCOMPARE(lines[i].principal, upTo[i].principal.toDouble());
        QCOMPARE(lines[i].creditorName, QStringLiteral("AHMET YILMAZ"));
        QCOMPARE(lines[i].claimTypeName, QStringLiteral("Asıl Alacak"));
        QCOMPARE(lines[i].interestTypeName, QStringLiteral("Avans"));
    }
    const std::vector<InterestDetailLine> after = detail.fill(DetailMode::AfterFiling);
    QVERIFY(!after.empty());
    for (const InterestDetailLine& l : after)
        QVERIFY(l.afterFiling);
    // The first period after filing starts on 01.07.2016, the file's date.
    QCOMPARE(after.front().period.left(10), QStringLiteral("01.07.2016"));
    // All gives both parts, no more and no less.
    QCOMPARE(detail.fill(DetailMode::All).size(), lines.size() + after.size());
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
