// The file search on both engines: the name tables, every kind of
// condition, Turkish case-insensitive names with apostrophes, files without
// parties, one line per matching party, and the workbook of "Excel".

#include "testdb.h"
#include "xlsxreader.h"

#include "files/filecodes.h"
#include "files/filesearch.h"
#include "files/xlsxexport.h"

#include <QFile>
#include <QTemporaryDir>


using namespace icra;
using namespace icra::files;

// Registers SearchCriteria with Qt's meta-type system, so conditions_data can declare a
// SearchCriteria column and conditions can read it back with QFETCH.
Q_DECLARE_METATYPE(icra::files::SearchCriteria)

class TestFileSearch : public QObject {
    Q_OBJECT

private slots:
    // Each test that uses these rows runs once per engine and reads the engine name from the
    // "engine" column, so sqlite and postgresql are checked with the same code.
    void nameTables_data() { test::addEngineRows(); }
    void nameTables();
    void conditions_data();
    void conditions();
    void oneLinePerMatchingParty_data() { test::addEngineRows(); }
    void oneLinePerMatchingParty();
    void resultColumnsAndTick_data() { test::addEngineRows(); }
    void resultColumnsAndTick();
    void workbookHoldsTheGrid();
};

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Holds a reference to a database it does not own. Each helper inserts one row and returns the key
// the database generated for it, which is then used to link parties to files.
struct Fixture {
    db::Database& db;

    // Every file gets currency TL and a filing date of 1 March of its own year. For example,
    // file(2017, 1) is dated 01.03.2017, which resultColumnsAndTick checks.
    qint64 file(int year, int number, const QString& type = QStringLiteral("04901"), const QString& state = QStringLiteral("0"))
    {
        return db.insertReturningId("insert into icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_durum, "
                                    "Icra_parabirimi, Icra_takiptarihi) values (?, ?, ?, ?, ?, ?)",
                                    "Icra_sira", {year, number, type, state, QStringLiteral("TL"), D(year, 3, 1)});
    }
    // Each call inserts a new muvekkil row, so the same name given twice makes two parties. The
    // link row pairs the file key with the new party key.
    qint64 creditor(qint64 file, const QString& name)
    {
        const qint64 k = db.insertReturningId("insert into muvekkil (Muvekkil_adi) values (?)", "Muvekkil_sira", {name});
        db.exec("insert into icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) values (?, ?)", {file, k});
        return k;
    }
    // Works like creditor, but uses the borclu table and its icradavali link table.
    qint64 debtor(qint64 file, const QString& name)
    {
        const qint64 k = db.insertReturningId("insert into borclu (Borclu_adi) values (?)", "Borclu_sira", {name});
        db.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {file, k});
        return k;
    }
};

// Files 2016/1 to 2016/10 and 2017/1 to 2017/3, some closed, some with
// parties; one never saved. Returns nothing: rows are named by year/number.
void fill(Fixture& f)
{
    // Odd numbers get the "Işık O'Brien" creditor and even numbers get "ŞİŞLİ". 2016/7 is the only
    // 2016 file with state "1". 2016/3 is the only file whose debtor is ÇAĞRI, so it is the one
    // file that has both an O'Brien creditor and that debtor.
    for (int n = 1; n <= 10; ++n) {
        const qint64 k = f.file(2016, n, QStringLiteral("04901"), n == 7 ? QStringLiteral("1") : QStringLiteral("0"));
        if (n != 4)  // 2016/4 has no creditor
            f.creditor(k, n % 2 ? QStringLiteral("Işık O'Brien Ltd.") : QStringLiteral("İSTANBUL ŞİŞLİ A.Ş."));
        f.debtor(k, n == 3 ? QStringLiteral("ÇAĞRI ÖZDEMİR") : QStringLiteral("AHMET YILMAZ"));
    }
    // 2017/1 is the only file with an office, folder, office file number and court, so every row
    // that ticks "more" can find nothing else.
    const qint64 a = f.file(2017, 1, QStringLiteral("05301"));
    f.db.exec("update icra set Icra_mudurluguadi = ?, Icra_mudurlugu = ?, Icra_klasor = ?, Icra_dosyayil = ?, "
              "Icra_dosyano = ? where Icra_sira = ?",
              {QStringLiteral("ANKARA"), 12, QStringLiteral("Klasör 9"), QStringLiteral("2016"), 4711, a});
    f.db.exec("insert into icrailam (Ilam_sira, Ilam_mahkemeadi, Ilam_mahkemeno) values (?, ?, ?)",
              {a, QStringLiteral("ANKARA ASLİYE TİCARET"), QStringLiteral("3")});
    // 2017/2 and 2017/3 carry states "2" and "3". The expected lists show them only under the
    // archive filter.
    f.file(2017, 2, QStringLiteral("16301"), QStringLiteral("2"));
    f.file(2017, 3, QStringLiteral("05601"), QStringLiteral("3"));
    // No expected list in conditions ever contains 2017/4. Even with every state selected,
    // resultColumnsAndTick counts three 2017 files, not four.
    f.file(2017, 4, kUnsavedType);  // opened and never saved
}

