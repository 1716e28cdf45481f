// icra-cli rapor: every chosen file with its figures, the same figures that
// icra-cli hesap gives for each file, as .csv and as .xlsx; the criteria
// options; wrong options refused; the office's own report file (--sorgu)
// run as the report screen runs it. Both engines.

#include "testdb.h"

#include "fulldisk.h"
#include "programrun.h"
#include "reportfixture.h"
#include "xlsxreader.h"

#include "calc/money.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace icra;
using calc::Money;
using Office = icra::reports::test::Office;

namespace {

QString target(const icra::test::TestDb& t)
{
    const db::ConnectionSpec& s = t.spec();
    if (s.engine == db::Engine::Sqlite)
        return s.sqlitePath;
    return QStringLiteral("postgresql://%1:%2@%3:%4/%5").arg(s.user, s.password, s.host).arg(s.port).arg(s.database);
}

icra::test::ProgramRun cli(const QStringList& args)
{
    // Starts the built program at ICRA_CLI_PATH with the given arguments; the tests read the exit
    // code, standard output and standard error from the result.
    return icra::test::runProgram(QStringLiteral(ICRA_CLI_PATH), args);
}

// Fields of a .csv line (quotes doubled inside quoted fields).
QList<QStringList> readCsv(const QString& text)
{
    // Works character by character with one quoted flag. Inside quotes a doubled quote yields one
    // quote and a newline stays in the field, so a two-client cell keeps its line break. Outside
    // quotes a comma ends a field, '\r' is dropped and '\n' ends the row. Only rows closed by '\n'
    // are returned, so a last line with no newline after it is not in the result. Example:
    // "a""b",c followed by a newline gives one row ["a\"b", "c"].
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\r') {
        } else if (c == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// Text that does not parse as money becomes Money::units(-999999), so a bad or empty cell fails
// its comparison instead of silently matching a real figure.
Money money(const QString& text) { return Money::parse(text).value_or(Money::units(-999999)); }

// What a line shows of a figure: to the cent, below 1 as 0 where the rule says so.
Money shown(Money m, bool zeroRule)
{
    // Rounds to the cent first, then with the rule on any amount under 1, negatives included,
    // shows as zero. For example, an overpaid balance of -412.30 becomes 0 with the rule and stays
    // -412.30 without it.
    const Money cents = m.rounded(2);
    return zeroRule && cents < Money::units(1) ? Money() : cents;
}

// files holds the keys in the order they were created, and currencies holds the matching currency
// at the same index; figuresAsHesap walks both together.
struct Fixture {
    std::vector<qint64> files;
    QStringList currencies;
};

// Creates five files, a to e, through Office and returns their keys in creation order. The report
// is expected to list them in that same order.
Fixture fill(db::Database& db)
{
    Office o(db);
    Fixture f;
    using F = Office::File;
    // File a has two clients and one debtor; its Müvekkil/ler cell must hold both names, separated
    // by a newline.
    const qint64 a = o.file(F{2020, 1, "", "İSTANBUL", 5, "2020", 100, QDate(2020, 1, 10), "TL", "0", "04905"});
    o.item(a, "tip04905", 10000, QDate(2019, 6, 1), 6);
    o.collection(a, "icratahsily", 2000, QDate(2021, 1, 1));
    o.client(a, "AHMET YILMAZ");
    o.client(a, "AYŞE DEMİR");
    o.debtor(a, "MEHMET KAYA");
    // Overpaid lira file.
    const qint64 b = o.file(F{2020, 2, "", "ANKARA", 3, "2020", 101, QDate(2020, 2, 1), "YTL", "1", "04905"});
    // A collection of 50000 against an item of 1000 leaves file b overpaid; as a lira file its
    // Kalan must show 0.
    o.item(b, "tip04905", 1000, QDate(2020, 1, 1), 6);
    o.collection(b, "icratahsily", 50000, QDate(2020, 6, 1));
    // File c is in USD, so it gives two report lines: one in USD, then one in TL.
    const qint64 c = o.file(F{2021, 3, "", "İZMİR", 7, "2021", 102, QDate(2021, 3, 1), "USD", "0", "04901", 8.5});
    o.item(c, "tip04901", 3000, QDate(2021, 1, 1), 6);
    o.collection(c, "icratahsilxx", 500, QDate(2022, 1, 1));
    o.debtor(c, "ZEYNEP ÖZ");
    // Overpaid foreign-currency file.
    const qint64 d = o.file(F{2021, 4, "", "İZMİR", 7, "2021", 103, QDate(2021, 4, 1), "EUR", "2", "04901", 10.2});
    // File d is paid 5000 against an item of 100, so its EUR balance is negative and is shown as
    // such.
    o.item(d, "tip04901", 100, QDate(2021, 1, 1), 6);
    o.collection(d, "icratahsilxx", 5000, QDate(2021, 6, 1));
    // File e has no items and no collections, so its GrandTotal may be zero; figuresAsHesap
    // exempts index 4 from the positive-total check.
    const qint64 e = o.file(F{2022, 5, "", "ANKARA", 3, "2022", 104, QDate(2022, 1, 3), "TL", "0", "05601"});
    f.files = {a, b, c, d, e};
    // TL and YTL files give one line each and foreign files two, so the report has 3×1 + 2×2 = 7
    // lines, the "5 dosya, 7 satır" that figuresAsHesap expects.
    f.currencies = {"TL", "YTL", "USD", "EUR", "TL"};
    return f;
}

}  // namespace

// Slots that have a _data function run once per engine row from addEngineRows; the rest use SQLite
// only.
class TestReportCli : public QObject {
    Q_OBJECT

private slots:
    void figuresAsHesap_data() { icra::test::addEngineRows(); }
    void figuresAsHesap();
    void workbookAndCriteria();
    void wrongOptions();
    void officeReportFile_data() { icra::test::addEngineRows(); }
    void officeReportFile();
    void csvCellsStayText();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
};

// Runs rapor once, then hesap --json for each file at the same --tarih, and compares every report
// line with the figures hesap gives for that file.
void TestReportCli::figuresAsHesap()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const Fixture f = fill(t->db());
    QTemporaryDir dir;
    const QString csv = dir.filePath("rapor.csv");
    // A fixed --tarih makes rapor and hesap compute for the same day, so their figures can be
    // compared exactly.
    const auto run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--cikti", csv});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("5 dosya, 7 satır"), qPrintable(run.out));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));  // UTF-8 with its byte-order mark
    // mid(3) skips the three-byte byte-order mark before parsing, so the first header reads "Sıra"
    // without a prefix.
    const QList<QStringList> rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    QCOMPARE(rows.size(), 1 + 7);
    const QStringList head = rows[0];
    // Columns are looked up by header name, so the test does not depend on column order.
    const int sira = head.indexOf("Sıra"), alacak = head.indexOf("Alacak"), odenen = head.indexOf("Odenen"),
              indirim = head.indexOf("İndirim"), kalan = head.indexOf("Kalan"), asil = head.indexOf("Asıl Alacak"),
              faiz = head.indexOf("Takip Öncesi Faiz"), currency = head.indexOf("Para birimi"),
              clients = head.indexOf("Müvekkil/ler"), tipi = head.indexOf("Tipi");
    QVERIFY(sira >= 0 && alacak >= 0 && kalan >= 0 && asil >= 0 && faiz >= 0 && currency >= 0);

