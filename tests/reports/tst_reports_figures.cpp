// The lines of the file list from a file's figures, the captions of the type
// and state columns, the cell texts, and a report written as a workbook and
// read back: cell types, values, formats and open groups.

#include "documents/valueformats.h"
#include "reports/filelist.h"
#include "reports/sheetexport.h"
#include "xlsxreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace icra;
using namespace icra::reports;
using calc::Money;

namespace {

Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

}  // namespace

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void liraLine();
    void foreignLines();
    void captions();
    void cellTexts();
    void oneRoundingEverywhere();
    void workbookReadBack();
    void csvText();
    void workbookCutsLongText();
};

void TestFigures::liraLine()
{
    calc::AccountFigures f;
    f.GrandTotal = m("12345.6789");
    f.Collections = m("0.99");
    f.Discount = m("100.005");
    f.Balance = m("12244.6789");
    f.Principal = m("10000.125");
    f.PreFilingInterest = m("0.4");
    auto lines = figureLines(f, true);
    QCOMPARE(lines.size(), std::size_t(1));
    const FigureLine& l = lines[0];
    QVERIFY(!l.currencyLine);
    QCOMPARE(l.alacak, m("12345.68"));
    QCOMPARE(l.odenen, Money());  // below 1
    QCOMPARE(l.iskonto, m("100.01"));  // to the cent as shown, an exact half up
    QCOMPARE(l.kalan, m("12244.68"));
    QCOMPARE(l.asilAlacak, m("10000.13"));
    QCOMPARE(l.takipOncesiFaiz, m("0.4"));  // the last two keep small amounts

    // Overpaid: the balance is negative, shown as 0.
    f.Balance = m("-250");
    QCOMPARE(figureLines(f, true)[0].kalan, Money());
}

void TestFigures::foreignLines()
{
    calc::AccountFigures f;
    f.GrandTotal = m("5000");
    f.CollectionsForeign = m("5300.5");
    f.DiscountForeign = m("0.5");
    f.Balance = m("-300.5");
    f.GrandTotalTl = m("150000");
    f.Collections = m("159015");
    f.CollectionsTl = m("318030");
    f.Discount = m("0");
    f.BalanceTl = m("-9015");
    f.Principal = m("4200");
    f.PreFilingInterest = m("85");
    const auto lines = figureLines(f, false);
    QCOMPARE(lines.size(), std::size_t(2));
    // The currency line: an overpaid file shows what was paid over.
    QVERIFY(lines[0].currencyLine);
    QCOMPARE(lines[0].alacak, m("5000"));
    QCOMPARE(lines[0].odenen, m("5300.5"));
    QCOMPARE(lines[0].iskonto, Money());
    QCOMPARE(lines[0].kalan, m("-300.5"));
    // The lira line.
    QVERIFY(!lines[1].currencyLine);
    QCOMPARE(lines[1].alacak, m("150000"));
    QCOMPARE(lines[1].odenen, m("318030"));  // the collections in both currencies, in lira
    QCOMPARE(lines[1].kalan, m("-9015"));
    QCOMPARE(lines[1].asilAlacak, m("4200"));
    QCOMPARE(lines[1].takipOncesiFaiz, m("85"));
}

void TestFigures::captions()
{
    const QList<std::pair<const char*, const char*>> types = {
        {"05401", "2"}, {"05501", "3"},  {"05301", "4-5"}, {"15101", "6"},  {"04901", "7"},  {"04908", "7"},
        {"04909", ""},  {"05001", "8"},  {"15201", "9"},   {"16301", "10"}, {"16302", "10"}, {"15301", "11"},
        {"05201", "12"}, {"05101", "13"}, {"05601", "14"},  {"", ""}};
    for (const auto& [type, number] : types)
        QCOMPARE(formExampleNumber(QString::fromLatin1(type)), QString::fromLatin1(number));
    QCOMPARE(stateCaption("0"), QStringLiteral("Der."));
    QCOMPARE(stateCaption("1"), QStringLiteral("İnfaz"));
    QCOMPARE(stateCaption("2"), QStringLiteral("Atıl"));
    QCOMPARE(stateCaption("3"), QStringLiteral("İade"));
    QCOMPARE(stateCaption("9"), QString());
}

