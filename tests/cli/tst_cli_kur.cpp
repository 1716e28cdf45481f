// icra-cli kur: the central bank's daily rates file into the exchange-rate
// table of an office database, as a script would run it.

#include "schema/database.h"
#include "support/programrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace icra;

// Runs icra-cli kur as a separate program against a fresh database in a temporary folder, and
// checks the kurtablosu table after each run. The order of the runs matters. A cut-off XML file
// must exit 1 and leave the table empty, and a run without --dosya exits 2. The good file then
// adds one row. After the dollar rate is edited by hand, the same import exits 3 and leaves the
// row alone until --uzerine-yaz is given.
class TestCliKur : public QObject {
    Q_OBJECT
private slots:
    void importsTheDailyFile();
};

void TestCliKur::importsTheDailyFile()
{
    QTemporaryDir dir;
    const QString dbFile = dir.filePath(QStringLiteral("ofis.db"));
    const QString cli = QStringLiteral(ICRA_CLI_PATH);
    const QString good = QStringLiteral(ICRA_CLAIMS_TEST_DATA "/kurlar-20261211.xml");
    // The veritabani command must create the database first, because every later kur run and the
    // rows() helper open this file.
    QCOMPARE(test::runProgram(cli, {"veritabani", "--db", dbFile}).code, 0);
    // Opens the database again on each call so it sees what the separate program process wrote,
    // with rows ordered by date.
    auto rows = [&] {
        auto db = db::Database::open(db::ConnectionSpec::fromText(dbFile));
        return db->rows(QStringLiteral("select * from kurtablosu order by Kur_tarih"));
    };

    // A broken file: a clear reason, nothing written.
    QFile bad(dir.filePath(QStringLiteral("bozuk.xml")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The Currency and Tarih_Date elements are never closed, so the XML stops mid-document.
    bad.write("<Tarih_Date Tarih=\"11.12.2026\"><Currency Kod=\"USD\"><Unit>1</Unit>");
    bad.close();
    test::ProgramRun run = test::runProgram(cli, {"kur", "--db", dbFile, "--dosya", bad.fileName()});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Kur dosyası hatalı")), qPrintable(run.err));
    QVERIFY(rows().empty());
    // Without --dosya the command exits 2, which keeps it apart from the broken-file code 1.
    QCOMPARE(test::runProgram(cli, {"kur", "--db", dbFile}).code, 2);

    run = test::runProgram(cli, {"kur", "--db", dbFile, "--dosya", good});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains(QStringLiteral("11.12.2026 kurları eklendi")), qPrintable(run.out));
    std::vector<db::Row> r = rows();
    QCOMPARE(r.size(), std::size_t(1));
    QCOMPARE(r[0].date("Kur_tarih"), QDate(2026, 12, 11));
    QCOMPARE(r[0].real("Kur_usd"), 42.6888);
    QCOMPARE(r[0].real("Kur_euro"), 49.9702);

    // The office typed its own dollar rate: kept unless told otherwise.
    {
        // The block scope closes this connection before the program runs again.
        auto db = db::Database::open(db::ConnectionSpec::fromText(dbFile));
        db->exec(QStringLiteral("update kurtablosu set Kur_usd = 43"));
    }
    run = test::runProgram(cli, {"kur", "--db", dbFile, "--dosya", good});
    // Exit code 3 reports the clash with the office's own value, and the row keeps 43.
    QCOMPARE(run.code, 3);
    QCOMPARE(rows()[0].real("Kur_usd"), 43.0);
    QCOMPARE(test::runProgram(cli, {"kur", "--db", dbFile, "--dosya", good, "--uzerine-yaz"}).code, 0);
    r = rows();
    // Overwriting replaces the row for that date rather than adding a second one.
    QCOMPARE(r.size(), std::size_t(1));
    QCOMPARE(r[0].real("Kur_usd"), 42.6888);
}

QTEST_GUILESS_MAIN(TestCliKur)
#include "tst_cli_kur.moc"