    // at walks the report lines in sequence. This holds only if the report lists files in fixture
    // order and puts a foreign file's own-currency line before its TL line.
    int at = 1;
    int overpaidForeign = 0;
    for (qsizetype i = 0; i < qsizetype(f.files.size()); ++i) {
        const qint64 key = f.files[std::size_t(i)];
        const auto h = cli({"hesap", "--db", target(*t), "--dosya", QString::number(key), "--tarih", "2024-03-15", "--json"});
        QVERIFY2(h.code == 0, qPrintable(h.err));
        const QJsonObject o = QJsonDocument::fromJson(h.out.toUtf8()).object();
        // hesap's JSON gives each figure as a string, which is parsed with money().
        auto fig = [&](const char* name) { return money(o.value(QLatin1String(name)).toString()); };
        // A lira file expects a single line. A foreign file expects its own-currency line, using
        // the foreign collections and discount, then a TL line. Kalan on both foreign lines skips
        // the zero rule, so a negative balance stays visible.
        const bool lira = f.currencies[i] == "TL" || f.currencies[i] == "YTL";
        struct Expected {
            Money alacak, odenen, indirim, kalan;
            QString currency;
        };
        std::vector<Expected> lines;
        if (lira)
            lines.push_back({shown(fig("GrandTotal"), true), shown(fig("Collections"), true),
                             shown(fig("Discount"), true), shown(fig("Balance"), true), f.currencies[i]});
        else
            lines = {{shown(fig("GrandTotal"), true), shown(fig("CollectionsForeign"), true),
                      shown(fig("DiscountForeign"), true), shown(fig("Balance"), false), f.currencies[i]},
                     {shown(fig("GrandTotalTl"), true), shown(fig("CollectionsTl"), true), shown(fig("Discount"), true),
                      shown(fig("BalanceTl"), false), "TL"}};
        for (const Expected& e : lines) {
            const QStringList& r = rows[at++];
            const QString where = QStringLiteral("file %1 (%2)").arg(key).arg(e.currency);
            QVERIFY2(r[sira].toLongLong() == key, qPrintable(where));
            QVERIFY2(money(r[alacak]) == e.alacak, qPrintable(where + " Alacak " + r[alacak]));
            QVERIFY2(money(r[odenen]) == e.odenen, qPrintable(where + " Odenen " + r[odenen]));
            QVERIFY2(money(r[indirim]) == e.indirim, qPrintable(where + " İndirim " + r[indirim]));
            QVERIFY2(money(r[kalan]) == e.kalan, qPrintable(where + " Kalan " + r[kalan]));
            // The principal and the pre-filing interest are the same on both lines of a foreign
            // file and are compared at cent precision.
            QVERIFY2(money(r[asil]) == fig("Principal").roundCents(), qPrintable(where));
            QVERIFY2(money(r[faiz]) == fig("PreFilingInterest").roundCents(), qPrintable(where));
            QCOMPARE(r[currency], e.currency);
            // Counts negative own-currency lines; among the fixture files only d is paid more than
            // it owes in a foreign currency.
            if (!lira && e.currency != "TL" && e.kalan.isNegative())
                ++overpaidForeign;
        }
        // The fixture computes something real.
        QVERIFY2(fig("GrandTotal").isPositive() || i == 4, qPrintable(QString::number(key)));
    }
    // An overpaid lira file shows 0, an overpaid foreign-currency file a negative amount in its currency.
    QCOMPARE(money(rows[2][kalan]), Money());
    QCOMPARE(overpaidForeign, 1);
    // The two clients share one quoted field, joined by a newline, which readCsv keeps intact.
    QCOMPARE(rows[1][clients], QStringLiteral("AHMET YILMAZ\nAYŞE DEMİR"));
    // File b has no client, and its cell holds a single space rather than being empty.
    QCOMPARE(rows[2][clients], QStringLiteral(" "));
    QCOMPARE(rows[1][tipi], QStringLiteral("7"));
    // Row 7 is file e's only line: a, b, c, c, d, d come first.
    QCOMPARE(rows[7][tipi], QStringLiteral("14"));
}

