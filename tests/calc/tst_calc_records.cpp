// The rows the calculation's windows edit, on both engines: the discount of
// a file, the account table, and the initial cost lines of "Harçlar" (rows
// without a key of their own, told apart by their values).

#include "testdb.h"

#include "calc/accounttable.h"
#include "calc/discount.h"
#include "calc/initialcostlines.h"
#include "schema/rowconflict.h"
#include "calcfixtures.h"

using namespace icra;
using namespace icra::calc;
using icra::calc::test::D;
using icra::calc::test::M;

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void discountOfAFile_data() { icra::test::addEngineRows(); }
    void discountOfAFile();
    void accountTableRows_data() { icra::test::addEngineRows(); }
    void accountTableRows();
    void initialCostLines_data() { icra::test::addEngineRows(); }
    void initialCostLines();
};

namespace {

qint64 addFile(db::Database& db, QDate filed, const QString& currency = QStringLiteral("TL"))
{
    return db.insertReturningId("insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_durum) "
                                "values (?, ?, ?, ?)",
                                "Icra_sira", {QStringLiteral("04905"), filed, currency, QStringLiteral("0")});
}

int count(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toInt();
}

}  // namespace

void TestRecords::discountOfAFile()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    const qint64 lira = addFile(db, D(2016, 1, 1));
    const qint64 old = addFile(db, D(2004, 12, 31));
    const qint64 usd = addFile(db, D(2016, 1, 1), QStringLiteral("USD"));

    QVERIFY(!LoadDiscount(db, usd + 100).has_value());
    auto d = LoadDiscount(db, lira);
    QVERIFY(d.has_value());
    QVERIFY(!d->exists && !d->oldUnit && !d->foreign);
    QVERIFY(LoadDiscount(db, old)->oldUnit);
    QVERIFY(LoadDiscount(db, usd)->foreign);

    // A file without a discount row gets one with its key; saving again changes that row.
    const int written = SaveDiscount(db, lira, {std::nullopt, M("1250.50"), std::nullopt}, 0);
    SaveDiscount(db, usd, {std::nullopt, M("10"), M("75")}, 0);
    QCOMPARE(LoadDiscount(db, lira)->version, written);
    SaveDiscount(db, lira, {std::nullopt, M("1300"), std::nullopt}, written);
    QCOMPARE(count(db, "select count(*) from iskonto where Iskonto_sira = ?", {lira}), 1);
    d = LoadDiscount(db, lira);
    QVERIFY(d->exists);
    QCOMPARE(d->values.Iskonto_tutarytl, std::optional<Money>(M("1300")));
    QVERIFY(!d->values.Iskonto_tutar.has_value());  // empty columns stay empty
    QCOMPARE(LoadDiscount(db, usd)->values.Iskonto_tutarxx, std::optional<Money>(M("75")));
}

