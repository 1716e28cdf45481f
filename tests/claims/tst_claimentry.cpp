// The logic of the claim entry grids on a real database: the item
// recomputation and its triggers, commission, compensation and the charges
// on interest, the save steps, F4, the judgment form's defaults, the
// duplicate item and the zero-rate stop.

#include "testdb.h"

#include "calc/interest.h"
#include "claimfixtures.h"
#include "claims/claimsheet.h"

using namespace icra;
using namespace icra::claims;
using icra::claims::fixtures::M;
namespace fx = icra::claims::fixtures;

namespace {

// Each Office gets a fresh test database for the named engine, SQLite by default, filled with the
// fixtures' rates and parameters. referenceRows runs only when make returned a database, but db()
// dereferences t without a check.
struct Office {
    explicit Office(const QString& engine = QStringLiteral("sqlite")) : t(icra::test::TestDb::make(engine))
    {
        if (t)
            fx::referenceRows(t->db());
    }
    db::Database& db() { return t->db(); }
    std::unique_ptr<icra::test::TestDb> t;
};

// Enters a sheet of `table` for `sira`.
std::unique_ptr<ClaimSheet> entered(db::Database& db, ClaimTable table, qint64 sira)
{
    auto s = std::make_unique<ClaimSheet>(db, table, sira);
    // Every sheet in these tests is entered with the date 1 January 2020.
    s->enter(QDate(2020, 1, 1));
    return s;
}

// Cells are typed through setCell, as an edit would be, so recomputation runs. A refused outcome
// fails the test with its text. QVERIFY2 returns only from this helper, so the calling test goes
// on after a failure.
void type(ClaimSheet& s, int row, const QString& column, const CellValue& v)
{
    const Outcome o = s.setCell(row, column, v);
    QVERIFY2(o.ok(), qPrintable(o.text));
}

// A missing amount gives "empty" rather than "0.0000", so the tests can tell a cleared cell from a
// zero.
QString shown(const ClaimSheet& s, int row, const char* column)
{
    const auto m = s.row(row).amount(QString::fromLatin1(column));
    return m ? m->toString() : QStringLiteral("empty");
}

}  // namespace

class TestClaimEntry : public QObject {
    Q_OBJECT

private slots:
    void fixedRateInterest_data();
    void fixedRateInterest();
    void interestByType_data();
    void interestByType();
    void switchingToTypeOneAndBack();
    void zeroRateKeepsTheItem_data();
    void zeroRateKeepsTheItem();
    void commissionFollowsTheTick_data();
    void commissionFollowsTheTick();
    void chequeCompensation();
    void chequeOnTheDeliveredRates_data();
    void chequeOnTheDeliveredRates();
    void chargesOnInterest_data();
    void chargesOnInterest();
    void copyOneMonthLater_data();
    void copyOneMonthLater();
    void judgmentItemWithoutClaimTypeIsNotSaved();
    void judgmentDefaults();
    void duplicateKeepsWhatWasTyped_data() { icra::test::addEngineRows(); }
    void duplicateKeepsWhatWasTyped();
    void itemsStoredReadBackAndDeleted_data() { icra::test::addEngineRows(); }
    void itemsStoredReadBackAndDeleted();
    void negativeAmountsRefused_data();
    void negativeAmountsRefused();
};

void TestClaimEntry::fixedRateInterest_data()
{
    QTest::addColumn<QString>("gun365");
    QTest::addColumn<QString>("interest");
    // 10 000 at 24 % from 1 March 2015 to 1 March 2016: 366 days / 365, or
    // 12 whole months and no day.
    QTest::newRow("365") << "365"
                         << "2406.5800";
    QTest::newRow("360") << "360"
                         << "2400.0000";
}

