// The shared routines of the documents: amounts in words, the amount, date
// and currency formats, the debtor's address block, the account summary and
// the enforcement office's bank account.

#include "testdb.h"

#include "documents/amountwords.h"
#include "documents/sharedblocks.h"
#include "documents/valueformats.h"
#include "files/ibanicra.h"

#include <QtTest>

using namespace icra;
using namespace icra::documents;
using calc::Money;

namespace {
// Dereferences whatever Money::parse returns without a check, so every literal passed to m must be
// one Money::parse accepts; all callers here pass plain point-decimal numbers.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }
}

// Each slot that has a matching _data slot runs once per row that the _data slot adds, and reads
// that row's columns through QFETCH.
class TstDocBlocks : public QObject {
    Q_OBJECT
private slots:
    void amountToWords_data();
    void amountToWords();
    void receiptWords();
    void formatAmount_data();
    void formatAmount();
    void decimalsAndCurrencyWord_data();
    void decimalsAndCurrencyWord();
    void dates();
    void debtorAddress_data();
    void debtorAddress();
    void accountSummary_data();
    void accountSummary();
    // The rows come from test::addEngineRows, so officeIban runs once for each database engine row
    // and reads its name from the "engine" column.
    void officeIban_data() { test::addEngineRows(); }
    void officeIban();
};

// The rows pin the word rules: the word for one is dropped before hundreds and thousands (100 is
// yüz, 1000 is bin) but kept before millions (birmilyon), the words are joined with no spaces, and
// an all-zero group adds nothing (1 001 000 is birmilyonbin).
void TstDocBlocks::amountToWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << "0" << "sıfır";
    QTest::newRow("1") << "1" << "bir";
    QTest::newRow("7") << "7" << "yedi";
    QTest::newRow("10") << "10" << "on";
    QTest::newRow("60") << "60" << "altmış";
    QTest::newRow("90") << "90" << "doksan";
    QTest::newRow("100") << "100" << "yüz";
    QTest::newRow("125") << "125" << "yüzyirmibeş";
    QTest::newRow("200") << "200" << "ikiyüz";
    QTest::newRow("1000") << "1000" << "bin";
    QTest::newRow("1001") << "1001" << "binbir";
    QTest::newRow("1100") << "1100" << "binyüz";
    QTest::newRow("2000") << "2000" << "ikibin";
    QTest::newRow("11 000") << "11000" << "onbirbin";
    QTest::newRow("101 000") << "101000" << "yüzbirbin";
    QTest::newRow("261 660") << "261660" << "ikiyüzaltmışbirbinaltıyüzaltmış";
    QTest::newRow("262 660") << "262660" << "ikiyüzaltmışikibinaltıyüzaltmış";
    QTest::newRow("1 000 000") << "1000000" << "birmilyon";
    QTest::newRow("1 001 000") << "1001000" << "birmilyonbin";
    QTest::newRow("1 000 500") << "1000500" << "birmilyonbeşyüz";
    // Display form with dot thousands and a comma decimal is accepted, and the fraction is rounded
    // to whole units before conversion, so 1.234.567,49 reads as 1234567.
    QTest::newRow("display form") << "1.234.567,49" << "birmilyonikiyüzotuzdörtbinbeşyüzaltmışyedi";
    // 999,5 rounds half up to 1000, which reads bin, not dokuzyüzdoksandokuz.
    QTest::newRow("half rounds up") << "999,5" << "bin";
    // A point also works as the decimal separator: 12.5 rounds to 13, onüç.
    QTest::newRow("point decimal") << "12.5" << "onüç";
    QTest::newRow("milyar") << "3000000000" << "üçmilyar";
    QTest::newRow("trilyon") << "5000000000000" << "beştrilyon";
    QTest::newRow("katrilyon") << "1000000000000000" << "birkatrilyon";
    // Nineteen digits still convert; the top group, 1, takes the scale word kentilyon in the
    // expected text.
    QTest::newRow("19 digits") << "1234567890123456789"
        << "birkentilyonikiyüzotuzdörtkatrilyonbeşyüzaltmışyeditrilyonsekizyüzdoksanmilyaryüzyirmiüçmilyondörtyüzellialtıbinyediyüzseksendokuz";
    // Twenty-two digits are beyond what the conversion handles and give an empty string, as does
    // text with a non-digit in it.
    QTest::newRow("too long") << QString(22, QLatin1Char('9')) << "";
    QTest::newRow("not a number") << "12a" << "";
}