// With --para-birimi doviz only files c and d remain, two lines each, so the workbook's data runs
// from row 2 to row 5 and row 6 is empty.
void TestReportCli::workbookAndCriteria()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    const Fixture f = fill(t->db());
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("rapor.xlsx");
    const auto run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--para-birimi", "doviz", "--cikti", xlsx});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QFile file(xlsx);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(file.readAll());
    // The two foreign-currency files, two lines each.
    QCOMPARE(x.at("A1").value, QStringLiteral("Sıra"));
    QCOMPARE(x.at("A2").value.toLongLong(), f.files[2]);
    // A2 and A3 are file c's two lines; A4 and A5 are file d's.
    QCOMPARE(x.at("A3").value.toLongLong(), f.files[2]);
    QCOMPARE(x.at("A5").value.toLongLong(), f.files[3]);
    QVERIFY(!x.cells.contains("A6"));
    // Amounts and dates are numbers with their formats, names text.
    QCOMPARE(x.at("L2").type, QChar('n'));
    QVERIFY(x.at("L2").value.toDouble() > 0);
    QCOMPARE(x.at("L2").format, QStringLiteral("#,##0;-#,##0"));
    QCOMPARE(x.at("E2").type, QChar('n'));
    QCOMPARE(x.at("E2").format, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(x.at("K2").type, QChar('s'));
    QCOMPARE(x.at("K2").value, QStringLiteral("ZEYNEP ÖZ"));
    QCOMPARE(x.at("R2").value, QStringLiteral("USD"));
    // On one file, the own-currency line (row 2) comes before the TL line (row 3).
    QCOMPARE(x.at("R3").value, QStringLiteral("TL"));

    // More criteria: a client's name in any case, a filing date range, the state.
    const QString csv = dir.filePath("r.csv");
    // Reads the file count from the first word of standard output, e.g. "5 dosya, …" gives 5. A
    // failed run gives -1, so it can never match an expected count. Each call overwrites the same
    // .csv.
    auto count = [&](const QStringList& criteria) {
        const auto r = cli(QStringList{"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--cikti", csv} + criteria);
        return r.code == 0 ? r.out.section(' ', 0, 0).toInt() : -1;
    };
    // A lowercase "ayşe" still matches "AYŞE DEMİR", which is on file a only.
    QCOMPARE(count({"--alacakli", "ayşe"}), 1);
    // Filing dates 2020-02-01 (file b) and 2021-03-01 (file c) sit exactly on the range's ends. A
    // count of 2 therefore shows both ends are included; a and d fall outside.
    QCOMPARE(count({"--takip-tarihi", "2020-02-01:2021-03-01"}), 2);
    QCOMPARE(count({"--durum", "derdest", "--para-birimi", "tl"}), 2);
    // Files numbered 101 to 103 are b, c and d; of these only c and d have İZMİR as their office,
    // which the lowercase "izmir" must match.
    QCOMPARE(count({"--dosya-no", "101-103", "--mudurluk-adi", "izmir"}), 2);
    // Of the 2020 files, only b has a number between 2 and 3.
    QCOMPARE(count({"--foy-no", "2-3", "--foy-yil", "2020"}), 1);
}

