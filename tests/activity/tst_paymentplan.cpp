// The payment plan and the client current account: due dates, the
// instalments of a plan that closes the file on its last due date (lira and
// foreign currency), the checks of "Hesapla" and what each leaves behind,
// and receiving an instalment.

#include "activity/clientaccount.h"
#include "activity/paymentplan.h"
#include "activityfixtures.h"
#include "calc/account.h"
#include "calc/fileloader.h"
#include "activity/collections.h"
#include "schema/rowconflict.h"
#include "shell/currentfile.h"

#include <QTest>

using namespace icra;
using namespace icra::activity;
using calc::Money;

namespace {

Money M(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// A lira file filed on 1 March 2025 with one claim of `principal` from
// 1 September 2024; interest type 6 is the delivered legal rate table, 1 the
// item's own rate, here 0: no interest at all.
qint64 addClaimFile(db::Database& db, double principal, int interestType)
{
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, "
        "Icra_gun365, Icra_durum, Icra_tahsilharci) VALUES (2025, 1, '04901', ?, 'TL', '365', '0', '0')",
        "Icra_sira", {QDate(2025, 3, 1)});
    db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran) VALUES (?, ?, ?, ?, 0)",
            {file, principal, QDate(2024, 9, 1), interestType});
    return file;
}

calc::FileInputs inputsOf(db::Database& db, qint64 file)
{
    return *calc::FileLoader(db).load(file);
}

int count(db::Database& db, const QString& sql, qint64 file)
{
    return db.scalar(sql, {file}).toInt();
}

// A file like an office's plan request: filed on 1 February 2026 with one
// claim of `principal` from 10 January 2026. A lira file runs the commercial
// default (advance) interest of the delivered rate table (39,75 % from
// 20 December 2025 on); a USD file (at 42,50 TL) its own rate of 8 %.
qint64 addRunningInterestFile(db::Database& db, const QString& currency, double principal)
{
    const bool lira = currency == QLatin1String("TL");
    const qint64 file = db.insertReturningId(
        "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, "
        "Icra_gun365, Icra_durum, Icra_tahsilharci) VALUES (2026, 7, '04901', ?, ?, ?, '365', '0', '0')",
        "Icra_sira", {QDate(2026, 2, 1), currency, lira ? 0.0 : 42.5});
    db.exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran) VALUES (?, ?, ?, ?, ?)",
            {file, principal, QDate(2026, 1, 10), lira ? 10 : 1, lira ? 0.0 : 8.0});
    return file;
}

}  // namespace

