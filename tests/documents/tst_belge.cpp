// Documents of a file through `icra-cli belge`: the fields as JSON, RTF and
// PDF output, a missing or broken template refused with its name; the
// delivered templates read and carry their fields; and a real word processor
// (LibreOffice) reads what we write and shows the templates' fields.

#include "fulldisk.h"
#include "programrun.h"
#include "testdb.h"

#include "documents/rtfreader.h"
#include "documents/templatemerge.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace icra;

namespace {

using Run = test::ProgramRun;

// Runs icra-cli belge as a separate program against a test database built by makeFile. It checks
// the JSON fields, the RTF and PDF output, the refusal of missing, broken and device templates,
// and the dropping of an active field. PDFs are read back as text through pdftotext. Other slots
// load the delivered templates beside the program directly with TemplateMerge. When LibreOffice is
// present, one slot converts a merged envelope and two templates to PDF in a single run to see
// that another program reads them.
Run cli(const QStringList& args) { return test::runProgram(QStringLiteral(ICRA_CLI_PATH), args); }

// The delivered templates are looked up relative to this folder.
QString programFolder() { return QFileInfo(QStringLiteral(ICRA_CLI_PATH)).absolutePath(); }

// Returns what pdftotext writes to standard output ("-"), where each page ends in a form feed; if
// the tool is missing or runs past 60 seconds the text is empty, and the caller's check fails.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file of office İSTANBUL 5 with three debtors, one with a lawyer.
qint64 makeFile(db::Database& db)
{
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
        "Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_durum) "
        "VALUES (2025, 7, '05201', ?, 'TL', 'İSTANBUL', 5, '2025', 1234, '0')",
        "Icra_sira", {QDate(2025, 3, 1)});
    // Debtor index 1 gets no TC number and index 2 gets a lawyer with an address, so the three
    // address blocks differ.
    const QStringList names = {"Ali Veli", "Ayşe Şahin", "Can Öztürk"};
    for (int i = 0; i < names.size(); ++i) {
        const qint64 d = db.insertReturningId(
            "INSERT INTO borclu (Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il, Borclu_vekiliadi, "
            "Borclu_vekiliadres, Borclu_vekilil, Borclu_vekililce) VALUES (?, ?, ?, 'Çankaya', 'Ankara', ?, ?, ?, ?)",
            "Borclu_sira",
            {names[i], i == 1 ? QString() : QStringLiteral("12345678950"), QStringLiteral("Kızılay Sk. %1").arg(i + 1),
             i == 2 ? QStringLiteral("Av. Deniz Işık") : QString(), i == 2 ? QStringLiteral("Adliye Cd. 1") : QString(),
             i == 2 ? QStringLiteral("Ankara") : QString(), i == 2 ? QStringLiteral("Sıhhiye") : QString()});
        db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {file, d});
    }
    return file;
}

}  // namespace

class TstBelge : public QObject {
    Q_OBJECT
private slots:
    void fieldsAsJson();
    void rtfAndPdf();
    void fullDiskKeepsThePreviousFile_data();
    void fullDiskKeepsThePreviousFile();
    void petitionByNumber();
    void templateRefused();
    void deliveredTemplates_data();
    void deliveredTemplates();
    void wordProcessorReadsUs();
};

void TstBelge::fieldsAsJson()
{
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    // For the envelope, --alanlar prints each field as a JSON array with one entry per record, so
    // BORCLU_AD_ADRES has one entry per debtor.
    const Run r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf", "--alanlar"});
    QCOMPARE(r.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray blocks = o.value("BORCLU_AD_ADRES").toArray();
    QCOMPARE(blocks.size(), 3);
    // Lines end in "\n\r"; the TC number line appears only when the debtor has one, and the
    // address joins street, district and province with two spaces.
    QCOMPARE(blocks[0].toString(), QStringLiteral("Ali Veli\n\r(TC Kimlik No: 12345678950)\n\rKızılay Sk. 1  Çankaya  Ankara\n\r"));
    QCOMPARE(blocks[1].toString(), QStringLiteral("Ayşe Şahin\n\rKızılay Sk. 2  Çankaya  Ankara\n\r"));
    // A debtor with a lawyer is addressed through the lawyer: a "Vekili" line, then the lawyer's
    // address with single spaces, and no trailing line break.
    QCOMPARE(blocks[2].toString(), QStringLiteral("Can Öztürk\n\rVekili Av. Deniz Işık\n\rAdliye Cd. 1 Sıhhiye Ankara"));
    QCOMPARE(o.value("DOSYANO").toArray().first().toString(), QStringLiteral("   2025 / 1234"));
    QCOMPARE(o.value("ICRAMUDURLUGUNO").toArray().first().toString(), QStringLiteral("5. İCRA MÜDÜRLÜĞÜ"));
    QCOMPARE(o.value("ORNEKNO").toArray().first().toString(), QStringLiteral("Örnek 12 Ödeme Emri ve senet sureti vardır"));

    // The back of the two-sided envelope leaves the office out.
    const Run back = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf-arka", "--alanlar"});
    QCOMPARE(back.code, 0);
    QVERIFY(!QJsonDocument::fromJson(back.out.toUtf8()).object().contains("ICRAMUDURLUGUNO"));

    // Bad arguments and unknown files are refused.
    QCOMPARE(cli({"belge", "--db", t->spec().sqlitePath, "--dosya", "999", "--belge", "zarf"}).code, 1);
    QCOMPARE(cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "yok"}).code, 2);
    const Run help = cli({"belge", "--help"});
    // The usage text goes to standard error and lists the document kinds.
    QVERIFY(help.err.contains("zarf-arka"));
}