// Keeps the rows in search order and keeps duplicates, so each comparison also checks the ordering
// and whether a file is listed more than once.
QStringList foy(const std::vector<SearchRow>& rows)
{
    QStringList out;
    for (const SearchRow& r : rows)
        out << QStringLiteral("%1/%2").arg(r.Icra_foyyil).arg(r.Icra_foyno);
    return out;
}


}  // namespace

void TestFileSearch::nameTables()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Fixture f{t->db()};
    // One file with two creditors and one with none, so both the joined text and the blank case
    // are checked.
    const qint64 two = f.file(2016, 1);
    f.creditor(two, QStringLiteral("  Ayşe Kaya  "));
    f.creditor(two, QStringLiteral("O'Reilly Ltd."));
    const qint64 none = f.file(2016, 2);

    FileSearch(t->db()).buildNameTables();
    // The table name goes through tempName for the engine in use, and the query uses that result.
    const QString table = t->db().tempName(QStringLiteral("#tempalacakli"));
    auto text = [&](qint64 key) {
        return t->db()
            .scalar(QStringLiteral("select Tempalacakli_adi from %1 where Tempalacakli_sira = ?").arg(table), {key})
            .toString();
    };
    // Trimmed names joined by line breaks, the apostrophe unchanged; a single blank for none.
    QCOMPARE(text(two), QStringLiteral("Ayşe Kaya\nO'Reilly Ltd."));
    QCOMPARE(text(none), QStringLiteral(" "));
    // No debtors were added, yet the debtor table has two rows: one for each file, so files
    // without parties still get a row.
    QCOMPARE(t->db().scalar(QStringLiteral("select count(*) from %1").arg(t->db().tempName("#tempborclu"))).toInt(), 2);

    // Built again, the tables follow the parties.
    f.debtor(none, QStringLiteral("YENİ BORÇLU"));
    // Built again after adding a debtor; the debtor's name replaces the single blank.
    FileSearch(t->db()).buildNameTables();
    QCOMPARE(t->db()
                 .scalar(QStringLiteral("select Tempborclu_adi from %1 where Tempborclu_sira = ?")
                             .arg(t->db().tempName("#tempborclu")),
                         {none})
                 .toString(),
             QStringLiteral("YENİ BORÇLU"));
}