// Each argument list breaks one rule. Every one must exit with code 2 and leave the .xlsx output
// path unwritten.
void TestReportCli::wrongOptions()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    QTemporaryDir dir;
    const QString out = dir.filePath("r.xlsx");
    const QList<QStringList> wrong = {
        {"rapor", "--db", target(*t)},
        {"rapor", "--db", target(*t), "--cikti", dir.filePath("r.txt")},
        {"rapor", "--db", target(*t), "--cikti", out, "--tarih", "15.03.2024"},
        {"rapor", "--db", target(*t), "--cikti", out, "--foy-no", "12"},
        {"rapor", "--db", target(*t), "--cikti", out, "--dosya-yil", "1980"},
        {"rapor", "--db", target(*t), "--cikti", out, "--para-birimi", "dolar"},
        {"rapor", "--db", target(*t), "--cikti", out, "--durum", "kapali"},
        {"rapor", "--db", target(*t), "--cikti", out, "--bilinmeyen", "1"},
    };
    for (const QStringList& args : wrong) {
        const auto r = cli(args);
        QVERIFY2(r.code == 2, qPrintable(args.join(' ') + ": " + QString::number(r.code)));
        QVERIFY(!QFile::exists(out));
    }
    // A database file that does not exist is not an option error, so it exits with 1 instead of 2.
    const auto missing = cli({"rapor", "--db", dir.filePath("yok.sqlite"), "--cikti", out});
    QCOMPARE(missing.code, 1);
}