void TstBelge::rtfAndPdf()
{
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    QTemporaryDir dir;
    const QString rtf = dir.filePath("zarf.rtf");
    QCOMPARE(cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf", "--cikti", rtf}).code, 0);
    QFile f(rtf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    // The written RTF must load in the program's own reader; then neither a merge field nor a «
    // marker may remain, so every field was filled.
    QVERIFY(documents::readRtf(f.readAll(), doc));
    const QString text = doc.toPlainText();
    for (const char* s : {"Ali Veli", "Ayşe Şahin", "Vekili Av. Deniz Işık", "İSTANBUL 5. İCRA MÜDÜRLÜĞÜ"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QVERIFY(documents::mergeFieldNames(doc).isEmpty());
    QVERIFY(!text.contains(QStringLiteral("«")));

    const QString pdf = dir.filePath("zarf.pdf");
    QCOMPARE(cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf", "--cikti", pdf}).code, 0);
    const QString shown = pdfText(pdf);
    QVERIFY2(shown.contains(QStringLiteral("Ayşe Şahin")), qPrintable(shown));
    // Three debtors give three pages, each ending in one form feed.
    QCOMPARE(shown.count(QChar('\f')), 3);  // one envelope a page
}

// The same check runs for RTF and for PDF; the format follows the file name passed to --cikti, as
// in rtfAndPdf.
void TstBelge::fullDiskKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << "zarf.rtf";
    QTest::newRow("pdf") << "zarf.pdf";
}

// On a full disk the run fails naming the cause, and the previous file stays.
void TstBelge::fullDiskKeepsThePreviousFile()
{
    QFETCH(QString, name);
    ICRA_NEED_FULL_DISK(disk);
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    const QByteArray previous = "{\\rtf1 önceki zarf}";
    // The previous content is written before the disk is filled, so the final check can tell
    // whether it survived.
    QVERIFY(disk.put(name, previous));
    QVERIFY(disk.fill());
    const Run r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf", "--cikti",
                       disk.filePath(name)});
    ICRA_VERIFY_FULL_DISK_RUN(r, disk, name, previous);
}

// A petition of the delivered library merged for a file, as PDF and fields.
void TstBelge::petitionByNumber()
{
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    // A fixed --tarih makes TARIH come out as 01.06.2025 whatever day the test runs.
    const QStringList base = {"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file),
                              "--belge", "dilekce", "--tarih", "2025-06-01"};
    // In petition output each field is a single string, not the per-record array the envelope
    // uses.
    const Run fields = cli(base + QStringList{"--numara", "2002", "--alanlar"});
    QCOMPARE(fields.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(fields.out.toUtf8()).object();
    QCOMPARE(o.value("ICRA_DAIRESI").toString(), QStringLiteral("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ"));
    QCOMPARE(o.value("ICRA_DOSYANO").toString(), QStringLiteral("2025 / 1234"));
    QCOMPARE(o.value("TARIH").toString(), QStringLiteral("01.06.2025"));
    // Only the first debtor's block is pinned, through its opening lines.
    QVERIFY(o.value("BORCLU_AD_ADRES").toString().startsWith(QStringLiteral("Ali Veli\n\rKızılay Sk. 1  Çankaya  Ankara")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("maas.pdf");
    QCOMPARE(cli(base + QStringList{"--numara", "2002", "--cikti", pdf}).code, 0);
    // simplified() collapses line breaks and runs of spaces, so phrases split by the PDF layout
    // still match.
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ'NE")) && text.contains(QStringLiteral("Ayşe Şahin"))
                 && text.contains(QStringLiteral("maaş")),
             qPrintable(text));

    // A number absent from the dilekceler library exits 1, and the message names the number.
    const Run missing = cli(base + QStringList{"--numara", "1999"});
    QCOMPARE(missing.code, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("1999 numaralı dilekçe kütüphanede yok.")), qPrintable(missing.err));
}

void TstBelge::templateRefused()
{
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    QTemporaryDir dir;
    const QString missing = dir.filePath("Tebligzarf.rtf");
    // The template path does not exist: the run must exit 1, name the path with native separators,
    // and leave no output file.
    Run r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf",
                 "--sablon", missing, "--cikti", dir.filePath("x.pdf")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(missing)), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath("x.pdf")));

    QFile broken(dir.filePath("bozuk.rtf"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Neither the field group nor the document is closed, so the braces do not balance.
    broken.write("{\\rtf1 {\\field{\\*\\fldinst MERGEFIELD DOSYANO}");
    broken.close();
    // Only the exit code and the template's file name in the error are checked here.
    r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "genel", "--sablon", broken.fileName()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("bozuk.rtf")), qPrintable(r.err));

#ifdef Q_OS_UNIX
    // A device is refused before anything is read from it.
    r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "genel", "--sablon", "/dev/zero"});
    // /dev/zero never ends, so a read would not finish; the program must see that it is not a
    // regular file before reading it.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("dosya değil")), qPrintable(r.err));
