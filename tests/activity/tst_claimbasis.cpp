// The records a claim rests on: the required fields of a judgment by kind,
// one row per file, the province and district entry of the rent record, the
// old-lira penalty clause, the marks of "T. Dayanağı" and the judgment a
// 05301 file needs before it is saved.

#include "activity/claimbasis.h"
#include "activityfixtures.h"
#include "schema/rowconflict.h"
#include "files/filerecord.h"
#include "shell/currentfile.h"
#include "shell/navigation.h"

#include <QTest>

using namespace icra;
using namespace icra::activity;

namespace {

// Builds a QDate from year, month and day so the many literal dates in these tests fit on one
// line.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

}  // namespace

// Qt Test class whose private slots each run as one test; a slot with a matching _data slot runs
// once per row that slot adds.
class TstClaimBasis : public QObject {
    Q_OBJECT
private slots:
    void requiredJudgmentFields_data();
    void requiredJudgmentFields();
    // test::addEngineRows supplies the engine rows, so this test runs once per database engine and
    // fetches "engine" to open that database.
    void judgmentOneRowPerFile_data() { test::addEngineRows(); }
    void judgmentOneRowPerFile();
    void provinceAndDistrict_data() { test::addEngineRows(); }
    void provinceAndDistrict();
    void rentRequiredFields();
    void penaltyCurrencyByFilingDate();
    void basisMarksByTypeAndPresence_data();
    void basisMarksByTypeAndPresence();
    void judgmentNeededBeforeSaving();
    void twoWorkstationsOnOneRecord_data() { test::addEngineRows(); }
    void twoWorkstationsOnOneRecord();
};

// Kind is passed as an int: 0 is the court rows, 1 notary, 2 arbitration and 3 the other kind;
// missing is the JudgmentField expected as the first gap, or None.
void TstClaimBasis::requiredJudgmentFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("issuer");
    QTest::addColumn<QString>("docket");
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("missing");
    const QDate d(2023, 6, 1);
    const int none = int(JudgmentField::None);
    QTest::newRow("court complete") << 0 << "ANKARA 3. ASLİYE" << "2022/15" << "" << d << none;
    QTest::newRow("court without docket") << 0 << "ANKARA 3. ASLİYE" << "" << "" << d << int(JudgmentField::Docket);
    QTest::newRow("court without issuer") << 0 << "" << "2022/15" << "" << d << int(JudgmentField::Issuer);
    // Issuer and docket are filled, so the invalid date is the only gap and Date is expected.
    QTest::newRow("court without date") << 0 << "X" << "2022/15" << "" << QDate() << int(JudgmentField::Date);
    QTest::newRow("notary: journal number optional") << 1 << "BEYOĞLU 5. NOTERLİĞİ" << "" << "" << d << none;
    QTest::newRow("notary without issuer") << 1 << "" << "" << "" << d << int(JudgmentField::Issuer);
    // Arbitration needs a decision number but not a docket, so an empty decision alone gives
    // Decision; the next row fills only the decision and passes.
    QTest::newRow("arbitration: decision required") << 2 << "TAHKİM" << "" << "" << d << int(JudgmentField::Decision);
    QTest::newRow("arbitration: docket optional") << 2 << "TAHKİM" << "" << "7" << d << none;
    QTest::newRow("other") << 3 << "SGK" << "" << "" << d << none;
}

// The first empty required field by the labels of the kind, checked in the
// order docket, decision, issuer, date.
void TstClaimBasis::requiredJudgmentFields()
{
    QFETCH(int, kind);
    QFETCH(QString, issuer);
    QFETCH(QString, docket);
    QFETCH(QString, decision);
    QFETCH(QDate, date);
    QFETCH(int, missing);
    JudgmentRecord r;
    r.kind = JudgmentKind(kind);
    r.issuer = issuer;
    r.docketNumber = docket;
    r.decisionNumber = decision;
    r.date = date;
    QCOMPARE(int(missingJudgmentField(r)), missing);
    const JudgmentLabels l = judgmentLabels(JudgmentKind(kind));
    // The place label shows only for kind 0, and the docket label for kinds 0 and 2; the
    // arbitration row with an empty docket still passes, so a shown docket is not always a
    // required one.
    QCOMPARE(l.placeShown, kind == 0);
    QCOMPARE(l.docketShown, kind == 0 || kind == 2);
}

void TstClaimBasis::judgmentOneRowPerFile()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    // A new file has no judgment yet, so the load gives an empty result.
    QVERIFY(!loadJudgment(t->db(), file));
    JudgmentRecord r;
    r.kind = JudgmentKind::Noter;
    r.issuer = QStringLiteral("BEYOĞLU 5. NOTERLİĞİ");
    r.date = D(2023, 2, 3);
    saveJudgment(t->db(), file, r);
    // Saving again for the same file with one more field must update the row; the count by
    // Ilam_sira in icrailam checks that there is still exactly one.
    r.decisionNumber = QStringLiteral("12345");
    saveJudgment(t->db(), file, r);
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icrailam"), QStringLiteral("Ilam_sira"), file), 1);
    const auto back = loadJudgment(t->db(), file);
    QVERIFY(back);
    // Noter is stored and read back as kind 1, the same number the notary rows above use.
    QCOMPARE(int(back->kind), 1);
    QCOMPARE(back->decisionNumber, QStringLiteral("12345"));
    QCOMPARE(back->date, D(2023, 2, 3));
}

