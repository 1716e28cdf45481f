// Initial costs, advance fee, stamp duty, collection fee, lawyer's fee and
// the filing totals with their list.

#include "calc/fees.h"
#include "calc/filingtotals.h"
#include "calc/account.h"
#include "calc/lawyerfee.h"
#include "calc/rates.h"
#include "calcfixtures.h"

#include <QTest>

using namespace icra::calc;
using namespace icra::calc::test;

// Fixed parameters, tariff brackets and claim items go in, and the fee and total figures that the
// calc functions return are checked against hand-worked amounts. Each slot builds its own
// FileInputs through the plainFile and item fixtures, or a FileRow and Parameters by hand, so no
// state passes between slots. The helpers fees2015 and tariffFile supply a shared fee set and a
// two-bracket lawyer tariff, and captions flattens rows for whole-list comparison. Data-driven
// slots pair a `_data` table with a body that fetches its columns and makes one call. The later
// slots go from filing totals to the figure list and then to the main window's summary rows, which
// reuse the list's filing rows.
class TestFees : public QObject {
    Q_OBJECT

private slots:
    void initialCostRows();
    void advanceFee_data();
    void advanceFee();
    void stampDuty();
    void sumOfInitialCosts_data();
    void sumOfInitialCosts();
    void collectionFee_data();
    void collectionFee();

    void lawyerFee_data();
    void lawyerFee();
    void lawyerFeeFollowsTariffOfCalculationDate();
    void lawyerFeeMinimumTable_data();
    void lawyerFeeMinimumTable();
    void lawyerFeeOfATariffNotKnown();
    void unknownFeesAreNotZero();
    void unknownParametersOfTheDate();
    void accountNamesWhatIsMissing();

    void billsAndCheques();
    void judgmentFileListsClaimTypes();
    void foreignCurrencyFile();
    void attachmentBeforeOrAfterFiling();
    void oldUnitSumsAreWhole();
    void bankAndWaterClaims();

    void summaryRowsOfALiraFile();
    void summaryRowsOfAForeignCurrencyFile();
    void summaryRowsByClaimKind();
};

namespace {

// A fee set in new lira. pesinharc 0.5 works as a percentage in the advance-fee rows: 12 345.67 ×
// 0.5 / 100 = 61.728, expected as 61.73. dosyamasrafi is an explicit 0, so that its row still
// appears with a zero amount.
Parameters fees2015()
{
    Parameters p;
    p.Parametre_basvuruharci = M("27.70");
    p.Parametre_vekaletharci = M("4.10");
    p.Parametre_baropulu = M("6.50");
    p.Parametre_dosyamasrafi = M("0");
    p.Parametre_postagideri = M("10");
    p.Parametre_evrakgideri = M("2");
    p.Parametre_pesinharc = M("0.5");
    return p;
}

// Tariff dated before the file's filing and calculation dates, with two brackets. The second
// bracket's value 6750 is the fee for the first 45 000 at 15 %, so 50 000 gives 6750 + 5 000 × 14
// % = 7450.
FileInputs tariffFile(const char* total)
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 6, 1));
    // Each tuple is position, lower bound, upper bound, rate in percent and the fee already earned
    // below the bracket.
    for (auto [pos, low, high, rate, value] : {std::tuple{1, "1", "45000", "15", "0"},
                                               std::tuple{2, "45001", "90000", "14", "6750"}}) {
        TariffBracket b;
        b.Parametreav_tarih = D(2015, 1, 1);
        b.Parametreav_pos = pos;
        b.Parametreav_dilimalt = M(low);
        b.Parametreav_dilimust = M(high);
        b.Parametreav_oran = M(rate);
        b.Parametreav_deger = M(value);
        in.tariff.push_back(b);
    }
    Q_UNUSED(total);
    return in;
}

// "caption|currency" of each row.
QStringList captions(const std::vector<FilingFigureRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.adi + QLatin1Char('|') + r.parabirimi;
    return out;
}

}  // namespace

void TestFees::initialCostRows()
{
    FileInputs in = plainFile(QStringLiteral("04901"), D(2015, 5, 1));
    // Two debtors double the per-file postage and paperwork parameters: 10 and 2 become the
    // expected 20 and 4, and PostalCost carries the same 20.
    in.debtorCount = 2;
    AccountFigures f;
    const auto rows = WriteInitialCosts(in, fees2015(), f);
    const QStringList captions = {"BAŞVURU HARCI", "VEKALET HARCI", "BARO PULU",  "DOSYA MASRAFI",
                                  "POSTA GİDERİ",  "EVRAK GİDERİ",  "DAMGA PULU"};
    // Row order is fixed: stamp duty is always the seventh row (index 6), even when it is 0 for a
    // file with no bills.
    const std::vector<Money> amounts = {M("27.70"), M("4.10"), M("6.50"), M("0"), M("20"), M("4"), M("0")};
    QCOMPARE(rows.size(), std::size_t(7));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].Ilkmasraf_aciklama, captions[int(i)]);
        QCOMPARE(rows[i].Ilkmasraf_tutar, amounts[i]);
    }
    QCOMPARE(f.PostalCost, M("20"));

    // An old-unit file: the fixed fees in old lira.
    in.file.Icra_takiptarihi = D(2004, 5, 1);
    const auto old = WriteInitialCosts(in, fees2015(), f);
    QCOMPARE(old[0].Ilkmasraf_tutar, M("27700000"));
    QCOMPARE(old[4].Ilkmasraf_tutar, M("20000000"));

    // A bill file pays stamp duty on its bills.
    FileInputs bills = plainFile(QStringLiteral("16301"), D(2015, 5, 1));
    // Only the bill counts: 10 000 × 0.75 % = 75, plus the fixed part 1 500 000 old lira = 1.50,
    // gives 76.50. The 5 000 cheque adds nothing.
    bills.items.push_back(item(ClaimTable::Tip16301, "10000", D(2015, 1, 1), 7));
    bills.items.push_back(item(ClaimTable::Tip16302, "5000", D(2015, 1, 1), 7));  // a cheque pays none
    Parameters p = fees2015();
    p.Parametre_damgapulu1 = M("0.75");
    p.Parametre_damgapulu2 = M("1500000");
    QCOMPARE(WriteInitialCosts(bills, p, f)[6].Ilkmasraf_tutar, M("76.50"));
}