void TestClaimEntry::fixedRateInterest()
{
    QFETCH(QString, gun365);
    QFETCH(QString, interest);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04905"), QDate(2016, 3, 1), gun365);
    auto s = entered(o.db(), ClaimTable::Tip04905, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_fbt", QDate(2015, 3, 1));
    // Interest type 1 uses the rate typed in Tip_oran as it stands.
    type(*s, r, "Tip_faiztip", 1);
    type(*s, r, "Tip_oran", M("24"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), interest);
    QVERIFY(s->save(r).ok());

    const db::Row stored =
        o.db().first("select Tip_faiz, Tip_oran, Tip_faiztip from tip04905 where Tip_sira = ?", {sira});
    // The interest is stored as a double and compared back through Money::fromDouble. On the 365
    // basis 10 000 × 24 % × 366 / 365 is 2 406.575…, so the four-decimal rounding to 2406.58 must
    // survive the round trip.
    QCOMPARE(calc::Money::fromDouble(stored.real("Tip_faiz")).toString(), interest);
    QCOMPARE(stored.real("Tip_oran"), 24.0);
    QCOMPARE(stored.integer("Tip_faiztip"), 1);
}

void TestClaimEntry::interestByType_data()
{
    QTest::addColumn<int>("faiztip");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("interest");
    // 10 000 from 1 July 2015 to the filing on 1 July 2016.
    // Rate periods: 6 months at 9 % (450) and 6 months at 10.5 % (525).
    QTest::newRow("rate periods") << 7 << "10.5000"
                                  << "975.0000";
    // Yearly: one 12-month period at the rate in force on its first day.
    QTest::newRow("yearly") << 2 << "10.0000"
                            << "1000.0000";
    // Without interest, and no rate row at all: nothing, and no stop.
    QTest::newRow("no interest") << 99 << "0.0000"
                                 << "0.0000";
}

// The principal is typed last, so the first check sees zero interest. The shown rate is, for type
// 7, the 10.5 % in force at filing. For type 2 it is the 10 % in force on 1 July 2015, since the
// 20 % starts only in October. Type 99 has no rate rows and gives zero without a refusal.
void TestClaimEntry::interestByType()
{
    QFETCH(int, faiztip);
    QFETCH(QString, rate);
    QFETCH(QString, interest);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04904"), QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable::Tip04904, sira);
    const int r = s->append();
    type(*s, r, "Tip_faiztip", faiztip);
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("0.0000"));  // no principal yet
    type(*s, r, "Tip_alacak", M("10000"));
    QCOMPARE(shown(*s, r, "Tip_oran"), rate);
    QCOMPARE(shown(*s, r, "Tip_faiz"), interest);
}

void TestClaimEntry::switchingToTypeOneAndBack()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04904"), QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable::Tip04904, sira);
    const GridColumn& oran = *s->form().find(QStringLiteral("Tip_oran"));
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    type(*s, r, "Tip_faiztip", 7);
    // Under type 7 the rate comes from the table and counts as not typed.
    QVERIFY(!s->isTyped(r, oran));

    // Type 1: the fixed rate of the filing date's parameters, and its interest.
    type(*s, r, "Tip_faiztip", 1);
    // Type 1 takes the fixed rate from the parameter row in force on 1 July 2016, which is 18. A
    // year of 18 % on 10 000 is 1 800, and the rate counts as typed.
    QVERIFY(s->isTyped(r, oran));
    QCOMPARE(shown(*s, r, "Tip_oran"), QStringLiteral("18.0000"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("1800.0000"));
    // A rate typed over it is used directly: 12 % gives 1 200.
    type(*s, r, "Tip_oran", M("12"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("1200.0000"));

    // Back: "Oran" is the table's again and not typed.
    type(*s, r, "Tip_faiztip", 7);
    QVERIFY(!s->isTyped(r, oran));
    // Back on type 7 the typed 12 is dropped, and the table rate and period interest of 975
    // return.
    QCOMPARE(shown(*s, r, "Tip_oran"), QStringLiteral("10.5000"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("975.0000"));
}

void TestClaimEntry::zeroRateKeepsTheItem_data()
{
    QTest::addColumn<int>("faiztip");
    QTest::addColumn<QString>("message");
    // Types 20 and 13 have only a zero-rate row in the fixtures. The two messages differ only by
    // the trailing dots.
    QTest::newRow("rate periods") << 20 << "Faiz tablosunu kontrol ediniz";
    QTest::newRow("yearly") << 13 << "Faiz tablosunu kontrol ediniz...";
}

void TestClaimEntry::zeroRateKeepsTheItem()
{
    QFETCH(int, faiztip);
    QFETCH(QString, message);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04904"), QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable::Tip04904, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    type(*s, r, "Tip_faiztip", 7);

    // setCell is called directly because a refusal is expected here. The row keeps type 7 and its
    // interest of 975.
    const Outcome stop = s->setCell(r, QStringLiteral("Tip_faiztip"), faiztip);
    QCOMPARE(stop.kind, Outcome::Kind::Refused);
    QCOMPARE(stop.text, message);
    QCOMPARE(stop.title, QStringLiteral("Hatalı Bilgi Girişi"));
    QCOMPARE(s->row(r).code(QStringLiteral("Tip_faiztip")), 7);
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("975.0000"));

    // A stored item of that type is not saved again after an edit; what
    // was typed stays.
    o.db().exec(
        "insert into tip04904 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_aciklama) values (?, ?, ?, ?, ?)",
        {sira, 500.0, QDate(2015, 7, 1), faiztip, QStringLiteral("OCAK")});
    // Reassigning s drops the old sheet with its unsaved row and enters the file again, so the
    // only item is the one inserted directly.
    s = entered(o.db(), ClaimTable::Tip04904, sira);
    QCOMPARE(s->count(), 1);
    type(*s, 0, "Tip_aciklama", QStringLiteral("ŞUBAT"));
    // The stored item of a zero-rate type is refused on save after any edit. The row stays pending
    // with ŞUBAT, while the table still holds OCAK.
    QCOMPARE(s->save(0).text, message);
    QVERIFY(s->isPending(0));
    QCOMPARE(s->row(0).text(QStringLiteral("Tip_aciklama")), QStringLiteral("ŞUBAT"));
    QCOMPARE(o.db().scalar("select Tip_aciklama from tip04904").toString().trimmed(), QStringLiteral("OCAK"));
}

void TestClaimEntry::commissionFollowsTheTick_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("tip04901") << static_cast<int>(ClaimTable::Tip04901);
    QTest::newRow("tip16301") << static_cast<int>(ClaimTable::Tip16301);
    QTest::newRow("tip16302") << static_cast<int>(ClaimTable::Tip16302);
}

