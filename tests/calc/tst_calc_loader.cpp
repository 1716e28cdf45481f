// The calculation module on a real database, both engines: a file's inputs
// read from its tables, the account and its figure list, the claim items'
// interest and the initial costs written back.

#include "testdb.h"

#include "calc/accounts.h"
#include "calc/fileloader.h"
#include "calc/filingtotals.h"
#include "calc/tfrmhesapla.h"
#include "calcfixtures.h"
#include "shell/accountsummary.h"
#include "shell/currentfile.h"
#include "shell/session.h"

#include <limits>

using namespace icra;
using namespace icra::calc;
using icra::calc::test::D;
using icra::calc::test::M;

class TestLoader : public QObject {
    Q_OBJECT

private slots:
    void accountOfAFile_data() { icra::test::addEngineRows(); }
    void accountOfAFile();
    void claimLinesAndInitialCostsWrittenBack_data() { icra::test::addEngineRows(); }
    void claimLinesAndInitialCostsWrittenBack();
    void judgmentFileAndReferenceReadOnce_data() { icra::test::addEngineRows(); }
    void judgmentFileAndReferenceReadOnce();
    void zeroRateStopsTheSummary_data() { icra::test::addEngineRows(); }
    void zeroRateStopsTheSummary();
    void unreadableStoredAmounts_data();
    void unreadableStoredAmounts();
    void amountsBeyondTheRange_data() { icra::test::addEngineRows(); }
    void amountsBeyondTheRange();
};

namespace {

// Reference rows of the fixture only: 12 % for type 7, the 2016 fees, a
// flat 10 % tariff.
void reference(db::Database& db)
{
    // Each of the five reference tables is emptied first, so only the rows inserted below exist;
    // the single-row checks on the rates and on the lawyer minimums in the tests depend on that.
    for (const char* t : {"faiz", "faizx", "parametre", "parametreav", "avukatlikasgari"})
        db.exec(QStringLiteral("delete from %1").arg(t));
    // The same type-7 row goes into both faiz and faizx; accountOfAFile expects the loaded rate
    // table to hold it once, not twice.
    db.exec("insert into faiz (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)", {7, D(2010, 1, 1), 12.0});
    db.exec("insert into faizx (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)", {7, D(2010, 1, 1), 12.0});
    // These fees apply from 1 January 2016, the filing date of every file built here. The 4.55
    // gives the collection fee (10450 × 4.55 % = 475.475, checked as 475.48); 27.70 and 10 per
    // debtor make the initial-cost sum 27.70 + 2 × 10 = 47.70.
    db.exec("insert into parametre (Parametre_tarih, Parametre_tahsilharci1, Parametre_bsmv, Parametre_basvuruharci, "
            "Parametre_postagideri) values (?, ?, ?, ?, ?)",
            {D(2016, 1, 1), 4.55, 5.0, 27.70, 10.0});
    // One bracket from 1 to 999999999999 at 10 % with no fixed part, so the lawyer fee is a tenth
    // of the filing total: 10450 → 1045.
    db.exec("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, Parametreav_dilimust, "
            "Parametreav_oran, Parametreav_deger) values (?, ?, ?, ?, ?, ?)",
            {D(2016, 1, 1), 1, 1.0, 999999999999.0, 10.0, 0.0});
    // The amount is stored as NULL; accountOfAFile checks that it loads as an empty optional
    // rather than as 0.
    db.exec("insert into avukatlikasgari (Avukatlikasgari_tarih, Avukatlikasgari_tutar) values (?, ?)",
            {D(2015, 1, 1), QVariant()});
}

// The lira file of the pure account test: 10 000 with 450 of interest up to
// filing on 1 January 2016, 4 000 collected on 1 July 2016.
qint64 liraFile(db::Database& db, const QString& type = QStringLiteral("04905"))
{
    // The status, collection fee flag and day count are stored as text; the loader must still read
    // Icra_gun365 back as the integer 360. The returned id is the generated Icra_sira that every
    // child row below points to.
    const qint64 sira = db.insertReturningId(
        "insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_durum, Icra_tahsilharci, "
        "Icra_gun365, Icra_bk84, Icra_tahsilharciharicen) values (?, ?, ?, ?, ?, ?, ?, ?)",
        "Icra_sira", {type, D(2016, 1, 1), QStringLiteral("TL"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("360"), false, false});
    // One claim of 10000 with a stored 450 of interest at 9 %. The filing total 10450 is this
    // claim plus its stored interest. Recomputing at the fixture's 12 % for the half year to
    // filing gives 600 instead.
    db.exec("insert into tip04905 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, Tip_aciklama) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {sira, 10000.0, D(2015, 7, 1), 7, 9.0, 450.0, QStringLiteral("FATURA")});
    // Each amount below has a checked effect: the 4000 collection and the 500 discount are taken
    // off the balance, while the 40 expense and the 60 initial cost are added to the grand total.
    db.exec("insert into icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) values (?, ?, ?)",
            {sira, 4000.0, D(2016, 7, 1)});
    db.exec("insert into icramasrafy (Masraf_sira, Masraf_tutar, Masraf_tarih) values (?, ?, ?)",
            {sira, 40.0, D(2016, 2, 1)});
    db.exec("insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) values (?, ?, ?)",
            {sira, 60.0, QStringLiteral("BAŞVURU HARCI")});
    db.exec("insert into iskonto (Iskonto_sira, Iskonto_tutarytl) values (?, ?)", {sira, 500.0});
    // Two debtor links give debtorCount 2 and double the postage; the one lawyer link sets
    // hasLawyer.
    db.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 1});
    db.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 2});
    db.exec("insert into icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
            "Icradavacivekil_avukatsira) values (?, ?, ?)",
            {sira, 1, 1});
    return sira;
}