void TestFees::advanceFee_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<Money>("filingTotalTl");
    QTest::addColumn<Money>("fee");
    QTest::newRow("ordinary claim") << "04901" << D(2015, 5, 1) << M("12345.67") << M("61.73");
    QTest::newRow("judgment: none") << "05301" << D(2015, 5, 1) << M("10000") << M("0");
    QTest::newRow("delivery by judgment: none") << "05401" << D(2015, 5, 1) << M("10000") << M("0");
    QTest::newRow("mortgage of judgment: none") << "15101" << D(2015, 5, 1) << M("10000") << M("0");
    QTest::newRow("mortgage without judgment") << "15201" << D(2015, 5, 1) << M("10000") << M("50");
    // 246 913 560 × 0.5 % = 1 234 567.8. Old-unit files round this down to a multiple of 100 000,
    // giving 1 200 000.
    QTest::newRow("old unit: cut to 100 000") << "04901" << D(2004, 5, 1) << M("246913560") << M("1200000");
}

void TestFees::advanceFee()
{
    QFETCH(QString, type);
    QFETCH(QDate, filed);
    QFETCH(Money, filingTotalTl);
    QFETCH(Money, fee);
    FileRow file;
    file.Icra_takiptip = type;
    file.Icra_takiptarihi = filed;
    QCOMPARE(ComputeAdvanceFee(file, filingTotalTl, fees2015()), fee);
    // The first save computes it the same way.
    FileInputs in = plainFile(type, filed);
    AccountFigures f;
    f.FilingTotalTl = filingTotalTl;
    WriteInitialCosts(in, fees2015(), f);
    QCOMPARE(f.AdvanceFee, fee);
}

void TestFees::stampDuty()
{
    Parameters p;
    p.Parametre_damgapulu1 = M("0.75");
    // The fixed part is stored in old lira and divided by 1 000 000 for a new-lira file, so 1 500
    // 000 adds 1.50.
    p.Parametre_damgapulu2 = M("1500000");  // kept in old lira
    FileRow file;
    file.Icra_takiptarihi = D(2015, 1, 1);
    QCOMPARE(StampDutyFor(file, M("10000"), p), M("76.50"));
    // A zero total gives 0, not the fixed 1.50. The fixed part is only added when there is
    // something to stamp.
    QCOMPARE(StampDutyFor(file, M("0"), p), M("0"));
    file.Icra_takiptarihi = D(2004, 1, 1);
    // For a 2004 file both parts stay in old lira: 10 000 000 000 × 0.75 % = 75 000 000, plus 1
    // 500 000, gives 76 500 000.
    QCOMPARE(StampDutyFor(file, M("10000000000"), p), M("76500000"));
}

void TestFees::sumOfInitialCosts_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<Money>("stored");
    QTest::addColumn<Money>("sum");
    // The expected sum is always in the unit of the filing date, whichever unit the stored figure
    // is in. A file filed in 2005 turns 62 300 000 into 62.30, and one filed in 2004 turns 62.30
    // into 62 300 000.
    QTest::newRow("new file, new lira") << D(2015, 1, 1) << M("62.30") << M("62.30");
    QTest::newRow("new file, old lira rows") << D(2005, 2, 1) << M("62300000") << M("62.30");
    QTest::newRow("old file, old lira") << D(2004, 1, 1) << M("62300000") << M("62300000");
    QTest::newRow("old file, new lira rows") << D(2004, 1, 1) << M("62.30") << M("62300000");
}

void TestFees::sumOfInitialCosts()
{
    QFETCH(QDate, filed);
    QFETCH(Money, stored);
    QFETCH(Money, sum);
    FileRow file;
    file.Icra_takiptarihi = filed;
    QCOMPARE(SumOfInitialCosts(file, stored), sum);
}

void TestFees::collectionFee_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<Money>("total");
    QTest::addColumn<Money>("rate");
    QTest::addColumn<Money>("fee");
    // Stages "0", "1" and "2" select tahsilharci1, 2 and 3 as the percentage of the total: 10 000
    // × 4.55 % = 455.
    QTest::newRow("before seizure") << "0" << false << M("10000") << M("4.55") << M("455");
    QTest::newRow("after seizure") << "1" << false << M("10000") << M("9.10") << M("910");
    QTest::newRow("after sale") << "2" << false << M("10000") << M("11.38") << M("1138");
    // Collection outside the office halves the fee at the same rate: 1138 / 2 = 569.
    QTest::newRow("outside the office: half") << "2" << true << M("10000") << M("11.38") << M("569");
    // 561.73 halved is 280.865: the exact half goes to the even cent.
    QTest::newRow("half of an odd cent") << "0" << true << M("12345.67") << M("4.55") << M("280.86");
    // A stage outside "0" to "2" gives both rate and fee 0 rather than an error.
    QTest::newRow("unknown stage") << "7" << false << M("10000") << M("0") << M("0");
}

