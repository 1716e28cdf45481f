// The documents of a file: the cover page's running total and advance fee,
// the receipt's words, the power of attorney over library row 510, the asset
// declaration list over row 504 and its seven-day boundary, and the bulk
// run's counts, order and PDF output.

#include "filedocfixture.h"
#include "testdb.h"

#include "calc/tfrmhesapla.h"
#include "documents/assetlist.h"
#include "documents/bulkprint.h"
#include "documents/coverpage.h"
#include "documents/envelope.h"
#include "documents/filecard.h"
#include "documents/powerofattorney.h"
#include "documents/receipt.h"
#include "documents/requestdocument.h"
#include "schema/worktables.h"
#include "shell/session.h"

#include <QProcess>
#include <QTextDocument>
#include <QtTest>

using namespace icra;
using namespace icra::documents;
using calc::Money;

namespace {

// The session gets its own connection to the test database, and both the account and the
// calculation date are set to date, 2025-06-01 unless given.
std::unique_ptr<shell::Session> sessionOn(test::TestDb& t, QDate date = QDate(2025, 6, 1))
{
    auto s = std::make_unique<shell::Session>();
    s->setConnection(t.connectAgain());
    s->AccountDate = s->CalculationDate = date;
    return s;
}

// Merges doc, against templatePath when one is given, and returns each filled field with its
// values; a failed merge only warns, so callers get empty fields and their comparisons fail.
QMap<QString, QStringList> fieldsOf(FileDocument& doc, const QString& templatePath = {})
{
    QString message;
    QMap<QString, QStringList> fields;
    const auto merged = produceDocument(doc, &message, &fields, templatePath);
    if (!merged)
        qWarning("%s", qPrintable(message));
    return fields;
}

// Records what a bulk run prints, one plain text per printed copy.
struct RecordingSink : DocumentSink {
    QStringList printed;
    bool print(const QTextDocument& doc) override
    {
        printed << doc.toPlainText();
        return true;
    }
    // A copy counts once however often part appears in it, so the result is a number of printed
    // copies.
    int count(const QString& part) const
    {
        int n = 0;
        for (const QString& p : printed)
            n += p.contains(part) ? 1 : 0;
        return n;
    }
};

// Builds the path of a reference petition file under ICRA_DATA.
QString library(const QString& file)
{
    return QStringLiteral(ICRA_DATA "/referans/dilekce/") + file;
}

}  // namespace

class TstFileDocs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void coverPageTotals_data();
    void coverPageTotals();
    void coverPageOfA2026File();
    void coverPageAdvanceFeeStopped();
    void coverPageCurrencyWord_data();
    void coverPageCurrencyWord();
    void receiptWords_data();
    void receiptWords();
    void receiptFields();
    void powerOfAttorney();
    void assetListBoundary();
    void fileCardFields();
    void bulkCounts_data();
    void bulkCounts();
    void bulkThreeFiles();
    void bulkWithoutStoredDocuments();
    void bulkMissingTemplateStops();

private:
    // dir_ holds the templates the tests write and lasts for the whole test case.
    QTemporaryDir dir_;
};

// Templates are looked up in the program folder; the cover page template is checked before any
// test depends on it.
void TstFileDocs::initTestCase()
{
    setProgramFolder(QStringLiteral(ICRA_DATA "/sablon"));
    QVERIFY(QFile::exists(templatePath(QStringLiteral("KapakSayfa.rtf"))));
}

// Costs in template order: the running total only holds what came before.
void TstFileDocs::coverPageTotals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");  // PESİNHARC, BASVURMAHARCI, TOPLAM, VEKALETHARCI, BAROPULU, DAMGAPULU, POSTAGİDERİ, GENELTOPLAM
    // Type 05301 has no advance fee, printed as "0 TL" with no decimals; BAROPULU has no cost and
    // stays empty; TOPLAM is the application fee alone, 100,50, and GENELTOPLAM adds 20,00 and
    // 5,25 to reach 125,75.
    QTest::newRow("judgment 05301: no advance fee, left out")
        << "05301"
        << QStringList{"0 TL", "100,50 TL", "100,50 TL", "20,00 TL", "", "5,25 TL", "0 TL", "125,75 TL"};
    // Type 04901 computes an advance fee on an empty claim, 0,00 TL with decimals, and the totals
    // stay the same.
    QTest::newRow("bills 04901: advance fee of an empty claim, counted")
        << "04901"
        << QStringList{"0,00 TL", "100,50 TL", "100,50 TL", "20,00 TL", "", "5,25 TL", "0 TL", "125,75 TL"};
}

