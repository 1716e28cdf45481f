// The office's lawyers, address and counter: the checks of "Ta&mam", the
// protection of lawyers in use, the district list and the counter's limits.

#include "testdb.h"

#include "shell/counter.h"
#include "shell/datelimits.h"
#include "shell/machinekind.h"
#include "shell/office.h"
#include "schema/rowconflict.h"

using namespace icra;
using shell::Lawyer;
using shell::Office;
namespace txt = shell::officeText;

namespace {
// Returns a Lawyer with only name, kind and vergi set and every other field at its default, so
// each data row below states just the three values the checks read.
Lawyer lawyer(const QString& name, int tip, const QString& vergi)
{
    Lawyer l;
    l.Avukat_adi = name;
    l.Avukat_tip = tip;
    l.Avukat_vergino = vergi;
    return l;
}
}  // namespace

// The database-backed slot runs once per engine row from test::addEngineRows; the other database
// slots build a fresh TestDb of their own, and the rest need no database.
class TestOffice : public QObject {
    Q_OBJECT

private slots:
    // Each row sets the TC column one digit away from 11 and the vergi column one digit away from
    // 10: "exact" has 11 and 10 digits, "short" 10 and 9, "long" 12 and 11. An empty value passes
    // both checks. A letter or a space with the right count fails with the same length message as
    // a wrong count.
    void fieldChecks_data()
    {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QString>("vergi");
        QTest::addColumn<bool>("tcOk");
        QTest::addColumn<bool>("vergiOk");
        QTest::newRow("empty") << "" << "" << true << true;
        QTest::newRow("exact") << "12345678901" << "1234567890" << true << true;
        QTest::newRow("short") << "1234567890" << "123456789" << false << false;
        QTest::newRow("long") << "123456789012" << "12345678901" << false << false;
        QTest::newRow("letters") << "1234567890A" << "12345 7890" << false << false;
    }
    void fieldChecks()
    {
        QFETCH(QString, tc);
        QFETCH(QString, vergi);
        QFETCH(bool, tcOk);
        QFETCH(bool, vergiOk);
        // An accepted value returns an empty QString and a refused one returns the field's message
        // text, so one compare checks both the outcome and the message.
        QCOMPARE(shell::checkTcKimlikNo(tc), tcOk ? QString() : txt::TcLength);
        QCOMPARE(shell::checkVergiNo(vergi), vergiOk ? QString() : txt::TaxLength);
    }