void TestFees::collectionFee()
{
    QFETCH(QString, stage);
    QFETCH(bool, outside);
    QFETCH(Money, total);
    QFETCH(Money, rate);
    QFETCH(Money, fee);
    // Only the three rate parameters are set. The other fields of Parameters play no part in the
    // collection fee.
    Parameters p;
    p.Parametre_tahsilharci1 = M("4.55");
    p.Parametre_tahsilharci2 = M("9.10");
    p.Parametre_tahsilharci3 = M("11.38");
    FileRow file;
    file.Icra_takiptarihi = D(2015, 1, 1);
    file.Icra_tahsilharci = stage;
    file.Icra_tahsilharciharicen = outside;
    const CollectionFeeResult r = ComputeCollectionFee(file, total, p);
    QCOMPARE(r.CollectionFeeRate, rate);
    QCOMPARE(r.CollectionFee, fee);
}

void TestFees::lawyerFee_data()
{
    QTest::addColumn<Money>("total");
    QTest::addColumn<bool>("hasLawyer");
    QTest::addColumn<Money>("fee");
    // The 45 000 to 90 000 bracket: 6750 + (50 000 − 45 000) × 14 % = 7450.
    QTest::newRow("second bracket") << M("50000") << true << M("7450");
    // 100 × 15 % = 15, lifted to the 360 minimum, then capped at the 100 claimed.
    QTest::newRow("minimum capped at the total") << M("100") << true << M("100");
    QTest::newRow("minimum") << M("1000") << true << M("360");
    QTest::newRow("first bracket") << M("10000") << true << M("1500");
    // 45 000.50 lies above the first bracket's upper bound, so it is worked in the second: 6750 +
    // 0.50 × 14 % = 6750.07. At the first bracket's 15 % it would be 6750.075.
    QTest::newRow("bracket boundary with cents") << M("45000.50") << true << M("6750.07");
    // With no bracket covering 100 000, the fee falls back to the minimum alone.
    QTest::newRow("above every bracket: none found") << M("100000") << true << M("360");
    QTest::newRow("no lawyer") << M("50000") << false << M("0");
    QTest::newRow("no lawyer, nothing claimed") << M("0") << false << M("0");
    // With a lawyer and a zero total the minimum still applies in full. The cap at the total seen
    // for 100 claimed does not reduce it to 0.
    QTest::newRow("nothing claimed") << M("0") << true << M("360");
}

void TestFees::lawyerFee()
{
    QFETCH(Money, total);
    QFETCH(bool, hasLawyer);
    QFETCH(Money, fee);
    FileInputs in = tariffFile("0");
    in.hasLawyer = hasLawyer;
    // The fee is asked for on the filing date, which falls after the tariff's date of 2015-01-01.
    QCOMPARE(ComputeLawyerFee(in, total, D(2015, 6, 1)), fee);
}

void TestFees::lawyerFeeFollowsTariffOfCalculationDate()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 6, 1));
    // Two one-bracket tariffs cover every amount, at 10 % from 2015 and 12 % from 2016. Which one
    // applies is decided by the date passed in, not by the filing date.
    for (auto [date, rate] : {std::pair{D(2015, 1, 1), "10"}, std::pair{D(2016, 1, 1), "12"}}) {
        TariffBracket b;
        b.Parametreav_tarih = date;
        b.Parametreav_pos = 1;
        b.Parametreav_dilimalt = M("1");
        b.Parametreav_dilimust = M("999999999999");
        b.Parametreav_oran = M(rate);
        in.tariff.push_back(b);
    }
    QCOMPARE(ComputeLawyerFee(in, M("50000"), D(2015, 12, 31)), M("5000"));
    QCOMPARE(ComputeLawyerFee(in, M("50000"), D(2016, 6, 1)), M("6000"));
    // Filed before the first tariff: the first tariff applies.
    in.file.Icra_takiptarihi = D(2014, 6, 1);
    QCOMPARE(ComputeLawyerFee(in, M("50000"), D(2015, 6, 1)), M("5000"));
    // An old-unit file is computed in new lira and scaled back.
    in.file.Icra_takiptarihi = D(2004, 6, 1);
    // 50 000 000 000 old lira is 50 000 new lira, 10 % of which is 5 000, scaled back to 5 000 000
    // 000.
    QCOMPARE(ComputeLawyerFee(in, M("50000000000"), D(2015, 6, 1)), M("5000000000"));
    // A zero total on an old-unit file gives the 360 minimum in old lira, 360 × 1 000 000.
    QCOMPARE(ComputeLawyerFee(in, M("0"), D(2015, 6, 1)), M("360000000"));
    in.hasLawyer = false;
    QCOMPARE(ComputeLawyerFee(in, M("0"), D(2015, 6, 1)), M("0"));
}

void TestFees::lawyerFeeMinimumTable_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QDate>("calculationDate");
    QTest::addColumn<Money>("total");
    QTest::addColumn<Money>("fee");
    // The 2025 tariff: 16 % of 20 000 is 3 200, below the minimum of 9 000.
    QTest::newRow("2025 minimum") << D(2025, 1, 1) << D(2025, 12, 1) << M("20000") << M("9000");
    QTest::newRow("2025 minimum capped at the total") << D(2025, 1, 1) << D(2025, 12, 1) << M("5000") << M("5000");
    QTest::newRow("above the minimum") << D(2025, 1, 1) << D(2025, 12, 1) << M("100000") << M("16000");
    // The 2024 tariff's minimum is not known: the 2023 one stays.
    QTest::newRow("unknown minimum keeps the last") << D(2025, 1, 1) << D(2025, 6, 1) << M("20000") << M("3600");
    QTest::newRow("nothing claimed") << D(2025, 1, 1) << D(2025, 12, 1) << M("0") << M("9000");
    // The old-unit row expects 360 in old lira (360 × 1 000 000), not 9 000, with a total of 1 000
    // new lira.
    QTest::newRow("old-unit file") << D(2004, 1, 1) << D(2025, 12, 1) << M("1000000000") << M("360000000");
}

