// The printed reports and the lists merged from a small office on both
// engines: which rows each prints, in which order, with which figures and
// totals; the collections date range; the unserved / not-served lists.

#include "testdb.h"

#include "calc/accounts.h"
#include "documents/valueformats.h"
#include "reportfixtures.h"
#include "reports/collectionslist.h"
#include "reports/filelistletter.h"
#include "reports/masterdetailreport.h"
#include "reports/notificationreport.h"
#include "reports/reporttemplates.h"
#include "reports/rowlists.h"

using namespace icra;
using namespace icra::reports;
using namespace icra::reports::test;

class TestPrintedReports : public QObject {
    Q_OBJECT

private slots:
    // Each slot whose _data calls addEngineRows runs once per database engine;
    // collectionsDateRange has rows of its own and always uses the default test database.
    void masterDetailReports_data() { icra::test::addEngineRows(); }
    void masterDetailReports();
    void debtorsReportIgnoresCriteria_data() { icra::test::addEngineRows(); }
    void debtorsReportIgnoresCriteria();
    void missingReportFile();
    void collectionsList_data() { icra::test::addEngineRows(); }
    void collectionsList();
    void collectionsDateRange_data();
    void collectionsDateRange();
    void notificationReports_data() { icra::test::addEngineRows(); }
    void notificationReports();
    void expensesAndInitialCostsTotals_data() { icra::test::addEngineRows(); }
    void expensesAndInitialCostsTotals();
    void datedRowLists_data() { icra::test::addEngineRows(); }
    void datedRowLists();
    void fileList_data() { icra::test::addEngineRows(); }
    void fileList();
};

void TestPrintedReports::masterDetailReports()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    // Points the program folder at a fresh copy of the report templates, which loadTemplate reads.
    ProgramFolderWithReports folder;
    auto& db = t->db();
    Office o(db);
    const qint64 a = o.file(2023, 1);
    const qint64 b = o.file(2023, 2);
    const qint64 c = o.file(2023, 3);
    o.creditor(QStringLiteral("ALFA BANKASI A.Ş."), a);
    o.debtor(QStringLiteral("ŞÜKRÜ IŞIK"), a);
    // The two expenses are entered out of date order, so the date sort shows in the output; 100.50
    // + 200 gives the 300,50 total.
    o.expense(QStringLiteral("icramasrafy"), a, 200.0, D(2023, 6, 2), QStringLiteral("TEBLİGAT"));
    o.expense(QStringLiteral("icramasrafy"), a, 100.5, D(2023, 6, 1), QStringLiteral("HARÇ"));
    o.expense(QStringLiteral("icramasraf"), b, 1500000.0, D(2004, 6, 1));  // old lira only: not in the report
    o.expense(QStringLiteral("icramasrafy"), c, 75.0, D(2023, 6, 1));      // not chosen
    o.collection(QStringLiteral("icratahsily"), a, 250.0, D(2023, 7, 1), QStringLiteral("HAVALE"));
    o.collection(QStringLiteral("icratahsil"), b, 5000000.0, D(2004, 7, 1));  // old lira only
    o.seizure(a, QStringLiteral("ŞÜKRÜ IŞIK"), D(2023, 8, 1));
    o.seizure(a, QStringLiteral("ŞÜKRÜ IŞIK"), D(2023, 9, 1));
    // Only a and b are chosen; b has only old-lira rows and c is left out, so file a alone must
    // appear in each report.
    o.choose({a, b});

    {
        MasterDetailReport r(db, MasterDetailKind::Expenses);
        QVERIFY(r.loadTemplate());
        const QStringList l = lines(*r.build());
        const QString all = l.join(QLatin1Char('|'));
        // Exactly one header for file a, however many detail rows it has.
        QCOMPARE(l.count(QStringLiteral("Föy: 2023/1    Takip tarihi: 02.05.2023")), 1);
        QVERIFY(!all.contains(QStringLiteral("2023/2")));
        QVERIFY(!all.contains(QStringLiteral("2023/3")));
        // The rows of the file in date order, then the file's total.
        QVERIFY(all.contains(QStringLiteral("01.06.2023|100,50|HARÇ|02.06.2023|200,00|TEBLİGAT")));
        QVERIFY(all.contains(QStringLiteral("Toplam masraf: 300,50")));
    }
    {
        MasterDetailReport r(db, MasterDetailKind::Collections);
        QVERIFY(r.loadTemplate());
        const QString all = lines(*r.build()).join(QLatin1Char('|'));
        QVERIFY(all.contains(QStringLiteral("ANKARA 3. İcra Dairesi  Dosya: 2023/100")));
        QVERIFY(all.contains(QStringLiteral("Alacaklı: ALFA BANKASI A.Ş.")));
        QVERIFY(all.contains(QStringLiteral("Borçlu: ŞÜKRÜ IŞIK")));
        QVERIFY(all.contains(QStringLiteral("01.07.2023|250,00|HAVALE")));
        QVERIFY(all.contains(QStringLiteral("Toplam tahsilat: 250,00")));
        QVERIFY(!all.contains(QStringLiteral("2023/2")));
    }
    {
        MasterDetailReport r(db, MasterDetailKind::Seizures);
        QVERIFY(r.loadTemplate());
        const QString all = lines(*r.build()).join(QLatin1Char('|'));
        // Both seizures of file a appear in date order, with the instruction office printed as
        // number then name.
        QVERIFY(all.contains(QStringLiteral("ŞÜKRÜ IŞIK|4. İZMİR|01.08.2023|ŞÜKRÜ IŞIK|4. İZMİR|01.09.2023")));
        QVERIFY(all.contains(QStringLiteral("Haciz sayısı: 2")));
    }
    // Criteria that match no file: no repetition at all.
    o.choose({c + 100});
    // c + 100 names no file, so the work table holds an id that matches nothing.
    MasterDetailReport none(db, MasterDetailKind::Expenses);
    QVERIFY(none.loadTemplate());
    QVERIFY(!lines(*none.build()).join(QLatin1Char('|')).contains(QStringLiteral("Föy:")));
}