    // Only kind 0 with an empty vergi is expected to block. Kinds 1 and 2 pass without a number,
    // and a name of spaces alone counts as an empty row that is skipped.
    void doneNeedsTaxNumberOfPlainLawyers_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("vergi");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("no kind, no tax number") << 0 << "" << "Av. Can" << true;
        QTest::newRow("Sigortalı") << 1 << "" << "Av. Can" << false;
        QTest::newRow("Kurum Avukatı") << 2 << "" << "Av. Can" << false;
        QTest::newRow("tax number given") << 0 << "1234567890" << "Av. Can" << false;
        QTest::newRow("row without a name") << 0 << "" << "  " << false;
    }
    void doneNeedsTaxNumberOfPlainLawyers()
    {
        QFETCH(int, tip);
        QFETCH(QString, vergi);
        QFETCH(QString, name);
        QFETCH(bool, blocks);
        // The row under test is at index 1. Index 0 has kind 1 and never blocks. Index 2 has kind
        // 0 and no number, so it always blocks. The result is 1 when the middle row blocks, and
        // otherwise the walk reaches index 2.
        const std::vector<Lawyer> rows{lawyer(QStringLiteral("Av. Ece"), 1, {}), lawyer(name, tip, vergi),
                                       lawyer(QStringLiteral("Av. Nur"), 0, {})};
        // The walk stops at the first lawyer that blocks.
        QCOMPARE(shell::firstLawyerWithoutTaxNumber(rows), blocks ? 1 : 2);
        // The place check needs both province and district: with only ANKARA it returns
        // PlaceMissing, and adding ÇANKAYA makes it return an empty string. The address and phone
        // stay empty in both calls.
        QCOMPARE(shell::checkOfficePlace({{}, QStringLiteral("ANKARA"), {}, {}}), txt::PlaceMissing);
        QCOMPARE(shell::checkOfficePlace({{}, QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"), {}}), QString());
    }

    // One data row per database engine; ICRA_NEED_DB below sets up the engine named in the row, or
    // skips it when that engine cannot be reached.
    void lawyersAndOffice_data() { test::addEngineRows(); }
    void lawyersAndOffice()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        Office office(db);
        Lawyer a = lawyer(QStringLiteral("Av. Ali Kaya"), 1, {});
        a.Avukat_durum = true;
        a.Avukat_IbanHesapNo = QStringLiteral("TR000000000000000000000001");
        office.saveLawyer(a);
        Lawyer b = lawyer(QStringLiteral("Av. Şule Işık"), 0, QStringLiteral("1234567890"));
        office.saveLawyer(b);
        // saveLawyer writes the new key back into the passed object. The second save gets the
        // larger key, and lawyers() returns the two rows in that order below.
        QVERIFY(a.Avukat_sira > 0 && b.Avukat_sira > a.Avukat_sira);

        const std::vector<Lawyer> read = office.lawyers();
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[0].Avukat_adi, QStringLiteral("Av. Ali Kaya"));
        QCOMPARE(read[0].Avukat_tip, 1);
        QVERIFY(read[0].Avukat_durum);
        QCOMPARE(read[0].Avukat_IbanHesapNo, QStringLiteral("TR000000000000000000000001"));
        QCOMPARE(read[1].Avukat_tip, 0);  // no kind is stored as null

        // A second lawyer of the same name is refused, for new and changed rows alike.
        Lawyer twin = lawyer(QStringLiteral("Av. Ali Kaya"), 2, {});
        QVERIFY_THROWS_EXCEPTION(shell::DuplicateLawyerName, office.saveLawyer(twin));
        // The copy keeps its own existing key, so this refusal comes from the clash with the other
        // row's name on an update and not from an insert.
        Lawyer renamed = read[1];
        renamed.Avukat_adi = QStringLiteral("Av. Ali Kaya");
        QVERIFY_THROWS_EXCEPTION(shell::DuplicateLawyerName, office.saveLawyer(renamed));
        // Both refused saves leave the table as it was: two rows, the second still under its old
        // name.
        QCOMPARE(office.lawyers().size(), size_t(2));
        QCOMPARE(office.lawyers()[1].Avukat_adi, QStringLiteral("Av. Şule Işık"));

        // A lawyer acting for a creditor of a file is kept.
        db.exec("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                "Icradavacivekil_avukatsira) VALUES (?, ?, ?)",
                {7, 3, a.Avukat_sira});
        // The link row's other two keys, 7 and 3, are only values for that row; lawyerInUse is
        // expected to find the lawyer through its avukatsira column alone.
        QVERIFY(office.lawyerInUse(a.Avukat_sira));
        QVERIFY(!office.lawyerInUse(b.Avukat_sira));
        // b has not been saved again since its insert, so the Satir_surum it holds still matches
        // the stored row and the delete goes through.
        office.deleteLawyer(b.Avukat_sira, b.Satir_surum);
        QCOMPARE(office.lawyers().size(), size_t(1));

        // The office row is written once and then changed.
        QCOMPARE(office.office().Buro_il, QString());
        // The version passed is the one read from the office row before this save, so the save is
        // accepted.
        office.saveOffice({QStringLiteral("Atatürk Bulvarı No: 1"), QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"),
                           QStringLiteral("0312 000 00 00"), office.office().Satir_surum});
        // stale holds the version from the first save. The second save moves the stored version
        // on, so writing stale afterwards is refused.
        const shell::OfficeRow stale = office.office();
        office.saveOffice({QStringLiteral("Kızılay"), QStringLiteral("İZMİR"), QStringLiteral("KONAK"), {},
                           office.office().Satir_surum});
        // A row read before the last save is not written over it.
        QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, office.saveOffice(stale));
        // A single office row remains: both accepted saves changed it in place, and the refused
        // one wrote nothing.
        QCOMPARE(db.scalar("SELECT count(*) FROM buro").toInt(), 1);
        QCOMPARE(office.office().Buro_il, QStringLiteral("İZMİR"));
        QCOMPARE(office.office().Buro_adres, QStringLiteral("Kızılay"));
    }

    void districtsOfAProvince()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        // The seeded table is emptied so the lists below come only from the five rows inserted
        // here.
        db.exec("DELETE FROM iller");
        // Iller_ilceno 0 marks a province and any other number marks one of its districts;
        // districts are tied to their province by Iller_ilno, 6 or 35.
        const QVariantList rows[] = {{6, 0, "ANKARA"}, {6, 1, "ÇANKAYA"}, {6, 2, "ALTINDAĞ"}, {35, 0, "İZMİR"},
                                     {35, 1, "KONAK"}};
        for (const QVariantList& r : rows)
            db.exec("INSERT INTO iller (Iller_ilno, Iller_ilceno, Iller_adi) VALUES (?, ?, ?)", r);
        Office office(db);
        QCOMPARE(office.provinces(), (QStringList{"ANKARA", "İZMİR"}));
        // Districts come back sorted by name, not by number: ALTINDAĞ, number 2, comes before
        // ÇANKAYA, number 1.
        QCOMPARE(office.districts(QStringLiteral("ANKARA")), (QStringList{"ALTINDAĞ", "ÇANKAYA"}));
        QCOMPARE(office.districts(QStringLiteral("İZMİR")), QStringList{"KONAK"});
        // An empty province name matches no row and gives an empty list.
        QVERIFY(office.districts(QString()).isEmpty());
    }

    void counter()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        // With the table emptied, readCounter finds no row and reports exists as false.
        db.exec("DELETE FROM sayac");
        QVERIFY(!shell::readCounter(db).exists);
        // Both saves succeed with an empty message, and the second overwrites the single row
        // instead of adding one.
        QCOMPARE(shell::saveCounter(db, {2024, 15, false}), QString());
        QCOMPARE(shell::saveCounter(db, {2025, 16, true}), QString());
        QCOMPARE(db.scalar("SELECT count(*) FROM sayac").toInt(), 1);
        const shell::OfficeCounter c = shell::readCounter(db);
        QCOMPARE(c.Sayac_calismayili, 2025);
        QCOMPARE(c.Sayac_foyno, 16);

        // 32768 is refused with its own message, while 32767 is accepted further down, so 32767 is
        // the largest number the counter takes.
        QCOMPARE(shell::saveCounter(db, {2025, 32768, true}), shell::kCounterTooLarge);
        // A year after latestYear() is refused. Only the presence of a message is checked, not its
        // text.
        QVERIFY(!shell::saveCounter(db, {shell::latestYear() + 1, 1, true}).isEmpty());
        QCOMPARE(shell::saveCounter(db, {shell::latestYear(), 32767, true}), QString());
        QCOMPARE(shell::readCounter(db).Sayac_foyno, 32767);
        // The upper bound moves with the calendar.
        QCOMPARE(shell::latestDate(QDate(2031, 5, 4)), QDate(2032, 12, 31));
        // latestYear is the year of latestDate: for a day in 2031 both point to the end of 2032,
        // one year ahead of the date given.
        QCOMPARE(shell::latestYear(QDate(2031, 5, 4)), 2032);
    }

    // The configured name counts as this computer when it equals the computer name or has it
    // before a backslash. The comparison is case-sensitive, as the lower-case row shows, and an
    // empty name gives the client label.
    void serverOrClient_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("server");
        QTest::newRow("instance of this computer") << "BURO-PC\\VELTRAN" << true;
        QTest::newRow("this computer alone") << "BURO-PC" << true;
        QTest::newRow("other case") << "buro-pc\\VELTRAN" << false;
        QTest::newRow("another computer") << "SUNUCU\\VELTRAN" << false;
        QTest::newRow("not configured") << "" << false;
    }
    void serverOrClient()
    {
        QFETCH(QString, serverName);
        QFETCH(bool, server);
        // The second argument is this computer's name, and the function returns one of the two
        // labels compared here.
        QCOMPARE(shell::machineKind(serverName, QStringLiteral("BURO-PC")),
                 server ? QStringLiteral("SUNUCU BİLGİSAYAR") : QStringLiteral("İSTEMCİ BİLGİSAYAR"));
    }
};

QTEST_GUILESS_MAIN(TestOffice)
#include "tst_office.moc"