#endif

    // An active field is dropped with a warning on standard error; the document is made without it.
    QFile active(dir.filePath("etkin.rtf"));
    QVERIFY(active.open(QIODevice::WriteOnly));
    // A DDEAUTO field sits next to an ordinary MERGEFIELD: only the DDEAUTO instruction must go,
    // while its visible result "sonuc" and the merge still come through.
    active.write("{\\rtf1\\ansi\\ansicpg1254 {\\field{\\*\\fldinst DDEAUTO cmd \"/c calc\"}{\\fldrslt sonuc}} "
                 "{\\field{\\*\\fldinst MERGEFIELD DOSYANO}{\\fldrslt x}}}");
    active.close();
    const QString out = dir.filePath("cikti.rtf");
    r = cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "genel", "--sablon",
             active.fileName(), "--cikti", out});
    // Exit 0: dropping the field is a warning, not a failure, and the warning names both the field
    // kind and the template.
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("DDEAUTO")) && r.err.contains(QStringLiteral("etkin.rtf")), qPrintable(r.err));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray rtf = written.readAll();
    QVERIFY(rtf.contains("sonuc"));
    // Neither the field kind nor any part of its instruction text may reach the written RTF.
    QVERIFY(!rtf.contains("DDE") && !rtf.contains("calc"));
}

void TstBelge::deliveredTemplates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");  // some it must carry
    // A shared list for the numbered request templates; each of them must carry all these fields.
    const QStringList order = {"icramud", "dosyano", "muvekkil", "borclu", "asilalacak", "parametre", "takipyolu",
                               "PAR_BankaAdi", "PAR_IbanNo", "PAR_HesapOzeti"};
    QTest::newRow("48") << "Sablon/48.rtf" << QStringList{"icramud", "foyyilno", "muvekkil", "borclu", "asilalacak",
                                                           "parametre", "borcsebebi", "ilam", "takipyolu", "buguntarih"};
    for (const char* nn : {"49", "50", "51", "52", "53", "54", "55", "56", "151", "152", "153", "163"})
        QTest::newRow(nn) << QStringLiteral("Sablon/%1.rtf").arg(nn) << order;
    // TableStart and TableEnd group markers are listed by mergeFieldNames like any other field
    // name.
    QTest::newRow("envelope") << "Tebligzarf.rtf" << QStringList{"TableStart:Borclu", "ICRAMUDURLUGUADI", "ICRAMUDURLUGUNO",
                                                                  "BORCLU_AD_ADRES", "DOSYANO", "ORNEKNO", "TableEnd:Borclu"};
    QTest::newRow("envelope front") << "Tebligzarf_1.rtf" << QStringList{"BORCLU_AD_ADRES", "DOSYANO", "ORNEKNO"};
    QTest::newRow("envelope back") << "Tebligzarf_2.rtf" << QStringList{"BORCLU_AD_ADRES", "DOSYANO", "ORNEKNO"};
    QTest::newRow("cover") << "KapakSayfa.rtf" << QStringList{"TARİH", "PESİNHARC", "POSTAGİDERİ", "TOPLAM", "GENELTOPLAM"};
    QTest::newRow("card") << "Takipkart.rtf" << QStringList{"foyyilno", "ornekno", "asilalacak", "parametre"};
    QTest::newRow("receipt") << "TahsilatMakbuzu.rtf" << QStringList{"TARIH", "BORCLU", "ICRADOSYA", "TAHSILTUTAR",
                                                                      "TAHSİLTUTARYAZI", "KIMDEN"};
    QTest::newRow("statement") << "sondurum.rtf" << QStringList{"TableStart:MASTER", "ALACAK TİPİ", "TableEnd:MASTER",
                                                                 "TableStart:EMPTY DETAIL", "KLASÖR ADI", "HARCTOP"};
}