void TstFileDocs::coverPageTotals()
{
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::FileSpec spec;
    spec.takipTip = type;
    const qint64 file = test::addFile(t->db(), spec);
    test::addCost(t->db(), file, QStringLiteral("BAŞVURU HARCI"), 100.5);
    test::addCost(t->db(), file, QStringLiteral("VEKALET HARCI"), 20);
    test::addCost(t->db(), file, QStringLiteral("DAMGA PULU"), 5.25);
    // Each type writes its own template name, so the rows do not overwrite each other's file in
    // dir_.
    const QString tpl = test::writeTemplate(dir_, QStringLiteral("kapak-%1.rtf").arg(type),
                                            {"PESİNHARC", "BASVURMAHARCI", "TOPLAM", "VEKALETHARCI", "BAROPULU",
                                             "DAMGAPULU", "POSTAGİDERİ", "GENELTOPLAM", "DOSYANO", "TARİH"});
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    CoverPageDocument doc(ctx);
    const auto f = fieldsOf(doc, tpl);
    const QStringList names = {"PESİNHARC", "BASVURMAHARCI", "TOPLAM", "VEKALETHARCI", "BAROPULU",
                               "DAMGAPULU", "POSTAGİDERİ", "GENELTOPLAM"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.value(names[i]).value(0), expected[i]);
    // TARİH is 01.03.2025, not the session's calculation date of 01.06.2025.
    QCOMPARE(f.value("DOSYANO").value(0), QStringLiteral("2025/1234"));
    QCOMPARE(f.value("TARİH").value(0), QStringLiteral("01.03.2025"));
}

// A lira file filed in 2026 on the delivered fees: its costs as saved, the
// 2026 application fee among them; the postage of 2026 is not known, so its
// field stays empty and the total says it is incomplete.
void TstFileDocs::coverPageOfA2026File()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::FileSpec spec;
    // Filed 2026-02-02 and calculated on 2026-03-01, so the 2026 fees are used.
    spec.filed = QDate(2026, 2, 2);
    const qint64 file = test::addFile(t->db(), spec);
    auto s = sessionOn(*t, QDate(2026, 3, 1));
    calc::TFrmHesapla module(*s);
    module.setCurrentFile(file);
    // WriteInitialCosts saves the file's first costs and lists in figures.missing every value it
    // could not find; here that is only the 2026 postage.
    module.WriteInitialCosts();
    QStringList missing;
    for (const calc::MissingValue& m : module.figures.missing)
        missing << m.text();
    QCOMPARE(missing, QStringList{"2026 yılı posta gideri tanımlı değil (Ön Değerler)."});
    // The postage amount reads back as null, not as zero.
    QVERIFY(t->db()
                .scalar("SELECT Ilkmasraf_tutar FROM icrailkmasraf WHERE Ilkmasraf_sira = ? AND Ilkmasraf_aciklama = ?",
                        {file, QStringLiteral("POSTA GİDERİ")})
                .isNull());

    const QString tpl = test::writeTemplate(dir_, QStringLiteral("kapak-2026.rtf"),
                                            {"PESİNHARC", "BASVURMAHARCI", "TOPLAM", "VEKALETHARCI", "BAROPULU",
                                             "DAMGAPULU", "POSTAGİDERİ", "GENELTOPLAM"});
    const DocumentContext ctx{*s, file, s->CalculationDate};
    CoverPageDocument doc(ctx);
    const auto f = fieldsOf(doc, tpl);
    const QStringList names = {"PESİNHARC", "BASVURMAHARCI", "TOPLAM", "VEKALETHARCI", "BAROPULU",
                               "DAMGAPULU", "POSTAGİDERİ", "GENELTOPLAM"};
    // 732,00 + 104,00 + 164,00 + 0,00 = 1.000,00; the empty postage makes the grand total carry
    // (eksik).
    const QStringList expected = {"0,00 TL", "732,00 TL", "732,00 TL", "104,00 TL", "164,00 TL",
                                  "0,00 TL", "",          "1.000,00 TL (eksik)"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.value(names[i]).value(0), expected[i]);
    QVERIFY(doc.incomplete());
}