void TestReportCli::officeReportFile()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const Fixture f = fill(t->db());
    QTemporaryDir dir;
    // Writes a helper file into the temporary folder and returns its full path. The test stops at
    // once if the bytes cannot all be written.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile o(dir.filePath(name));
        if (!o.open(QIODevice::WriteOnly) || o.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(name));
        return o.fileName();
    };
    auto readRows = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? readCsv(QString::fromUtf8(file.readAll())) : QList<QStringList>();
    };
    // The chosen files (the criteria) with what they owe, from the figures the report screen computes.
    const QString sql = write("kalan.sql",
                              "select Icra_sira, tmpT1_ParaBirimi, tmpT1_Kalan from tempfiltre join icra on Icra_sira = "
                              "Filtre_sira join tmpT1 on tmpT1_sira = Icra_sira order by Icra_sira, tmpT1_ParaBirimi;\n");
    const QString own = dir.filePath("kendi.csv"), plain = dir.filePath("liste.csv");
    auto run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--para-birimi", "doviz", "--sorgu", sql,
                    "--cikti", own});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    // The doviz criterion leaves c and d, two lines each: 4 lines.
    QVERIFY2(run.out.contains("4 satır"), qPrintable(run.out));
    run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--para-birimi", "doviz", "--cikti", plain});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QList<QStringList> rows = readRows(own), list = readRows(plain);
    QCOMPARE(rows.size(), 5);
    QCOMPARE(list.size(), 5);
    // Compared in lowercase so that engines which fold unquoted column names to a different case
    // still match.
    QCOMPARE(rows[0].join(',').toLower(), QStringLiteral("icra_sira,tmpt1_parabirimi,tmpt1_kalan"));
    const int sira = list[0].indexOf("Sıra"), kalan = list[0].indexOf("Kalan"), currency = list[0].indexOf("Para birimi");
    for (int i = 1; i < 5; ++i) {
        // Both in the order of the file and then of the currency ("EUR"/"USD" before or after "TL").
        bool found = false;
        // Lines are paired by file key and currency, not by position, and Kalan may differ by at
        // most half a cent.
        for (int k = 1; k < 5; ++k) {
            if (list[k][sira] == rows[i][0] && list[k][currency] == rows[i][1]) {
                found = true;
                QVERIFY2(qAbs(list[k][kalan].toDouble() - rows[i][2].toDouble()) < 0.005,
                         qPrintable(rows[i].join(' ') + " / " + list[k][kalan]));
            }
        }
        QVERIFY2(found, qPrintable(rows[i].join(' ')));
    }
    // Ordered by Icra_sira, the query's first line is file c.
    QCOMPARE(rows[1][0].toLongLong(), f.files[2]);

    // A file with more than one statement: refused with the reason, nothing written, nothing changed.
    const int links = t->db().scalar("select count(*) from icradavali").toInt();
    // The text holds several statements separated by semicolons, including a DELETE between
    // transaction commands. The program must refuse it as a whole.
    const QString bad = write("kotu.sql", "SELECT 1 AS a$q$; COMMIT; BEGIN READ WRITE; DELETE FROM icradavali; COMMIT; "
                                          "SELECT 2 AS b$q$");
    run = cli({"rapor", "--db", target(*t), "--sorgu", bad, "--cikti", dir.filePath("kotu.csv")});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("tek bir sorgu"), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath("kotu.csv")));
    QCOMPARE(t->db().scalar("select count(*) from icradavali").toInt(), links);
    // Checks that the fixture created rows in icradavali, so an unchanged count proves something.
    QVERIFY(links > 0);
    // A folder is no report file.
    run = cli({"rapor", "--db", target(*t), "--sorgu", dir.path(), "--cikti", dir.filePath("klasor.csv")});
    QCOMPARE(run.code, 1);
    QVERIFY(!QFile::exists(dir.filePath("klasor.csv")));
}