// Builds the session on a connection of its own through connectAgain, so the temp figure list
// lives on that connection. Both dates start out equal.
std::unique_ptr<shell::Session> sessionOn(const icra::test::TestDb& t, QDate accountDate)
{
    auto s = std::make_unique<shell::Session>();
    s->setConnection(t.connectAgain());
    s->AccountDate = accountDate;
    s->CalculationDate = accountDate;
    return s;
}

}  // namespace

void TestLoader::accountOfAFile()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    reference(t->db());
    const qint64 sira = liraFile(t->db());
    auto session = sessionOn(*t, D(2017, 1, 1));

    // load returns an empty optional for an unknown Icra_sira; the check after these field checks
    // relies on that with sira + 1000.
    const auto in = FileLoader(session->db()).load(sira);
    QVERIFY(in.has_value());
    QCOMPARE(in->file.Icra_takiptip, QStringLiteral("04905"));
    QCOMPARE(in->file.Icra_gun365, 360);
    QCOMPARE(in->items.size(), std::size_t(1));
    QCOMPARE(in->items[0].Tip_fbt, D(2015, 7, 1));
    QCOMPARE(in->items[0].Tip_faiztip, 7);
    QCOMPARE(in->rates.rows(7).size(), std::size_t(1));  // the row of both tables once
    QCOMPARE(in->debtorCount, 2);
    QVERIFY(in->hasLawyer);
    QVERIFY(in->discount.has_value());
    QVERIFY(!in->attachment.has_value());
    QCOMPARE(in->lawyerMinimums.size(), std::size_t(1));
    QVERIFY(!in->lawyerMinimums[0].Avukatlikasgari_tutar.has_value());
    QVERIFY(!FileLoader(session->db()).load(sira + 1000).has_value());

    // The module works on the current file set through setCurrentFile; ComputeAccount then fills
    // figures and claimLines and writes the figure list.
    TFrmHesapla module(*session);
    module.setCurrentFile(sira);
    session->CalculationDate = D(2017, 1, 1);
    session->AccountDate = D(2017, 2, 1);
    module.ComputeAccount();
    const AccountFigures& f = module.figures;
    // GrandTotal = 10450 + 1045 + 475.48 + 960 + 40 + 60 = 13030.48. Balance = 13030.48 − 4000
    // collected − 500 discount = 8530.48.
    QCOMPARE(f.FilingTotal, M("10450"));
    QCOMPARE(f.LawyerFee, M("1045"));
    QCOMPARE(f.CollectionFee, M("475.48"));
    QCOMPARE(f.PostFilingInterest, M("960"));
    QCOMPARE(f.GrandTotal, M("13030.48"));
    QCOMPARE(f.Balance, M("8530.48"));
    QCOMPARE(module.claimLines.size(), std::size_t(1));
    // The date of one computation is undone afterwards.
    QCOMPARE(session->CalculationDate, D(2017, 2, 1));

    // The figure list is on the session's connection, dated with the account date.
    auto& db = session->db();
    // The temp table is addressed through tempName rather than by its literal name, because each
    // engine may name it differently.
    const auto rows = db.rows(QStringLiteral("select tarih, adi, tutar, parabirimi from %1")
                                  .arg(db.tempName(QStringLiteral("#temptakip"))));
    // Three rows: principal, accrued interest and the filing total. Each row carries the account
    // date (1 February 2017), not the calculation date set before the run.
    QCOMPARE(rows.size(), std::size_t(3));
    QStringList captions;
    for (const auto& r : rows) {
        captions << r.text("adi");
        QCOMPARE(r.date("tarih"), D(2017, 2, 1));
        QCOMPARE(r.text("parabirimi"), QStringLiteral("TL"));
    }
    QCOMPARE(captions, (QStringList{"Asıl Alacak", "İşlemiş Faiz", "TAKİP TOPLAMI"}));
    QCOMPARE(rows[2].real("tutar"), 10450.0);

    // Computing again rebuilds the list rather than adding to it.
    module.ComputeAccount();
    // After a second ComputeAccount there are still 3 rows, not 6.
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from %1").arg(db.tempName(QStringLiteral("#temptakip")))).toInt(),
             3);
}