// An advance fee that cannot be computed (a filing total beyond the range of
// amounts) is not printed as 0,00: the field stays empty, the totals are
// marked incomplete and the user is told, on the single page at once and by
// the bulk run once for its files.
void TstFileDocs::coverPageAdvanceFeeStopped()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    const qint64 file = test::addFile(t->db(), {});
    // Both values go straight into the file's tip04901 row, bypassing any input check, so the
    // filing total the advance fee rests on is their sum.
    t->db().exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_faiz) VALUES (?, 600000000000000, 600000000000000)",
                 {file});
    test::addCost(t->db(), file, QStringLiteral("BAŞVURU HARCI"), 100.5);
    const QString tpl = test::writeTemplate(dir_, QStringLiteral("kapak-asim.rtf"),
                                            {"PESİNHARC", "BASVURMAHARCI", "TOPLAM", "GENELTOPLAM"});
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    CoverPageDocument doc(ctx);
    const auto f = fieldsOf(doc, tpl);
    // The advance fee field is empty rather than 0,00, and both totals keep the 100,50 they can
    // add up, marked (eksik).
    QCOMPARE(f.value("PESİNHARC").value(0), QString());
    QCOMPARE(f.value("TOPLAM").value(0), QStringLiteral("100,50 TL (eksik)"));
    QCOMPARE(f.value("GENELTOPLAM").value(0), QStringLiteral("100,50 TL (eksik)"));
    QVERIFY(doc.incomplete());
    // The single page shows one message at once, naming the reason and the file number 2025/7.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().contains(QStringLiteral("peşin harç hesaplanamadı"))
                 && messages.shown.first().contains(QStringLiteral("2025/7")),
             qPrintable(messages.shown.first()));

    // The bulk run prints the page the same way and reports the file once, at the end.
    messages.shown.clear();
    BulkPrintOptions o;
    // Only the cover page is printed, so the sink must hold exactly one copy.
    o.request = o.order = o.envelope = false;
    o.cover = true;
    BulkPrint run(*s, o, s->CalculationDate);
    RecordingSink sink;
    QString message;
    QVERIFY2(run.printFiles({file}, sink, &message), qPrintable(message));
    QCOMPARE(sink.printed.size(), 1);
    QVERIFY2(!sink.printed.first().contains(QStringLiteral("0,00 TL")), qPrintable(sink.printed.first()));
    QVERIFY(sink.printed.first().contains(QStringLiteral("(eksik)")));
    // The bulk run shows nothing while it runs; the problem is collected in problemNote.
    QVERIFY(messages.shown.isEmpty());
    QVERIFY2(run.problemNote().contains(QStringLiteral("2025/7: peşin harç hesaplanamadı")), qPrintable(run.problemNote()));
}

// The bulk cover page writes the file's currency word; the single one "TL".
void TstFileDocs::coverPageCurrencyWord_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("bulk");
    QTest::newRow("2006-03-01") << QDate(2006, 3, 1) << "YTL";
    QTest::newRow("2008-12-31") << QDate(2008, 12, 31) << "YTL";
    QTest::newRow("2009-01-01") << QDate(2009, 1, 1) << "TL";
}

