// The accounts of many files at once give exactly the figures that each
// file's own ComputeAccount gives, on both engines, for an office of varied
// files: lira files under both collection rules, foreign-currency, old-unit,
// closed, judgment, eviction, bill and cheque, bank files, several
// attachments, a stray claim row, collections of one day, and a file stopped
// by its rate table.

#include "testdb.h"

#include "calc/accounts.h"
#include "calc/accountsprogress.h"
#include "calc/fileloader.h"
#include "calc/tfrmhesapla.h"
#include "calcfixtures.h"
#include "shell/session.h"

using namespace icra;
using namespace icra::calc;
using icra::calc::test::D;

class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void sameFiguresAsOneFileAtATime_data();
    void sameFiguresAsOneFileAtATime();
    void keysMissingOrRepeated_data() { icra::test::addEngineRows(); }
    void keysMissingOrRepeated();
};

namespace {

class Office {
public:
    explicit Office(db::Database& db) : db_(db) {}

    qint64 file(const QString& type, QDate filed, const QString& currency = QStringLiteral("TL"), double rate = 0,
                bool bk84 = false, const QString& state = QStringLiteral("0"), QDate closed = {},
                const QString& dayBasis = QStringLiteral("360"), const QString& stage = QStringLiteral("0"),
                bool outside = false)
    {
        const qint64 sira = db_.insertReturningId(
            "insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, Icra_durum, "
            "Icra_kapanistarihi, Icra_gun365, Icra_bk84, Icra_tahsilharci, Icra_tahsilharciharicen) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "Icra_sira",
            {type, filed, currency, rate, state, closed.isValid() ? QVariant(closed) : QVariant(), dayBasis, bk84, stage,
             outside});
        db_.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 1});
        db_.exec("insert into icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                 "Icradavacivekil_avukatsira) values (?, ?, ?)",
                 {sira, 1, 1});
        return sira;
    }
    void item(const QString& table, qint64 sira, double amount, QDate start, QVariant type, double rate = 0,
              double interest = 0, const QString& extraColumns = {}, const QVariantList& extra = {})
    {
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
        for (int i = 0; i < extra.size(); ++i)
            marks += QStringLiteral(", ?");
        db_.exec(QStringLiteral("insert into %1 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz%2) "
                                "values (%3)")
                     .arg(table, extraColumns, marks),
                 QVariantList{sira, amount, start.isValid() ? QVariant(start) : QVariant(), type, rate, interest} + extra);
    }
    void collection(const QString& table, qint64 sira, double amount, QDate when)
    {
        db_.exec(QStringLiteral("insert into %1 (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) values (?, ?, ?)").arg(table),
                 {sira, amount, when.isValid() ? QVariant(when) : QVariant()});
    }
    void expense(const QString& table, qint64 sira, double amount)
    {
        db_.exec(QStringLiteral("insert into %1 (Masraf_sira, Masraf_tutar, Masraf_tarih) values (?, ?, ?)").arg(table),
                 {sira, amount, D(2017, 3, 1)});
    }
    void initialCost(qint64 sira, double amount)
    {
        db_.exec("insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) values (?, ?, ?)",
                 {sira, amount, QStringLiteral("BAŞVURU HARCI")});
    }

private:
    db::Database& db_;
};

