// The bulk print and the new file documents through icra-cli: `toplu` into
// one PDF read back with pdftotext, and `belge` for the cover page.

#include "filedocfixture.h"
#include "fulldisk.h"
#include "programrun.h"
#include "testdb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace icra;

namespace {

// Runs the built icra-cli binary with args; tests check the returned code, out and err.
test::ProgramRun cli(const QStringList& args) { return test::runProgram(QStringLiteral(ICRA_CLI_PATH), args); }

// pdftotext ends each page with a form feed, which the tests count as pages. If the tool fails or
// passes 60 seconds, whatever output it gave is returned.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each slot builds its own test database and runs icra-cli as a separate process.
class TstToplu : public QObject {
    Q_OBJECT
private slots:
    void bulkIntoPdf();
    void refused_data();
    void refused();
    void coverPageFields();
    void fullDiskKeepsThePreviousFile();
};

// On a full disk the run fails naming the cause, and the previous file stays.
void TstToplu::fullDiskKeepsThePreviousFile()
{
    ICRA_NEED_FULL_DISK(disk);
    auto t = test::TestDb::make();
    test::FileSpec spec;
    spec.debtors = {QStringLiteral("Şükrü Ağaoğlu")};
    const qint64 file = test::addFile(t->db(), spec);
    const QByteArray previous = "%PDF-1.4 önceki döküm";
    // The previous file is written before the disk is filled, since afterwards there would be no
    // room for it.
    QVERIFY(disk.put("toplu.pdf", previous));
    QVERIFY(disk.fill());
    const auto r = cli({"toplu", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--cikti",
                        disk.filePath("toplu.pdf"), "--kapak"});
    ICRA_VERIFY_FULL_DISK_RUN(r, disk, "toplu.pdf", previous);
}

void TstToplu::bulkIntoPdf()
{
    auto t = test::TestDb::make();
    QStringList keys;
    // Three files with foy numbers 20 to 22 and dossier numbers 700 to 702; only the middle one
    // gets no stored request or order.
    for (int i = 0; i < 3; ++i) {
        test::FileSpec spec;
        spec.foyNo = 20 + i;
        spec.dosyaNo = 700 + i;
        spec.debtors = {QStringLiteral("Şükrü Ağaoğlu %1").arg(i), QStringLiteral("Gül İnce %1").arg(i)};
        const qint64 file = test::addFile(t->db(), spec);
        keys << QString::number(file);
        if (i != 1)
            test::storeRequest(t->db(), file, QStringLiteral("TAKIP TALEBI %1").arg(i), QStringLiteral("ODEME EMRI %1").arg(i));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("toplu.pdf");
    // Keys joined by commas put all three files into one PDF, with --kapak adding a cover page per
    // file.
    const auto r = cli({"toplu", "--db", t->spec().sqlitePath, "--dosya", keys.join(','), "--cikti", pdf, "--kapak"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The file without stored documents is named.
    QVERIFY2(r.out.contains(QStringLiteral("2025/21")), qPrintable(r.out));
    const QString text = pdfText(pdf);
    // Files 0 and 2: 2 requests, 3 orders, 2 envelopes, 1 cover; file 1: 2 envelopes, 1 cover.
    QCOMPARE(text.count(QChar('\f')), 8 + 3 + 8);
    // Each stored request is printed twice and each order three times, matching the page counts.
    QCOMPARE(text.count(QStringLiteral("TAKIP TALEBI 0")), 2);
    QCOMPARE(text.count(QStringLiteral("ODEME EMRI 2")), 3);
    QVERIFY(!text.contains(QStringLiteral("TAKIP TALEBI 1")));
    QVERIFY2(text.contains(QStringLiteral("Şükrü Ağaoğlu 1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("2025 / 702")));
    // The envelopes of the file without stored documents come first on its pages.
    const qsizetype at = text.indexOf(QStringLiteral("Gül İnce 1"));
    // The debtor of file 1 lying between the last request of file 0 and the first of file 2 also
    // shows the files follow the listed order.
    QVERIFY(at > text.lastIndexOf(QStringLiteral("TAKIP TALEBI 0")) && at < text.indexOf(QStringLiteral("TAKIP TALEBI 2")));

    // Spare orders 0 and no envelopes.
    const QString lean = dir.filePath("lean.pdf");
    // --emir 0 drops the orders, --zarfsiz the envelopes, and without --kapak there is no cover.
    QCOMPARE(cli({"toplu", "--db", t->spec().sqlitePath, "--dosya", keys[0], "--cikti", lean, "--emir", "0", "--zarfsiz"}).code, 0);
    const QString leanText = pdfText(lean);
    // Only the two request copies remain.
    QCOMPARE(leanText.count(QChar('\f')), 2);
    QVERIFY(!leanText.contains(QStringLiteral("ODEME EMRI")));
}

void TstToplu::refused_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    // 2 is the exit code expected for each rejected argument set, apart from 1 for a file that
    // does not exist.
    QTest::newRow("not a pdf") << QStringList{"--cikti", "x.rtf"} << 2;
    QTest::newRow("spin above 10") << QStringList{"--cikti", "x.pdf", "--talep", "11"} << 2;
    QTest::newRow("unknown option") << QStringList{"--cikti", "x.pdf", "--dosya-ek"} << 2;
}

void TstToplu::refused()
{
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    auto t = test::TestDb::make();
    const qint64 file = test::addFile(t->db(), {});
    QTemporaryDir dir;
    QStringList args{"toplu", "--db", t->spec().sqlitePath, "--dosya", QString::number(file)};
    for (const QString& e : extra)
        args << (e.endsWith(".pdf") || e.endsWith(".rtf") ? dir.filePath(e) : e);
    QCOMPARE(cli(args).code, code);
    // A file that is not there.
    QCOMPARE(cli({"toplu", "--db", t->spec().sqlitePath, "--dosya", "999", "--cikti", dir.filePath("y.pdf")}).code, 1);
    QVERIFY(!QFile::exists(dir.filePath("y.pdf")));
}

void TstToplu::coverPageFields()
{
    auto t = test::TestDb::make();
    test::FileSpec spec;
    spec.takipTip = QStringLiteral("05301");
    const qint64 file = test::addFile(t->db(), spec);
    test::addCost(t->db(), file, QStringLiteral("BAŞVURU HARCI"), 44.4);
    // --alanlar asks for the cover page's fields as one JSON object on standard output.
    const auto r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "kapak", "--alanlar"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Amounts use a comma and two decimals plus TL, so 44.4 becomes 44,40 TL, while PESİNHARC,
    // with no such cost added, is a bare 0 TL.
    QCOMPARE(o.value(QStringLiteral("PESİNHARC")).toString(), QStringLiteral("0 TL"));
    QCOMPARE(o.value(QStringLiteral("BASVURMAHARCI")).toString(), QStringLiteral("44,40 TL"));
    // With one cost of 44.40 and PESİNHARC at zero, GENELTOPLAM equals that one cost.
    QCOMPARE(o.value(QStringLiteral("GENELTOPLAM")).toString(), QStringLiteral("44,40 TL"));
}

QTEST_MAIN(TstToplu)
#include "tst_toplu.moc"