void TstFileDocs::coverPageCurrencyWord()
{
    QFETCH(QDate, filed);
    QFETCH(QString, bulk);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::FileSpec spec;
    spec.takipTip = QStringLiteral("05301");
    spec.filed = filed;
    const qint64 file = test::addFile(t->db(), spec);
    test::addCost(t->db(), file, QStringLiteral("BAŞVURU HARCI"), 12);
    const QString tpl = test::writeTemplate(dir_, QStringLiteral("kapak-word.rtf"), {"PESİNHARC", "BASVURMAHARCI", "GENELTOPLAM"});
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    // Mode::Single always writes TL; Mode::Bulk writes the word for the filing date.
    CoverPageDocument single(ctx, CoverPageDocument::Mode::Single);
    CoverPageDocument many(ctx, CoverPageDocument::Mode::Bulk);
    const auto one = fieldsOf(single, tpl);
    const auto b = fieldsOf(many, tpl);
    QCOMPARE(one.value("BASVURMAHARCI").value(0), QStringLiteral("12,00 TL"));
    QCOMPARE(b.value("BASVURMAHARCI").value(0), QStringLiteral("12,00 ") + bulk);
    // In bulk too the missing advance fee prints as 0 with no decimals.
    QCOMPARE(b.value("PESİNHARC").value(0), QStringLiteral("0 ") + bulk);
    QCOMPARE(b.value("GENELTOPLAM").value(0), QStringLiteral("12,00 ") + bulk);
}

void TstFileDocs::receiptWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("words");
    // The lira part is written in words with a capital first letter, then the currency name, then
    // the kuruş part in words: 262660.6 gives altmış kuruş.
    QTest::newRow("262.660,60") << "262660.6" << "TL" << QStringLiteral("İkiyüzaltmışikibinaltıyüzaltmış Türk Lirası altmış kuruş");
    QTest::newRow("1234,50") << "1234.5" << "TL" << QStringLiteral("Binikiyüzotuzdört Türk Lirası elli kuruş");
    // A whole amount leaves the kuruş part out.
    QTest::newRow("whole amount: no kuruş") << "2500" << "TL" << QStringLiteral("İkibinbeşyüz Türk Lirası");
    // 10.0549 rounds to 10.05, so the kuruş part is beş.
    QTest::newRow("kuruş rounded") << "10.0549" << "TL" << QStringLiteral("On Türk Lirası beş kuruş");
    // 9.9999 rounds to 10.00, so the lira part becomes on and the kuruş part disappears.
    QTest::newRow("rounds up to the next lira") << "9.9999" << "TL" << QStringLiteral("On Türk Lirası");
    // Under one lira only the kuruş part is written, and it takes the capital letter.
    QTest::newRow("under one lira") << "0.9" << "TL" << QStringLiteral("Doksan kuruş");
    QTest::newRow("zero") << "0" << "TL" << QStringLiteral("Sıfır Türk Lirası");
    // An empty currency is read as Türk Lirası.
    QTest::newRow("one million") << "1000000" << "" << QStringLiteral("Birmilyon Türk Lirası");
    // USD uses ABD Doları and sent in place of Türk Lirası and kuruş.
    QTest::newRow("dollars") << "1000.01" << "USD" << QStringLiteral("Bin ABD Doları bir sent");
}

void TstFileDocs::receiptWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, currency);
    QFETCH(QString, words);
    QCOMPARE(ReceiptAmountWords(*Money::parse(amount), currency), words);
}

void TstFileDocs::receiptFields()
{
    auto t = test::TestDb::make();
    const qint64 file = test::addFile(t->db(), {});
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    // ReceiptInputs holds, in order, the date text, the amount, the currency, the payer and the
    // debtors.
    ReceiptInputs in{QStringLiteral("02.05.2025"), *Money::parse(u"1234.5"), QStringLiteral("TL"), QStringLiteral("Veli Kara"),
                     {QStringLiteral("Ali Veli"), QStringLiteral("Can Öztürk")}};
    ReceiptDocument doc(ctx, in);
    const auto f = fieldsOf(doc);
    QCOMPARE(f.value("TARIH").value(0), QStringLiteral("02.05.2025"));
    // The debtors are joined with " - ".
    QCOMPARE(f.value("BORCLU").value(0), QStringLiteral("Ali Veli - Can Öztürk"));
    QCOMPARE(f.value("ICRADOSYA").value(0), QStringLiteral("İSTANBUL 5. İCRA MD. 2025/1234"));
    // The amount is printed with two decimals and the currency code.
    QCOMPARE(f.value("TAHSILTUTAR").value(0), QStringLiteral("1.234,50 TL"));
    QCOMPARE(f.value("TAHSİLTUTARYAZI").value(0), QStringLiteral("Binikiyüzotuzdört Türk Lirası elli kuruş"));
    QCOMPARE(f.value("KIMDEN").value(0), QStringLiteral("Veli Kara"));
}