void TstDocBlocks::amountToWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountToWords(amount), words);
}

// ThreeDigitWords reads one group of up to three digits and ignores leading zeros (060 is altmış);
// an all-zero group gives an empty QString, so it adds no text when groups are joined.
void TstDocBlocks::receiptWords()
{
    QCOMPARE(ThreeDigitWords(QStringLiteral("5")), QStringLiteral("beş"));
    QCOMPARE(ThreeDigitWords(QStringLiteral("060")), QStringLiteral("altmış"));
    QCOMPARE(ThreeDigitWords(QStringLiteral("200")), QStringLiteral("ikiyüz"));
    QCOMPARE(ThreeDigitWords(QStringLiteral("000")), QString());
}

// FormatAmount writes a dot for thousands and a comma for decimals, rounding at the given number
// of decimals.
void TstDocBlocks::formatAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("example") << "1234.5" << 2 << "1.234,50";
    QTest::newRow("half away from zero") << "0.125" << 2 << "0,13";
    // -0.125 becomes -0,13, not -0,12, so the rounding works on the magnitude and keeps the sign.
    QTest::newRow("half away, negative") << "-0.125" << 2 << "-0,13";
    QTest::newRow("whole, half up") << "2.5" << 0 << "3";
    // 2.5 to 3 next to 3.5 to 4 rules out round-half-to-even, which would give 2 for 2.5.
    QTest::newRow("whole, 0.5 odd") << "3.5" << 0 << "4";
    QTest::newRow("millions") << "1234567.891" << 2 << "1.234.567,89";
    QTest::newRow("four decimals") << "1.2345" << 4 << "1,2345";
    QTest::newRow("zero") << "0" << 2 << "0,00";
    // -0.001 at two decimals rounds to zero and prints with no minus sign.
    QTest::newRow("tiny negative is zero") << "-0.001" << 2 << "0,00";
    QTest::newRow("no decimals, thousands") << "1000000" << 0 << "1.000.000";
}

void TstDocBlocks::formatAmount()
{
    QFETCH(QString, amount);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // m takes a const char*, so the fetched QString goes through Latin-1; the amounts here are
    // ASCII.
    QCOMPARE(FormatAmount(m(amount.toLatin1().constData()), decimals), text);
}

// The rows pin two date rules: a lira file filed before 2005 has no decimals, and the currency
// word is YTL for filings from 2005-01-01 to 2008-12-31 and TL outside that range.
void TstDocBlocks::decimalsAndCurrencyWord_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("word");
    QTest::newRow("lira, 2004-12-31") << "TL" << QDate(2004, 12, 31) << 0 << "TL";
    QTest::newRow("lira, 2005-01-01") << "TL" << QDate(2005, 1, 1) << 2 << "YTL";
    QTest::newRow("lira, 2008-12-31") << "TL" << QDate(2008, 12, 31) << 2 << "YTL";
    QTest::newRow("lira, 2009-01-01") << "TL" << QDate(2009, 1, 1) << 2 << "TL";
    // Other currencies keep two decimals even in 2004, and CurrencyWordForDate looks only at the
    // date, so a USD or YTL file filed in 2004 still gets TL.
    QTest::newRow("USD, 2004") << "USD" << QDate(2004, 6, 1) << 2 << "TL";
    QTest::newRow("YTL, 2004") << "YTL" << QDate(2004, 6, 1) << 2 << "TL";
}

void TstDocBlocks::decimalsAndCurrencyWord()
{
    QFETCH(QString, currency);
    QFETCH(QDate, filed);
    QFETCH(int, decimals);
    QFETCH(QString, word);
    QCOMPARE(AmountDecimals(currency, filed), decimals);
    QCOMPARE(CurrencyWordForDate(filed), word);
}

