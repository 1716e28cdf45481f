// Debtors: the checks of the detail window, the further address, land
// registry and vehicle rows saved under the debtor's key in one transaction,
// and deletion of debtors attached to files.

#include "partyfixtures.h"
#include "testdb.h"

#include "files/debtors.h"

using namespace icra;
using files::Debtor;

namespace {

// Reads the query's single value as an int; a null result reads as 0.
int count(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toInt();
}

// Starts from what loadDebtor returns for key 0, the empty form that saveDebtor also receives as
// the "before" state of a new debtor. It then fills the name, province and district, the fields
// the "name blank" and "district missing" rows show to be required.
Debtor newDebtor(db::Database& db, const QString& name)
{
    Debtor d = files::loadDebtor(db, 0);
    d.debtor["Borclu_adi"] = name;
    d.debtor["Borclu_il"] = QStringLiteral("İZMİR");
    d.debtor["Borclu_ilce"] = QStringLiteral("KONAK");
    return d;
}

}  // namespace

class TestDebtors : public QObject {
    Q_OBJECT

private slots:
    // Each row is a field map with the message and column that checkDebtor should return; an empty
    // message with an empty column means the map passes.
    void checksOfTamam_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("column");
        // A minimal debtor that passes. Every failing row differs from it by one change, so the
        // expected message can only come from that change.
        const QVariantMap ok{{"Borclu_adi", "Veli Demir"}, {"Borclu_il", "ANKARA"}, {"Borclu_ilce", "ÇANKAYA"}};
        // Copies ok and overwrites or adds the given keys. The "name blank" row passes two spaces,
        // so a name of only spaces counts as missing.
        const auto with = [&ok](const QVariantMap& change) {
            QVariantMap m = ok;
            for (auto it = change.cbegin(); it != change.cend(); ++it)
                m[it.key()] = it.value();
            return m;
        };
        QTest::newRow("no identity number is fine") << ok << QString() << QString();
        QTest::newRow("name blank") << with({{"Borclu_adi", "  "}}) << "Borçlunun Adı bilgilerini giriniz!"
                                    << "Borclu_adi";
        QTest::newRow("district missing") << with({{"Borclu_ilce", ""}}) << "Borçlunun il ve ilçe bilgilerini giriniz!"
                                          << "Borclu_ilce";
        // A lawyer's name with only a province still fails, and the column named is the lawyer's
        // district.
        QTest::newRow("lawyer without place")
            << with({{"Borclu_vekiliadi", "Av. Su"}, {"Borclu_vekilil", "ANKARA"}})
            << "Borçlu vekilinin il ve ilçe bilgilerini giriniz!" << "Borclu_vekililce";
        QTest::newRow("lawyer with place") << with({{"Borclu_vekiliadi", "Av. Su"}, {"Borclu_vekilil", "ANKARA"},
                                                    {"Borclu_vekililce", "ÇANKAYA"}})
                                           << QString() << QString();
        // Ten identity digits and nine lawyer tax digits are refused. The first row gives no
        // identity number at all and passes, so the lengths are checked only when a value is
        // present.
        QTest::newRow("identity of ten digits") << with({{"Borclu_tckimlikno", "1234567890"}})
                                                << "TC kimlik no 11 haneli olmalıdır." << "Borclu_tckimlikno";
        QTest::newRow("lawyer tax of nine digits") << with({{"Borclu_vekilvergino", "123456789"}})
                                                   << "Vergi numarası 10 haneli olmalıdır." << "Borclu_vekilvergino";
    }
    // Both the message and the column are compared, so the right text pointing at the wrong column
    // still fails.
    void checksOfTamam()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, message);
        QFETCH(QString, column);
        files::Fields f;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            f.insert(it.key(), it.value());
        const files::CheckResult r = files::checkDebtor(f);
        QCOMPARE(r.message, message);
        QCOMPARE(r.column, column);
    }

    void newDebtorGetsItsFurtherRows_data() { test::addEngineRows(); }
    void newDebtorGetsItsFurtherRows()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        // With two debtors already stored, the new key must be above 2, so the key is taken from
        // the database rather than starting again at 1.
        test::addDebtor(db, "ÖNCEKİ 1");
        test::addDebtor(db, "ÖNCEKİ 2");
        Debtor d = newDebtor(db, "Yeni Borçlu");
        d.address["Borcluadres_adres"] = QStringLiteral("Atatürk Cd. 5");
        d.address["Borcluadres_il"] = QStringLiteral("İSTANBUL");
        d.landRegistry["Borclutapu_tapuada"] = QStringLiteral("112");
        d.landRegistry["Borclutapu_tapuparsel"] = QStringLiteral("7");
        d.vehicle["Borcluarac_plaka"] = QStringLiteral("34 ABC 123");
        // Key 0 with a freshly loaded empty debtor as the "before" state makes this an insert. The
        // returned key is the one the address, land registry and vehicle rows must carry.
        const int key = files::saveDebtor(db, 0, files::loadDebtor(db, 0), d);
        QVERIFY(key > 2);
        QCOMPARE(count(db, "SELECT count(*) FROM borcluadres WHERE Borcluadres_sira = ? AND Borcluadres_il = ?",
                       {key, QStringLiteral("İSTANBUL")}),
                 1);
        QCOMPARE(count(db, "SELECT count(*) FROM borclutapu WHERE Borclutapu_sira = ? AND Borclutapu_tapuada = '112'",
                       {key}),
                 1);
        QCOMPARE(count(db, "SELECT count(*) FROM borcluarac WHERE Borcluarac_sira = ?", {key}), 1);
        // The debtors added by addDebtor have no further rows, so a total of 3 also shows that no
        // tab wrote a duplicate or an empty extra row.
        QCOMPARE(count(db, "SELECT count(*) FROM borcluadres") + count(db, "SELECT count(*) FROM borclutapu")
                     + count(db, "SELECT count(*) FROM borcluarac"),
                 3);
        // Reloading by the new key shows that both the main row and a further row come back as
        // saved.
        const Debtor back = files::loadDebtor(db, key);
        QCOMPARE(back.vehicle.value("Borcluarac_plaka").toString(), QStringLiteral("34 ABC 123"));
        QCOMPARE(back.debtor.value("Borclu_adi").toString(), QStringLiteral("Yeni Borçlu"));

        // A debtor whose vehicle is refused by the database leaves nothing behind.
        Debtor bad = newDebtor(db, "Yarım Kalan");
        bad.address["Borcluadres_adres"] = QStringLiteral("Bir adres");
        // A chassis value of 21 characters, which the database refuses. The vehicle is only
        // reached after the debtor and its address have been written.
        bad.vehicle["Borcluarac_sasi"] = QString(21, QLatin1Char('X'));
        QVERIFY_THROWS_EXCEPTION(db::DbError, files::saveDebtor(db, 0, files::loadDebtor(db, 0), bad));
        // No debtor row with that name remains, and the address table still holds only the first
        // debtor's row. The debtor and address written before the refused vehicle were undone with
        // it.
        QCOMPARE(count(db, "SELECT count(*) FROM borclu WHERE Borclu_adi = ?", {QStringLiteral("Yarım Kalan")}), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM borcluadres"), 1);
        // An untouched further tab writes no empty row.
        const int plain = files::saveDebtor(db, 0, files::loadDebtor(db, 0), newDebtor(db, "Sade"));
        // The debtor was saved with untouched further tabs, and no land registry row carries its
        // key.
        QCOMPARE(count(db, "SELECT count(*) FROM borclutapu WHERE Borclutapu_sira = ?", {plain}), 0);
    }

    void editingChangesOnlyTheFirstFurtherRow_data() { test::addEngineRows(); }
    void editingChangesOnlyTheFirstFurtherRow()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const int key = test::addDebtor(db, "İKİ ADRESLİ");
        // Two address rows are inserted directly under one debtor, so there is a first and a
        // second row for the editor to choose between.
        const QString ins = "INSERT INTO borcluadres (Borcluadres_sira, Borcluadres_adres) VALUES (?, ?)";
        db.exec(ins, {key, QStringLiteral("Birinci")});
        db.exec(ins, {key, QStringLiteral("İkinci")});
        const Debtor before = files::loadDebtor(db, key);
        // loadDebtor fills the address tab from the first row, "Birinci".
        QCOMPARE(before.address.value("Borcluadres_adres").toString(), QStringLiteral("Birinci"));
        Debtor edited = before;
        edited.address["Borcluadres_adres"] = QStringLiteral("Birinci, yeni");
        // The loaded state is passed as "before" and the edited copy as the new state. Only the
        // row that was loaded is updated; the second row must not be touched or deleted.
        files::saveDebtor(db, key, before, edited);
        QStringList addresses;
        // Sorting by text makes the comparison independent of the order in which the engine
        // returns the rows.
        for (const auto& r : db.rows("SELECT Borcluadres_adres FROM borcluadres WHERE Borcluadres_sira = ? "
                                     "ORDER BY Borcluadres_adres",
                                     {key}))
            addresses << r.text("Borcluadres_adres");
        QCOMPARE(addresses, (QStringList{"Birinci, yeni", "İkinci"}));
        QCOMPARE(files::loadDebtor(db, key).address.value("Borcluadres_adres").toString(), QStringLiteral("Birinci, yeni"));
    }

    void debtorOfAFileIsNotDeleted_data() { test::addEngineRows(); }
    void debtorOfAFileIsNotDeleted()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const int file = test::addFile(db);
        const int attached = test::addDebtor(db, "BAĞLI BORÇLU");
        const int loose = test::addDebtor(db, "SERBEST BORÇLU");
        test::attachDebtor(db, file, attached);
        // A vehicle row gives the loose debtor further data, so the deletion below must also
        // remove rows outside the debtor table.
        db.exec("INSERT INTO borcluarac (Borcluarac_sira, Borcluarac_plaka) VALUES (?, '06 A 1')", {loose});
        // Only the debtor not linked to any file is listed under the Unattached filter.
        QCOMPARE(files::listDebtors(db, files::ListFilter::Unattached).size(), size_t(1));
        // A debtor attached to a file is refused with AttachedToFile, and its row is still there
        // afterwards.
        QCOMPARE(files::deleteDebtor(db, attached, 1), files::DeleteResult::AttachedToFile);
        QCOMPARE(count(db, "SELECT count(*) FROM borclu WHERE Borclu_sira = ?", {attached}), 1);
        // The unattached debtor is deleted together with its vehicle row.
        QCOMPARE(files::deleteDebtor(db, loose, 1), files::DeleteResult::Deleted);
        QCOMPARE(count(db, "SELECT count(*) FROM borclu WHERE Borclu_sira = ?", {loose}), 0);
        QCOMPARE(count(db, "SELECT count(*) FROM borcluarac WHERE Borcluarac_sira = ?", {loose}), 0);
    }
};

QTEST_GUILESS_MAIN(TestDebtors)
#include "tst_debtors.moc"