// One file of type 16301 is used with each of the three tables. Ticking Tip_durum with "T"
// computes commission at 0.3 %: 30 on 10 000, then 60 once the principal changes to 20 000.
void TestClaimEntry::commissionFollowsTheTick()
{
    QFETCH(int, table);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("16301"), QDate(2016, 7, 1));
    auto s = entered(o.db(), static_cast<ClaimTable>(table), sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    // Before the tick the commission is empty, not zero.
    QCOMPARE(shown(*s, r, "Tip_komisyon"), QStringLiteral("empty"));

    type(*s, r, "Tip_durum", QStringLiteral("T"));
    QCOMPARE(shown(*s, r, "Tip_komisyon"), QStringLiteral("30.0000"));
    type(*s, r, "Tip_alacak", M("20000"));
    QCOMPARE(shown(*s, r, "Tip_komisyon"), QStringLiteral("60.0000"));
    QVERIFY(s->save(r).ok());
    QCOMPARE(o.db().scalar(QStringLiteral("select Tip_komisyon from %1").arg(s->form().tableName)).toDouble(), 60.0);

    // Cleared: empty, not 0, also in the database.
    type(*s, r, "Tip_durum", QStringLiteral("F"));
    QCOMPARE(shown(*s, r, "Tip_komisyon"), QStringLiteral("empty"));
    QVERIFY(s->save(r).ok());
    const db::Row stored =
        o.db().first(QStringLiteral("select Tip_komisyon, Tip_durum from %1").arg(s->form().tableName));
    // Clearing the tick stores NULL for the commission, not 0.
    QVERIFY(stored.isNull("Tip_komisyon"));
    QCOMPARE(stored.text("Tip_durum"), QStringLiteral("F"));
}

void TestClaimEntry::chequeCompensation()
{
    // Compensation needs no tick. It is 10 % of the principal from the fixture parameters,
    // recomputed on each change: 250 on 2 500, then 300 on 3 000.
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("16301"), QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable::Tip16302, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("2500"));
    QCOMPARE(shown(*s, r, "Tip_tazminat"), QStringLiteral("250.0000"));
    type(*s, r, "Tip_alacak", M("3000"));
    QCOMPARE(shown(*s, r, "Tip_tazminat"), QStringLiteral("300.0000"));
}

