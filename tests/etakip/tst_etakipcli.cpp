// icra-cli etakip as a script uses it: the file of the given files, a stop
// that writes nothing, the check that lists every problem, bad arguments.

#include "etakipfixtures.h"
#include "fulldisk.h"
#include "programrun.h"
#include "testdb.h"

#include "etakip/etakipexport.h"
#include "etakip/selection.h"

#include <QFile>
#include <QTemporaryDir>

using namespace icra;

namespace {

using Run = test::ProgramRun;

// Runs the built program at the path given by ICRA_CLI_PATH with the given arguments; the result's
// code, out and err are its exit code, standard output and standard error.
Run cli(const QStringList& args) { return test::runProgram(QStringLiteral(ICRA_CLI_PATH), args); }

// Adds a 2024 file with the given office number plus one creditor, one debtor and one claim, which
// is enough for the check to pass; returns the new file's key.
qint64 goodFile(db::Database& db, int foyno)
{
    const qint64 f = test::addFile(db, 2024, foyno, QStringLiteral("04901"));
    test::addCreditor(db, f, QStringLiteral("Alacaklı Bir"));
    test::addDebtor(db, f, QStringLiteral("Borçlu Bir"));
    test::addClaim(db, QStringLiteral("tip04901"), f, {{"Tip_alacak", 10.0}, {"Tip_faiz", 1.0}});
    return f;
}

}  // namespace

class TestEtakipCli : public QObject {
    Q_OBJECT

private slots:
    void writesStopsAndChecks();
    void fullDiskKeepsThePreviousFile();
};

// Uses one database for every run: two good files and one file whose creditor has an empty id
// number and the place "YOK", so that file fails twice in the check.
void TestEtakipCli::writesStopsAndChecks()
{
    auto t = test::TestDb::make();
    auto& db = t->db();
    test::setUpOffice(db);
    const qint64 a = goodFile(db, 3);
    const qint64 b = goodFile(db, 1);
    const qint64 bad = test::addFile(db, 2024, 2, QStringLiteral("04905"));
    test::addCreditor(db, bad, QStringLiteral("Kişi"),
                      {{"Muvekkil_tckimlikno", QString()}, {"Muvekkil_il", QStringLiteral("YOK")}});
    const QString dbPath = t->spec().sqlitePath;
    QTemporaryDir dir;

    const QString out = dir.filePath(QStringLiteral("talep.xml"));
    // The keys are passed as a,b but the reference below is built from {b, a}, so the test holds
    // only if the written document does not depend on the order of the keys given.
    const Run ok = cli({"etakip", "--db", dbPath, "--dosya", QStringLiteral("%1,%2").arg(a).arg(b), "--cikti", out});
    QCOMPARE(ok.code, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), etakip::ETakipExport(db).run(etakip::ExportSelection::ticked(db, {b, a})).document);

    const QString none = dir.filePath(QStringLiteral("yok.xml"));
    // A selection holding the bad file stops: exit code 1, the message followed by "\n\r" and the
    // file's year and number on stderr, and no output file at all.
    const Run stop = cli({"etakip", "--db", dbPath, "--dosya", QStringLiteral("%1,%2").arg(a).arg(bad), "--cikti", none});
    QCOMPARE(stop.code, 1);
    QVERIFY2(stop.err.contains(etakip::kCreditorIdMissing + QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 2")),
             qPrintable(stop.err));
    QVERIFY(!QFile::exists(none));

    // The check writes nothing; it prints one "message - Föy Yıl..." line per problem on stdout.
    // The two good files add no lines, and the bad file gives both its problems in this order.
    const Run check = cli({"etakip", "--db", dbPath, "--dosya", QStringLiteral("%1,%2,%3").arg(a).arg(bad).arg(b), "--kontrol"});
    QCOMPARE(check.code, 1);
    const QStringList lines = check.out.trimmed().split(u'\n');
    QCOMPARE(lines, QStringList({etakip::kCreditorIdMissing + QStringLiteral(" - Föy Yıl: 2024  Föy No: 2"),
                                 etakip::kCreditorPlaceMissing + QStringLiteral(" - Föy Yıl: 2024  Föy No: 2")}));
    // A selection without problems passes the check with exit code 0.
    QCOMPARE(cli({"etakip", "--db", dbPath, "--dosya", QString::number(a), "--kontrol"}).code, 0);

    // Key 9999 matches no file, so nothing is selected: exit code 1 with kNoFileSelected.
    const Run nothing = cli({"etakip", "--db", dbPath, "--dosya", "9999", "--cikti", none});
    QCOMPARE(nothing.code, 1);
    QVERIFY(nothing.err.contains(etakip::kNoFileSelected));
    // Exit code 2 marks bad arguments: a key that is not a number here, and a run with neither
    // --cikti nor --kontrol below.
    QCOMPARE(cli({"etakip", "--db", dbPath, "--dosya", "x", "--cikti", none}).code, 2);
    QCOMPARE(cli({"etakip", "--db", dbPath, "--dosya", QString::number(a)}).code, 2);
}

// On a full disk the run fails naming the cause, and the previous file stays.
void TestEtakipCli::fullDiskKeepsThePreviousFile()
{
    ICRA_NEED_FULL_DISK(disk);
    auto t = test::TestDb::make();
    test::setUpOffice(t->db());
    const qint64 a = goodFile(t->db(), 3);
    // The previous content is written before the disk is filled, so the failed run must leave
    // exactly these bytes in talep.xml.
    const QByteArray previous = "<?xml version=\"1.0\"?><onceki/>";
    QVERIFY(disk.put("talep.xml", previous));
    QVERIFY(disk.fill());
    const Run r = cli({"etakip", "--db", t->spec().sqlitePath, "--dosya", QString::number(a), "--cikti",
                       disk.filePath("talep.xml")});
    ICRA_VERIFY_FULL_DISK_RUN(r, disk, "talep.xml", previous);
}

// Runs without a GUI application, as the program is only run as a separate process here.
QTEST_GUILESS_MAIN(TestEtakipCli)
#include "tst_etakipcli.moc"