void TstFileDocs::powerOfAttorney()
{
    auto t = test::TestDb::make();
    db::Database& db = t->db();
    const qint64 file = test::addFile(db, {});
    // Registers library row 510 with the reference power of attorney file as its template.
    test::insertLibraryRow(db, 510, 5, QStringLiteral("Vekaletname"), library(QStringLiteral("vekaletname_510.rtf")));
    // The office table is emptied so only this one address is read; the padding checks that
    // VEKİL_ADRES is trimmed.
    db.exec("DELETE FROM buro");
    db.exec("INSERT INTO buro (Buro_adres) VALUES ('  Adliye Cd. 3 Kadıköy  ')");
    struct Creditor {
        const char* name;
        bool ahzu, sulh, ibra, feragat;
        const char* noter;
    };
    // The same name twice: the first row counts.
    const Creditor creditors[] = {{"Deniz AŞ", true, false, true, false, "Kadıköy 3. Noter"},
                                  {"Ege Ltd", false, false, false, false, "Beşiktaş 1. Noter"},
                                  {"Deniz AŞ", false, true, false, true, "Başka Noter"}};
    for (const Creditor& c : creditors) {
        // insertReturningId returns the new Muvekkil_sira, which links the creditor to the file
        // through icradavaci; the padded journal number checks trimming.
        const qint64 m = db.insertReturningId(
            "INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_vekili, Muvekkil_noteradi, Muvekkil_yevmiyeno, Muvekkil_tarih, "
            "Muvekkil_ahzu, Muvekkil_sulh, Muvekkil_ibra, Muvekkil_feragat) VALUES (?, 'Av. Selin Yurt', ?, ' 1234 ', ?, ?, ?, ?, ?)",
            "Muvekkil_sira",
            {QString::fromUtf8(c.name), QString::fromUtf8(c.noter), QDate(2024, 2, 3), c.ahzu, c.sulh, c.ibra, c.feragat});
        db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, m});
    }
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    // CreditorNames keeps duplicates, in the order they were inserted.
    QCOMPARE(CreditorNames(db, file), QStringList({"Deniz AŞ", "Ege Ltd", "Deniz AŞ"}));

    PowerOfAttorneyDocument first(ctx, QStringLiteral("Deniz AŞ"));
    QString message;
    QMap<QString, QStringList> f;
    const auto merged = produceDocument(first, &message, &f);
    QVERIFY2(merged, qPrintable(message));
    // The fields come from the first matching row: its notary, the trimmed journal number, the
    // office address and its date as dd.MM.yyyy.
    QCOMPARE(f.value("MUVEKKİL_ADI").value(0), QStringLiteral("Deniz AŞ"));
    QCOMPARE(f.value("MUVEKKİL_NOTERADI").value(0), QStringLiteral("Kadıköy 3. Noter"));
    QCOMPARE(f.value("MUVEKKİL_YEVMİYE").value(0), QStringLiteral("1234"));
    QCOMPARE(f.value("VEKİL_ADRES").value(0), QStringLiteral("Adliye Cd. 3 Kadıköy"));
    QCOMPARE(f.value("TARİH").value(0), QStringLiteral("03.02.2024"));
    // The first row grants ahzu and ibra, so SULH is "ahzu kabza, ibraya ".
    QCOMPARE(f.value("SULH").value(0), QStringLiteral("ahzu kabza, ibraya "));
    QVERIFY(merged->toPlainText().contains(QStringLiteral("Av. Selin Yurt")));

    PowerOfAttorneyDocument other(ctx, QStringLiteral("Ege Ltd"));
    // A creditor with no powers gives an empty SULH.
    QCOMPARE(fieldsOf(other).value("SULH").value(0), QString());

    // GrantedPowers joins the granted powers with ", " in the order ahzu, sulh, ibra, feragat and
    // ends with a space.
    QCOMPARE(GrantedPowers(true, true, true, true), QStringLiteral("ahzu kabza, sulha, ibraya, feragata "));
    QCOMPARE(GrantedPowers(false, true, false, false), QStringLiteral("sulha "));

    // Without the library row the merge stops naming it.
    db.exec("DELETE FROM dilekceler WHERE Numara = 510");
    PowerOfAttorneyDocument none(ctx);
    QVERIFY(!produceDocument(none, &message));
    QVERIFY2(message.contains(QStringLiteral("dilekçe 510")), qPrintable(message));
}

