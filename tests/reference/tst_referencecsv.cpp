// The strict CSV reader of the reference files: what it accepts, where it
// says a file is wrong, and how it reads typed cells.

#include "schema/reference/csv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace icra::reference;

namespace {

// Header every parse in this file expects; a first line whose comma-split names differ is refused,
// as the semicolon row of refusesMalformedFiles_data shows.
const QStringList kHeader{"valid_from", "name", "rate"};

// Returns the DataError text, or an empty string when parseCsv accepts the bytes. A wrongly
// accepted row then fails the startsWith check instead of passing. Exceptions of other types are
// not caught.
QString errorOf(const QByteArray& bytes)
{
    try {
        parseCsv(bytes, "x.csv", kHeader);
    } catch (const DataError& e) {
        return e.text();
    }
    return {};
}

}  // namespace

class TestReferenceCsv : public QObject {
    Q_OBJECT

private slots:
    void readsQuotedFieldsAndLineEndings()
    {
        const QByteArray bytes = "\xEF\xBB\xBF"  // byte-order mark of a spreadsheet export
                                 "valid_from,name,rate\r\n"
                                 "2024-06-01, YASAL ,24\r\n"
                                 "2024-07-01,\"A, \"\"B\"\"\nC\",1.5\n"
                                 "2024-08-01,\"\",\n"
                                 "\n\n";
        const CsvTable t = parseCsv(bytes, "x.csv", kHeader);
        // Three records: the two empty lines at the end add none, while a blank line between
        // records is refused (see "blank line inside").
        QCOMPARE(t.records.size(), size_t(3));
        // The spaces around the unquoted " YASAL " are trimmed.
        QCOMPARE(t.records[0].text("name"), QString("YASAL"));
        // Inside quotes the comma and the newline are kept, and each doubled quote becomes one.
        QCOMPARE(t.records[1].text("name"), QString("A, \"B\"\nC"));
        QCOMPARE(t.records[1].number("rate"), 1.5);
        // A record after a field that spans two lines starts on line 5.
        QCOMPARE(t.records[2].line(), 5);
        // The quoted "" and the cell after the last comma both read as empty, and optionalNumber
        // gives no value instead of throwing.
        QVERIFY(t.records[2].isEmpty("name"));
        QVERIFY(!t.records[2].optionalNumber("rate"));
        QCOMPARE(t.records[0].date("valid_from"), QDate(2024, 6, 1));
    }