void TestFigures::cellTexts()
{
    QCOMPARE(displayText(amountValue(m("1234567.5")), ColumnKind::Amount), QStringLiteral("1.234.568"));
    QCOMPARE(displayText(amountValue(m("-9015.4")), ColumnKind::Amount), QStringLiteral("-9.015"));
    // An exact half up, as every list, workbook and document rounds it.
    QCOMPARE(displayText(amountValue(m("383698.5")), ColumnKind::Amount), QStringLiteral("383.699"));
    QCOMPARE(displayText(amountValue(m("-2.5")), ColumnKind::Amount), QStringLiteral("-3"));
    QCOMPARE(displayText(amountValue(Money()), ColumnKind::Amount), QStringLiteral("0"));
    QCOMPARE(displayText(QDate(2021, 5, 10), ColumnKind::Date), QStringLiteral("10.05.2021"));
    QCOMPARE(displayText(QStringLiteral("2021-05-10"), ColumnKind::Date), QStringLiteral("10.05.2021"));
}

// The same exact amount shows the same wherever it is shown: the report
// screen, the lists and documents, the account and the .csv.
void TestFigures::oneRoundingEverywhere()
{
    struct Case {
        const char* exact;
        const char* whole;
        const char* cents;
        const char* csv;
    };
    const Case cases[] = {{"383698.5", "383.699", "383.698,50", "383698.50"},
                          {"870958.985", "870.959", "870.958,99", "870958.99"},
                          {"0.125", "0", "0,13", "0.13"},
                          {"-0.125", "0", "-0,13", "-0.13"},
                          {"2.4999", "2", "2,50", "2.50"}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const Money exact = m(c.exact);
        QCOMPARE(displayText(amountValue(exact), ColumnKind::Amount), QString::fromLatin1(c.whole));
        QCOMPARE(documents::FormatAmount(exact, 0), QString::fromLatin1(c.whole));
        QCOMPARE(documents::FormatAmount(exact, 2), QString::fromUtf8(c.cents));
        QCOMPARE(exact.toDisplay(2), QString::fromUtf8(c.cents));
        // The list's lines hold the amount to the cent as shown.
        calc::AccountFigures f;
        f.Principal = exact;
        QCOMPARE(figureLines(f, true)[0].asilAlacak.toDisplay(2), QString::fromUtf8(c.cents));
        Sheet s;
        s.columns = {{"Tutar", "t", ColumnKind::Amount, true, false}};
        s.rows = {{{amountValue(exact)}, 0, false}};
        const QString path = dir.filePath("tutar.csv");
        QVERIFY(writeSheetCsv(path, s));
        QFile csv(path);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n")).value(1), QString::fromLatin1(c.csv));
    }
}

void TestFigures::workbookReadBack()
{
    Sheet s;
    s.name = QStringLiteral("İcra dosyaları");
    s.columns = {{"Müvekkil/ler", "Muvekkil_adi", ColumnKind::Text, true, false},
                 {"Takip Tarihi", "Icra_takiptarihi", ColumnKind::Date, true, false},
                 {"Dosya no", "Icra_dosyano", ColumnKind::Number, true, false},
                 {"Kalan", "Kalan", ColumnKind::Amount, true, true}};
    s.rows = {{{"Müvekkil/ler: AYŞE (2)", QVariant(), QVariant(), amountValue(m("1500.25"))}, 0, true},
              {{"AYŞE", QDate(2021, 5, 10), 200, amountValue(m("1000.12"))}, 1, false},
              {{"AYŞE", QDate(2022, 6, 1), 50, amountValue(m("500.13"))}, 1, false}};
    s.footer = {QVariantList{QVariant(), QVariant(), QVariant(), amountValue(m("1500.25"))}};
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.xlsx");
    QString error;
    QVERIFY2(writeSheetXlsx(path, s, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(f.readAll());

    QCOMPARE(x.at("A1").value, QStringLiteral("Müvekkil/ler"));
    QCOMPARE(x.at("A2").type, QChar('s'));
    QCOMPARE(x.at("A2").value, QStringLiteral("Müvekkil/ler: AYŞE (2)"));
    QCOMPARE(x.at("D2").type, QChar('n'));
    QCOMPARE(x.at("D2").value.toDouble(), 1500.25);
    QCOMPARE(x.at("D3").value.toDouble(), 1000.12);
    QCOMPARE(x.at("D3").format, QStringLiteral("#,##0;-#,##0"));
    // A date is a day number with a date format.
    QCOMPARE(x.at("B3").type, QChar('n'));
    QCOMPARE(x.at("B3").value.toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2021, 5, 10))));
    QCOMPARE(x.at("B3").format, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(x.at("C4").type, QChar('n'));
    QCOMPARE(x.at("C4").value.toInt(), 50);
    // The group's rows are one level in, and shown.
    QCOMPARE(x.levels.value(2), 0);
    QCOMPARE(x.levels.value(3), 1);
    QCOMPARE(x.levels.value(4), 1);
    QCOMPARE(x.at("D5").value.toDouble(), 1500.25);
}