void TestLoader::claimLinesAndInitialCostsWrittenBack()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    reference(t->db());
    const qint64 sira = liraFile(t->db());
    auto session = sessionOn(*t, D(2017, 1, 1));
    TFrmHesapla module(*session);
    module.setCurrentFile(sira);

    // 6 months at 12 % up to filing, the stored 450 at 9 % replaced.
    module.RecomputeClaimLines(false);
    QCOMPARE(session->db().scalar("select Tip_faiz from tip04905 where Tip_sira = ?", {sira}).toDouble(), 450.0);
    module.RecomputeClaimLines(true);
    const auto item = session->db().first("select Tip_faiz, Tip_oran from tip04905 where Tip_sira = ?", {sira});
    QCOMPARE(item.real("Tip_faiz"), 600.0);
    QCOMPARE(item.real("Tip_oran"), 12.0);

    // "Tazele" of the initial costs: the rows of the filing date's fees.
    FileLoader(session->db()).deleteInitialCosts(sira);
    module.WriteInitialCosts();
    const auto costs = session->db().rows(
        "select Ilkmasraf_aciklama, Ilkmasraf_tutar from icrailkmasraf where Ilkmasraf_sira = ?", {sira});
    // Seven rows are written. Only the application fee (27.70) and the postage (2 × 10) are
    // non-zero in this fixture, hence the sum of 47.70.
    QCOMPARE(costs.size(), std::size_t(7));
    double posta = -1;
    double sum = 0;
    for (const auto& r : costs) {
        sum += r.real("Ilkmasraf_tutar");
        if (r.text("Ilkmasraf_aciklama") == QStringLiteral("POSTA GİDERİ"))
            posta = r.real("Ilkmasraf_tutar");
    }
    QCOMPARE(posta, 20.0);  // two debtors
    QCOMPARE(sum, 47.70);
    QCOMPARE(module.figures.AdvanceFee, M("0"));  // no advance-fee rate in the fixture

    // One debtor more: the postage follows.
    session->db().exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 3});
    module.UpdatePostalAndDocumentCosts();
    QCOMPARE(session->db()
                 .scalar("select Ilkmasraf_tutar from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                         {sira, QStringLiteral("POSTA GİDERİ")})
                 .toDouble(),
             30.0);
    // ComputeInitialCosts sums the stored rows again: 27.70 + 30 = 57.70.
    module.ComputeInitialCosts();
    QCOMPARE(module.figures.InitialCosts, M("57.70"));
}