void TestPrintedReports::debtorsReportIgnoresCriteria()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    ProgramFolderWithReports folder;
    auto& db = t->db();
    Office o(db);
    // The debtors have no file and are entered out of name order. With an empty choice the report
    // must still list all four, sorted by name so that ÇETİN follows CEM.
    o.debtor(QStringLiteral("ZEYNEP KAYA"));
    o.debtor(QStringLiteral("ÇETİN ÖZ"));
    o.debtor(QStringLiteral("CEM AK"));
    o.debtor(QStringLiteral("İLKER SU"));
    o.choose({});
    MasterDetailReport r(db, MasterDetailKind::Debtors);
    QVERIFY(!r.usesCriteria());
    QVERIFY(r.loadTemplate());
    const QStringList l = lines(*r.build());
    QStringList names;
    for (const QString& s : l)
        if (s.endsWith(QStringLiteral("AK")) || s.endsWith(QStringLiteral("ÖZ")) || s.endsWith(QStringLiteral("SU")) ||
            s.endsWith(QStringLiteral("KAYA")))
            names << s;
    QCOMPARE(names, (QStringList{QStringLiteral("CEM AK"), QStringLiteral("ÇETİN ÖZ"), QStringLiteral("İLKER SU"),
                                 QStringLiteral("ZEYNEP KAYA")}));
    // Address, district and province are printed on one line in this form.
    QVERIFY(l.contains(QStringLiteral("ATATÜRK CAD. 5ÇANKAYA/ANKARA")));
}

void TestPrintedReports::missingReportFile()
{
    // A program folder without Raporlar makes loadTemplate fail.
    QTemporaryDir empty;
    documents::setProgramFolder(empty.path());
    auto t = icra::test::TestDb::make();
    MasterDetailReport r(t->db(), MasterDetailKind::Expenses);
    QVERIFY(!r.loadTemplate());
    // The empty work table is created before build, which must still return a document, only
    // without text.
    Office(t->db()).choose({});
    QVERIFY(r.build()->toPlainText().trimmed().isEmpty());
}