void TestRecords::accountTableRows()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    const qint64 a = addFile(db, D(2016, 1, 1));
    const qint64 b = addFile(db, D(2017, 1, 1));
    QCOMPARE(CollectionFeeChoices().size(), std::size_t(4));
    QCOMPARE(CollectionFeeChoices()[1].caption, QStringLiteral("Haciz var"));

    // Two identical rows of file a and one of file b.
    AccountTableRow row{0, D(2020, 5, 1), 7.2, std::nullopt};
    AccountTableRow same = row;
    AccountTableRow other{0, D(2019, 1, 1), 3.6, true};
    InsertAccountTableRow(db, a, row);
    InsertAccountTableRow(db, a, same);
    InsertAccountTableRow(db, b, other);
    QCOMPARE(row.Hesap_sira, a);
    auto rows = LoadAccountTable(db);
    QCOMPARE(rows.size(), std::size_t(3));  // every row, whatever its file
    QCOMPARE(rows[0], row);
    QCOMPARE(rows[2], other);

    // Changing one of two identical rows leaves the other; the changed row
    // becomes the current file's.
    AccountTableRow changed = row;
    changed.Hesap_tahsilharcorani = 9.0;
    changed.Hesap_haricentahsil = false;
    UpdateAccountTableRow(db, b, row, changed);
    QCOMPARE(changed.Hesap_sira, b);
    QCOMPARE(count(db, "select count(*) from icrahesaptablosu where Hesap_sira = ?", {a}), 1);
    QCOMPARE(count(db, "select count(*) from icrahesaptablosu where Hesap_sira = ? and Hesap_tahsilharcorani = ?",
                   {b, 9.0}),
             1);

    // Deleting removes one row only. A row gone meanwhile (deleted on
    // another workstation) is reported, and its change is not written.
    DeleteAccountTableRow(db, row);
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, DeleteAccountTableRow(db, row));
    QCOMPARE(count(db, "select count(*) from icrahesaptablosu where Hesap_sira = ?", {a}), 0);
    AccountTableRow revived = row;
    revived.Hesap_tarihi = QDate();
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, UpdateAccountTableRow(db, a, row, revived));
    rows = LoadAccountTable(db);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(count(db, "select count(*) from icrahesaptablosu where Hesap_sira = ?", {a}), 0);
}

void TestRecords::initialCostLines()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    const qint64 a = addFile(db, D(2016, 1, 1));
    const qint64 b = addFile(db, D(2016, 1, 1));
    const QString insert = QStringLiteral(
        "insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) values (?, ?, ?)");
    db.exec(insert, {a, 27.70, QStringLiteral("BAŞVURU HARCI")});
    db.exec(insert, {a, 0.0, QStringLiteral("DAMGA PULU")});  // not listed
    db.exec(insert, {a, 10.0, QStringLiteral("POSTA GİDERİ")});
    db.exec(insert, {a, 10.0, QStringLiteral("POSTA GİDERİ")});
    db.exec(insert, {a, 5.0, QStringLiteral("NOTER MASRAFI")});
    db.exec(insert, {b, 10.0, QStringLiteral("POSTA GİDERİ")});

    auto lines = LoadInitialCostLines(db, a);
    QCOMPARE(lines.size(), std::size_t(4));
    QCOMPARE(SumOfLines(lines), M("52.70"));
    QCOMPARE(ShownInitialCostName(QStringLiteral("POSTA GİDERİ")), QStringLiteral("Posta gideri"));
    QCOMPARE(ShownInitialCostName(QStringLiteral("NOTER MASRAFI")), QStringLiteral("NOTER MASRAFI"));
    QCOMPARE(InitialCostNames().front().stored, QStringLiteral("PEŞİN HARÇ"));

    // One of the two identical postage rows changes amount, then name; the
    // other and the other file's row stay.
    InitialCostLine& postage = lines[1];
    QCOMPARE(postage.Ilkmasraf_aciklama, QStringLiteral("POSTA GİDERİ"));
    postage.Ilkmasraf_tutar = M("12.35");
    SaveInitialCostLine(db, a, postage);
    postage.Ilkmasraf_aciklama = QStringLiteral("EVRAK GİDERİ");
    SaveInitialCostLine(db, a, postage);
    QCOMPARE(count(db, "select count(*) from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                   {a, QStringLiteral("POSTA GİDERİ")}),
             1);
    QCOMPARE(db.scalar("select Ilkmasraf_tutar from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                       {a, QStringLiteral("EVRAK GİDERİ")})
                 .toDouble(),
             12.35);
    QCOMPARE(count(db, "select count(*) from icrailkmasraf where Ilkmasraf_sira = ?", {b}), 1);
    QCOMPARE(count(db, "select count(*) from icrailkmasraf where Ilkmasraf_sira = ?", {a}), 5);
    QCOMPARE(SumOfLines(LoadInitialCostLines(db, a)), M("55.05"));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_calc_records.moc"