class TestPaymentPlan : public QObject {
    Q_OBJECT

private slots:
    void dueDatesKeepTheDayOrTakeTheMonthEnd_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("k");
        QTest::addColumn<QDate>("due");
        QTest::newRow("first") << QDate(2025, 1, 31) << 0 << QDate(2025, 1, 31);
        QTest::newRow("february end") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
        QTest::newRow("back to the 31st") << QDate(2025, 1, 31) << 2 << QDate(2025, 3, 31);
        QTest::newRow("leap day a year on") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
        QTest::newRow("mid month") << QDate(2025, 11, 15) << 3 << QDate(2026, 2, 15);
    }
    void dueDatesKeepTheDayOrTakeTheMonthEnd()
    {
        QFETCH(QDate, start);
        QFETCH(int, k);
        QFETCH(QDate, due);
        QCOMPARE(instalmentDue(start, k), due);
    }

    // Without interest the planned rows do not change the balance (1 000
    // and the collection fee of 4.55 %): the instalments are the whole part
    // of an even share, the last one takes the rest; nothing owed, no plan.
    void plainBalanceSplitsEvenly()
    {
        auto t = test::TestDb::make();
        const qint64 file = addClaimFile(t->db(), 1000, 1);
        const calc::FileInputs in = inputsOf(t->db(), file);
        calc::AccountFigures f;
        calc::ComputeAccount(in, QDate(2026, 1, 1), f);
        QCOMPARE(f.Balance, M("1045.50"));

        const auto four = ComputeInstalments(in, QDate(2026, 1, 31), 4);
        QCOMPARE(int(four.size()), 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(four[k].taksitno, k + 1);
            QCOMPARE(four[k].borc, k < 3 ? M("261") : M("262.50"));
            QCOMPARE(four[k].vade, QDate(2026, 1, 31).addMonths(k));
        }
        const auto three = ComputeInstalments(in, QDate(2026, 1, 31), 3);
        QCOMPARE(three[0].borc, M("348"));
        QCOMPARE(three[1].borc, M("348"));
        QCOMPARE(three[2].borc, M("349.50"));

        // A balance below a unit per instalment is split in cents.
        const qint64 small = addClaimFile(t->db(), 4, 1);
        const auto cents = ComputeInstalments(inputsOf(t->db(), small), QDate(2026, 1, 31), 6);
        Money sum;
        for (const Instalment& i : cents) {
            QVERIFY(i.borc.isPositive());
            sum += i.borc;
        }
        QCOMPARE(cents[0].borc, M("0.69"));
        QCOMPARE(sum, M("4.18"));

        t->db().exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) VALUES (?, 1045.50, ?)",
                     {file, QDate(2025, 6, 1)});
        QVERIFY(ComputeInstalments(inputsOf(t->db(), file), QDate(2026, 1, 31), 4).empty());
    }

    void planPaidOnItsDueDatesClosesTheFile_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("principal");
        for (const char* engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s lira", engine) << QString::fromLatin1(engine) << QStringLiteral("TL") << 118456.37;
            QTest::addRow("%s USD", engine) << QString::fromLatin1(engine) << QStringLiteral("USD") << 21524.0;
        }
    }

    // Interest runs on what is left until each due date: the instalments,
    // received on their due dates as collections of the file in its
    // currency, leave nothing on the last due date. They are whole amounts
    // but for the last one, which carries the rest in whole cents, so the
    // rows add up to what the plan collects.
    void planPaidOnItsDueDatesClosesTheFile()
    {
        QFETCH(QString, engine);
        QFETCH(QString, currency);
        QFETCH(double, principal);
        ICRA_NEED_DB(t, engine);
        test::RecordingMessages messages;
        auto session = test::sessionOn(*t);
        db::Database& db = t->db();
        const qint64 file = addRunningInterestFile(db, currency, principal);
        const QDate start(2027, 1, 15);
        calc::AccountFigures atStart;
        calc::ComputeAccount(inputsOf(db, file), start, atStart);

        QVERIFY(buildPaymentPlan(*session, file, start, 6));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
        std::vector<PlanRow> rows = PaymentPlanStore(db, file).load();
        QCOMPARE(int(rows.size()), 6);
        Money total;
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(rows[k].vade, start.addMonths(k));
            QCOMPARE(rows[k].borc, rows[k].borc.roundCents());
            if (k < 5)
                QCOMPARE(rows[k].borc, rows[0].borc.truncToMultipleOf(1));
            total += rows[k].borc;
        }
        QVERIFY(rows[5].borc >= rows[0].borc);
        QVERIFY2(rows[5].borc - rows[0].borc < Money::units(12), qPrintable(rows[5].borc.toString()));
        // The interest until the due dates is part of the plan.
        QVERIFY2(total > atStart.Balance, qPrintable(total.toString() + " / " + atStart.Balance.toString()));

        const shell::FileHeader header = *shell::loadFileHeader(db, file);
        for (PlanRow& r : rows) {
            receiveInstalment(r, r.borc, r.vade);
            QVERIFY(saveInstalment(*session, header, r, true));
        }
        const bool lira = currency == QLatin1String("TL");
        QCOMPARE(count(db, "SELECT count(*) FROM icratahsily WHERE Tahsil_sira = ?", file), lira ? 6 : 0);
        QCOMPARE(count(db, "SELECT count(*) FROM icratahsilxx WHERE Tahsil_sira = ?", file), lira ? 0 : 6);
        calc::AccountFigures f;
        calc::ComputeAccount(inputsOf(db, file), rows.back().vade, f);
        QCOMPARE(f.Balance, Money());
        QCOMPARE(f.Balance.toDisplay(2), QStringLiteral("0,00"));

        // A new plan from the same start meets those collections.
        messages.answers = {true};
        QVERIFY(!buildPaymentPlan(*session, file, start, 3));
        QCOMPARE(messages.shown.last(), kPlanCollectionsFound);
    }

    void balancingGivesUpWithAMessageAfterItsPasses()
    {
        auto t = test::TestDb::make();
        const qint64 file = addClaimFile(t->db(), 100000, 6);
        try {
            ComputeInstalments(inputsOf(t->db(), file), QDate(2026, 1, 31), 6, 0);
            QFAIL("a plan that needs a second pass was accepted without one");
        } catch (const PlanNotConverging& e) {
            QVERIFY(e.text().contains(QStringLiteral("ödeme planı kaydedilmedi")));
        }
    }

    void hesaplaChecksBeforeAnythingChanges()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        const qint64 file = addClaimFile(db, 1000, 1);
        auto session = test::sessionOn(*t);
        session->AccountDate = session->CalculationDate = QDate(2026, 1, 1);
        test::RecordingMessages messages;
        const QString plans = QStringLiteral("SELECT count(*) FROM dosyataksit WHERE dosyaid = ?");

        QVERIFY(!buildPaymentPlan(*session, file, QDate(2026, 1, 31), 1));
        QCOMPARE(messages.shown.last(), kPlanCountMissing);
        QVERIFY(!buildPaymentPlan(*session, file, QDate(2025, 2, 28), 4));
        QCOMPARE(messages.shown.last(), kPlanStartBeforeFiling);
        QCOMPARE(count(db, plans, file), 0);

        // The filing date itself is a valid start.
        QVERIFY(buildPaymentPlan(*session, file, QDate(2025, 3, 1), 4));
        QCOMPARE(count(db, plans, file), 4);
        QVERIFY(messages.asked.isEmpty());
        const auto rows = PaymentPlanStore(db, file).load();
        QCOMPARE(rows[3].vade, QDate(2025, 6, 1));
        QCOMPARE(rows[0].borc, M("261"));
        QCOMPARE(rows[3].borc, M("262.50"));
        QCOMPARE(rows[3].kalan, M("262.50"));
        QCOMPARE(rows[3].tarih, QDate::currentDate());
        QVERIFY(!rows[3].alinan);
        QCOMPARE(count(db, "SELECT count(*) FROM icratahsily WHERE Tahsil_sira = ?", file), 0);

        // Replacing asks; "Hayır" keeps the plan.
        messages.answers = {false};
        QVERIFY(!buildPaymentPlan(*session, file, QDate(2026, 1, 31), 2));
        QCOMPARE(messages.asked.last(), kPlanReplaceQuestion);
        QCOMPARE(count(db, plans, file), 4);

        // A collection on the start date stops before the old plan goes.
        test::addCollection(db, QStringLiteral("icratahsily"), file, 50, QDate(2026, 1, 31), QString());
        messages.answers = {true};
        QVERIFY(!buildPaymentPlan(*session, file, QDate(2026, 1, 31), 2));
        QCOMPARE(messages.shown.last(), kPlanCollectionsFound);
        QCOMPARE(count(db, plans, file), 4);
        QCOMPARE(count(db, "SELECT count(*) FROM icratahsily WHERE Tahsil_sira = ?", file), 1);

        // "Evet" with a later start replaces it; the collection counts.
        messages.answers = {true};
        QVERIFY(buildPaymentPlan(*session, file, QDate(2026, 2, 28), 2));
        const auto replaced = PaymentPlanStore(db, file).load();
        QCOMPARE(int(replaced.size()), 2);
        QCOMPARE(replaced[0].taksitno, 1);
        calc::AccountFigures f;
        calc::ComputeAccount(inputsOf(db, file), QDate(2026, 1, 1), f);
        QCOMPARE(f.Balance, M("995.50"));
        QCOMPARE(replaced[0].borc + replaced[1].borc, f.Balance);

        // Nothing left to pay: no plan, the old one stays.
        test::addCollection(db, QStringLiteral("icratahsily"), file, 995.50, QDate(2026, 2, 1), QString());
        messages.answers = {true};
        QVERIFY(!buildPaymentPlan(*session, file, QDate(2026, 3, 31), 2));
        QCOMPARE(messages.shown.last(), kPlanNothingOwed);
        QCOMPARE(count(db, plans, file), 2);
    }

    void receivingAnInstalmentSetsTheRestAndToday()
    {
        PlanRow row;
        row.borc = M("250");
        receiveInstalment(row, M("100"), QDate(2026, 3, 4));
        QCOMPARE(row.kalan, M("150"));
        QCOMPARE(row.tarih, QDate(2026, 3, 4));
        receiveInstalment(row, std::nullopt, QDate(2026, 3, 5));
        QCOMPARE(row.kalan, M("250"));

        auto t = test::TestDb::make();
        const qint64 file = addClaimFile(t->db(), 1000, 1);
        PaymentPlanStore store(t->db(), file);
        store.replace({{1, QDate(2026, 1, 31), M("250")}}, QDate(2026, 1, 1));
        PlanRow stored = store.load().front();
        receiveInstalment(stored, M("100"), QDate(2026, 2, 1));
        stored.aciklama = QStringLiteral("Elden");
        store.saveRow(stored);
        const PlanRow read = store.load().front();
        QCOMPARE(*read.alinan, M("100"));
        QCOMPARE(read.kalan, M("150"));
        QCOMPARE(read.tarih, QDate(2026, 2, 1));
        QCOMPARE(read.aciklama, QStringLiteral("Elden"));
        // The same instalment open on another workstation: its save is
        // refused after this one, and a plan deleted elsewhere is not
        // written into silently.
        auto other = t->connectAgain();
        PlanRow there = PaymentPlanStore(*other, file).load().front();
        stored = store.load().front();
        receiveInstalment(stored, M("120"), QDate(2026, 2, 2));
        store.saveRow(stored);
        receiveInstalment(there, M("90"), QDate(2026, 2, 2));
        QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, PaymentPlanStore(*other, file).saveRow(there));
        QCOMPARE(*store.load().front().alinan, M("120"));
        t->db().exec("DELETE FROM dosyataksit");
        QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, store.saveRow(stored));
    }

    void receivedInstalmentIsACollection_data() { test::addEngineRows(); }

    // What is received on an instalment is written as a collection of the
    // file in one transaction with the instalment: the file's balance
    // follows it; a refused amount or an instalment changed elsewhere
    // leaves both tables as they were.
    void receivedInstalmentIsACollection()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        test::RecordingMessages messages;
        auto session = test::sessionOn(*t);
        db::Database& db = t->db();
        const qint64 file = addClaimFile(db, 1000, 1);
        const shell::FileHeader header = *shell::loadFileHeader(db, file);
        PaymentPlanStore store(db, file);
        store.replace({{1, QDate(2026, 1, 31), M("250")}, {2, QDate(2026, 2, 28), M("250")}}, QDate(2026, 1, 1));
        const auto collections = [&] {
            return count(db, "SELECT count(*) FROM icratahsily WHERE Tahsil_sira = ?", file);
        };

        PlanRow first = store.load().front();
        receiveInstalment(first, M("100"), QDate(2026, 2, 1));
        QVERIFY(saveInstalment(*session, header, first, true));
        const db::Row c = db.first("SELECT * FROM icratahsily WHERE Tahsil_sira = ?", {file});
        QCOMPARE(c.real("Tahsil_tutar"), 100.0);
        QCOMPARE(c.date("Tahsil_tarih"), QDate(2026, 2, 1));
        QCOMPARE(c.text("Tahsil_aciklama"), QStringLiteral("Ödeme planı 1. taksit"));
        QCOMPARE(*store.load().front().alinan, M("100"));
        QCOMPARE(inputsOf(db, file).collectionsLira.size(), size_t(1));
        QCOMPARE(test::logTexts(db).size(), 1);
        // A description changed later writes no second collection.
        first.aciklama = QStringLiteral("Elden");
        QVERIFY(saveInstalment(*session, header, first, false));
        QCOMPARE(collections(), 1);

        // Refused: below zero, or dated before the filing date.
        PlanRow second = store.load().back();
        receiveInstalment(second, M("-5"), QDate(2026, 3, 1));
        QVERIFY(!saveInstalment(*session, header, second, true));
        receiveInstalment(second, M("50"), QDate(2025, 2, 1));
        QVERIFY(!saveInstalment(*session, header, second, true));
        QCOMPARE(messages.shown, (QStringList{calc::NegativeAmountText(), kCollectionBeforeFiling}));
        QCOMPARE(collections(), 1);
        QVERIFY(!store.load().back().alinan);

        // The instalment changed on another workstation meanwhile: no collection either.
        PlanRow there = PaymentPlanStore(*t->connectAgain(), file).load().back();
        there.aciklama = QStringLiteral("Başka istasyon");
        PaymentPlanStore(*t->connectAgain(), file).saveRow(there);
        receiveInstalment(second, M("50"), QDate(2026, 3, 1));
        QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, saveInstalment(*session, header, second, true));
        QCOMPARE(collections(), 1);
        QVERIFY(!store.load().back().alinan);
    }

    void clientAccountBalanceIsReceivedMinusPaid()
    {
        auto t = test::TestDb::make();
        db::Database& db = t->db();
        const qint64 file = addClaimFile(db, 1000, 1);
        const qint64 other = addClaimFile(db, 1000, 1);
        QCOMPARE(clientAccountBalance(db, file), Money());
        EntryTable received(db, icramuvekkilcari(ClientAccountSide::Received), file);
        EntryTable paid(db, icramuvekkilcari(ClientAccountSide::Paid), file);
        received.insert({0, M("500"), QDate(2026, 1, 2), QStringLiteral("Masraf avansı"), QString()});
        paid.insert({0, M("200"), QDate(2026, 1, 3), QStringLiteral("İade"), QStringLiteral("A")});
        EntryTable(db, icramuvekkilcari(ClientAccountSide::Received), other)
            .insert({0, M("75"), QDate(2026, 1, 2), QString(), QString()});
        QCOMPARE(clientAccountBalance(db, file), M("300"));
        // Each side reads only its own letter, and writes it whatever the row said.
        QCOMPARE(int(received.load().size()), 1);
        QCOMPARE(paid.load().front().status, QStringLiteral("V"));
        QCOMPARE(paid.load().front().amount, M("200"));
    }
};

QTEST_GUILESS_MAIN(TestPaymentPlan)
#include "tst_paymentplan.moc"