// On the delivered fee parameters: a cheque filed in 2026 claims 10 % of
// its amount as compensation and binde 3 as commission; one filed before
// 01.07.2012 the 5 % of the old law.
void TestClaimEntry::chequeOnTheDeliveredRates_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("compensation");
    QTest::newRow("2026") << QDate(2026, 2, 2) << "1000.0000";
    QTest::newRow("from 1 July 2012") << QDate(2012, 7, 1) << "1000.0000";
    QTest::newRow("before 1 July 2012") << QDate(2012, 6, 30) << "500.0000";
}

void TestClaimEntry::chequeOnTheDeliveredRates()
{
    QFETCH(QDate, filed);
    QFETCH(QString, compensation);
    // Unlike Office, this database gets no fixture rows, so the parameter rows it was created with
    // apply. On 10 000 that gives 1 000 or 500 of compensation, and a commission of 30, which is
    // 0.3 %.
    auto t = icra::test::TestDb::make();
    const qint64 sira = fx::file(t->db(), QStringLiteral("16301"), filed);
    auto s = entered(t->db(), ClaimTable::Tip16302, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    QCOMPARE(shown(*s, r, "Tip_tazminat"), compensation);
    type(*s, r, "Tip_durum", QStringLiteral("T"));
    QCOMPARE(shown(*s, r, "Tip_komisyon"), QStringLiteral("30.0000"));
}

void TestClaimEntry::chargesOnInterest_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("earlierCharge");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<QString>("onInterest");
    QTest::addColumn<QString>("onFixedRate");
    // 200 of earlier interest, 975 of interest up to filing, then 1 000 at a fixed 10 %.
    QTest::newRow("BSMV of a bank claim") << static_cast<int>(ClaimTable::Tip04903) << "Tip_oncekibsmv"
                                          << "Tip_bsmv"
                                          << "10.0000"
                                          << "48.7500"
                                          << "50.0000";
    QTest::newRow("VAT of a water penalty") << static_cast<int>(ClaimTable::Tip04907) << "Tip_oncekifaizkdv"
                                            << "Tip_faizkdv"
                                            << "36.0000"
                                            << "175.5000"
                                            << "180.0000";
}

void TestClaimEntry::chargesOnInterest()
{
    QFETCH(int, table);
    QFETCH(QString, earlierCharge);
    QFETCH(QString, charge);
    QFETCH(QString, earlier);
    QFETCH(QString, onInterest);
    QFETCH(QString, onFixedRate);
    Office o;
    // The water penalty table is entered on the same 04903 file as the bank claim. The expected
    // charge differs only with the table.
    const qint64 sira = fx::file(o.db(), QStringLiteral("04903"), QDate(2016, 7, 1));
    auto s = entered(o.db(), static_cast<ClaimTable>(table), sira);
    const int r = s->append();
    // On 200 of earlier interest the BSMV is 5 %, giving 10. The VAT row expects 36, which is 18
    // %.
    type(*s, r, "Tip_oncekifaiz", M("200"));
    QCOMPARE(shown(*s, r, qPrintable(earlierCharge)), earlier);
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    type(*s, r, "Tip_faiztip", 7);
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("975.0000"));
    // The same rates apply to the 975 of period interest: 48.75 and 175.50.
    QCOMPARE(shown(*s, r, qPrintable(charge)), onInterest);
    // The charge follows the interest, also when it is fixed-rate interest.
    type(*s, r, "Tip_faiztip", 1);
    type(*s, r, "Tip_oran", M("10"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("1000.0000"));
    // The same rates apply to 1 000 of fixed-rate interest: 50 and 180.
    QCOMPARE(shown(*s, r, qPrintable(charge)), onFixedRate);
    QVERIFY(s->save(r).ok());
    // The value stored must equal the sheet's amount, so what is shown is what is saved.
    QCOMPARE(o.db().scalar(QStringLiteral("select %1 from %2").arg(charge, s->form().tableName)).toDouble(),
             s->row(r).amount(charge)->toDouble());
}

void TestClaimEntry::copyOneMonthLater_data()
{
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QDate>("copyDue");
    QTest::newRow("31 January, common year") << QDate(2015, 1, 31) << QDate(2015, 2, 28);
    QTest::newRow("31 January, leap year") << QDate(2016, 1, 31) << QDate(2016, 2, 29);
    QTest::newRow("mid-month") << QDate(2015, 3, 15) << QDate(2015, 4, 15);
}