void TstFileDocs::assetListBoundary()
{
    auto t = test::TestDb::make();
    db::Database& db = t->db();
    // today is fixed here and passed in, so the day counts do not depend on the session date.
    const QDate today(2025, 6, 20);
    const qint64 a = test::addFile(db, {});
    test::FileSpec other;
    other.foyNo = 8;
    const qint64 b = test::addFile(db, other);
    test::insertLibraryRow(db, 504, 5, QStringLiteral("Mal Beyanında Bulunmayanlar Listesi"),
                           library(QStringLiteral("malbeyani_504.rtf")));
    // serve records a service on a debtor; the declaration date stays null unless given.
    auto serve = [&](qint64 file, const QString& name, QDate served, QVariant declared = {}) {
        db.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime, Teblig_malbeyanitarihi) "
                "VALUES (?, ?, ?, 'Kendisine', ?)",
                {file, name, QDateTime(served, QTime(0, 0)), declared});
    };
    // Seven days after service is not yet listed, eight days is; the debtor who declared is never
    // listed, and file b's debtor is listed at 40 days.
    serve(a, QStringLiteral("Yedi Gün"), today.addDays(-7));
    serve(a, QStringLiteral("Sekiz Gün"), today.addDays(-8));
    serve(a, QStringLiteral("Beyan Etti"), today.addDays(-30), QDateTime(today.addDays(-25), QTime(0, 0)));
    serve(b, QStringLiteral("Başka Dosya"), today.addDays(-40));

    auto s = sessionOn(*t);
    // Every file chosen.
    ChooseEveryFile(s->db());
    auto rows = AssetListRows(s->db(), today);
    // Row 0 is file a's eight-day debtor, with the file number shown as year / number.
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].Teblig_borcluadi, QStringLiteral("Sekiz Gün"));
    QCOMPARE(rows[0].gecensure, 8);
    QCOMPARE(rows[0].file, QStringLiteral("2025 / 7"));
    QCOMPARE(rows[1].Teblig_borcluadi, QStringLiteral("Başka Dosya"));

    // Only the files the filter left.
    schema::recreateWorkTable(s->db(), QStringLiteral("tempfiltre"));
    // tempName gives the name of the "#tempfiltre" table on this connection.
    s->db().exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) VALUES (?)").arg(s->db().tempName("#tempfiltre")), {b});
    const DocumentContext ctxToday{*s, 0, today};
    AssetListDocument doc(ctxToday);
    QString message;
    QMap<QString, QStringList> f;
    const auto merged = produceDocument(doc, &message, &f);
    QVERIFY2(merged, qPrintable(message));
    // List fields hold one value per printed row, so only file b's debtor appears.
    QCOMPARE(f.value("borclu_adi"), QStringList{"Başka Dosya"});
    QCOMPARE(f.value("gecensure"), QStringList{"40"});
    QCOMPARE(f.value("icra_foyyil"), QStringList{"2025 / 8"});
    QVERIFY(merged->toPlainText().contains(QStringLiteral("Kendisine")));
}