// One of each kind of file; `shift` varies the amounts from round to round.
void addVariedFiles(db::Database& db, double shift, qint64 claimType)
{
    Office o(db);
    const QString f5 = QStringLiteral("tip04905");
    const QString aciklama = QStringLiteral(", Tip_aciklama");

    // Lira files under both collection rules, two collections on one day.
    for (bool bk84 : {false, true}) {
        const qint64 s = o.file("04905", D(2016, 3, 1), "TL", 0, bk84, "0", {}, bk84 ? "365" : "360", "1");
        o.item(f5, s, 10000 + shift, D(2015, 6, 1), 6, 0, 450, aciklama, {"A"});
        o.item(f5, s, 2500.55 + shift, D(2015, 9, 15), 10, 0, 120, aciklama, {"B"});
        o.item(f5, s, 800 + shift, D(2016, 1, 1), 1, 30, 20, aciklama, {"C"});
        o.item(f5, s, 300 + shift, D(2016, 1, 1), 99, 0, 0, aciklama, {"D"});
        o.collection("icratahsily", s, 1500 + shift, D(2016, 9, 1));
        o.collection("icratahsily", s, 0.5, D(2016, 9, 1));
        o.collection("icratahsily", s, 4000, D(2017, 5, 20));
        o.collection("icratahsily", s, -100, D(2017, 6, 1));  // counted in the sum only
        o.collection("icratahsily", s, 250, QDate());           // no date: the sum only
        o.expense("icramasrafy", s, 75.25);
        o.initialCost(s, 44.40);
        db.exec("insert into iskonto (Iskonto_sira, Iskonto_tutarytl) values (?, ?)", {s, 200.0});
    }
    // A US dollar file with collections in both currencies and a foreign discount.
    {
        const qint64 s = o.file("04901", D(2016, 5, 1), "USD", 2.95);
        o.item("tip04901", s, 3000 + shift, D(2016, 1, 10), 6, 0, 60, ", Tip_protesto", {40.0});
        o.item("tip04901", s, 1200, D(2016, 2, 10), 10, 0, 25, ", Tip_protesto", {0.0});
        o.collection("icratahsilxx", s, 500, D(2016, 11, 1));
        o.collection("icratahsilxx", s, 300, D(2017, 2, 1));
        o.collection("icratahsily", s, 900, D(2017, 1, 5));
        db.exec("insert into iskonto (Iskonto_sira, Iskonto_tutarytl, Iskonto_tutarxx) values (?, ?, ?)",
                {s, 100.0, 50.0});
    }
    // An old-unit file of 2004, amounts in old lira, collections and expenses in both units.
    {
        const qint64 s = o.file("04902", D(2004, 6, 1));
        o.item("tip04902", s, 7500000000.0 + shift * 1000000, D(2004, 1, 1), 6, 0, 300000000, ", Tip_ihtar",
               {15000000.0});
        o.collection("icratahsil", s, 2000000000.0, D(2004, 10, 1));
        o.collection("icratahsily", s, 1500, D(2005, 6, 1));
        o.expense("icramasraf", s, 30000000);
        o.expense("icramasrafy", s, 12.5);
        o.initialCost(s, 55000000);
    }
    // A closed judgment file.
    {
        const qint64 s = o.file("05301", D(2015, 2, 1), "TL", 0, false, "1", D(2016, 8, 31), "360", "2", true);
        o.item("tip05301", s, 20000 + shift, D(2014, 6, 1), 6, 0, 1000, ", Tip_alacaktip, Tip_alacakliadi",
               {claimType, 1});
        o.item("tip05301", s, 3000, QDate(), QVariant(), 0, 0, ", Tip_alacaktip, Tip_alacakliadi", {claimType, 1});
        o.collection("icratahsily", s, 5000, D(2015, 12, 1));
    }
    // An eviction file: no items, no interest.
    {
        const qint64 s = o.file("05601", D(2018, 1, 1));
        o.expense("icramasrafy", s, 300 + shift);
    }
    // Bills and cheques, two attachments (one decided before filing), a penalty clause.
    {
        const qint64 s = o.file("16301", D(2019, 4, 1));
        o.item("tip16301", s, 15000 + shift, D(2019, 1, 1), 10, 0, 500, ", Tip_protesto, Tip_komisyon", {60.0, 30.0});
        o.item("tip16302", s, 5000, D(2019, 2, 1), 6, 0, 100, ", Tip_serino, Tip_tazminat", {"S-1", 500.0});
        db.exec("insert into icraihtiyati (Ihtiyati_sira, Ihtiyati_karartarihi, Ihtiyati_ihvu, Ihtiyati_ihm) "
                "values (?, ?, ?, ?)",
                {s, D(2019, 6, 1), 900.0, 90.0});
        db.exec("insert into icraihtiyati (Ihtiyati_sira, Ihtiyati_karartarihi, Ihtiyati_ihvu, Ihtiyati_ihm) "
                "values (?, ?, ?, ?)",
                {s, D(2019, 3, 1), 1200.0, 150.0});
        db.exec("insert into icrasozlesme (Sozlesme_sira, Sozlesme_cezaisart, Sozlesme_cezaisartytl) values (?, ?, ?)",
                {s, 0.0, 750.0});
        o.collection("icratahsily", s, 2500, D(2020, 1, 15));
    }
    // A bank claim (interest after filing carries BSMV) with a stray bill row
    // that its type does not read.
    {
        const qint64 s = o.file("04903", D(2020, 7, 1));
        o.item("tip04903", s, 40000 + shift, D(2020, 1, 1), 10, 0, 2000, ", Tip_oncekifaiz, Tip_ihtar", {300.0, 50.0});
        o.item("tip16301", s, 999999, D(2019, 1, 1), 6);
        o.collection("icratahsily", s, 10000, D(2021, 3, 1));
    }
    // Interest type 0 has no rate rows: the computation stops.
    {
        const qint64 s = o.file("04905", D(2017, 1, 1));
        o.item(f5, s, 1000 + shift, D(2016, 6, 1), 0, 0, 0, aciklama, {"E"});
    }
}

struct OneFile {
    AccountFigures figures;
    QString stopped;
};

}  // namespace