// F4 is copyNextMonth. It moves the due date one calendar month and clamps it to the month's end,
// so 31 January becomes 28 or 29 February.
void TestClaimEntry::copyOneMonthLater()
{
    QFETCH(QDate, due);
    QFETCH(QDate, copyDue);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04905"), QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable::Tip04905, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_tarih", QDate(2014, 12, 1));
    type(*s, r, "Tip_fbt", due);
    type(*s, r, "Tip_faiztip", 1);
    type(*s, r, "Tip_oran", M("24"));
    type(*s, r, "Tip_aciklama", QStringLiteral("KİRA"));

    // The item is typed and not saved: F4 saves it first.
    int copy = -1;
    // The row is only typed, so copyNextMonth saves it before making the copy. The copy lands at
    // index 1, after the only row, and both end up stored.
    const Outcome done = s->copyNextMonth(r, &copy);
    QVERIFY2(done.ok(), qPrintable(done.text));
    QCOMPARE(copy, 1);
    QVERIFY(s->isStored(r) && s->isStored(copy));
    QCOMPARE(s->row(copy).date(QStringLiteral("Tip_fbt")), copyDue);
    QCOMPARE(s->row(r).date(QStringLiteral("Tip_fbt")), due);
    for (const char* same : {"Tip_alacak", "Tip_tarih", "Tip_faiztip", "Tip_oran", "Tip_aciklama"})
        QVERIFY2(s->row(copy).value(QString::fromLatin1(same)) == s->row(r).value(QString::fromLatin1(same)), same);
    // Recomputed for its own start: a month less of 24 % on 10 000.
    const calc::Money less =
        *s->row(r).amount(QStringLiteral("Tip_faiz")) - *s->row(copy).amount(QStringLiteral("Tip_faiz"));
    // One month of 24 % on 10 000 is 200. The range leaves room for how the days of the shorter
    // period are counted.
    QVERIFY2(less > M("150") && less < M("250"), qPrintable(less.toString()));

    const auto rows =
        o.db().rows("select Tip_fbt, Tip_aciklama from tip04905 where Tip_sira = ? order by Tip_num", {sira});
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1].date("Tip_fbt"), copyDue);
    QCOMPARE(rows[1].text("Tip_aciklama"), QStringLiteral("KİRA"));
}

void TestClaimEntry::judgmentItemWithoutClaimTypeIsNotSaved()
{
    // On the judgment table an item with no claim type is not saved. save returns Silent with no
    // text, the row stays pending and nothing reaches the table.
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("05301"), QDate(2016, 7, 1));
    fx::creditor(o.db(), sira, QStringLiteral("AHMET YILMAZ"));
    auto s = entered(o.db(), ClaimTable::Tip05301, sira);
    const int r = s->append();
    type(*s, r, "Tip_alacak", M("1000"));
    const Outcome o1 = s->save(r);
    QCOMPARE(o1.kind, Outcome::Kind::Silent);
    QVERIFY(o1.text.isEmpty());
    QVERIFY(s->isPending(r));
    QCOMPARE(o.db().scalar("select count(*) from tip05301").toInt(), 0);
}

