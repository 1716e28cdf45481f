// Whole files through ComputeAccount: a lira file under both collection
// rules, a US dollar file, an old-unit file, a closed file and an eviction
// file.

#include "calc/account.h"
#include "calc/filingtotals.h"
#include "calcfixtures.h"

#include <QTest>

using namespace icra::calc;
using namespace icra::calc::test;

class TestAccount : public QObject {
    Q_OBJECT

private slots:
    void liraFile_data();
    void liraFile();
    void usdFile();
    void oldUnitFile();
    void closedFile();
    void evictionFile();
    void attachmentCostsAfterFiling();
    void liraTablesInTheFileUnit_data();
    void liraTablesInTheFileUnit();
    void zeroRateKeepsFiguresSoFar();
    void namedValuesInFixedOrder();
};

namespace {

ParameterRow parameters(QDate date, const char* beforeSeizure)
{
    ParameterRow r;
    r.Parametre_tarih = date;
    r.values.Parametre_tahsilharci1 = M(beforeSeizure);
    r.values.Parametre_bsmv = M("5");
    return r;
}

TariffBracket flatTariff(QDate date, const char* rate)
{
    TariffBracket b;
    b.Parametreav_tarih = date;
    b.Parametreav_pos = 1;
    b.Parametreav_dilimalt = M("1");
    b.Parametreav_dilimust = M("999999999999");
    b.Parametreav_oran = M(rate);
    return b;
}

// A lira file filed on 1 January 2016: one item of 10 000 with 450 of
// interest up to filing, interest at 12 % after filing, a collection of
// 4 000 on 1 July 2016, a discount of 500.
FileInputs liraFileInputs(bool bk84)
{
    FileInputs in = plainFile(QStringLiteral("04905"), D(2016, 1, 1));
    in.file.Icra_bk84 = bk84;
    in.items.push_back(item(ClaimTable::Tip04905, "10000", D(2015, 7, 1), 7, "9"));
    in.items.back().Tip_faiz = M("450");
    in.rates.byType[7] = rates({{D(2010, 1, 1), "12"}});
    in.parameters = {parameters(D(2016, 1, 1), "4.55")};
    in.tariff = {flatTariff(D(2016, 1, 1), "10")};
    in.initialCostsSum = M("60");
    in.expensesLira = M("40");
    in.collectionsLira = {{D(2016, 7, 1), M("4000")}};
    in.discount = DiscountRow{M("0"), M("500"), M("0")};
    return in;
}

}  // namespace

void TestAccount::liraFile_data()
{
    QTest::addColumn<bool>("bk84");
    QTest::addColumn<Money>("postFilingInterest");
    QTest::addColumn<Money>("remainingPrincipal");
    QTest::addColumn<Money>("dailyInterest");
    QTest::addColumn<Money>("grandTotal");
    QTest::addColumn<Money>("balance");
    // The collection pays 4 000 of principal: 600 on 10 000, then 360 on 6 000.
    QTest::newRow("principal first") << false << M("960") << M("6000") << M("2") << M("13030.48") << M("8530.48");
    // The collection first pays the 2 670.48 of interest and costs then
    // owed (450 + 1 620.48 + 600); 1 329.52 goes to principal.
    QTest::newRow("Icra_bk84") << true << M("1120.23") << M("8670.48") << M("2.89") << M("13190.71")
                               << M("8690.71");
}

void TestAccount::liraFile()
{
    QFETCH(bool, bk84);
    QFETCH(Money, postFilingInterest);
    QFETCH(Money, remainingPrincipal);
    QFETCH(Money, dailyInterest);
    QFETCH(Money, grandTotal);
    QFETCH(Money, balance);
    AccountFigures f;
    ComputeAccount(liraFileInputs(bk84), D(2017, 1, 1), f);
    QCOMPARE(f.FilingTotal, M("10450"));
    QCOMPARE(f.FilingTotalTl, M("10450"));
    QCOMPARE(f.LawyerFee, M("1045"));
    QCOMPARE(f.InitialCosts, M("60"));
    QCOMPARE(f.CollectionFeeRate, M("4.55"));
    QCOMPARE(f.CollectionFee, M("475.48"));  // 475.475: the exact half to the even cent
    QCOMPARE(f.Expenses, M("40"));
    QCOMPARE(f.PostFilingCosts, M("1620.48"));
    QCOMPARE(f.PostFilingInterest, postFilingInterest);
    QCOMPARE(f.RemainingPrincipal, remainingPrincipal);
    QCOMPARE(f.DailyInterest, dailyInterest);
    QCOMPARE(f.GrandTotal, grandTotal);
    QCOMPARE(f.Collections, M("4000"));
    QCOMPARE(f.Discount, M("500"));
    QCOMPARE(f.Balance, balance);
    QCOMPARE(f.GrandTotalTl, M("0"));
    QCOMPARE(f.PostFilingBsmv, M("0"));
}