    void refusesMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");  // part of the message
        const QByteArray h = "valid_from,name,rate\n";
        QTest::newRow("empty file") << QByteArray() << "başlık satırı yok";
        QTest::newRow("other header") << QByteArray("valid_from;name;rate\n") << "başlık satırı";
        QTest::newRow("missing field") << h + "2024-01-01,A\n" << "satır 2: 3 alan bekleniyordu, 2 bulundu";
        QTest::newRow("extra field") << h + "2024-01-01,A,1,\n" << "satır 2: 3 alan bekleniyordu, 4 bulundu";
        QTest::newRow("open quote") << h + "2024-01-01,\"A,1\n" << "satır 2: kapanmayan tırnak";
        QTest::newRow("text after quote") << h + "2024-01-01,\"A\"x,1\n" << "satır 2: tırnak içindeki";
        QTest::newRow("quote inside") << h + "2024-01-01,A\"B,1\n" << "satır 2: tırnaksız alanda";
        QTest::newRow("blank line inside") << h + "2024-01-01,A,1\n\n2024-02-01,B,2\n" << "satır 3: boş satırdan";
        QTest::newRow("lone CR") << h + "2024-01-01,A,1\r2024-02-01,B,2\n" << "satır 2: satır sonunda tek başına CR";
        QTest::newRow("not UTF-8") << h + "2024-01-01,A,1\n2024-02-01,\xDE""AHIN,1\n" << "satır 3: UTF-8 olmayan";
        QTest::newRow("not UTF-8 in a quoted field")
            << h + "2024-01-01,\"A\nB\xFE\",1\n" << "satır 3: UTF-8 olmayan";
    }
    // Every message must begin with the source name given to parseCsv, here "x.csv".
    void refusesMalformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString error = errorOf(bytes);
        QVERIFY2(error.startsWith("x.csv") && error.contains(expected), qPrintable(error));
    }

    // These files parse; the fault shows only when date() or number() reads the cell. Dates must
    // be yyyy-MM-dd with two-digit month and day and a real day. Numbers take a dot decimal point
    // and no grouping.
    void refusesMalformedCells_data()
    {
        QTest::addColumn<QString>("dateCell");
        QTest::addColumn<QString>("rateCell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no such day") << "2024-02-30" << "1" << "valid_from sütunu: \"2024-02-30\" tarih değil";
        QTest::newRow("day first") << "01.02.2024" << "1" << "valid_from sütunu: \"01.02.2024\" tarih değil";
        QTest::newRow("short date") << "2024-2-1" << "1" << "tarih değil";
        QTest::newRow("empty date") << "" << "1" << "valid_from sütunu: boş olamaz";
        QTest::newRow("decimal comma") << "2024-02-01" << "4,55" << "rate sütunu: \"4,55\" sayı değil";
        QTest::newRow("thousands dot") << "2024-02-01" << "1.234.5" << "sayı değil";
        QTest::newRow("word") << "2024-02-01" << "yüzde 5" << "sayı değil";
    }
    void refusesMalformedCells()
    {
        QFETCH(QString, dateCell);
        QFETCH(QString, rateCell);
        QFETCH(QString, expected);
        // The rate cell is quoted, so "4,55" stays one field instead of making four fields and
        // failing at parse time.
        const QByteArray bytes = "valid_from,name,rate\n" + dateCell.toUtf8() + ",A,\"" + rateCell.toUtf8() + "\"\n";
        const CsvTable t = parseCsv(bytes, "x.csv", kHeader);
        try {
            // The date is read first, so the rate rows (all with a valid date) reach number(). If
            // both reads succeed, QFAIL ends the test.
            t.records.front().date("valid_from");
            t.records.front().number("rate");
            QFAIL("the cell was accepted");
        } catch (const DataError& e) {
            // The prefix carries file and record line, before the column and value.
            QVERIFY2(e.text().startsWith("x.csv, satır 2, ") && e.text().contains(expected), qPrintable(e.text()));
        }
    }

    // A file is read as it streams in: records that span lines, a
    // byte-order mark and many rows come out as from the bytes in memory.
    void readsAFileLikeItsBytes()
    {
        QTemporaryDir dir;
        QByteArray bytes = "\xEF\xBB\xBFvalid_from,name,rate\r\n";
        for (int i = 0; i < 20000; ++i)
            bytes += "2024-01-01,\"İSİM\n" + QByteArray::number(i) + "\",1.5\r\n";
        QFile f(dir.filePath("buyuk.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const CsvTable t = readCsvFile(f.fileName(), kHeader);
        QCOMPARE(t.records.size(), size_t(20000));
        QCOMPARE(t.records.back().text("name"), QString("İSİM\n19999"));
        QCOMPARE(t.records.back().line(), 2 + 2 * 19999);
        // source is the bare file name, without the temporary directory.
        QCOMPARE(t.source, QString("buyuk.csv"));
    }

    // flag() takes "1" and "0" and throws on "2". integer() takes "-3" but throws on "1.5". A
    // column missing from the header throws rather than reading as empty.
    void readsFlagsAndWholeNumbers()
    {
        const CsvTable t = parseCsv("a,b\n1,0\n2,-3\n", "y.csv", {"a", "b"});
        QVERIFY(t.records[0].flag("a"));
        QVERIFY(!t.records[0].flag("b"));
        QCOMPARE(t.records[1].integer("b"), -3);
        QVERIFY_THROWS_EXCEPTION(DataError, t.records[1].flag("a"));
        QVERIFY_THROWS_EXCEPTION(DataError, t.records[0].text("c"));
        // The parse succeeds. Only integer() on "1.5" throws, and the "x" cell is never read.
        QVERIFY_THROWS_EXCEPTION(DataError, parseCsv("a,b\n1.5,x\n", "y.csv", {"a", "b"}).records[0].integer("a"));
    }
};

QTEST_APPLESS_MAIN(TestReferenceCsv)
#include "tst_referencecsv.moc"