// A 05301 file whose items refer to alacaktip rows. The main item carries interest type 7; the fee
// item has no start date and no interest type.
void TestLoader::judgmentFileAndReferenceReadOnce()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto& db = t->db();
    reference(db);
    const qint64 sira = db.insertReturningId(
        "insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_durum) values (?, ?, ?, ?)",
        "Icra_sira", {QStringLiteral("05301"), D(2016, 1, 1), QStringLiteral("TL"), QStringLiteral("0")});
    // Alacaktip_pos is -2 for the main type and -1 for the fee type. The figure list checks at the
    // end expect the main claim first.
    const qint64 main = db.insertReturningId(
        "insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) values (?, ?, ?, ?)",
        "Alacaktip_no", {QStringLiteral("ASIL ALACAK DENEME"), 7, -2, true});
    const qint64 fee = db.insertReturningId(
        "insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) values (?, ?, ?, ?)",
        "Alacaktip_no", {QStringLiteral("VEKALET ÜCRETİ DENEME"), 99, -1, true});
    db.exec("insert into tip05301 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_alacaktip, Tip_alacakliadi) "
            "values (?, ?, ?, ?, ?, ?)",
            {sira, 5000.0, D(2015, 6, 1), 7, main, 1});
    db.exec("insert into tip05301 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_alacaktip, Tip_alacakliadi) "
            "values (?, ?, ?, ?, ?, ?)",
            {sira, 800.0, QVariant(), QVariant(), fee, 1});

    FileLoader loader(db);
    // The reference data is loaded once and handed to load, so several files can share it without
    // rereading the rate and fee tables.
    const ReferenceData ref = loader.loadReference();
    const auto in = loader.load(sira, ref);
    QVERIFY(in.has_value());
    QCOMPARE(in->items.size(), std::size_t(2));
    QCOMPARE(in->items[1].Tip_faiztip, NoInterestType);
    QVERIFY(!in->items[1].Tip_fbt.isValid());
    AccountFigures f;
    ComputeAccount(*in, D(2016, 7, 1), f);
    // Principal 5000 + 800 = 5800. Post-filing interest is only 5000 × 12 % for the half year from
    // 1 January to 1 July 2016 = 300.
    QCOMPARE(f.Principal, M("5800"));
    QCOMPARE(f.PostFilingInterest, M("300"));  // the item without a start takes none
    const auto list = FilingFigureList(*in, f);
    QCOMPARE(list[0].adi, QStringLiteral("ASIL ALACAK DENEME"));
    QCOMPARE(list[0].tutar, M("5000"));
    QCOMPARE(list[1].adi, QStringLiteral("VEKALET ÜCRETİ DENEME"));
}

void TestLoader::zeroRateStopsTheSummary()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    reference(t->db());
    const qint64 sira = liraFile(t->db());
    // Every rate in both tables is set to 0, so no interest type has a usable rate.
    t->db().exec("update faiz set Faiz_oran = 0");
    t->db().exec("update faizx set Faiz_oran = 0");
    auto session = sessionOn(*t, D(2017, 1, 1));

    TFrmHesapla module(*session);
    module.setCurrentFile(sira);
    // ComputeAccount throws RateTableError, yet FilingTotal is already 10450. The filing total
    // comes from stored amounts and does not depend on the rate table.
    QVERIFY_THROWS_EXCEPTION(RateTableError, module.ComputeAccount());
    QCOMPARE(module.figures.FilingTotal, M("10450"));

    // RecordingMessages collects the messages shown while it lives; installAccountComputer makes
    // buildAccountSummary go through the calculation module.
    icra::test::RecordingMessages messages;
    installAccountComputer();
    const auto header = shell::loadFileHeader(session->db(), sira);
    QVERIFY(header.has_value());
    // The summary is refused (an empty optional) and exactly one message is recorded. It names
    // type 7 and the filing date, the first day that needed a rate.
    QVERIFY(!shell::buildAccountSummary(*session, *header).has_value());
    // The stop names the type and the first day without a usable rate.
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Faiz tablosunu kontrol ediniz\n7 numaralı faiz tipinin "
                                                        "01.01.2016 tarihinde geçerli oranı yok (Faiz Oranları).")});

    // With the rates restored, the same header gives a non-empty summary. The failure leaves
    // nothing behind that blocks a later computation.
    t->db().exec("update faiz set Faiz_oran = 12");
    t->db().exec("update faizx set Faiz_oran = 12");
    const auto summary = shell::buildAccountSummary(*session, *header);
    QVERIFY(summary.has_value());
    QVERIFY(!summary->empty());
    // Clears the installed account computer before the test ends.
    shell::setAccountComputer({});
}