void TstFileDocs::fileCardFields()
{
    auto t = test::TestDb::make();
    test::FileSpec spec;
    spec.takipTip = QStringLiteral("05301");
    const qint64 file = test::addFile(t->db(), spec);
    auto s = sessionOn(*t);
    const DocumentContext ctx{*s, file, s->CalculationDate};
    FileCardDocument doc(ctx);
    const auto f = fieldsOf(doc);
    QCOMPARE(f.value("foyyilno").value(0), QStringLiteral("2025/7"));
    // Type 05301 gives "4-5 Örnek"; FileCardExampleText returns an unknown type unchanged.
    QCOMPARE(f.value("ornekno").value(0), QStringLiteral("4-5 Örnek"));
    QCOMPARE(f.value("icramud").value(0), QStringLiteral("İSTANBUL 5."));
    QCOMPARE(f.value("dosyano").value(0), QStringLiteral("2025 / 1234"));
    QVERIFY(f.value("borclu").value(0).contains(QStringLiteral("Ayşe Şahin")));
    // The card prints the request's own blocks, with no document registered first.
    RequestDocument request(ctx, RequestPage::Request);
    const auto requestFields = fieldsOf(request);
    QVERIFY(!f.value("asilalacak").value(0).isEmpty());
    for (const char* name : {"asilalacak", "parametre", "ilam", "borcsebebi", "borclu"})
        QCOMPARE(f.value(name).value(0), requestFields.value(name).value(0));
    QCOMPARE(FileCardExampleText(QStringLiteral("04999")), QStringLiteral("7 Örnek"));
    QCOMPARE(FileCardExampleText(QStringLiteral("99999")), QStringLiteral("99999"));
}

// One file with three debtors: orders = debtors in the list + spares.
void TstFileDocs::bulkCounts_data()
{
    QTest::addColumn<int>("spares");
    QTest::addColumn<bool>("untickAll");
    QTest::addColumn<int>("orders");
    QTest::addColumn<int>("envelopes");
    // Three debtors plus one spare make four orders; envelopes are one per ticked debtor.
    QTest::newRow("spin 1, three debtors: four orders") << 1 << false << 4 << 3;
    // With no spares no order is printed at all, whatever the debtors.
    QTest::newRow("spin 0: no order at all") << 0 << false << 0 << 3;
    // Unticking changes only the envelopes; the orders are still counted from every debtor.
    QTest::newRow("every debtor unticked: orders still counted, no envelope") << 1 << true << 4 << 0;
}

void TstFileDocs::bulkCounts()
{
    QFETCH(int, spares);
    QFETCH(bool, untickAll);
    QFETCH(int, orders);
    QFETCH(int, envelopes);
    auto t = test::TestDb::make();
    const qint64 file = test::addFile(t->db(), {});
    // storeRequest stores the request and order texts, so their copies can be found by these
    // markers.
    test::storeRequest(t->db(), file, QStringLiteral("TALEP-7"), QStringLiteral("EMIR-7"));
    auto s = sessionOn(*t);
    BulkPrintOptions o;
    o.orderSpares = spares;
    BulkPrint run(*s, o, s->CalculationDate);
    RecordingSink sink;
    BulkFileResult r;
    const QStringList debtors = DebtorNames(s->db(), file);
    QString message;
    // printFile takes every debtor of the file and the ticked ones, and fills r with the counts
    // printed.
    QVERIFY2(run.printFile(file, debtors, untickAll ? QStringList() : debtors, sink, &r, &message), qPrintable(message));
    // Two copies of the request are always printed.
    QCOMPARE(r.requests, 2);
    QCOMPARE(sink.count("TALEP-7"), 2);
    QCOMPARE(r.orders, orders);
    QCOMPARE(sink.count("EMIR-7"), orders);
    QCOMPARE(r.envelopes, envelopes);
    // Envelopes are counted by the debtor address text they print.
    QCOMPARE(sink.count(QStringLiteral("Kızılay Sk.")), envelopes);
    // Order: requests, orders, then the envelopes one debtor each.
    QVERIFY(sink.printed.first().contains("TALEP-7"));
    // The envelopes come last, so the final copy is the last debtor's.
    if (envelopes == 3) {
        QVERIFY(sink.printed.last().contains(QStringLiteral("Can Öztürk")));
        QVERIFY(!sink.printed.last().contains(QStringLiteral("Ali Veli")));
        // The bulk envelope names the sending office as the single one does.
        QVERIFY2(sink.printed.last().contains(QStringLiteral("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ")), qPrintable(sink.printed.last()));
    }
}