// Names that a spreadsheet program would run as formulas stay text in the
// .csv; our own amounts (a negative one too) and dates stay as they are.
void TestReportCli::csvCellsStayText()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    // Each name is the debtor of one file and the client of the next, wrapping with (i + 1) %
    // size, so every name appears in both columns.
    Office o(t->db());
    using F = Office::File;
    const QStringList hostile = {QStringLiteral("=HYPERLINK(\"http://ornek.test/?x=1\",\"Tıkla\")"),
                                 QStringLiteral("=cmd|' /C calc'!A0"),
                                 QStringLiteral("+1+2"),
                                 QStringLiteral("@SUM(A1:A2)"),
                                 QStringLiteral("-2+3")};
    for (int i = 0; i < hostile.size(); ++i) {
        const qint64 f = o.file(F{2023, i + 1, "", "ANKARA", 3, "2023", 200 + i, QDate(2023, 1, 2), "TL", "0", "04905"});
        o.item(f, "tip04905", 1000, QDate(2022, 1, 1), 6);
        o.debtor(f, hostile[i]);
        o.client(f, hostile[(i + 1) % hostile.size()]);
    }
    // an overpaid foreign-currency file: its balance is negative
    const qint64 d = o.file(F{2023, 9, "", "İZMİR", 7, "2023", 300, QDate(2021, 4, 1), "EUR", "2", "04901", 10.2});
    o.item(d, "tip04901", 100, QDate(2021, 1, 1), 6);
    o.collection(d, "icratahsilxx", 5000, QDate(2021, 6, 1));
    o.debtor(d, QStringLiteral("Ali Veli"));

    QTemporaryDir dir;
    const QString csv = dir.filePath("rapor.csv");
    const auto run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--cikti", csv});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The header's first cell follows the byte-order mark directly, with no quote before it.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFS\xC4\xB1ra,"));  // "Sıra" read as UTF-8 by Excel
    const QList<QStringList> rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    const QStringList head = rows[0];
    const int debtors = head.indexOf("Borclu/lar"), clients = head.indexOf("Müvekkil/ler"), kalan = head.indexOf("Kalan"),
              date = head.indexOf("Takip Tarihi");
    QVERIFY(debtors >= 0 && clients >= 0 && kalan >= 0 && date >= 0);
    QStringList seenDebtors, seenClients;
    bool negative = false;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        seenDebtors << rows[r][debtors];
        seenClients << rows[r][clients];
        // the readers of the .csv get our numbers and dates unmarked
        QVERIFY2(!rows[r][kalan].startsWith('\''), qPrintable(rows[r][kalan]));
        QVERIFY2(QDate::fromString(rows[r][date], Qt::ISODate).isValid(), qPrintable(rows[r][date]));
        // At least one Kalan must be negative, proving that a leading '-' on a figure does not
        // trigger the apostrophe prefix.
        negative = negative || rows[r][kalan].startsWith('-');
    }
    QVERIFY(negative);
    for (const QString& h : hostile) {
        // Each name must appear with a leading apostrophe in both the debtor and the client
        // column.
        QVERIFY2(seenDebtors.contains(QLatin1Char('\'') + h), qPrintable(h));
        QVERIFY2(seenClients.contains(QLatin1Char('\'') + h), qPrintable(h));
    }
    // A name that does not start with a formula character stays unchanged.
    QVERIFY(seenDebtors.contains(QStringLiteral("Ali Veli")));
}

void TestReportCli::fullDiskKeepsThePreviousFile_data()
{
    // Runs the full-disk case once for .csv and once for .xlsx.
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "rapor.csv";
    QTest::newRow("xlsx") << "rapor.xlsx";
}

// On a full disk the run fails naming the cause, and the previous file stays.
void TestReportCli::fullDiskKeepsThePreviousFile()
{
    QFETCH(QString, name);
    ICRA_NEED_FULL_DISK(disk);
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    fill(t->db());
    const QByteArray previous = "Sıra,önceki rapor\r\n";
    // The previous report is written before the disk is filled, so a file exists for the failed
    // run to overwrite.
    QVERIFY(disk.put(name, previous));
    QVERIFY(disk.fill());
    const auto run = cli({"rapor", "--db", target(*t), "--tarih", "2024-03-15", "--cikti", disk.filePath(name)});
    ICRA_VERIFY_FULL_DISK_RUN(run, disk, name, previous);
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestReportCli)
#include "tst_reports_cli.moc"