void TestPrintedReports::collectionsList()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    // Three files in TL, USD and the unknown code XYZ; tl also has two debtors, which print joined
    // with a dash.
    const qint64 tl = o.file(2004, 1, QStringLiteral("TL"));
    const qint64 usd = o.file(2023, 2, QStringLiteral("USD"));
    const qint64 odd = o.file(2023, 3, QStringLiteral("XYZ"));
    o.debtor(QStringLiteral("AHMET YILMAZ"), tl);
    o.debtor(QStringLiteral("MEHMET DEMİR"), tl);
    // 12,500,000 old lira prints as 12,50, a millionth of the stored amount.
    o.collection(QStringLiteral("icratahsil"), tl, 12500000.0, D(2004, 3, 1), QStringLiteral("ESKİ"));
    o.collection(QStringLiteral("icratahsily"), tl, 10.0, D(2023, 3, 1), QStringLiteral("ÇEK"));
    o.collection(QStringLiteral("icratahsily"), tl, 10.0, D(2023, 3, 1), QStringLiteral("ÇEK"));  // the same twice
    o.collection(QStringLiteral("icratahsily"), tl, 0.0, D(2023, 3, 2), QStringLiteral("SIFIR"));
    o.collection(QStringLiteral("icratahsily"), usd, 100.0, D(2023, 4, 1), QStringLiteral("DOLAR"));
    o.collection(QStringLiteral("icratahsily"), odd, 7.25, D(2023, 5, 1), QStringLiteral("TUHAF"));
    o.choose({tl, usd, odd});

    CollectionsList list(db);
    const QStringList l = lines(*list.build());
    const QString all = l.join(QLatin1Char('|'));
    QVERIFY(all.contains(QStringLiteral("01.03.2004|2004/1|ANKARA 3|2023/100|AHMET YILMAZ - MEHMET DEMİR|12,50|TL|ESKİ")));
    // Two equal rows are both printed, not merged.
    QCOMPARE(all.count(QStringLiteral("|10,00|TL|ÇEK")), 2);
    // A zero collection is left out of the list.
    QVERIFY(!all.contains(QStringLiteral("SIFIR")));
    QVERIFY(all.contains(QStringLiteral("|100,00|USD|DOLAR")));
    QVERIFY(all.contains(QStringLiteral("|7,25|XYZ|TUHAF")));
    // By date, and the totals after the last row.
    QVERIFY(all.indexOf(QStringLiteral("ESKİ")) < all.indexOf(QStringLiteral("ÇEK")));
    QVERIFY(all.indexOf(QStringLiteral("DOLAR")) < all.indexOf(QStringLiteral("TUHAF")));
    // The TL total is 12.50 + 10 + 10 + 7.25 = 39.75: the XYZ amount is counted with the lira, USD
    // has its own total and the other currencies stay at zero.
    QVERIFY(all.contains(QStringLiteral("Toplam TL: 39,75   USD: 100,00   EURO: 0,00   DM: 0,00   GBP: 0,00")));
}

void TestPrintedReports::collectionsDateRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("notes");
    const QStringList all{QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ")};
    // An empty range, a missing from date and a range ending before it starts all leave the list
    // unfiltered.
    QTest::newRow("no range") << QDate() << QDate() << all;
    QTest::newRow("no from date") << QDate() << D(2023, 3, 1) << all;
    QTest::newRow("to before from") << D(2023, 5, 1) << D(2023, 1, 1) << all;
    // Both bounds count: 1 March and 1 April are in, 1 February is out.
    QTest::newRow("both days included") << D(2023, 3, 1) << D(2023, 4, 1)
                                        << QStringList{QStringLiteral("İKİ"), QStringLiteral("ÜÇ")};
    QTest::newRow("one day") << D(2023, 2, 1) << D(2023, 2, 1) << QStringList{QStringLiteral("BİR")};
    QTest::newRow("nothing in range") << D(2024, 1, 1) << D(2024, 2, 1) << QStringList{};
}