void TestAccount::usdFile()
{
    // 1 000 USD at 3.5 with a protest of 40 TL; 10 % a year of its own;
    // 200 USD and 100 TL collected on 1 July 2016.
    FileInputs in = plainFile(QStringLiteral("04901"), D(2016, 1, 1), QStringLiteral("USD"));
    in.file.Icra_dovizkuru = M("3.5");
    in.items.push_back(item(ClaimTable::Tip04901, "1000", D(2015, 12, 1), 1, "10"));
    in.items.back().Tip_protesto = M("40");
    in.parameters = {parameters(D(2016, 1, 1), "0")};
    in.tariff = {flatTariff(D(2016, 1, 1), "10")};
    in.initialCostsSum = M("100");
    in.expensesLira = M("140");
    in.collectionsForeign = {{D(2016, 7, 1), M("200")}, {QDate(), M("75")}};
    in.collectionsLira = {{D(2016, 7, 1), M("100")}};
    AccountFigures f;
    ComputeAccount(in, D(2016, 7, 1), f);
    QCOMPARE(f.FilingTotal, M("1000"));
    QCOMPARE(f.FilingTotalTl, M("3540"));
    QCOMPARE(f.LawyerFee, M("360"));  // 354 by the tariff, raised to the minimum
    QCOMPARE(f.PostFilingCosts, M("600"));
    QCOMPARE(f.PostFilingInterest, M("50"));  // in USD
    QCOMPARE(f.RemainingPrincipal, M("800"));
    QCOMPARE(f.GrandTotal, M("1050"));
    QCOMPARE(f.CollectionsForeign, M("200"));
    QCOMPARE(f.Balance, M("850"));
    QCOMPARE(f.GrandTotalTl, M("4140"));
    QCOMPARE(f.Collections, M("100"));
    // The lira figures count the 200 USD at the file's rate: 100 + 700.
    QCOMPARE(f.CollectionsTl, M("800"));
    QCOMPARE(f.BalanceTl, M("3340"));
}

void TestAccount::oldUnitFile()
{
    // Filed in June 2004 in old lira, computed in June 2005.
    FileInputs in = plainFile(QStringLiteral("04902"), D(2004, 6, 1));
    in.items.push_back(item(ClaimTable::Tip04902, "1000000000", D(2004, 1, 1), 7, "40"));
    in.items.back().Tip_faiz = M("50000000.4");
    in.items.back().Tip_ihtar = M("5000000");
    in.rates.byType[7] = rates({{D(2000, 1, 1), "40"}});
    in.parameters = {parameters(D(2004, 1, 1), "3.6")};
    in.tariff = {flatTariff(D(2004, 1, 1), "10")};
    in.initialCostsSum = M("60");  // rows typed in new lira
    in.collectionsOld = {{D(2004, 12, 1), M("100000000")}};
    in.collectionsLira = {{D(2005, 3, 1), M("50")}};
    in.expensesOld = M("2000000");
    in.expensesLira = M("3");
    in.discount = DiscountRow{M("1000000"), M("1"), M("0")};
    AccountFigures f;
    ComputeAccount(in, D(2005, 6, 1), f);
    QCOMPARE(f.PreFilingInterest, M("50000000"));
    QCOMPARE(f.FilingTotal, M("1055000000"));
    QCOMPARE(f.LawyerFee, M("360000000"));  // 105.50 new lira: the minimum 360
    QCOMPARE(f.InitialCosts, M("60000000"));
    QCOMPARE(f.CollectionFee, M("37980000"));
    QCOMPARE(f.Expenses, M("5000000"));
    QCOMPARE(f.PostFilingCosts, M("462980000"));
    // 6 months on 1e9, 3 on 9e8 and 3 on 8.5e8, at 40 %.
    QCOMPARE(f.PostFilingInterest, M("375000000"));
    QCOMPARE(f.DailyInterest, M("944444"));
    QCOMPARE(f.Collections, M("150000000"));
    QCOMPARE(f.Discount, M("1000000"));
    QCOMPARE(f.GrandTotal, M("1892980000"));
    QCOMPARE(f.Balance, M("1741980000"));
    const auto list = FilingFigureList(in, f);
    QCOMPARE(list.back().adi, QStringLiteral("TAKİP TOPLAMI"));
    QCOMPARE(list.back().parabirimi, QStringLiteral("TL"));
}

void TestAccount::closedFile()
{
    FileInputs in = liraFileInputs(false);
    in.collectionsLira.clear();
    in.file.Icra_durum = QStringLiteral("1");
    in.file.Icra_kapanistarihi = D(2016, 3, 1);
    in.parameters.push_back(parameters(D(2016, 5, 1), "5"));
    AccountFigures f;
    ComputeAccount(in, D(2016, 6, 1), f);
    QCOMPARE(f.PostFilingInterest, M("200"));  // to the closing date only
    QCOMPARE(f.CollectionFeeRate, M("4.55"));  // the rate of the filing date
    QCOMPARE(f.RemainingPrincipal, M("10000"));

    // The same file still pending takes the collection-fee rate of the day
    // and accrues to it.
    in.file.Icra_durum = QStringLiteral("0");
    in.file.Icra_kapanistarihi = QDate();
    ComputeAccount(in, D(2016, 6, 1), f);
    QCOMPARE(f.CollectionFeeRate, M("5"));
    QCOMPARE(f.PostFilingInterest, M("500"));
}