// This data slot fills the engine column itself instead of calling addEngineRows, because each
// engine gets its own kind of unreadable value.
void TestLoader::unreadableStoredAmounts_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");  // stored as text; each engine makes of it what it can
    // SQLite keeps text in a float column as it is; PostgreSQL takes only
    // its special values.
    QTest::newRow("sqlite: text collection") << "sqlite" << "icratahsily" << "Tahsil_tutar" << "yüz lira";
    QTest::newRow("sqlite: text expense") << "sqlite" << "icramasrafy" << "Masraf_tutar" << "12,5 TL";
    QTest::newRow("sqlite: text claim") << "sqlite" << "tip04905" << "Tip_alacak" << "on bin";
    QTest::newRow("sqlite: text initial cost") << "sqlite" << "icrailkmasraf" << "Ilkmasraf_tutar" << "abc";
    QTest::newRow("postgresql: NaN collection") << "postgresql" << "icratahsily" << "Tahsil_tutar" << "NaN";
    QTest::newRow("postgresql: NaN expense") << "postgresql" << "icramasrafy" << "Masraf_tutar" << "NaN";
    QTest::newRow("postgresql: infinite claim") << "postgresql" << "tip04905" << "Tip_alacak" << "Infinity";
    QTest::newRow("postgresql: NaN discount") << "postgresql" << "iskonto" << "Iskonto_tutarytl" << "NaN";
}

// A stored amount that is no number stops the computation with a message
// naming the table, the column and the file; it is never taken as 0.
void TestLoader::unreadableStoredAmounts()
{
    QFETCH(QString, engine);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    ICRA_NEED_DB(t, engine);
    reference(t->db());
    const qint64 sira = liraFile(t->db());
    const qint64 other = liraFile(t->db());
    // PostgreSQL needs the text cast to float so that 'NaN' or 'Infinity' is stored as the float
    // special value; SQLite binds the text as is.
    const QString cast = engine == QLatin1String("postgresql") ? QStringLiteral("cast(? as float)") : QStringLiteral("?");
    // The file column is the column's prefix before its first underscore plus "_sira", e.g.
    // Tahsil_tutar → Tahsil_sira, Iskonto_tutarytl → Iskonto_sira. Only the first file's rows are
    // changed, so `other` keeps valid amounts.
    const QString fileColumn = column.section(u'_', 0, 0) + QStringLiteral("_sira");
    t->db().exec(QStringLiteral("update %1 set %2 = %3 where %4 = ?").arg(table, column, cast, fileColumn), {value, sira});
    auto session = sessionOn(*t, D(2017, 1, 1));

    // The message must contain the table, the column and the file's number.
    const auto expectNamed = [&](const QString& text) {
        QVERIFY2(text.contains(table) && text.contains(column) && text.contains(QString::number(sira)), qPrintable(text));
    };
    try {
        FileLoader(session->db()).load(sira);
        QFAIL("the unreadable amount was taken");
    } catch (const StoredAmountError& e) {
        QCOMPARE(e.table(), table);
        QCOMPARE(e.icraSira(), sira);
        expectNamed(e.text());
    }
    // The unreadable amount throws out of the batch even though the readable file comes first in
    // it. This differs from a range overflow, which marks only its own file.
    QVERIFY_THROWS_EXCEPTION(StoredAmountError, ComputeAccounts(session->db(), {other, sira}, D(2017, 1, 1)));
    QVERIFY(FileLoader(session->db()).load(other).has_value());  // the other file reads as before

    // The main window's summary says so and shows nothing.
    icra::test::RecordingMessages messages;
    installAccountComputer();
    // The header is dereferenced without a check, since the file exists.
    QVERIFY(!shell::buildAccountSummary(*session, *shell::loadFileHeader(session->db(), sira)).has_value());
    shell::setAccountComputer({});
    QCOMPARE(messages.shown.size(), 1);
    expectNamed(messages.shown.front());
}