void TestFees::lawyerFeeMinimumTable()
{
    QFETCH(QDate, filed);
    QFETCH(QDate, calculationDate);
    QFETCH(Money, total);
    QFETCH(Money, fee);
    FileInputs in = plainFile(QStringLiteral("04905"), filed);
    // Two 16 % tariffs covering every amount, dated to match the 2024 and 2025 minimum rows.
    for (QDate d : {D(2024, 10, 3), D(2025, 11, 4)}) {
        TariffBracket b;
        b.Parametreav_tarih = d;
        b.Parametreav_pos = 1;
        b.Parametreav_dilimalt = M("1");
        b.Parametreav_dilimust = M("999999999999");
        b.Parametreav_oran = M("16");
        in.tariff.push_back(b);
    }
    // Minimum rows by date. The 2024 row exists with no amount, so on dates it governs the 2023
    // amount 3600 stays in force.
    in.lawyerMinimums = {{D(2017, 12, 31), M("360")},
                         {D(2023, 9, 21), M("3600")},
                         {D(2024, 10, 3), std::nullopt},
                         {D(2025, 11, 4), M("9000")}};
    QCOMPARE(ComputeLawyerFee(in, total, calculationDate), fee);
    // A date before the first minimum row gives that first row's amount.
    QCOMPARE(LawyerFeeMinimumOn(in.lawyerMinimums, D(2017, 12, 30)), M("360"));
}

// A tariff known only by its date (a minimum row without brackets) stops the
// tariff before it: no fee, and the tariff is named as missing.
void TestFees::lawyerFeeOfATariffNotKnown()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2019, 6, 1));
    // One-bracket tariffs at 12 % from 2019 and 15 % from late 2020. The 2020-01-02 date has a
    // minimum row but no brackets.
    for (QDate d : {D(2019, 1, 2), D(2020, 11, 24)}) {
        TariffBracket b;
        b.Parametreav_tarih = d;
        b.Parametreav_pos = 1;
        b.Parametreav_dilimalt = M("1");
        b.Parametreav_dilimust = M("999999999999");
        b.Parametreav_oran = M(d.year() == 2019 ? "12" : "15");
        in.tariff.push_back(b);
    }
    in.lawyerMinimums = {{D(2019, 1, 2), M("450")}, {D(2020, 1, 2), std::nullopt}, {D(2020, 11, 24), M("720")}};
    std::vector<MissingValue> missing;
    // On 2020-01-01 the 2020-01-02 row is not yet in force, so the 2019 tariff applies: 10 000 ×
    // 12 % = 1200, with nothing missing.
    QCOMPARE(ComputeLawyerFee(in, M("10000"), D(2020, 1, 1), &missing), M("1200"));
    QVERIFY(missing.empty());
    // Under the bracketless 2020-01-02 tariff the fee is 0, and exactly one message names that
    // tariff by its date.
    QCOMPARE(ComputeLawyerFee(in, M("10000"), D(2020, 6, 1), &missing), M("0"));
    QCOMPARE(missing.size(), std::size_t(1));
    QCOMPARE(missing.front().text(),
             QStringLiteral("02.01.2020 tarihli avukatlık ücret tarifesi tanımlı değil (Avukat Ücret Tarifesi)."));
    missing.clear();
    // On the date of the 2020-11-24 tariff itself it is already in force: 10 000 × 15 % = 1500.
    QCOMPARE(ComputeLawyerFee(in, M("10000"), D(2020, 11, 24), &missing), M("1500"));
    QVERIFY(missing.empty());
    // A tariff with brackets but no known minimum: the last known minimum,
    // and the minimum named as missing.
    in.lawyerMinimums[2].Avukatlikasgari_tutar = std::nullopt;
    QCOMPARE(ComputeLawyerFee(in, M("1000"), D(2021, 1, 1), &missing), M("450"));
    QCOMPARE(missing.size(), std::size_t(1));
    QVERIFY2(missing.front().text().startsWith(QStringLiteral("24.11.2020 tarihli avukatlık asgari ücreti")),
             qPrintable(missing.front().text()));
}

// A fee the parameters leave empty is written without an amount and named,
// never as 0; one the file does not need is not named.
void TestFees::unknownFeesAreNotZero()
{
    FileInputs in = plainFile(QStringLiteral("16301"), D(2026, 2, 1));
    in.items.push_back(item(ClaimTable::Tip16301, "10000", D(2025, 12, 1), 7));
    Parameters p = fees2015();
    // dosyamasrafi is among the unknown parameters, yet the expected flags keep its row (index 3)
    // known, and no message names it.
    p.unknown = {QStringLiteral("Parametre_basvuruharci"), QStringLiteral("Parametre_postagideri"),
                 QStringLiteral("Parametre_damgapulu1"), QStringLiteral("Parametre_dosyamasrafi")};
    AccountFigures f;
    const auto rows = WriteInitialCosts(in, p, f);
    QCOMPARE(rows.size(), std::size_t(7));
    // Flags by row: application fee, postage and stamp duty are unknown. The file has a debtor for
    // postage and a bill for stamp duty.
    const std::vector<bool> known = {false, true, true, true, false, true, false};
    for (std::size_t i = 0; i < rows.size(); ++i)
        QVERIFY2(rows[i].known == known[i], qPrintable(rows[i].Ilkmasraf_aciklama));
    QStringList texts;
    for (const MissingValue& m : f.missing)
        texts << m.text();
    // Messages follow the order of the rows, and each carries the filing year, 2026.
    QCOMPARE(texts, (QStringList{"2026 yılı başvurma harcı tanımlı değil (Ön Değerler).",
                                 "2026 yılı posta gideri tanımlı değil (Ön Değerler).",
                                 "2026 yılı senet damga vergisi oranı tanımlı değil (Ön Değerler)."}));
    // No debtor, no bill: neither postage nor stamp duty is needed.
    FileInputs plain = plainFile(QStringLiteral("04901"), D(2026, 2, 1));
    // With no debtors and only the plain file's items, postage and stamp duty are not needed. Only
    // the application fee is named as missing.
    plain.debtorCount = 0;
    AccountFigures g;
    const auto plainRows = WriteInitialCosts(plain, p, g);
    QVERIFY(plainRows[4].known && plainRows[6].known);
    QCOMPARE(g.missing.size(), std::size_t(1));
}