void TestFileSearch::conditions_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<SearchCriteria>("criteria");
    QTest::addColumn<QStringList>("found");

    // 2016/7 is left out because its state "1" is not pending.
    const QStringList pending2016{"2016/1", "2016/2", "2016/3", "2016/4", "2016/5", "2016/6",
                                  "2016/8", "2016/9", "2016/10"};
    for (const char* engine : {"sqlite", "postgresql"}) {
        auto row = [&](const char* name, SearchCriteria c, QStringList found) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine, name))) << QString(engine) << c << found;
        };
        SearchCriteria c;
        // Default criteria: the pending files of every year.
        row("everything pending", c, pending2016 + QStringList{"2017/1"});
        c.foyYil = "2016";
        row("year", c, pending2016);
        c.foyNoFrom = "5";
        c.foyNoTo = "9";
        row("number range, closed 7 left out", c, {"2016/5", "2016/6", "2016/8", "2016/9"});
        c.state = StateFilter::Hepsi;
        row("number range, every state", c, {"2016/5", "2016/6", "2016/7", "2016/8", "2016/9"});
        c = {};
        // With only the upper bound set, the expected list holds just number 4, not 1 to 4. 2016/4
        // still matches even though it has no creditor.
        c.foyNoTo = "4";
        row("one number without creditor", c, {"2016/4"});
        c = {};
        // Lower-case "ışık" with an apostrophe matches the stored "Işık O'Brien". 2016/7 is odd
        // but closed, which leaves 1, 3, 5 and 9.
        c.creditor = "ışık o'b";
        c.foyYil = "2016";
        row("creditor in lower case with apostrophe", c, {"2016/1", "2016/3", "2016/5", "2016/9"});
        c.creditor = "IŞIK";
        row("creditor in upper case", c, {"2016/1", "2016/3", "2016/5", "2016/9"});
        // ŞİŞLİ is on the even files but ÇAĞRI is on 2016/3, so both conditions together match
        // nothing.
        c.creditor = "şişli";
        c.debtor = "çağrı";
        row("creditor and debtor", c, {});
        c.creditor = "o'brien";
        row("creditor and debtor of one file", c, {"2016/3"});
        c = {};
        // Within 2 to 4, the debtor condition drops 2016/3 because of its ÇAĞRI debtor.
        c.debtor = "ahmet y";
        c.foyNoFrom = "2";
        c.foyNoTo = "4";
        row("debtor", c, {"2016/2", "2016/4"});
        c = {};
        c.state = StateFilter::Arsiv;
        row("archive", c, {"2016/7", "2017/2", "2017/3"});
        c = {};
        // The office, folder and court fields only count while "more" is set.
        c.more = true;
        c.officeName = "ankara";
        c.officeNumber = "12";
        row("office", c, {"2017/1"});
        // The office name still matches but the number 12 does not, so this one changed condition
        // is enough to empty the result.
        c.officeNumber = "11";
        row("office with another number", c, {});
        c = {};
        c.more = true;
        c.folder = "KLASÖR 9";
        c.fileYear = "2016";
        c.fileNumber = "4711";
        row("folder and office file number", c, {"2017/1"});
        c = {};
        c.more = true;
        c.courtName = "asliye";
        c.courtNumber = "3";
        row("court", c, {"2017/1"});
        // Folder and court are still filled in, but with "more" cleared the result equals the
        // default one.
        c.folder = "KLASÖR 9";
        c.more = false;
        row("further fields ignored without the tick", c, pending2016 + QStringList{"2017/1"});
    }
}

void TestFileSearch::conditions()
{
    QFETCH(QString, engine);
    QFETCH(SearchCriteria, criteria);
    QFETCH(QStringList, found);
    ICRA_NEED_DB(t, engine);
    Fixture f{t->db()};
    fill(f);
    FileSearch search(t->db());
    QCOMPARE(foy(search.search(criteria)), found);
}

// Three creditors, two of which contain "demir", so the file appears once per matching creditor.
void TestFileSearch::oneLinePerMatchingParty()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Fixture f{t->db()};
    const qint64 k = f.file(2016, 1);
    f.creditor(k, QStringLiteral("DEMİR A.Ş."));
    f.creditor(k, QStringLiteral("DEMİR LTD."));
    f.creditor(k, QStringLiteral("KAYA"));
    f.debtor(k, QStringLiteral("BORÇLU"));
    FileSearch search(t->db());

    SearchCriteria c;
    c.creditor = QStringLiteral("demir");
    const auto rows = search.search(c);
    QCOMPARE(foy(rows), (QStringList{"2016/1", "2016/1"}));
    // Each line carries all the creditors of the file.
    QCOMPARE(rows[0].a, QStringLiteral("DEMİR A.Ş.\nDEMİR LTD.\nKAYA"));
    // Both lines carry the same file key.
    QCOMPARE(resultKeys(rows), (QList<qint64>{k, k}));
    c.creditor.clear();
    // Without a party condition, the file is listed once.
    QCOMPARE(search.search(c).size(), size_t(1));
}