// Completion from the typed start (Turkish capitals, wildcards taken
// literally), exact names on leaving, districts only of their province
// (the delivered province table).
void TstClaimBasis::provinceAndDistrict()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    db::Database& db = t->db();
    const auto ist = completeProvince(db, QStringLiteral("ist"));
    QVERIFY(ist);
    QCOMPARE(ist->name, QStringLiteral("İSTANBUL"));
    QCOMPARE(ist->province, 34);
    // The SQL wildcards % and _ are matched as plain characters, so neither finds a province.
    QVERIFY(!completeProvince(db, QStringLiteral("%")));
    QVERIFY(!completeProvince(db, QStringLiteral("_NKARA")));
    // A quote in the typed text is matched as part of the name, so this finds nothing.
    QVERIFY(!completeProvince(db, QStringLiteral("ANKARA' OR '1'='1")));
    // Lower-case "şiş" completes to ŞİŞLİ, so matching folds Turkish case (ş to Ş, i to İ) before
    // comparing.
    QCOMPARE(completeDistrict(db, 34, QStringLiteral("şiş")).value_or(QString()), QStringLiteral("ŞİŞLİ"));
    // District lookups are limited to the given province: a district of province 34 is not found
    // under province 6.
    QVERIFY(!completeDistrict(db, 6, QStringLiteral("KAD")));
    QCOMPARE(provinceNumber(db, QStringLiteral("izmir")).value_or(0), 35);
    // provinceNumber accepts only province names; a district name gives nothing.
    QVERIFY(!provinceNumber(db, QStringLiteral("KONAK")));
    // districtOf also folds case, so mixed-case Kadıköy matches in province 34 but not in province
    // 6.
    QVERIFY(districtOf(db, 34, QStringLiteral("Kadıköy")));
    QVERIFY(!districtOf(db, 6, QStringLiteral("KADIKÖY")));
}

void TstClaimBasis::rentRequiredFields()
{
    RentRecord r{QStringLiteral("Atatürk Cad. 5"), {}, D(2022, 1, 1), QStringLiteral("1 yıl"), D(2023, 1, 1),
                 D(2021, 12, 20), 12000, 15, 30, QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA")};
    // The fully filled record is the base that each copy below changes in one field.
    QVERIFY(rentComplete(r));
    RentRecord noStamp = r;
    noStamp.stamp.reset();  // left empty
    QVERIFY(!rentComplete(noStamp));
    // Setting stamp and requiredStamp to 0 keeps the record complete, so the check asks whether a
    // value is present, not whether it is non-zero.
    RentRecord unstamped = r;  // an unstamped contract: 0 is a value
    unstamped.stamp = 0;
    unstamped.requiredStamp = 0;
    QVERIFY(rentComplete(unstamped));
    RentRecord noDistrict = r;
    noDistrict.district.clear();
    QVERIFY(!rentComplete(noDistrict));
    RentRecord noEnd = r;
    noEnd.end = {};
    QVERIFY(!rentComplete(noEnd));
    // Clearing the address keeps the record complete, so address is not among the required fields.
    r.address.clear();  // not marked
    QVERIFY(rentComplete(r));
}

void TstClaimBasis::penaltyCurrencyByFilingDate()
{
    // The cut-off falls between 31.12.2004 and 01.01.2005, and an invalid filing date counts as
    // not old lira.
    QVERIFY(penaltyInOldLira(D(2004, 12, 31)));
    QVERIFY(!penaltyInOldLira(D(2005, 1, 1)));
    QVERIFY(!penaltyInOldLira(QDate()));
}

void TstClaimBasis::basisMarksByTypeAndPresence_data()
{
    QTest::addColumn<QString>("type");
    // Each column holds letters in the fixed order i, m, s, k, matching how the letters lambda
    // builds its string.
    QTest::addColumn<QString>("shown");   // i(lam) m(erhun) s(ozlesme) k(ira)
    QTest::addColumn<QString>("saved");   // records written
    QTest::addColumn<QString>("marked");  // items marked as present
    QTest::newRow("rent type, none yet") << "05101" << "k" << "" << "";
    QTest::newRow("rent type, rent saved") << "05101" << "k" << "k" << "k";
    // 04904 shows contract and rent; only the contract is saved, so only it is marked.
    QTest::newRow("04904: rent and contract") << "04904" << "sk" << "s" << "s";
    QTest::newRow("15101: judgment and pledge") << "15101" << "im" << "im" << "im";
    // The file has a judgment, but 16301 shows only the contract, so nothing is marked.
    QTest::newRow("16301 contract") << "16301" << "s" << "i" << "";
    QTest::newRow("general type shows nothing") << "04901" << "s" << "" << "";
    QTest::newRow("05301 judgment") << "05301" << "i" << "i" << "i";
}

// The items shown by proceeding type, marked when the file has the record
// (a record of an item not shown marks nothing).
void TstClaimBasis::basisMarksByTypeAndPresence()
{
    QFETCH(QString, type);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    QFETCH(QString, marked);
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    db::Database& db = t->db();
    const qint64 file = test::addFile(db, D(2024, 3, 1));
    // Default-built records are saved, so having a row counts as present, whatever its fields
    // hold.
    if (saved.contains(QLatin1Char('i')))
        saveJudgment(db, file, {});
    if (saved.contains(QLatin1Char('m')))
        savePledge(db, file, {QStringLiteral("Araç"), {}});
    if (saved.contains(QLatin1Char('s')))
        saveContract(db, file, {QStringLiteral("Cezai şart"), 0, 1000});
    if (saved.contains(QLatin1Char('k')))
        saveRent(db, file, {});
    // Turns the four flags into letters in fixed order so one QCOMPARE against a data string
    // checks all of them.
    auto letters = [](const shell::ClaimBasisItems& b) {
        QString s;
        if (b.ilam) s += QLatin1Char('i');
        if (b.merhun) s += QLatin1Char('m');
        if (b.sozlesme) s += QLatin1Char('s');
        if (b.kira) s += QLatin1Char('k');
        return s;
    };
    const shell::ClaimBasisItems items = shell::claimBasisItemsFor(type);
    QCOMPARE(letters(items), shown);
    // claimBasisRecords takes the shown items and keeps only those with a saved record, which is
    // why a record of an item not shown marks nothing.
    QCOMPARE(letters(shell::claimBasisRecords(db, file, items)), marked);
}

// A 05301 file is not saved until it has its judgment record.
void TstClaimBasis::judgmentNeededBeforeSaving()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    db::Database& db = t->db();
    const qint64 file = test::addFile(db, D(2024, 3, 1));
    // The proceeding type is set directly in the icra row so the header loaded next carries 05301.
    db.exec(QStringLiteral("UPDATE icra SET Icra_takiptip = '05301' WHERE Icra_sira = ?"), {file});
    shell::FileHeader h = *shell::loadFileHeader(db, file);
    // The window callback always answers true, so the outcome depends only on whether the judgment
    // exists.
    const auto windows = [](files::BasisRecord) { return true; };
    QCOMPARE(int(files::saveFile(*session, h, false, {}, windows)), int(files::SaveOutcome::OpenJudgmentWindow));

    JudgmentRecord r;
    r.issuer = QStringLiteral("ANKARA 3. ASLİYE TİCARET");
    r.docketNumber = QStringLiteral("2022/15");
    r.date = D(2023, 6, 1);
    // The kind is left at its default; issuer, docket and date are enough for saving to go past
    // the judgment step.
    saveJudgment(db, file, r);
    QVERIFY(files::saveFile(*session, h, false, {}, windows) != files::SaveOutcome::OpenJudgmentWindow);
}