void TstBelge::deliveredTemplates()
{
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    documents::TemplateMerge m;
    QString message;
    // Loads straight from the program's folder rather than through the CLI; on failure the
    // loader's message is shown.
    QVERIFY2(m.loadFile(QDir(programFolder()).filePath(name), &message), qPrintable(message));
    const QStringList found = documents::mergeFieldNames(m.templateDocument());
    for (const QString& f : fields)
        QVERIFY2(found.contains(f), qPrintable(f + " in " + found.join(',')));
    // Every group that starts also ends.
    for (const QString& f : found)
        if (f.startsWith("TableStart:"))
            QVERIFY2(found.contains("TableEnd:" + f.mid(11)), qPrintable(f));
}

void TstBelge::wordProcessorReadsUs()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        // On CI a missing LibreOffice fails the slot; elsewhere the slot is skipped.
        if (test::underCi())
            QFAIL("soffice is missing: scripts/test.sh installs libreoffice-writer-nogui");
        QSKIP("LibreOffice is not installed");
    }
    auto t = test::TestDb::make();
    const qint64 file = makeFile(t->db());
    QTemporaryDir dir;
    const QString merged = dir.filePath("zarf.rtf");
    QCOMPARE(cli({"belge", "--db", t->spec().sqlitePath, "--dosya", QString::number(file), "--belge", "zarf", "--cikti", merged}).code, 0);
    // The copies are converted under names chosen here, so the PDFs come out as talep48.pdf and
    // sondurum.pdf in the same folder.
    QFile::copy(QDir(programFolder()).filePath("Sablon/48.rtf"), dir.filePath("talep48.rtf"));
    QFile::copy(QDir(programFolder()).filePath("sondurum.rtf"), dir.filePath("sondurum.rtf"));

    // One conversion for all: the first start of LibreOffice is slow.
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and UserInstallation point into the temporary folder, so LibreOffice builds a fresh
    // profile there instead of using the user's.
    env.insert("HOME", dir.path());
    p.setProcessEnvironment(env);
    p.start(soffice, {"--headless", "--norestore", "-env:UserInstallation=file://" + dir.filePath("profil"), "--convert-to",
                      "pdf", "--outdir", dir.path(), merged, dir.filePath("talep48.rtf"), dir.filePath("sondurum.rtf")});
    // All three conversions get up to five minutes together; a timeout fails here instead of later
    // on a missing PDF.
    QVERIFY(p.waitForFinished(300000));
    const QString envelope = pdfText(dir.filePath("zarf.pdf"));
    for (const char* s : {"Ali Veli", "Ayşe Şahin", "Can Öztürk", "Vekili Av. Deniz Işık", "İSTANBUL 5. İCRA MÜDÜRLÜĞÜ",
                          "2025 / 1234", "Örnek 12 Ödeme Emri ve senet sureti vardır"})
        QVERIFY2(envelope.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + "\n" + envelope));
    // The templates open with their fields visible where they stand.
    const QString request = pdfText(dir.filePath("talep48.pdf"));
    // An unmerged field shows in the converted template as its name between « and », in its place
    // in the text.
    for (const char* s : {"«icramud»", "«muvekkil»", "«asilalacak»", "TAKİP TALEBİ"})
        QVERIFY2(request.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + "\n" + request));
    QVERIFY(pdfText(dir.filePath("sondurum.pdf")).contains(QStringLiteral("«KLASÖR ADI»")));
}

QTEST_MAIN(TstBelge)
#include "tst_belge.moc"