void TestClaimEntry::judgmentDefaults()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("05301"), QDate(2016, 7, 1));
    const int ahmet = fx::creditor(o.db(), sira, QStringLiteral("AHMET YILMAZ"));
    // Two claim types of our own are made: one with yearly interest type 2, one with fixed-rate
    // type 1.
    const int yearly = fx::claimType(o.db(), QStringLiteral("Kıdem"), 2);
    const int fixed = fx::claimType(o.db(), QStringLiteral("Sözleşme Faizi"), 1);
    auto s = entered(o.db(), ClaimTable::Tip05301, sira);

    // One creditor: the item is his when saved.
    int r = s->append();
    type(*s, r, "Tip_alacak", M("10000"));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    // The yearly type's 10 % on 10 000 for one year gives 1 000.
    type(*s, r, "Tip_alacaktip", yearly);  // its interest type comes along
    QCOMPARE(s->row(r).code(QStringLiteral("Tip_faiztip")), 2);
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("1000.0000"));
    QVERIFY(s->row(r).isEmpty(QStringLiteral("Tip_alacakliadi")));
    // The creditor stays empty until the save fills in the file's only creditor.
    QVERIFY(s->save(r).ok());
    QCOMPARE(s->row(r).code(QStringLiteral("Tip_alacakliadi")), ahmet);
    QCOMPARE(o.db().scalar("select Tip_alacakliadi from tip05301").toInt(), ahmet);
    QCOMPARE(s->choiceName(CellKind::Creditor, ahmet), QStringLiteral("AHMET YILMAZ"));

    // A claim type of interest type 1 brings the fixed rate of the filing date.
    r = s->append(r);
    type(*s, r, "Tip_alacak", M("5000"));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    type(*s, r, "Tip_alacaktip", fixed);
    QCOMPARE(shown(*s, r, "Tip_oran"), QStringLiteral("18.0000"));
    QCOMPARE(shown(*s, r, "Tip_faiz"), QStringLiteral("900.0000"));
    QCOMPARE(s->row(r).code(QStringLiteral("Tip_alacakliadi")), ahmet);  // from the row it was started on
    QVERIFY(s->save(r).ok());

    // Two creditors: what was chosen stays, a new row takes the creditor of
    // the row that was current.
    const int mehmet = fx::creditor(o.db(), sira, QStringLiteral("MEHMET ÖZ"));
    // With a second creditor, the one chosen is kept on save. A row appended after it copies
    // MEHMET. A row inserted at 0 takes the creditor of row 0, AHMET, and still counts as
    // untouched, so the prefilled creditor is not an edit.
    r = s->append(1);
    type(*s, r, "Tip_alacakliadi", mehmet);
    type(*s, r, "Tip_alacaktip", yearly);
    type(*s, r, "Tip_alacak", M("700"));
    QVERIFY(s->save(r).ok());
    QCOMPARE(s->row(r).code(QStringLiteral("Tip_alacakliadi")), mehmet);
    QCOMPARE(s->row(s->append(r)).code(QStringLiteral("Tip_alacakliadi")), mehmet);
    QCOMPARE(s->row(s->insert(0, 0)).code(QStringLiteral("Tip_alacakliadi")), ahmet);
    QVERIFY(s->isUntouched(0));
}