void TestBatch::sameFiguresAsOneFileAtATime_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("rounds");
    // Up to 20 files go into the statements as values, more through a work table.
    for (const char* engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s, one round", engine) << QString::fromLatin1(engine) << 1;
        QTest::addRow("%s, three rounds", engine) << QString::fromLatin1(engine) << 3;
    }
}

void TestBatch::sameFiguresAsOneFileAtATime()
{
    QFETCH(QString, engine);
    QFETCH(int, rounds);
    ICRA_NEED_DB(t, engine);
    const qint64 claimType = t->db().insertReturningId(
        "insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) values (?, ?, ?, ?)",
        "Alacaktip_no", {QStringLiteral("ASIL ALACAK"), 6, 1, true});
    for (int r = 0; r < rounds; ++r)
        addVariedFiles(t->db(), r * 13.37, claimType);

    shell::Session session;
    session.setConnection(t->connectAgain());
    session.AccountDate = D(2024, 3, 15);
    session.CalculationDate = session.AccountDate;
    const std::vector<qint64> keys = AllFileKeys(session.db());
    QCOMPARE(int(keys.size()), rounds * 9);
    QVERIFY(keys.size() > FileLoader::KeysInline || rounds == 1);

    // Each file on its own, as the main window computes it.
    TFrmHesapla module(session);
    std::vector<OneFile> alone;
    for (qint64 k : keys) {
        module.setCurrentFile(k);
        module.figures = AccountFigures();
        OneFile one;
        try {
            module.ComputeAccount();
        } catch (const RateTableError& e) {
            one.stopped = e.text();
            session.CalculationDate = session.AccountDate;
        }
        one.figures = module.figures;
        alone.push_back(one);
    }

    // Every file at once, keys in reverse order.
    const std::vector<qint64> reversed(keys.rbegin(), keys.rend());
    const std::vector<FileAccount> together = module.ComputeAccounts(reversed);
    QCOMPARE(together.size(), keys.size());
    int withInterest = 0;
    int stopped = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const FileAccount& a = together[keys.size() - 1 - i];
        QCOMPARE(a.Icra_sira, keys[i]);
        QCOMPARE(a.stopped, alone[i].stopped);
        const auto batch = a.figures.namedValues();
        const auto single = alone[i].figures.namedValues();
        for (std::size_t f = 0; f < batch.size(); ++f) {
            if (batch[f].second != single[f].second)
                QFAIL(qPrintable(QStringLiteral("file %1, %2: %3 at once, %4 alone")
                                     .arg(keys[i])
                                     .arg(batch[f].first, batch[f].second.toString(), single[f].second.toString())));
        }
        withInterest += a.figures.PostFilingInterest.isPositive() ? 1 : 0;
        stopped += a.stopped.isEmpty() ? 0 : 1;
    }
    // The office really is varied: interest after filing in most files, one stop a round.
    QVERIFY(withInterest >= rounds * 7);
    QCOMPARE(stopped, rounds);
    QCOMPARE(session.CalculationDate, session.AccountDate);

    // With a word after each file (the report screen's bar) the engine reads
    // smaller blocks: the same accounts, and the count goes up by one.
    std::vector<std::size_t> counted;
    const std::vector<FileAccount> withProgress =
        ComputeAccounts(session.db(), reversed, session.CalculationDate, [&](std::size_t done) { counted.push_back(done); });
    QCOMPARE(withProgress.size(), together.size());
    for (std::size_t i = 0; i < together.size(); ++i) {
        QCOMPARE(withProgress[i].Icra_sira, together[i].Icra_sira);
        QCOMPARE(withProgress[i].stopped, together[i].stopped);
        QVERIFY(withProgress[i].figures.namedValues() == together[i].figures.namedValues());
        QCOMPARE(counted[i], i + 1);
    }
    QCOMPARE(counted.size(), together.size());
}

void TestBatch::keysMissingOrRepeated()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 a = o.file("04905", D(2016, 3, 1));
    o.item("tip04905", a, 1000, D(2016, 1, 1), 6, 0, 0, ", Tip_aciklama", {"A"});
    const qint64 b = o.file("05601", D(2016, 3, 1));

    const auto accounts = ComputeAccounts(t->db(), {b, a + b + 100, a, b}, D(2017, 1, 1));
    QCOMPARE(accounts.size(), std::size_t(2));
    QCOMPARE(accounts[0].Icra_sira, b);
    QCOMPARE(accounts[1].Icra_sira, a);
    QVERIFY(accounts[1].figures.PostFilingInterest.isPositive());
    QVERIFY(ComputeAccounts(t->db(), {}, D(2017, 1, 1)).empty());
}

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_calc_batch.moc"