void TstFileDocs::bulkThreeFiles()
{
    auto t = test::TestDb::make();
    QList<qint64> files;
    for (int i = 0; i < 3; ++i) {
        test::FileSpec spec;
        spec.foyNo = 10 + i;
        spec.dosyaNo = 500 + i;
        spec.debtors = {QStringLiteral("Borçlu %1-A").arg(i), QStringLiteral("Borçlu %1-B").arg(i)};
        files << test::addFile(t->db(), spec);
        test::storeRequest(t->db(), files.last(), QStringLiteral("TALEP-%1").arg(i), QStringLiteral("EMIR-%1").arg(i));
        test::addCost(t->db(), files.last(), QStringLiteral("BAŞVURU HARCI"), 10 + i);
    }
    auto s = sessionOn(*t);
    BulkPrintOptions o;
    // cover adds one cover page after each file's other copies.
    o.cover = true;
    BulkPrint run(*s, o, s->CalculationDate);
    RecordingSink sink;
    QString message;
    QVERIFY2(run.printFiles(files, sink, &message), qPrintable(message));
    // Per file: 2 requests, 2 + 1 orders, 2 envelopes, 1 cover page.
    QCOMPARE(sink.printed.size(), 3 * 8);
    for (int i = 0; i < 3; ++i) {
        // Each file's eight copies run: 0 and 1 requests, 2 to 4 orders, 5 and 6 envelopes (the
        // first naming file number 2025 / 500+i), and 7 the cover page with its application fee.
        const QStringList mine = sink.printed.mid(i * 8, 8);
        QVERIFY(mine[0].contains(QStringLiteral("TALEP-%1").arg(i)));
        QVERIFY(mine[2].contains(QStringLiteral("EMIR-%1").arg(i)));
        QVERIFY(mine[4].contains(QStringLiteral("EMIR-%1").arg(i)));
        QVERIFY(mine[5].contains(QStringLiteral("2025 / %1").arg(500 + i)));
        QVERIFY(mine[6].contains(QStringLiteral("Borçlu %1-B").arg(i)));
        QVERIFY2(mine[7].contains(QStringLiteral("%1,00 TL").arg(10 + i)), qPrintable(mine[7]));
    }
    // Every file had stored documents, so the missing note is empty.
    QVERIFY(run.missingNote().isEmpty());
}

void TstFileDocs::bulkWithoutStoredDocuments()
{
    auto t = test::TestDb::make();
    const qint64 bare = test::addFile(t->db(), {});
    test::FileSpec spec;
    spec.foyNo = 9;
    const qint64 stored = test::addFile(t->db(), spec);
    test::storeRequest(t->db(), stored, QStringLiteral("TALEP-9"), QStringLiteral("EMIR-9"));
    auto s = sessionOn(*t);
    // Default options: no cover page and one spare order.
    BulkPrint run(*s, {}, s->CalculationDate);
    RecordingSink sink;
    QString message;
    QVERIFY(run.printFiles({bare, stored}, sink, &message));
    // The bare file prints only its envelopes, and the note names it.
    QCOMPARE(sink.printed.size(), 3 + (2 + 4 + 3));
    QCOMPARE(run.filesWithoutStoredDocuments(), QStringList{"2025/7"});
    QVERIFY(run.missingNote().contains("2025/7"));
}

void TstFileDocs::bulkMissingTemplateStops()
{
    auto t = test::TestDb::make();
    const qint64 file = test::addFile(t->db(), {});
    test::storeRequest(t->db(), file, QStringLiteral("TALEP"), QStringLiteral("EMIR"));
    auto s = sessionOn(*t);
    QTemporaryDir empty;
    // An empty program folder leaves no templates; the folder is restored right after the call and
    // before any check, so a failing check cannot leave later tests without templates.
    setProgramFolder(empty.path());
    BulkPrint run(*s, {}, s->CalculationDate);
    RecordingSink sink;
    QString message;
    const bool ok = run.printFile(file, DebtorNames(s->db(), file), DebtorNames(s->db(), file), sink, nullptr, &message);
    setProgramFolder(QStringLiteral(ICRA_DATA "/sablon"));
    QVERIFY(!ok);
    // The stop message names the envelope template that could not be found.
    QVERIFY2(message.contains(QStringLiteral("Tebligzarf.rtf")), qPrintable(message));
    // What was printed before the stop stays printed.
    QCOMPARE(sink.printed.size(), 2 + 4);
}

QTEST_MAIN(TstFileDocs)
#include "tst_filedocs.moc"
