// Enforcement offices' bank accounts: check digits, the entry checks of
// "Kaydet", and finding the account of a file's office, with or without an
// office number.

#include "testdb.h"

#include "files/checkdigits.h"
#include "files/ibanicra.h"

using namespace icra;

// Data-driven Qt Test cases: each *_data slot fills a table of rows, and the slot of the same name
// runs once per row, reading the columns with QFETCH.
class TestIbanIcra : public QObject {
    Q_OBJECT

private slots:
    // Rows of kind "tc" go to the identity-number check and rows of kind "iban" go to the IBAN
    // check; each bad row changes one thing about a good number.
    void checkDigits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("identity valid") << "tc" << "10000000146" << true;
        QTest::newRow("identity valid 2") << "tc" << "12345678950" << true;
        QTest::newRow("identity last digit wrong") << "tc" << "10000000147" << false;
        QTest::newRow("identity tenth digit wrong") << "tc" << "10000000156" << false;
        QTest::newRow("identity starting with 0") << "tc" << "01000000146" << false;
        QTest::newRow("identity of ten digits") << "tc" << "1000000014" << false;
        QTest::newRow("iban valid") << "iban" << "TR330006100519786457841326" << true;
        // The IBAN check accepts lower case and blanks, so it has to normalise the text before it
        // checks it.
        QTest::newRow("iban lower case, blanks") << "iban" << "tr33 0006 1005 1978 6457 8413 26" << true;
        QTest::newRow("iban one digit changed") << "iban" << "TR330006100519786457841327" << false;
        // Two adjacent digits are swapped, a change that the mod-97 check digits of an IBAN always
        // detect.
        QTest::newRow("iban digits swapped") << "iban" << "TR330006100519786457843126" << false;
        QTest::newRow("iban with a sign") << "iban" << "TR33000610051978645784132-" << false;
    }
    void checkDigits()
    {
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(kind == "tc" ? files::identityNumberValid(number) : files::ibanValid(number), valid);
    }

    // An empty expected message means the entries pass; any other value is the exact text the
    // check must return.
    void entryChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("message");
        const QString iban = "TR330006100519786457841326";
        QTest::newRow("complete") << "ANKARA" << "5" << iban << "Ziraat Kızılay" << QString();
        // An empty office number is allowed; such an office is stored without a number, as the
        // database test below shows.
        QTest::newRow("no number") << "BOLU" << "" << iban << "Halkbank Bolu" << QString();
        // A 25-character IBAN gets the same message as a missing name or branch, not a message of
        // its own.
        QTest::newRow("iban of 25") << "ANKARA" << "5" << iban.left(25) << "Ziraat" << files::kCheckTheEntries;
        // A name that is only a blank counts as empty.
        QTest::newRow("name empty") << " " << "5" << iban << "Ziraat" << files::kCheckTheEntries;
        QTest::newRow("branch empty") << "ANKARA" << "" << iban << "" << files::kCheckTheEntries;
        // For the number, 5 is accepted, while letters, 0 and the three-digit 100 all get
        // kOfficeNumberWrong.
        QTest::newRow("number not a number") << "ANKARA" << "5a" << iban << "Ziraat" << files::kOfficeNumberWrong;
        QTest::newRow("number zero") << "ANKARA" << "0" << iban << "Ziraat" << files::kOfficeNumberWrong;
        QTest::newRow("number of three digits") << "ANKARA" << "100" << iban << "Ziraat" << files::kOfficeNumberWrong;
    }
    void entryChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, iban);
        QFETCH(QString, branch);
        QFETCH(QString, message);
        QCOMPARE(files::checkOfficeAccount(name, number, iban, branch), message);
    }

    // One row per database engine, so the lookups below run against each engine.
    void officeWithoutNumberIsMatchedByNull_data() { test::addEngineRows(); }
    void officeWithoutNumberIsMatchedByNull()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        auto& db = t->db();
        const QString iban = "TR330006100519786457841326";
        // The key is 0 before saving; addOfficeAccount returns the key the database gives. The two
        // İzmir offices differ only in their number, and one of them has none.
        files::OfficeAccount single{0, "izmir", std::nullopt, iban, "Vakıfbank Konak"};
        files::OfficeAccount fifth{0, "İZMİR", 5, iban, "Ziraat Alsancak"};
        files::OfficeAccount other{0, "ADANA", 2, iban, "Halkbank"};
        single.key = files::addOfficeAccount(db, single);
        fifth.key = files::addOfficeAccount(db, fifth);
        other.key = files::addOfficeAccount(db, other);

        // An absent number is stored as SQL NULL, not as 0, and only the numberless office has
        // one.
        QCOMPARE(db.scalar("SELECT count(*) FROM IbanIcra WHERE Iban_IcraDairesiNo IS NULL").toInt(), 1);
        // "izmir" comes back as "İZMİR" because names are stored in Turkish capitals, where i
        // becomes dotted İ; the value is trimmed so trailing blanks in the column don't matter.
        QCOMPARE(db.scalar("SELECT Iban_IcraDairesiAdi FROM IbanIcra WHERE Iban_sira = ?", {single.key}).toString().trimmed(),
                 QStringLiteral("İZMİR"));
        // A lookup matches the name whatever its case, and a null number finds only the numberless
        // row, never the one numbered 5.
        const auto none = files::findOfficeAccount(db, "İZMİR", std::nullopt);
        QVERIFY(none);
        QCOMPARE(none->key, single.key);
        QVERIFY(!none->number);
        const auto five = files::findOfficeAccount(db, "izmir", 5);
        QVERIFY(five);
        QCOMPARE(five->key, fifth.key);
        QCOMPARE(five->branch, QStringLiteral("Ziraat Alsancak"));
        // There is no fallback: a number with no row of its own does not find the numberless
        // office, and a null number does not find ADANA's numbered row.
        QVERIFY(!files::findOfficeAccount(db, "İZMİR", 7));
        QVERIFY(!files::findOfficeAccount(db, "ADANA", std::nullopt));

        // The list: by name, then number, a place without number first.
        QList<int> order;
        // Expected order: ADANA before İZMİR, and within İZMİR the null number before 5.
        for (const auto& a : files::officeAccounts(db))
            order << a.key;
        QCOMPARE(order, (QList<int>{other.key, single.key, fifth.key}));

        // The version comes from a fresh lookup, so it matches the stored row when the delete
        // runs.
        files::deleteOfficeAccount(db, single.key, files::findOfficeAccount(db, "İZMİR", std::nullopt)->version);
        QVERIFY(!files::findOfficeAccount(db, "İZMİR", std::nullopt));
    }
};

// QTEST_GUILESS_MAIN starts only a QCoreApplication, since none of these tests opens a window.
QTEST_GUILESS_MAIN(TestIbanIcra)
#include "tst_ibanicra.moc"