void TestFees::unknownParametersOfTheDate()
{
    // Both rows start from the 2015 fee set. The 2026 row then marks two parameters unknown while
    // keeping their values, so `known` and the stored amount can disagree.
    ParameterRow y2025{D(2025, 1, 1), fees2015()};
    y2025.values.Parametre_tahsilharci1 = M("4.55");
    ParameterRow y2026{D(2026, 1, 1), fees2015()};
    y2026.values.unknown = {QStringLiteral("Parametre_basvuruharci"), QStringLiteral("Parametre_tahsilharci1")};
    const std::vector<ParameterRow> rows = {y2025, y2026};
    // Before the first row nothing is known.
    QVERIFY(!ParametersInForce(rows, D(2024, 12, 31)).known(QStringLiteral("Parametre_pesinharc")));
    QVERIFY(ParametersInForce(rows, D(2025, 6, 1)).known(QStringLiteral("Parametre_basvuruharci")));
    QVERIFY(!ParametersInForce(rows, D(2026, 6, 1)).known(QStringLiteral("Parametre_basvuruharci")));
    // A pending file filed in 2025 takes the collection fee rate of the
    // calculation date, with its being unknown.
    const FileInputs in = plainFile(QStringLiteral("04901"), D(2025, 6, 1));
    // Fixed fees come from the row of the filing year (2025, known). The collection fee rate comes
    // from the row of the calculation date (2026, unknown).
    const Parameters p = LoadFilingParameters(rows, in.file, D(2026, 6, 1));
    QVERIFY(p.known(QStringLiteral("Parametre_basvuruharci")));
    QVERIFY(!p.known(QStringLiteral("Parametre_tahsilharci1")));
}

// The account names every value it needed and did not find: a fee saved
// without an amount, the collection fee rate of the file's stage.
void TestFees::accountNamesWhatIsMissing()
{
    FileInputs in = plainFile(QStringLiteral("04901"), D(2026, 2, 1));
    in.items.push_back(item(ClaimTable::Tip04901, "10000", D(2025, 12, 1), 99));
    ParameterRow y2026{D(2026, 1, 1), fees2015()};
    y2026.values.unknown = {QStringLiteral("Parametre_basvuruharci"), QStringLiteral("Parametre_tahsilharci1")};
    in.parameters = {y2026};
    // A single rate row at 0 from 1900 gives interest type 99 a table. Without one, the
    // computation would stop on the missing rate table.
    in.rates.byType[99] = rates({{D(1900, 1, 1), "0"}});
    // These two rows are stored in the file without amounts. The application fee is also unknown
    // in the parameters, while the postage is known there.
    in.initialCostsUnknown = {QStringLiteral("BAŞVURU HARCI"), QStringLiteral("POSTA GİDERİ")};
    in.hasLawyer = false;
    AccountFigures f;
    ComputeAccount(in, D(2026, 3, 1), f);
    QStringList texts;
    for (const MissingValue& m : f.missing)
        texts << m.text();
    // The unknown application fee gets the parameter message. The postage gets the message that
    // the file's own amount is empty though the parameters define it. The stage's unknown rate
    // gets its own message.
    QCOMPARE(texts, (QStringList{
                        "2026 yılı başvurma harcı tanımlı değil (Ön Değerler).",
                        "Dosyanın posta gideri tutarı boş; 2026 yılı için Ön Değerler'de tanımlı, Harçlar penceresinde "
                        "\"Tazele\" ile yazılır.",
                        "2026 yılı hacizden önce tahsil harcı oranı tanımlı değil (Ön Değerler).",
                    }));
    // An unknown rate yields a fee of 0, with the gap recorded in the missing list.
    QCOMPARE(f.CollectionFee, M("0"));
    // Once entered, nothing is missing; a second computation starts afresh.
    in.parameters.front().values.unknown.clear();
    in.initialCostsUnknown.clear();
    // The same figures object is reused. Its missing list must be rebuilt by each computation, not
    // appended to.
    ComputeAccount(in, D(2026, 3, 1), f);
    QVERIFY(f.missing.empty());
}

void TestFees::billsAndCheques()
{
    FileInputs in = plainFile(QStringLiteral("16301"), D(2015, 5, 1));
    in.items.push_back(item(ClaimTable::Tip16301, "1000", D(2015, 1, 1), 7));
    in.items.back().Tip_protesto = M("50");
    in.items.push_back(item(ClaimTable::Tip16301, "2000", D(2015, 2, 1), 7));
    in.items.back().Tip_komisyon = M("9");
    in.items.push_back(item(ClaimTable::Tip16302, "500", D(2015, 3, 1), 7));
    in.items.back().Tip_tazminat = M("50");
    in.items.back().Tip_faiz = M("12.5");
    AccountFigures f;
    // ComputeFilingTotals resets fields outside the filing totals, so a stale lawyer fee does not
    // survive.
    f.LawyerFee = M("99");  // cleared by the computation
    ComputeFilingTotals(in, f);
    QCOMPARE(f.Principal, M("3500"));
    QCOMPARE(f.ProtestCost, M("50"));
    QCOMPARE(f.ChequeCompensation, M("50"));
    QCOMPARE(f.Commission, M("9"));
    QCOMPARE(f.PreFilingInterest, M("12.5"));
    // 3500 principal + 50 protest + 50 cheque compensation + 9 commission + 12.5 interest =
    // 3621.5. In a lira file the TL total is the same.
    QCOMPARE(f.FilingTotal, M("3621.5"));
    QCOMPARE(f.FilingTotalTl, M("3621.5"));
    QCOMPARE(f.LawyerFee, M("0"));

    // A file with no claim table has no totals.
    FileInputs eviction = plainFile(QStringLiteral("05601"), D(2015, 5, 1));
    // The same bill items under an eviction type add nothing, because that type reads no claim
    // table.
    eviction.items = in.items;
    ComputeFilingTotals(eviction, f);
    QCOMPARE(f.FilingTotal, M("0"));
}