// Amounts whose computation leaves the range of Money: a claim of 9e14
// (its interest overflows), collections that sum past the range, and an
// infinite collection. The computation stops with a message, never a crash;
// a batch run marks the file and goes on with the others.
void TestLoader::amountsBeyondTheRange()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    reference(t->db());
    db::Database& db = t->db();
    // Claim 9e14: its interest leaves Money's range. The `collected` file gets two extra
    // collections of 5e14, together 1e15.
    const qint64 huge = liraFile(db);
    db.exec("update tip04905 set Tip_alacak = ? where Tip_sira = ?", {9e14, huge});
    const qint64 collected = liraFile(db);
    for (int i = 0; i < 2; ++i)
        db.exec("insert into icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) values (?, ?, ?)",
                {collected, 5e14, D(2016, 8, 1)});
    const qint64 infinite = liraFile(db);
    db.exec("update icratahsily set Tahsil_tutar = ? where Tahsil_sira = ?",
            {std::numeric_limits<double>::infinity(), infinite});
    const qint64 plain = liraFile(db);
    auto session = sessionOn(*t, D(2017, 1, 1));

    // The infinite file is kept out of the batch. Each of the other files gets its own result; an
    // overflow sets `stopped` to MoneyOverflow::text() and the run goes on.
    const auto accounts = ComputeAccounts(session->db(), {huge, collected, plain}, D(2017, 1, 1));
    QCOMPARE(accounts.size(), std::size_t(3));
    QCOMPARE(accounts[0].stopped, MoneyOverflow::text());
    QCOMPARE(accounts[1].stopped, MoneyOverflow::text());
    QVERIFY(accounts[2].stopped.isEmpty());
    // The plain file is computed normally after the two stopped ones.
    QVERIFY(accounts[2].figures.Balance.isPositive());

    icra::test::RecordingMessages messages;
    installAccountComputer();
    for (qint64 sira : {huge, collected})
        QVERIFY(!shell::buildAccountSummary(*session, *shell::loadFileHeader(session->db(), sira)).has_value());
    // The infinite collection is refused as well. Its message names icratahsily, as with
    // unreadable stored amounts, rather than the overflow text.
    QVERIFY(!shell::buildAccountSummary(*session, *shell::loadFileHeader(session->db(), infinite)).has_value());
    QVERIFY(shell::buildAccountSummary(*session, *shell::loadFileHeader(session->db(), plain)).has_value());
    shell::setAccountComputer({});
    // One message per refused summary, in call order; the plain file adds none.
    QCOMPARE(messages.shown.size(), 3);
    QCOMPARE(messages.shown[0], MoneyOverflow::text());
    QCOMPARE(messages.shown[1], MoneyOverflow::text());
    QVERIFY2(messages.shown[2].contains(QStringLiteral("icratahsily")), qPrintable(messages.shown[2]));

    // Expenses are summed as they are read: a sum beyond the range names
    // the table and the file.
    const qint64 spent = liraFile(db);
    // Two expenses of 5e14 push the expense sum past the range while the rows are read. So load
    // itself throws StoredAmountError, naming icramasrafy and the file, unlike the collections
    // above, which only overflowed in the computation.
    for (int i = 0; i < 2; ++i)
        db.exec("insert into icramasrafy (Masraf_sira, Masraf_tutar, Masraf_tarih) values (?, ?, ?)",
                {spent, 5e14, D(2016, 8, 1)});
    try {
        FileLoader(session->db()).load(spent);
        QFAIL("the expenses were summed beyond the range");
    } catch (const StoredAmountError& e) {
        QVERIFY2(e.text().contains(QStringLiteral("icramasrafy")) && e.text().contains(QString::number(spent)),
                 qPrintable(e.text()));
    }
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestLoader)
#include "tst_calc_loader.moc"