void TestPrintedReports::collectionsDateRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, notes);
    auto t = icra::test::TestDb::make();
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    const qint64 f = o.file(2023, 1);
    o.collection(QStringLiteral("icratahsily"), f, 1.0, D(2023, 2, 1), QStringLiteral("BİR"));
    o.collection(QStringLiteral("icratahsily"), f, 2.0, D(2023, 3, 1), QStringLiteral("İKİ"));
    // This collection has a time of 15:30, yet a range ending on 1 April still takes it, so the
    // end day counts whole. Being in the old-lira table, it also shows that both tables are
    // filtered.
    o.collection(QStringLiteral("icratahsil"), f, 3000000.0, QDateTime(D(2023, 4, 1), QTime(15, 30)), QStringLiteral("ÜÇ"));
    o.choose({f});
    CollectionsList list(db);
    list.setRange(from, to);
    const QStringList l = lines(*list.build());
    QStringList found;
    // Collects the notes in a fixed order, so the comparison with notes ignores the order of the
    // report's rows.
    for (const QString& n : {QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ")})
        if (l.contains(n))
            found << n;
    QCOMPARE(found, notes);
}

void TestPrintedReports::notificationReports()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    const qint64 a = o.file(2023, 1);
    const qint64 b = o.file(2023, 2, QStringLiteral("TL"), QStringLiteral("İSTANBUL"), 12, QStringLiteral("2022"), 55);
    const qint64 other = o.file(2023, 3);
    // Teblig_bila true marks a notice as unserved; ALİ VELİ's is the only such notice in a chosen
    // file.
    o.notice(a, QStringLiteral("ALİ VELİ"), D(2023, 6, 1), true);
    o.notice(a, QStringLiteral("AYŞE FATMA"), D(2023, 6, 2), false);
    o.notice(b, QStringLiteral("CAN CANAN"), QDate(), false);
    o.notice(b, QStringLiteral("CAN CANAN"), QDate(), false);  // a second attempt, still not back: one line
    o.notice(other, QStringLiteral("BAŞKA BORÇLU"), QDate(), true);
    o.choose({a, b});

    NotificationReport unserved(db, NotificationMode::Unserved);
    QCOMPARE(NotificationReport::caption(NotificationMode::Unserved), QStringLiteral("BİLA TEBLİĞLER LİSTESİ"));
    const QString u = lines(*unserved.build()).join(QLatin1Char('|'));
    // A line holds the file, debtor, office, enforcement file number and filing date, each in its
    // own cell.
    QVERIFY(u.contains(QStringLiteral("2023 / 1|ALİ VELİ|ANKARA 3|2023 / 100|02.05.2023")));
    QVERIFY(!u.contains(QStringLiteral("AYŞE")));
    QVERIFY(!u.contains(QStringLiteral("BAŞKA")));

    // The not-served list takes notices with no served date and no unserved flag; the two attempts
    // for CAN CANAN print as one line.
    NotificationReport notServed(db, NotificationMode::NotServed);
    const QStringList n = lines(*notServed.build());
    QCOMPARE(n.count(QStringLiteral("CAN CANAN")), 1);
    QVERIFY(n.join(QLatin1Char('|')).contains(QStringLiteral("2023 / 2|CAN CANAN|İSTANBUL 12|2022 / 55")));
    QVERIFY(!n.contains(QStringLiteral("ALİ VELİ")));
    QVERIFY(!n.contains(QStringLiteral("BAŞKA BORÇLU")));
}