void TestFileSearch::resultColumnsAndTick()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Fixture f{t->db()};
    fill(f);
    FileSearch search(t->db());
    SearchCriteria c;
    c.foyYil = QStringLiteral("2017");
    c.state = StateFilter::Hepsi;
    auto rows = search.search(c);
    // 2017/1 to 2017/3; the unsaved 2017/4 is missing even with every state selected.
    QCOMPARE(rows.size(), size_t(3));
    const SearchRow& r = rows[0];
    QVERIFY(!r.c);
    QCOMPARE(searchTypeDescription(r.Icra_takiptip), QStringLiteral("4-5 - İLAMLI İCRA EMRİ"));
    // The search row holds an empty string here, while the name table stores a single blank for
    // the same file (see nameTables).
    QCOMPARE(r.a, QString());  // the blank of a file without creditors
    QCOMPARE(r.Icra_mudurluguadi, QStringLiteral("ANKARA"));
    QCOMPARE(r.Icra_mudurlugu.toInt(), 12);
    QCOMPARE(r.Icra_dosyano.toLongLong(), 4711);
    QCOMPARE(r.Icra_takiptarihi, D(2017, 3, 1));
    // 2017/2 never got an office number, so the value is null rather than zero.
    QVERIFY(rows[1].Icra_mudurlugu.isNull());
    QCOMPARE(stateName(rows[1].Icra_durum), QStringLiteral("Atıl"));

    // "Seç (E-Takip için)": every listed file carries the tick.
    c.select = true;
    rows = search.search(c);
    for (const SearchRow& row : rows)
        QVERIFY(row.c);
    // Reads the first row of the tick table, which holds 1 after a search with the tick set.
    QCOMPARE(t->db().scalar(QStringLiteral("select Temp_sec from %1").arg(t->db().tempName("#tempsec"))).toInt(), 1);
}

void TestFileSearch::workbookHoldsTheGrid()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dosyalar.xlsx"));
    const std::vector<SheetColumn> columns{{QStringLiteral("Föy No"), 8}, {QStringLiteral("Alacaklı Adı"), 30},
                                           {QStringLiteral("Takip Tarihi"), 12}};
    // The second row checks that an empty string and a null value can be written next to a number.
    const std::vector<QVariantList> rows{{42, QStringLiteral("Işık O'Brien\nŞİŞLİ A.Ş."), D(2016, 3, 1)},
                                         {43, QString(), QVariant()}};
    QString error;
    QVERIFY2(writeXlsx(path, QStringLiteral("Dosyalar"), columns, rows, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    QVERIFY(zip.startsWith("PK"));
    const QString strings = QString::fromUtf8(test::zipMember(zip, "xl/sharedStrings.xml"));
    const QString sheet = QString::fromUtf8(test::zipMember(zip, "xl/worksheets/sheet1.xml"));
    QVERIFY2(strings.contains(QStringLiteral("Alacaklı Adı")), qPrintable(strings));
    // The apostrophe may be written escaped or as it is, but the line break must stay inside the
    // single shared string.
    QVERIFY(strings.contains(QStringLiteral("Işık O&apos;Brien\nŞİŞLİ A.Ş.")) || strings.contains(QStringLiteral("Işık O'Brien\nŞİŞLİ A.Ş.")));
    QVERIFY2(sheet.contains(QStringLiteral("<v>42</v>")), qPrintable(sheet));
    // Spreadsheet dates count days from 30.12.1899, where 01.01.2016 is 42370; adding 31 days for
    // January and 29 for February gives 42430.
    QVERIFY(sheet.contains(QStringLiteral("<v>42430</v>")));  // 01.03.2016 as a spreadsheet date
    QVERIFY(QString::fromUtf8(test::zipMember(zip, "xl/workbook.xml")).contains(QStringLiteral("Dosyalar")));

    // The target folder does not exist and the sheet name is empty. The write must return false
    // and fill in the error text.
    QVERIFY(!writeXlsx(dir.filePath(QStringLiteral("yok/olmayan.xlsx")), {}, columns, rows, &error));
    QVERIFY(!error.isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFileSearch)
#include "tst_filesearch.moc"