QTEST_GUILESS_MAIN(TstClaimBasis)
// A and B open the same record; A saves; B's save is refused and B, having
// read the record again, saves. A record created elsewhere after B opened a
// file without one is not overwritten either.
void TstClaimBasis::twoWorkstationsOnOneRecord()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 1));
    // A second connection to the same database plays workstation B.
    auto other = t->connectAgain();
    db::Database& a = t->db();
    db::Database& b = *other;

    // A file with no contract record reads as version 0 on both connections.
    const int noneA = recordVersion(a, ClaimBasisTable::Contract, file);
    const int noneB = recordVersion(b, ClaimBasisTable::Contract, file);
    QCOMPARE(noneA, 0);
    int versionA = saveContract(a, file, {QStringLiteral("A'nın metni"), 0, 1000}, noneA);
    // B still holds version 0, but A has created the record since, so B's save is refused and does
    // not overwrite it.
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, saveContract(b, file, {QStringLiteral("B"), 0, 5}, noneB));

    int versionB = recordVersion(b, ClaimBasisTable::Contract, file);
    QCOMPARE(versionB, versionA);
    // Each save returns the new version, which A passes to its next save.
    versionA = saveContract(a, file, {QStringLiteral("A'nın ikinci metni"), 0, 1500}, versionA);
    try {
        saveContract(b, file, {QStringLiteral("B'nin metni"), 0, 2000}, versionB);
        QFAIL("a contract changed on the other workstation was overwritten");
    } catch (const db::RowChangedElsewhere& e) {
        // The refusal carries a Turkish message saying the record was changed on another
        // workstation.
        QVERIFY(e.text().contains(QStringLiteral("başka bir iş istasyonunda")));
    }
    QCOMPARE(loadContract(b, file)->text, QStringLiteral("A'nın ikinci metni"));
    // Only after reading the current version again can B's save go through, and A then reads B's
    // penalty of 2000.
    versionB = recordVersion(b, ClaimBasisTable::Contract, file);
    saveContract(b, file, {QStringLiteral("B'nin metni"), 0, 2000}, versionB);
    QCOMPARE(loadContract(a, file)->penalty, 2000.0);
}

#include "tst_claimbasis.moc"