void TestPrintedReports::expensesAndInitialCostsTotals()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    const qint64 a = o.file(2023, 1, QStringLiteral("TL"), QStringLiteral("ANKARA"), 3, QStringLiteral("2023"), 20);
    const qint64 b = o.file(2023, 2, QStringLiteral("TL"), QStringLiteral("ANKARA"), 3, QStringLiteral("2023"), 10);
    // 1,500,000 old lira prints as 1,50. Each line's last figure is the running total before it:
    // 0, then 1.50, then 1.50 + 20.25 = 21.75.
    o.expense(QStringLiteral("icramasraf"), a, 1500000.0, D(2004, 1, 5), QStringLiteral("ESKİ MASRAF"));
    o.expense(QStringLiteral("icramasrafy"), a, 20.25, D(2023, 1, 5), QStringLiteral("POSTA"));
    // A null amount leaves the row out of both the list and the totals.
    o.expense(QStringLiteral("icramasrafy"), b, QVariant(), D(2023, 1, 6), QStringLiteral("BOŞ"));
    o.expense(QStringLiteral("icramasrafy"), b, 30.0, D(2023, 1, 7), QStringLiteral("KEŞİF"));
    // 100.4 + 200.3 = 300.7 prints as 301, in whole lira.
    o.initialCost(a, 100.4);
    o.initialCost(a, 200.3);
    o.choose({a, b});

    RowList expenses(db, RowListKind::Expenses);
    const QString e = lines(*expenses.build()).join(QLatin1Char('|'));
    // Each line shows the total of the lines before it; the last line the whole.
    QVERIFY(e.contains(QStringLiteral("2023/1|05.01.2004|1,50|ESKİ MASRAF|0,00")));
    QVERIFY(e.contains(QStringLiteral("2023/1|05.01.2023|20,25|POSTA|1,50")));
    QVERIFY(e.contains(QStringLiteral("2023/2|07.01.2023|30,00|KEŞİF|21,75")));
    QVERIFY(!e.contains(QStringLiteral("BOŞ")));
    QVERIFY(e.contains(QStringLiteral("Genel toplam: 51,75")));
    // The raw form of Money holds four decimals: 51.75 × 10000 = 517500.
    QCOMPARE(expenses.total(), calc::Money::fromRaw(517500));

    RowList costs(db, RowListKind::InitialCosts);
    // The date passed to build is the one printed in the header.
    const QString c = lines(*costs.build(D(2024, 2, 29))).join(QLatin1Char('|'));
    QVERIFY(c.contains(QStringLiteral("Tarih: 29.02.2024")));
    // Ordered by the enforcement file number: the file without costs first.
    QVERIFY(c.contains(QStringLiteral("2023 / 2|ANKARA|3|2023 / 10|0|0|2023 / 1|ANKARA|3|2023 / 20|301|301")));
    QVERIFY(c.contains(QStringLiteral("Genel toplam: 301")));
}

void TestPrintedReports::datedRowLists()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    const qint64 a = o.file(2023, 7);
    const qint64 b = o.file(2023, 8);
    // b's judgment and seizure have no date and its notice no served date; each list must leave
    // such rows out.
    o.judgment(a, QStringLiteral("ALACAK"), D(2021, 3, 1));
    o.judgment(b, QStringLiteral("TAHLİYE"), QDate());
    o.seizure(a, QStringLiteral("ŞÜKRÜ IŞIK"), D(2023, 8, 1), true);
    o.seizure(b, QStringLiteral("TARİHSİZ"), QDate());
    o.notice(a, QStringLiteral("ALİ VELİ"), D(2023, 6, 1), true);
    o.notice(b, QStringLiteral("GELMEDİ"), QDate(), false);
    o.choose({a, b});

    // The mark printed for a true flag, here the kept seizure and the unserved notice.
    const QString tick = reports::tick();
    const QString j = lines(*RowList(db, RowListKind::Judgments).build()).join(QLatin1Char('|'));
    QVERIFY(j.contains(QStringLiteral("2023 / 7|ALACAK|ASLİYE TİCARET|2021/10|2022/5|01.03.2021|01.06.2022")));
    QVERIFY(!j.contains(QStringLiteral("TAHLİYE")));
    const QString s = lines(*RowList(db, RowListKind::Seizures).build()).join(QLatin1Char('|'));
    QVERIFY(s.contains(QStringLiteral("2023 / 7|ŞÜKRÜ IŞIK|İZMİR|4|01.08.2023|") + tick));
    QVERIFY(!s.contains(QStringLiteral("TARİHSİZ")));
    const QString n = lines(*RowList(db, RowListKind::Notifications).build()).join(QLatin1Char('|'));
    QVERIFY(n.contains(QStringLiteral("2023 / 7|ALİ VELİ|01.06.2023|KENDİSİ|") + tick));
    QVERIFY(!n.contains(QStringLiteral("GELMEDİ")));
}