void TestFees::judgmentFileListsClaimTypes()
{
    FileInputs in = plainFile(QStringLiteral("05301"), D(2015, 5, 1));
    // Claim types are given as number, name and position. Items are grouped by their
    // Tip_alacaktip.
    in.claimTypes = {{1, QStringLiteral("Asıl Alacak"), 1}, {2, QStringLiteral("Vekalet Ücreti"), 2}};
    in.items.push_back(item(ClaimTable::Tip05301, "800", D(2015, 1, 1), 7));
    in.items.back().Tip_alacaktip = 2;
    in.items.push_back(item(ClaimTable::Tip05301, "3000", D(2015, 1, 1), 7));
    in.items.back().Tip_alacaktip = 1;
    in.items.push_back(item(ClaimTable::Tip05301, "2000", D(2015, 1, 1), 7));
    in.items.back().Tip_alacaktip = 1;
    AccountFigures f;
    ComputeFilingTotals(in, f);
    const auto list = FilingFigureList(in, f);
    // Type 1 sums 3000 + 2000 = 5000 and type 2 gives 800. The list ends with the total 5800 in
    // TL.
    QCOMPARE(list.size(), std::size_t(3));
    QCOMPARE(list[0].adi, QStringLiteral("Asıl Alacak"));
    QCOMPARE(list[0].tutar, M("5000"));
    QCOMPARE(list[1].adi, QStringLiteral("Vekalet Ücreti"));
    QCOMPARE(list[1].tutar, M("800"));
    QCOMPARE(list[2].adi, QStringLiteral("TAKİP TOPLAMI"));
    QCOMPARE(list[2].tutar, M("5800"));
    QCOMPARE(list[2].parabirimi, QStringLiteral("TL"));
}

void TestFees::foreignCurrencyFile()
{
    FileInputs in = plainFile(QStringLiteral("04901"), D(2015, 5, 1), QStringLiteral("USD"));
    in.file.Icra_dovizkuru = M("3.5");
    // The foreign-currency fixture file at a rate of 3.5. Both items have interest type 1 with
    // rate "10".
    in.items.push_back(item(ClaimTable::Tip04901, "600", D(2015, 1, 1), 1, "10"));
    in.items.push_back(item(ClaimTable::Tip04901, "400", D(2015, 1, 1), 1, "10"));
    in.items.back().Tip_protesto = M("40");
    AccountFigures f;
    ComputeFilingTotals(in, f);
    QCOMPARE(f.FilingTotal, M("1000"));
    // The protest cost is kept in TL, outside the USD total: 1000 × 3.5 + 40 = 3540.
    QCOMPARE(f.FilingTlItems, M("40"));
    QCOMPARE(f.FilingTotalTl, M("3540"));
    const auto list = FilingFigureList(in, f);
    QCOMPARE(list.size(), std::size_t(5));
    QCOMPARE(list[0].adi, QStringLiteral("Asıl Alacak"));
    QCOMPARE(list[0].parabirimi, QStringLiteral("USD"));
    QCOMPARE(list[1].adi, QStringLiteral("TOPLAM (USD)"));
    QCOMPARE(list[1].tutar, M("1000"));
    // The rate row's caption uses a decimal comma, and its amount is the USD total converted to
    // TL.
    QCOMPARE(list[2].adi, QStringLiteral("Kur : 3,5 TL"));
    QCOMPARE(list[2].tutar, M("3500"));
    QCOMPARE(list[2].parabirimi, QStringLiteral("TL"));
    QCOMPARE(list[3].adi, QStringLiteral("Protesto Masrafı"));
    QCOMPARE(list[3].tutar, M("40"));
    QCOMPARE(list[4].adi, QStringLiteral("TAKİP TOPLAMI"));
    QCOMPARE(list[4].tutar, M("3540"));

    // Filed in 2006: the lira is labelled YTL.
    in.file.Icra_takiptarihi = D(2006, 5, 1);
    // Only the filing date changes, and the rate row's currency word follows it.
    ComputeFilingTotals(in, f);
    QCOMPARE(FilingFigureList(in, f)[2].adi, QStringLiteral("Kur : 3,5 YTL"));
}

void TestFees::attachmentBeforeOrAfterFiling()
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2015, 5, 1));
    in.items.push_back(item(ClaimTable::Tip04905, "1000", D(2015, 1, 1), 7));
    // The attachment row holds the decision date, the attachment lawyer fee and the attachment
    // cost. Its decision one day after filing keeps both out of the filing total.
    in.attachment = AttachmentRow{D(2015, 5, 2), M("300"), M("45")};
    // The penalty clause row holds an old-lira and a new-lira amount. A new-lira file takes the
    // second, 200.
    in.penaltyClause = PenaltyClauseRow{M("200000000"), M("200")};
    AccountFigures f;
    ComputeFilingTotals(in, f);
    QVERIFY(!f.AttachmentBeforeFiling);
    QCOMPARE(f.AttachmentLawyerFee, M("300"));
    QCOMPARE(f.PenaltyClause, M("200"));
    QCOMPARE(f.FilingTotal, M("1200"));
    auto list = FilingFigureList(in, f);
    QCOMPARE(list.size(), std::size_t(3));  // principal, penalty clause, total

    // A decision on the filing day itself counts as before filing: 1000 + 200 + 300 + 45 = 1545.
    in.attachment->Ihtiyati_karartarihi = D(2015, 5, 1);
    ComputeFilingTotals(in, f);
    QVERIFY(f.AttachmentBeforeFiling);
    QCOMPARE(f.FilingTotal, M("1545"));
    list = FilingFigureList(in, f);
    QCOMPARE(list.size(), std::size_t(5));
    QCOMPARE(list[2].adi, QStringLiteral("İht.Haciz V.Ücreti"));
    QCOMPARE(list[3].adi, QStringLiteral("İht.Haciz Masrafı"));
}