void TestFigures::csvText()
{
    Sheet s;
    s.columns = {{"Ad", "a", ColumnKind::Text, true, false},
                 {"Tarih", "t", ColumnKind::Date, true, false},
                 {"Kalan", "k", ColumnKind::Amount, true, false}};
    s.rows = {{{"ALİ, VELİ \"AŞ\"", QDate(2021, 5, 10), amountValue(m("-1234.565"))}, 0, false},
              {{"A\nB", QVariant(), amountValue(m("0.05"))}, 0, false},
              // texts a spreadsheet program would take for formulas get an apostrophe; our numbers do not
              {{"=cmd|' /C calc'!A0", QVariant(), -5}, 0, false},
              {{"\tSEKME", QVariant(), -2.5}, 0, false},
              {{"\rSATIR", QVariant(), QVariant()}, 0, false},
              {{"@SUM(A1)", QVariant(), QVariant()}, 0, false},
              {{"-2+3", QVariant(), QVariant()}, 0, false},
              {{"+90 212", QVariant(), QVariant()}, 0, false},
              {{"＝1+1", QVariant(), QVariant()}, 0, false},
              {{"Ali =1", QVariant(), QVariant()}, 0, false}};
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.csv");
    QVERIFY(writeSheetCsv(path, s));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));  // the byte-order mark, so that Excel reads UTF-8
    QCOMPARE(QString::fromUtf8(bytes.mid(3)),
             QStringLiteral("Ad,Tarih,Kalan\r\n\"ALİ, VELİ \"\"AŞ\"\"\",2021-05-10,-1234.57\r\n\"A\nB\",,0.05\r\n"
                            "'=cmd|' /C calc'!A0,,-5\r\n'\tSEKME,,-2.5\r\n\"'\rSATIR\",,\r\n'@SUM(A1),,\r\n'-2+3,,\r\n"
                            "'+90 212,,\r\n'＝1+1,,\r\nAli =1,,\r\n"));
}

// A text longer than a cell holds is cut with a mark, within the limit, and
// the warning counts the cells; a formula-like text is a string cell.
void TestFigures::workbookCutsLongText()
{
    Sheet s;
    s.columns = {{"Not", "n", ColumnKind::RichText, true, false}, {"Ad", "a", ColumnKind::Text, true, false}};
    const QString note = QStringLiteral("Ğ").repeated(39999) + QStringLiteral("son");
    // a character outside the basic plane right at the cut is not split
    const QString emoji = QStringLiteral("a").repeated(32767 - 12) + QString::fromUtf8("😀") + QStringLiteral("b").repeated(100);
    s.rows = {{{note, "=HYPERLINK(\"http://ornek.test\")"}, 0, false},
              {{emoji, QStringLiteral("x").repeated(32767)}, 0, false}};
    QTemporaryDir dir;
    const QString path = dir.filePath("notlar.xlsx");
    QString error, warning;
    QVERIFY2(writeSheetXlsx(path, s, &error, &warning), qPrintable(error));
    QVERIFY2(warning.startsWith(QStringLiteral("2 hücredeki metin")) && warning.contains(QStringLiteral("32.767")),
             qPrintable(warning));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(f.readAll());
    const QString a2 = x.at("A2").value;
    QVERIFY2(a2.size() <= 32767 && a2.size() > 32700, qPrintable(QString::number(a2.size())));
    QVERIFY(a2.startsWith(QStringLiteral("ĞĞĞ")));
    QVERIFY(a2.endsWith(QStringLiteral("… [kesildi]")));
    QCOMPARE(x.at("B2").type, QChar('s'));
    QCOMPARE(x.at("B2").value, QStringLiteral("=HYPERLINK(\"http://ornek.test\")"));
    const QString a3 = x.at("A3").value;
    QVERIFY(a3.size() <= 32767);
    QVERIFY(a3.endsWith(QStringLiteral("a… [kesildi]")));
    QCOMPARE(x.at("B3").value.size(), 32767);  // exactly at the limit: whole
}

QTEST_GUILESS_MAIN(TestFigures)
#include "tst_reports_figures.moc"