void TestClaimEntry::duplicateKeepsWhatWasTyped()
{
    QFETCH(QString, engine);
    // The engine column comes from addEngineRows, so this test runs once for each engine listed
    // there.
    ICRA_NEED_DB(t, engine);
    fx::referenceRows(t->db());
    const qint64 sira = fx::file(t->db(), QStringLiteral("04905"), QDate(2016, 7, 1));
    auto s = entered(t->db(), ClaimTable::Tip04905, sira);
    const auto typeItem = [&](int r, const char* amount) {
        type(*s, r, "Tip_alacak", M(amount));
        type(*s, r, "Tip_tarih", QDate(2015, 6, 1));
        type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
        type(*s, r, "Tip_faiztip", 7);
        type(*s, r, "Tip_aciklama", QStringLiteral("FATURA"));
    };
    typeItem(s->append(), "10000");
    QVERIFY(s->save(0).ok());
    typeItem(s->append(), "2500");
    QVERIFY(s->save(1).ok());

    typeItem(s->append(), "10000");
    // The third item repeats the first, so the save is refused with the duplicate text. The row
    // stays pending with all it had, the stored items are unchanged, and the table keeps two rows
    // for the file.
    const Outcome twice = s->save(2);
    QCOMPARE(twice.kind, Outcome::Kind::Refused);
    QCOMPARE(twice.text, QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur."));
    QCOMPARE(s->count(), 3);
    QVERIFY(s->isPending(2) && !s->isStored(2));
    QCOMPARE(shown(*s, 2, "Tip_alacak"), QStringLiteral("10000.0000"));
    QCOMPARE(s->row(2).text(QStringLiteral("Tip_aciklama")), QStringLiteral("FATURA"));
    QVERIFY(s->isStored(0) && s->isStored(1) && !s->isPending(0) && !s->isPending(1));
    QCOMPARE(t->db().scalar("select count(*) from tip04905 where Tip_sira = ?", {sira}).toInt(), 2);

    // Once it differs it is saved; an update that makes a duplicate is refused too.
    type(*s, 2, "Tip_alacak", M("10001"));
    QVERIFY(s->save(2).ok());
    // Changing item 1 to 10 000 makes it equal to item 0, so the update is refused and 2 500 stays
    // stored.
    type(*s, 1, "Tip_alacak", M("10000"));
    QCOMPARE(s->save(1).text, kDuplicateItem);
    QVERIFY(s->isPending(1));
    QCOMPARE(t->db().scalar("select count(*) from tip04905 where Tip_alacak = 2500").toInt(), 1);
}

void TestClaimEntry::itemsStoredReadBackAndDeleted()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    fx::referenceRows(t->db());
    const qint64 sira = fx::file(t->db(), QStringLiteral("04901"), QDate(2016, 7, 1));
    const qint64 other = fx::file(t->db(), QStringLiteral("04901"), QDate(2016, 7, 1));
    auto s = entered(t->db(), ClaimTable::Tip04901, sira);
    int r = s->append();
    type(*s, r, "Tip_alacak", M("1234.5"));
    type(*s, r, "Tip_tanzim", QDate(2015, 1, 10));
    type(*s, r, "Tip_fbt", QDate(2015, 7, 1));
    type(*s, r, "Tip_faiztip", 7);
    type(*s, r, "Tip_protesto", M("12.3"));
    type(*s, r, "Tip_durum", QStringLiteral("T"));
    type(*s, r, "Tip_kefil", true);
    QVERIFY(s->save(r).ok());
    const ClaimRow typed = s->row(r);
    auto o = entered(t->db(), ClaimTable::Tip04901, other);
    // Saving an appended row that was never typed in succeeds but stores nothing, and the row
    // stays on the sheet.
    QVERIFY(o->save(o->append()).ok());  // an untouched item is not stored
    QCOMPARE(o->count(), 1);

    auto again = entered(t->db(), ClaimTable::Tip04901, sira);
    QCOMPARE(again->count(), 1);
    // Reading the file back gives the same values, the same Tip_num and the ticked surety.
    QVERIFY(again->row(0).sameValues(typed));
    QCOMPARE(again->row(0).Tip_num, typed.Tip_num);
    QVERIFY(again->row(0).ticked(QStringLiteral("Tip_kefil")));

    // Reverting a typed change brings the stored values back.
    type(*again, 0, "Tip_alacak", M("1"));
    // After revert the stored values are back. The test expects revert to return false here.
    QVERIFY(!again->revert(0));
    QVERIFY(again->row(0).sameValues(typed));

    QVERIFY(again->remove(0).ok());
    QCOMPARE(again->count(), 0);
    // The count covers the whole table, so the other file has no stored item either.
    QCOMPARE(t->db().scalar("select count(*) from tip04901").toInt(), 0);
}

void TestClaimEntry::negativeAmountsRefused_data()
{
    QTest::addColumn<QString>("proceeding");
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("principal") << "04904" << int(ClaimTable::Tip04904) << "Tip_alacak";
    QTest::newRow("protest cost") << "04901" << int(ClaimTable::Tip04901) << "Tip_protesto";
    QTest::newRow("notice cost") << "04902" << int(ClaimTable::Tip04902) << "Tip_ihtar";
}

// A claim amount or charge below zero is refused with a message and the
// cell keeps what it had; zero is taken.
void TestClaimEntry::negativeAmountsRefused()
{
    QFETCH(QString, proceeding);
    QFETCH(int, table);
    QFETCH(QString, column);
    Office o;
    const qint64 sira = fx::file(o.db(), proceeding, QDate(2016, 7, 1));
    auto s = entered(o.db(), ClaimTable(table), sira);
    const int r = s->append();
    type(*s, r, column, M("250"));
    // setCell is called directly, not through type, because a refusal is expected.
    const Outcome refused = s->setCell(r, column, M("-250"));
    QCOMPARE(refused.kind, Outcome::Kind::Refused);
    QCOMPARE(refused.text, QStringLiteral("Tutar sıfırdan küçük olamaz!"));
    QCOMPARE(shown(*s, r, column.toLatin1().constData()), QStringLiteral("250.0000"));
    type(*s, r, column, M("0"));
    QCOMPARE(shown(*s, r, column.toLatin1().constData()), QStringLiteral("0.0000"));
}

QTEST_GUILESS_MAIN(TestClaimEntry)
#include "tst_claimentry.moc"