void TestAccount::evictionFile()
{
    FileInputs in = plainFile(QStringLiteral("05601"), D(2016, 1, 1));
    in.hasLawyer = false;
    in.attachment = AttachmentRow{D(2016, 2, 1), M("300"), M("45")};
    in.penaltyClause = PenaltyClauseRow{M("0"), M("200")};
    in.initialCostsSum = M("60");
    in.tariff = {flatTariff(D(2016, 1, 1), "10")};
    in.rates.byType[7] = rates({{D(2010, 1, 1), "12"}});
    AccountFigures f;
    ComputeAccount(in, D(2017, 1, 1), f);
    QCOMPARE(f.FilingTotal, M("0"));
    QCOMPARE(f.PenaltyClause, M("0"));
    QCOMPARE(f.PostFilingInterest, M("0"));
    QCOMPARE(f.LawyerFee, M("0"));  // no lawyer, no fee, even with nothing claimed
    QCOMPARE(f.GrandTotal, M("60"));
    QCOMPARE(f.Balance, M("60"));
    QVERIFY(FilingFigureList(in, f).empty());

    // With a lawyer, nothing claimed earns the minimum.
    in.hasLawyer = true;
    ComputeAccount(in, D(2017, 1, 1), f);
    QCOMPARE(f.LawyerFee, M("360"));
    QCOMPARE(f.GrandTotal, M("420"));
}

void TestAccount::attachmentCostsAfterFiling()
{
    // Decided the day after filing: the attachment's fee and costs are costs
    // after filing, not part of the demand at filing.
    FileInputs in = liraFileInputs(false);
    in.attachment = AttachmentRow{D(2016, 1, 2), M("300"), M("45")};
    AccountFigures f;
    ComputeAccount(in, D(2017, 1, 1), f);
    QCOMPARE(f.FilingTotal, M("10450"));
    QCOMPARE(f.PostFilingCosts, M("1965.48"));
    QCOMPARE(f.GrandTotal, M("13375.48"));

    // Decided on the filing date: in the demand, and the fees on it follow.
    in.attachment->Ihtiyati_karartarihi = D(2016, 1, 1);
    ComputeAccount(in, D(2017, 1, 1), f);
    QCOMPARE(f.FilingTotal, M("10795"));
    QCOMPARE(f.LawyerFee, M("1079.50"));
    QCOMPARE(f.CollectionFee, M("491.17"));  // 4.55 % of 10 795
    QCOMPARE(f.PostFilingCosts, M("1670.67"));
}

void TestAccount::liraTablesInTheFileUnit_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<Money>("sum");
    QTest::newRow("filed 2006") << D(2006, 3, 1) << M("8");
    QTest::newRow("filed 2004") << D(2004, 3, 1) << M("8000000");
}

void TestAccount::liraTablesInTheFileUnit()
{
    QFETCH(QDate, filed);
    QFETCH(Money, sum);
    FileInputs in = plainFile(QStringLiteral("04905"), filed);
    // Every collection row counts in Collections, dated or not, positive or not.
    in.collectionsOld = {{D(2006, 5, 1), M("6000000")}, {QDate(), M("-1000000")}};
    in.collectionsLira = {{D(2006, 5, 1), M("3")}};
    in.expensesOld = M("5000000");
    in.expensesLira = M("3");
    AccountFigures f;
    ComputeAccount(in, D(2007, 1, 1), f);
    QCOMPARE(f.Collections, sum);
    QCOMPARE(f.Expenses, sum);
    // Large lira sums of a new-unit file do not overflow on their way
    // through old lira.
    if (!IsOldUnit(filed))
        QCOMPARE(CombineLiraTables(in.file, M("1500000"), M("9000000000")), M("9000000001.50"));
}

void TestAccount::zeroRateKeepsFiguresSoFar()
{
    FileInputs in = liraFileInputs(false);
    in.rates.byType[7] = rates({{D(2010, 1, 1), "0"}});
    AccountFigures f;
    QVERIFY_THROWS_EXCEPTION(RateTableError, ComputeAccount(in, D(2017, 1, 1), f));
    QCOMPARE(f.FilingTotal, M("10450"));
    QCOMPARE(f.PostFilingCosts, M("1620.48"));
    QCOMPARE(f.GrandTotal, M("0"));
}

void TestAccount::namedValuesInFixedOrder()
{
    AccountFigures f;
    ComputeAccount(liraFileInputs(false), D(2017, 1, 1), f);
    const auto values = f.namedValues();
    QCOMPARE(values.front().first, QStringLiteral("Principal"));
    QCOMPARE(values.front().second, M("10000"));
    QCOMPARE(values.back().first, QStringLiteral("BalanceTl"));
    const auto balance = std::find_if(values.begin(), values.end(),
                                      [](const auto& v) { return v.first == QLatin1String("Balance"); });
    QVERIFY(balance != values.end());
    QCOMPARE(balance->second, M("8530.48"));
}

QTEST_GUILESS_MAIN(TestAccount)
#include "tst_calc_account.moc"