// FormatDate writes dd.MM.yyyy; a QDateTime at midnight drops the time, any other time adds
// hh:mm:ss, and an invalid QDate gives an empty string.
void TstDocBlocks::dates()
{
    QCOMPARE(FormatDate(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    QCOMPARE(FormatDate(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05.03.2024"));
    QCOMPARE(FormatDate(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), QStringLiteral("05.03.2024 14:30:00"));
    QCOMPARE(FormatDate(QDate()), QString());
}

// Lines of the block are joined with \n\r; the debtor's own address is trimmed, its parts are
// joined with two spaces, and that last line also ends with \n\r.
void TstDocBlocks::debtorAddress_data()
{
    QTest::addColumn<QStringList>("values");  // adi, tc, adres, ilce, il, vekil, vekil adres, vekil il, vekil ilce
    QTest::addColumn<QString>("block");
    QTest::newRow("address and identity")
        << QStringList{"Ali Veli", "12345678950", " Atatürk Cd. 5 ", "Çankaya", "Ankara", "", "", "", ""}
        << "Ali Veli\n\r(TC Kimlik No: 12345678950)\n\rAtatürk Cd. 5  Çankaya  Ankara\n\r";
    // When a lawyer is given, the identity number and the debtor's address are left out; the
    // lawyer's trimmed address, district and city follow with single spaces, district before city
    // although the values list city first, and with no line break at the end.
    QTest::newRow("lawyer hides identity and address")
        << QStringList{"Ali Veli", "12345678950", "Atatürk Cd. 5", "Çankaya", "Ankara", "Av. Can", " Kızılay 1 ", "Ankara", "Çankaya"}
        << "Ali Veli\n\rVekili Av. Can\n\rKızılay 1 Çankaya Ankara";
    // Empty fields make no line at all, so a name alone has no trailing line break.
    QTest::newRow("name only") << QStringList{"Ali Veli", "", "", "", "", "", "", "", ""} << "Ali Veli";
    QTest::newRow("no address") << QStringList{"Ali Veli", "12345678950", "", "", "", "", "", "", ""}
                                << "Ali Veli\n\r(TC Kimlik No: 12345678950)";
}

void TstDocBlocks::debtorAddress()
{
    QFETCH(QStringList, values);
    QFETCH(QString, block);
    // Brace initialization fills the fields in declaration order, so each row's values must follow
    // the order in the column's comment.
    DebtorAddress d{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8]};
    QCOMPARE(DebtorAddressBlock(d), block);
}

// A body is built only when the option is on, the filing total is not zero and the printed lines
// add up to the balance; in every other case body and heading are both empty.
void TstDocBlocks::accountSummary_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<QString>("filingTotal");
    QTest::addColumn<QString>("balance");  // of the account, in lira for a foreign file
    QTest::addColumn<QString>("body");
    // Filing total 1.000, lawyer's fee 150, fees 50,25, expenses 37, interest
    // after filing 60 + its tax 3, 200 collected: 1.100,25 left.
    const QString head = "\t1.000,00\tTakip toplamı\n\t150,00\tAvukatlık ücreti\n\t50,25\tHarçlar\n\t37,00\tMasraflar\n";
    // Interest and its tax print as one line, 60 + 3 = 63,00; collections print negated; the
    // collection fee, left at Money(), gets no line.
    const QString full = head + "\t63,00\tTakip sonrası faiz\n\t-200,00\tTahsilatlar\n"
                                "\t-------------------\n\t1.100,25\tGenel toplam";
    QTest::newRow("consistent") << true << false << "1000" << "1100.25" << full;
    QTest::newRow("option off") << false << false << "1000" << "1100.25" << "";
    QTest::newRow("no filing total") << true << false << "0" << "1100.25" << "";
    // A balance of 1.300,25 is 200 more than the lines add up to (1.100,25), so the check fails
    // and nothing is printed.
    QTest::newRow("check fails: the collection left out") << true << false << "1000" << "1300.25" << "";
    // The lira summary of a foreign file leaves the interest (in its currency) out.
    QTest::newRow("foreign: against the lira balance")
        << true << true << "1000" << "1037.25"
        << head + "\t-200,00\tTahsilatlar\n\t-------------------\n\t1.037,25\tGenel toplam";
    // 1.100,25 counts the interest, which the lira lines leave out (1.037,25), so the check fails.
    QTest::newRow("foreign: check fails") << true << true << "1000" << "1100.25" << "";
}

void TstDocBlocks::accountSummary()
{
    QFETCH(bool, enabled);
    QFETCH(bool, foreign);
    QFETCH(QString, filingTotal);
    QFETCH(QString, balance);
    QFETCH(QString, body);
    calc::AccountFigures f;
    f.FilingTotal = m(filingTotal.toLatin1().constData());
    // FilingTotalTl copies FilingTotal so the domestic and the foreign rows start from the same
    // filing total.
    f.FilingTotalTl = f.FilingTotal;
    f.LawyerFee = m("150");
    f.InitialCosts = m("50.25");
    f.CollectionFee = Money();
    f.PostFilingInterest = m("60");
    f.PostFilingBsmv = m("3");
    f.Expenses = m("37");
    f.Collections = m("200");
    // Balance and BalanceTl take the same value, so one setup serves both the domestic and the
    // foreign rows.
    f.Balance = f.BalanceTl = m(balance.toLatin1().constData());
    const AccountSummary s = AccountSummaryBlock(enabled, foreign, f);
    QCOMPARE(s.body, body);
    // The heading appears exactly when the body does, and its padded text is fixed.
    QCOMPARE(s.heading.isEmpty(), body.isEmpty());
    if (!body.isEmpty())
        QCOMPARE(s.heading, QStringLiteral("     Bugün itibariyle borç durumunuz      \n"));
    // Whether a row should fail is read from its data tag, so a row name must contain "fails"
    // exactly when the check is expected to fail.
    const bool fails = QString::fromLatin1(QTest::currentDataTag()).contains("fails");
    QCOMPARE(s.checkFailed, fails);
    QCOMPARE(s.reason.isEmpty(), !fails);
    if (fails)
        QVERIFY2(s.reason.contains(FormatAmount(f.Balance, 2)), qPrintable(s.reason));
}

void TstDocBlocks::officeIban()
{
    QFETCH(QString, engine);
    // ICRA_NEED_DB gives the test database t for the engine named by the row.
    ICRA_NEED_DB(t, engine);
    files::OfficeAccount a;
    a.name = QStringLiteral("ANKARA");
    a.number = 5;
    a.iban = QStringLiteral("TR330006100519786457841326");
    a.branch = QStringLiteral("Ziraat Kızılay");
    files::addOfficeAccount(t->db(), a);
    // b leaves number unset, so BOLU gets a row with no number; c copies b with number 2, so BOLU
    // also has a numbered row to tell apart.
    files::OfficeAccount b;
    b.name = QStringLiteral("BOLU");
    b.iban = QStringLiteral("TR330006100519786457841327");
    b.branch = QStringLiteral("Halkbank Bolu");
    files::addOfficeAccount(t->db(), b);
    files::OfficeAccount c = b;
    c.number = 2;
    c.branch = QStringLiteral("Bolu 2");
    files::addOfficeAccount(t->db(), c);

    // The office number is passed as text; "5" finds the row whose number was set to 5.
    OfficeIban o = OfficeIbanFields(t->db(), QStringLiteral("ANKARA"), QStringLiteral("5"));
    QCOMPARE(o.bankName, QStringLiteral("Ziraat Kızılay"));
    QCOMPARE(o.iban, QStringLiteral("TR330006100519786457841326"));
    // An office without a number finds only the row without a number.
    o = OfficeIbanFields(t->db(), QStringLiteral("BOLU"), QStringLiteral("  "));
    QCOMPARE(o.bankName, QStringLiteral("Halkbank Bolu"));
    // ANKARA has only a numbered row, so no number or a number with no row gives empty fields.
    QVERIFY(OfficeIbanFields(t->db(), QStringLiteral("ANKARA"), QString()).iban.isEmpty());
    QVERIFY(OfficeIbanFields(t->db(), QStringLiteral("ANKARA"), QStringLiteral("6")).bankName.isEmpty());
    // A name with a quote is a value, not SQL.
    QVERIFY(OfficeIbanFields(t->db(), QStringLiteral("X' OR '1'='1"), QString()).iban.isEmpty());
}

QTEST_MAIN(TstDocBlocks)
#include "tst_docblocks.moc"