void TestPrintedReports::fileList()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    insertLibraryRows(db);
    Office o(db);
    // a has enforcement file number 50 and office number 3, b has 60 and 1, so the two orders
    // tested below disagree.
    const qint64 a = o.file(2023, 2, QStringLiteral("TL"), QStringLiteral("ANKARA"), 3, QStringLiteral("2023"), 50);
    const qint64 b = o.file(2023, 1, QStringLiteral("USD"), QStringLiteral("BURSA"), 1, QStringLiteral("2023"), 60);
    // Three clients on one file all print on that file's line, in order of entry.
    for (const char* n : {"BİR A.Ş.", "İKİ LTD.", "ÜÇ KOOP."})
        o.creditor(QString::fromUtf8(n), a);
    o.debtor(QStringLiteral("ŞÜKRÜ IŞIK"), a);
    o.notice(a, QStringLiteral("ŞÜKRÜ IŞIK"), D(2023, 6, 1), false);
    o.collection(QStringLiteral("icratahsily"), a, 1500.0, D(2023, 7, 1));
    o.choose({a, b});

    // The expected text is built from calc::ComputeAccounts for the same files and date, so the
    // list must match those figures rather than fixed numbers.
    const std::vector<calc::FileAccount> figures = calc::ComputeAccounts(db, {a, b}, D(2024, 1, 1));
    QCOMPARE(figures.size(), std::size_t(2));
    auto amount = [](calc::Money m) { return documents::FormatAmount(m, 0); };

    FileList list(db, D(2024, 1, 1));
    QList<int> progress;
    // The callback gets the number of files done: 0 before the first, then once after each file.
    list.setProgress([&progress](int done, int) { progress << done; });
    const QStringList l = lines(*list.build());
    QCOMPARE(list.statusText(), QStringLiteral("2 Kayıt Bulundu"));
    QCOMPARE(progress, (QList<int>{0, 1, 2}));
    const QString all = l.join(QLatin1Char('|'));
    const calc::AccountFigures& fa = figures[0].figures;
    QVERIFY(all.contains(QStringLiteral("2023/2|ANKARA  3|2023/50|BİR A.Ş.|İKİ LTD.|ÜÇ KOOP.|ŞÜKRÜ IŞIK|01.06.2023|") +
                         amount(fa.GrandTotal) + QStringLiteral(" TL|") + amount(fa.Collections) + QStringLiteral(" TL|") +
                         amount(fa.Balance) + QStringLiteral(" TL")));
    // Zero decimals and a dot for thousands, so 1500 becomes 1.500.
    QCOMPARE(amount(fa.Collections), QStringLiteral("1.500"));
    // A foreign-currency file: the file's currency above, lira below.
    const calc::AccountFigures& fb = figures[1].figures;
    QVERIFY(all.contains(QStringLiteral("|") + amount(fb.GrandTotal) + QStringLiteral(" USD|") + amount(fb.GrandTotalTl) +
                         QStringLiteral(" TL|") + amount(fb.CollectionsForeign) + QStringLiteral(" USD|") +
                         amount(fb.CollectionsTl) + QStringLiteral(" TL|") + amount(fb.Balance) + QStringLiteral(" USD|") +
                         amount(fb.BalanceTl) + QStringLiteral(" TL")));
    // The first order is by enforcement file number; by office number the other file leads.
    QVERIFY(all.indexOf(QStringLiteral("2023/2|")) < all.indexOf(QStringLiteral("2023/1|")));
    list.setOrder(FileListOrder::OfficeNumber);
    const QString byOffice = lines(*list.build()).join(QLatin1Char('|'));
    QVERIFY(byOffice.indexOf(QStringLiteral("2023/1|")) < byOffice.indexOf(QStringLiteral("2023/2|")));

    // Reuses the same FileList with an empty choice: no rows, and the not-found status.
    o.choose({});
    const QStringList empty = lines(*list.build());
    QCOMPARE(list.statusText(), QStringLiteral("Kayıt Bulunmadı"));
    QVERIFY(!empty.join(QLatin1Char('|')).contains(QStringLiteral("ANKARA")));
}

QTEST_MAIN(TestPrintedReports)
#include "tst_printedreports.moc"