void TestFees::oldUnitSumsAreWhole()
{
    FileInputs in = plainFile(QStringLiteral("04902"), D(2004, 5, 1));
    // 1 000 000.4 twice is 2 000 000.8, rounded to whole old lira as 2 000 001. The interest 40
    // 000.6 likewise becomes 40 001.
    in.items.push_back(item(ClaimTable::Tip04902, "1000000.4", D(2004, 1, 1), 7));
    in.items.back().Tip_faiz = M("20000.3");
    in.items.push_back(item(ClaimTable::Tip04902, "1000000.4", D(2004, 1, 1), 7));
    in.items.back().Tip_faiz = M("20000.3");
    in.items.back().Tip_ihtar = M("5000000");
    in.penaltyClause = PenaltyClauseRow{M("3000000"), M("3")};
    AccountFigures f;
    ComputeFilingTotals(in, f);
    QCOMPARE(f.Principal, M("2000001"));
    QCOMPARE(f.PreFilingInterest, M("40001"));
    QCOMPARE(f.PenaltyClause, M("3000000"));
    // 2 000 001 + 40 001 + 3 000 000 penalty (the old-lira amount) + 5 000 000 notice = 10 040
    // 002.
    QCOMPARE(f.FilingTotal, M("10040002"));
    const auto list = FilingFigureList(in, f);
    // A 2004 file's total row is labelled TL, unlike the YTL of files filed in 2006 and 2007.
    QCOMPARE(list.back().parabirimi, QStringLiteral("TL"));
    QCOMPARE(list[2].adi, QStringLiteral("Cezai Şart"));
    QCOMPARE(list[3].adi, QStringLiteral("İhtar Masrafı"));
}

void TestFees::bankAndWaterClaims()
{
    FileInputs bank = plainFile(QStringLiteral("04903"), D(2015, 5, 1));
    bank.items.push_back(item(ClaimTable::Tip04903, "1000", D(2015, 1, 1), 7));
    bank.items.back().Tip_faiz = M("40");
    bank.items.back().Tip_oncekifaiz = M("10");
    bank.items.back().Tip_bsmv = M("2");
    bank.items.back().Tip_oncekibsmv = M("0.5");
    bank.items.back().Tip_ihtar = M("25");
    AccountFigures f;
    ComputeFilingTotals(bank, f);
    // Interest and BSMV each add their before-filing part: 40 + 10 = 50, and 2 + 0.5 = 2.5. The
    // total is 1000 + 50 + 2.5 + 25 = 1077.5.
    QCOMPARE(f.PreFilingInterest, M("50"));
    QCOMPARE(f.PreFilingBsmv, M("2.5"));
    QCOMPARE(f.NoticeCost, M("25"));
    QCOMPARE(f.FilingTotal, M("1077.5"));

    FileInputs water = plainFile(QStringLiteral("04907"), D(2015, 5, 1));
    water.items.push_back(item(ClaimTable::Tip04907, "1000", D(2015, 1, 1), 7));
    water.items.back().Tip_faiz = M("40");
    water.items.back().Tip_faizkdv = M("7.2");
    water.items.back().Tip_ctv = M("3");
    water.items.back().Tip_ctvceza = M("1");
    ComputeFilingTotals(water, f);
    QCOMPARE(f.PenaltyVat, M("7.2"));
    // 1000 principal + 40 interest + 7.2 VAT + 3 + 1 = 1051.2.
    QCOMPARE(f.FilingTotal, M("1051.2"));
    const auto list = FilingFigureList(water, f);
    // For the water type the list captions the interest as "Ceza", followed by its VAT and the two
    // Ç.T.V. rows.
    QCOMPARE(list[1].adi, QStringLiteral("Ceza"));
    QCOMPARE(list[2].adi, QStringLiteral("Ceza KDV"));
    QCOMPARE(list[3].adi, QStringLiteral("Ç.T.V."));
    QCOMPARE(list[4].adi, QStringLiteral("Ceza Ç.T.V."));
}

// The main window's summary: the filing rows are those of the figure list
// (only the total is called "TAKİP TOPLAM"), then the rows after filing.
void TestFees::summaryRowsOfALiraFile()
{
    FileInputs in = plainFile(QStringLiteral("04901"), D(2006, 3, 1));
    // Marking collection outside the office adds "HT" to the collection fee caption, after the
    // rate written with a decimal comma.
    in.file.Icra_tahsilharciharicen = true;
    // The figures are set by hand rather than computed. AccountSummaryRows lays them out as given,
    // and the last row carries Balance as it stands.
    AccountFigures f;
    f.Principal = M("10000");
    f.PreFilingInterest = M("500");
    f.NoticeCost = M("20");
    f.AttachmentLawyerFee = M("300");  // attachment after filing: listed after the expenses
    f.AttachmentCost = M("40");
    f.FilingTotalTl = M("10520");
    f.PostFilingInterest = M("812.25");
    f.LawyerFee = M("1200");
    f.InitialCosts = M("95.4");
    f.CollectionFee = M("480");
    f.CollectionFeeRate = M("4.55");
    f.Expenses = M("60");
    f.GrandTotal = M("13487.65");
    f.Collections = M("2000");
    f.Balance = M("11487.65");
    const auto rows = AccountSummaryRows(in, f);
    // In a 2006 file, rows from the principal, the interest and the after-filing totals are
    // labelled TL, while the costs and the filing total are labelled YTL.
    QCOMPARE(captions(rows), (QStringList{"Asıl Alacak|TL", "İşlemiş Faiz|TL", "İhtar Masrafı|YTL",
                                          "TAKİP TOPLAM|YTL", "Takipten Sonra Faiz|TL", "Avukatlık Ücreti|YTL",
                                          "İlk Masraflar|YTL", "Tahsil Harcı   %4,55 HT|YTL", "Masraflar|YTL",
                                          "İht.Haciz V.Ücreti|YTL", "İht.Haciz Masrafı|YTL", "G.TOPLAM|TL",
                                          "Tahsilatlar|TL", "KALAN|TL"}));
    QCOMPARE(rows.back().tutar, M("11487.65"));
    // The filing rows are the figure list's own.
    const auto list = FilingFigureList(in, f);
    QCOMPARE(captions(list), (QStringList{"Asıl Alacak|TL", "İşlemiş Faiz|TL", "İhtar Masrafı|YTL",
                                          "TAKİP TOPLAMI|YTL"}));
    // The first four summary rows take the list's amounts one for one. Only the total's caption
    // differs.
    for (std::size_t i = 0; i < list.size(); ++i)
        QCOMPARE(rows[i].tutar, list[i].tutar);

    // Type 4907 calls its interest "Ceza"; a paid-off file shows a negative
    // balance; an attachment before filing goes with the filing costs.
    in.file.Icra_takiptip = QStringLiteral("04907");
    f.Balance = M("-5");
    f.AttachmentBeforeFiling = true;
    const auto again = AccountSummaryRows(in, f);
    QCOMPARE(again[1].adi, QStringLiteral("Ceza"));
    // With the attachment before filing, its fee row moves to index 3, between the notice cost and
    // the filing total.
    QCOMPARE(again[3].adi, QStringLiteral("İht.Haciz V.Ücreti"));
    QCOMPARE(again.back().adi, QStringLiteral("KALAN"));
    QCOMPARE(again.back().tutar, M("-5"));
    // A file without a currency is in TL.
    in.file.Icra_parabirimi.clear();
    QCOMPARE(AccountSummaryRows(in, f).front().parabirimi, QStringLiteral("TL"));
}

void TestFees::summaryRowsOfAForeignCurrencyFile()
{
    // Filed in 2007 at a rate of 1.5, so the TL side is labelled YTL. The USD grand total,
    // collections and balance come before their lira counterparts.
    FileInputs in = plainFile(QStringLiteral("04902"), D(2007, 1, 10), QStringLiteral("USD"));
    in.file.Icra_dovizkuru = M("1.5");
    AccountFigures f;
    f.Principal = M("1000");
    f.FilingTotal = M("1000");
    f.FilingTotalTl = M("1500");
    f.GrandTotal = M("1100");
    f.CollectionsForeign = M("100");
    f.Balance = M("1000");
    f.GrandTotalTl = M("1650");
    f.Collections = M("150");
    f.CollectionsTl = M("300");
    f.BalanceTl = M("1350");
    const auto rows = AccountSummaryRows(in, f);
    QCOMPARE(captions(rows), (QStringList{"Asıl Alacak|USD", "TOPLAM (USD)|USD", "Kur : 1,5 YTL|YTL",
                                          "TAKİP TOPLAM|YTL", "G.TOPLAM USD|USD", "Tahsilatlar USD|USD",
                                          "KALAN USD|USD", "G.TOPLAM|YTL", "Tahsilatlar|YTL", "KALAN|YTL"}));
    // The rate row's amount is the USD filing total converted: 1000 × 1.5 = 1500.
    QCOMPARE(rows[2].tutar, M("1500"));
    // The lira collections count the 100 USD at the rate.
    QCOMPARE(rows[8].tutar, M("300"));
    QCOMPARE(rows[9].tutar, M("1350"));
}

// A judgment file lists its principal by claim type, by name in Turkish
// order, even a type whose items sum to 0.
void TestFees::summaryRowsByClaimKind()
{
    FileInputs in = plainFile(QStringLiteral("05301"), D(2024, 1, 4));
    in.claimTypes = {{1, QStringLiteral("Kira Alacağı"), 1}, {2, QStringLiteral("Asıl Alacak"), 2},
                     {3, QStringLiteral("Çek Bedeli"), 3}};
    // Type 1 gets two items, type 2 a single zero item and type 3 one item of 7.
    for (auto [type, amount] : {std::pair{1, "100"}, std::pair{1, "50"}, std::pair{2, "0"}, std::pair{3, "7"}}) {
        in.items.push_back(item(ClaimTable::Tip05301, amount, D(2023, 1, 1), 7));
        in.items.back().Tip_alacaktip = type;
    }
    AccountFigures f;
    // The figures stay empty. The per-type amounts are summed from the items themselves, and rows
    // are ordered by name rather than by position (Kira is position 1 but comes last).
    const auto rows = AccountSummaryRows(in, f);
    QCOMPARE(captions(rows), (QStringList{"Asıl Alacak|TL", "Çek Bedeli|TL", "Kira Alacağı|TL"}));
    QCOMPARE(rows[0].tutar, M("0"));
    QCOMPARE(rows[2].tutar, M("150"));
    // The figure list shows the same per-type rows in the same order as the summary.
    QCOMPARE(captions(FilingFigureList(in, f)), captions(rows));
}

QTEST_GUILESS_MAIN(TestFees)
#include "tst_calc_fees.moc"
