// The report criteria choose the files that the office's long-standing
// statement chooses (built here as it always was, by pasting the values into
// the text), on both engines; names match the Turkish way without regard to
// case; "#tempfiltre" holds the choice.

#include "testdb.h"

#include "reportfixture.h"
#include "reports/filtercriteria.h"

#include <functional>

using namespace icra;
using namespace icra::reports;
using Office = icra::reports::test::Office;

namespace {

// The statement as the criteria screen always built it; the fixture's values
// hold no quote, so pasting them is harmless here.
QString pastedStatement(const db::Database& db, const FilterCriteria& c)
{
    // The columns listed here are repeated in the group by below, so each file comes back as one
    // row however many client or debtor rows it joins.
    QString sql = "select Icra_sira, Icra_foyyil,Icra_foyno,Icra_mudurluguadi,Icra_mudurlugu,Icra_dosyayil,Icra_dosyano,"
                  "Icra_klasor from icra";
    // The client tables join the from list only when a client name is given. Otherwise every file
    // would be paired with every client row; the group by would hide the extra rows but not the
    // cost.
    if (!c.alacakli.isEmpty())
        sql += ",muvekkil,icradavaci";
    // Any of the debtor name, province or district needs the debtor tables, so all three open the
    // same join.
    if (!c.borclu.isEmpty() || !c.il.isEmpty() || !c.ilce.isEmpty())
        sql += ",borclu,icradavali";
    // "1 = 1" lets every later condition begin with " and", whichever of them comes first.
    sql += " where 1 = 1";
    // Ties each file to its debtors through icradavali. A debtor name and a district given
    // together must then hold for the same debtor row, not for two debtors of one file.
    auto debtorJoin = [&] {
        return QStringLiteral(" and Icra_sira = Icradavali_kartsira and Borclu_sira = Icradavali_davalisira");
    };
    if (!c.klasor.isEmpty())
        sql += " and Icra_klasor ='" + c.klasor + "'";
    if (!c.foyYil.isEmpty())
        sql += " and Icra_foyyil =" + c.foyYil;
    if (!c.mudurlukAdi.isEmpty())
        sql += " and Icra_mudurluguadi ='" + c.mudurlukAdi + "'";
    if (!c.mudurlukNo.isEmpty())
        sql += " and Icra_mudurlugu =" + c.mudurlukNo;
    if (!c.dosyaYil.isEmpty())
        sql += " and Icra_dosyayil ='" + c.dosyaYil + "'";
    if (c.currency == CurrencyFilter::TurkLirasi)
        sql += " and Icra_parabirimi in ('TL','YTL')";
    if (c.currency == CurrencyFilter::Dovizli)
        sql += " and Icra_parabirimi not in ('TL','YTL')";
    if (!c.alacakli.isEmpty())
        sql += " and Muvekkil_adi like ('%" + c.alacakli +
               "%') and Icra_sira = Icradavaci_kartsira and Muvekkil_sira = Icradavaci_davacisira";
    // Records that the debtor join is already in the text, so that name, province and district add
    // it only once between them.
    bool joined = false;
    if (!c.borclu.isEmpty()) {
        sql += " and Borclu_adi like ('%" + c.borclu + "%')" + debtorJoin();
        joined = true;
    }
    // A range needs both ends; with only the first end no condition is added, so the "first only"
    // cases expect all six files.
    if (!c.foyNoFrom.isEmpty() && !c.foyNoTo.isEmpty())
        sql += " and Icra_foyno between " + c.foyNoFrom + " and " + c.foyNoTo;
    if (!c.dosyaNoFrom.isEmpty() && !c.dosyaNoTo.isEmpty())
        sql += " and Icra_dosyano between " + c.dosyaNoFrom + " and " + c.dosyaNoTo;
    // Both ends are inclusive through between: 2019-12-31 to 2021-05-10 keeps f3, f1, f4 and f2,
    // which is 4 files.
    if (c.takipFrom.isValid() && c.takipTo.isValid()) {
        // On Postgres the quoted ISO text is cast to timestamp for the comparison; on the other
        // engine it stays a quoted string.
        const QString cast = db.engine() == db::Engine::Postgres ? "::timestamp" : "";
        sql += " and Icra_takiptarihi between '" + c.takipFrom.toString(Qt::ISODate) + "'" + cast + " and '" +
               c.takipTo.toString(Qt::ISODate) + "'" + cast;
    }
    if (!c.il.isEmpty()) {
        sql += " and Borclu_il = '" + c.il + "'";
        if (!joined)
            sql += debtorJoin();
        joined = true;
    }
    if (!c.ilce.isEmpty()) {
        sql += " and Borclu_ilce = '" + c.ilce + "'";
        if (!joined)
            sql += debtorJoin();
    }
    // Bos adds nothing, so the "9" file stays in. That is why "nothing" gives 6 while Hepsi, which
    // drops only "9", gives 5.
    switch (c.state) {
    case StateFilter::Derdest: sql += " and Icra_durum in ('0')"; break;
    case StateFilter::Arsiv: sql += " and Icra_durum in('1','2','3')"; break;
    case StateFilter::Hepsi: sql += " and Icra_durum not in ('9')"; break;
    case StateFilter::Bos: break;
    }
    // Collapses the duplicate rows that the joins make, e.g. f3 with two ANKARA debtors is one row
    // for il = "ANKARA". The order by key gives the order the test compares.
    sql += " group by Icra_sira,Icra_foyyil,Icra_foyno,Icra_mudurluguadi,Icra_mudurlugu,Icra_dosyayil,Icra_dosyano,"
           "Icra_klasor order by Icra_sira";
    return sql;
}

// Runs the pasted statement and keeps the Icra_sira of each row, in the order the database returns
// them.
std::vector<qint64> keysOf(db::Database& db, const QString& sql)
{
    std::vector<qint64> keys;
    db::Query q = db.query(sql);
    while (q.next())
        keys.push_back(q.integer("Icra_sira"));
    return keys;
}

// Joins the keys with commas, only for the failure messages.
QString listed(const std::vector<qint64>& keys)
{
    QStringList s;
    for (qint64 k : keys)
        s << QString::number(k);
    return s.join(',');
}

// Six files that tell the criteria apart; returns their keys in order.
std::vector<qint64> fillOffice(db::Database& db)
{
    // Each o.file call gives a new key. The cases below count on these exact six files and their
    // values.
    Office o(db);
    using F = Office::File;
    // f1: lira, state "0", one client and one debtor in ANKARA/ÇANKAYA.
    const qint64 f1 = o.file(F{2020, 1, "A1", "İSTANBUL", 5, "2020", 100, QDate(2020, 3, 1), "TL", "0"});
    o.client(f1, "AHMET YILMAZ");
    o.debtor(f1, "MEHMET KAYA", "ANKARA", "ÇANKAYA");
    const qint64 f2 = o.file(F{2020, 2, "B2", "İZMİR", 3, "2021", 200, QDate(2021, 5, 10), "YTL", "1"});
    o.client(f2, "AYŞE DEMİR");
    o.debtor(f2, "ALİ IŞIK", "İZMİR", "KONAK");
    // f3 has two ANKARA debtors, so only the group by keeps it to one row when a province is
    // chosen.
    const qint64 f3 = o.file(F{2021, 3, "A1", "İSTANBUL", 7, "2019", 300, QDate(2019, 12, 31), "USD", "2"});
    o.client(f3, "AHMET YILMAZ");
    o.debtor(f3, "MEHMET KAYA", "ANKARA", "ÇANKAYA");
    o.debtor(f3, "ZEYNEP ÖZ", "ANKARA", "KEÇİÖREN");
    // f4 has no debtor, so any debtor, province or district criterion drops it; its state "9" is
    // excluded by Hepsi.
    const qint64 f4 = o.file(F{2021, 4, "C3", "ANKARA", 5, "2021", 150, QDate(2021, 1, 15), "EUR", "9"});
    o.client(f4, "ŞİRKET AŞ");
    // f5 has two clients; "AHMET" matches one of them, so it is still one file.
    const qint64 f5 = o.file(F{2022, 5, "A1", "İSTANBUL", 5, "2022", 50, QDate(2022, 6, 1), "TL", "3"});
    o.client(f5, "AYŞE DEMİR");
    o.client(f5, "AHMET YILMAZ");
    o.debtor(f5, "ALİ IŞIK", "İZMİR", "KONAK");
    // f6 has no client, so any client criterion drops it.
    const qint64 f6 = o.file(F{2022, 6, "B2", "İZMİR", 3, "2022", 60, QDate(2022, 7, 1), "TL", "0"});
    o.debtor(f6, "MEHMET KAYA", "ANKARA", "ÇANKAYA");
    return {f1, f2, f3, f4, f5, f6};
}

}  // namespace

// Each test has a _data slot filled by addEngineRows; the test body fetches its "engine" column
// and runs once for each row.
class TestCriteria : public QObject {
    Q_OBJECT

private slots:
    void sameFilesAsThePastedStatement_data() { icra::test::addEngineRows(); }
    void sameFilesAsThePastedStatement();
    void namesIgnoreTurkishCase_data() { icra::test::addEngineRows(); }
    void namesIgnoreTurkishCase();
    void quotesAreValues_data() { icra::test::addEngineRows(); }
    void quotesAreValues();
    void chosenFilesKept_data() { icra::test::addEngineRows(); }
    void chosenFilesKept();
};

// Each case must choose the same keys, in the same order, as the pasted statement, and must also
// match the count worked out from the fixture.
void TestCriteria::sameFilesAsThePastedStatement()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const std::vector<qint64> all = fillOffice(t->db());

    struct Case {
        const char* name;
        std::function<void(FilterCriteria&)> set;
        int expected;  // number of files chosen
    };
    // Worked example for "client, debtor and province": AHMET is on f1, f3 and f5, and KAYA in
    // ANKARA is on f1, f3 and f6, so only f1 and f3 remain.
    const std::vector<Case> cases = {
        {"nothing", [](FilterCriteria&) {}, 6},
        {"föy yıl", [](FilterCriteria& c) { c.foyYil = "2021"; }, 2},
        {"föy no range", [](FilterCriteria& c) { c.foyNoFrom = "2"; c.foyNoTo = "4"; }, 3},
        {"föy no first only", [](FilterCriteria& c) { c.foyNoFrom = "2"; }, 6},
        {"office name", [](FilterCriteria& c) { c.mudurlukAdi = "İSTANBUL"; }, 3},
        {"office number", [](FilterCriteria& c) { c.mudurlukNo = "5"; }, 3},
        {"file year", [](FilterCriteria& c) { c.dosyaYil = "2021"; }, 2},
        {"file number range", [](FilterCriteria& c) { c.dosyaNoFrom = "100"; c.dosyaNoTo = "200"; }, 3},
        {"file number first only", [](FilterCriteria& c) { c.dosyaNoFrom = "100"; }, 6},
        {"filing dates, both ends included",
         [](FilterCriteria& c) { c.takipFrom = QDate(2019, 12, 31); c.takipTo = QDate(2021, 5, 10); }, 4},
        {"filing date first only", [](FilterCriteria& c) { c.takipFrom = QDate(2021, 1, 1); }, 6},
        {"folder", [](FilterCriteria& c) { c.klasor = "A1"; }, 3},
        {"client", [](FilterCriteria& c) { c.alacakli = "AHMET"; }, 3},
        {"debtor", [](FilterCriteria& c) { c.borclu = "KAYA"; }, 3},
        {"province", [](FilterCriteria& c) { c.il = "ANKARA"; }, 3},
        {"district", [](FilterCriteria& c) { c.ilce = "KONAK"; }, 2},
        {"lira: TL and YTL", [](FilterCriteria& c) { c.currency = CurrencyFilter::TurkLirasi; }, 4},
        {"foreign: USD, not YTL", [](FilterCriteria& c) { c.currency = CurrencyFilter::Dovizli; }, 2},
        {"pending", [](FilterCriteria& c) { c.state = StateFilter::Derdest; }, 2},
        {"archive", [](FilterCriteria& c) { c.state = StateFilter::Arsiv; }, 3},
        {"all but deleted", [](FilterCriteria& c) { c.state = StateFilter::Hepsi; }, 5},
        {"client, debtor and province",
         [](FilterCriteria& c) { c.alacakli = "AHMET"; c.borclu = "KAYA"; c.il = "ANKARA"; }, 2},
        {"debtor of one place only",
         [](FilterCriteria& c) { c.borclu = "ÖZ"; c.ilce = "ÇANKAYA"; }, 0},
        {"everything at once",
         [](FilterCriteria& c) {
             c.foyYil = "2020"; c.foyNoFrom = "1"; c.foyNoTo = "9"; c.mudurlukAdi = "İSTANBUL"; c.mudurlukNo = "5";
             c.dosyaYil = "2020"; c.dosyaNoFrom = "1"; c.dosyaNoTo = "999"; c.takipFrom = QDate(2020, 3, 1);
             c.takipTo = QDate(2020, 3, 1); c.klasor = "A1"; c.alacakli = "YILMAZ"; c.borclu = "MEHMET";
             c.il = "ANKARA"; c.ilce = "ÇANKAYA"; c.currency = CurrencyFilter::TurkLirasi; c.state = StateFilter::Derdest;
         }, 1},
    };
    for (const Case& k : cases) {
        // A fresh FilterCriteria for each case, so no value leaks from one case into the next.
        FilterCriteria c;
        k.set(c);
        const std::vector<qint64> ours = selectFiles(t->db(), c);
        const std::vector<qint64> pasted = keysOf(t->db(), pastedStatement(t->db(), c));
        QVERIFY2(ours == pasted, qPrintable(QStringLiteral("%1: %2, pasted statement %3")
                                                .arg(k.name, listed(ours), listed(pasted))));
        QVERIFY2(int(ours.size()) == k.expected,
                 qPrintable(QStringLiteral("%1: %2 files").arg(k.name).arg(ours.size())));
    }
    // No criterion at all returns every key, in the order fillOffice made them.
    QCOMPARE(selectFiles(t->db(), FilterCriteria()), all);
}

// Lower-case Turkish input must find upper-case stored names. For example, "ayşe" finds AYŞE DEMİR
// on f2 and f5, which are indexes 1 and 4.
void TestCriteria::namesIgnoreTurkishCase()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const std::vector<qint64> f = fillOffice(t->db());
    struct Case {
        std::function<void(FilterCriteria&)> set;
        std::vector<qint64> files;
    };
    const std::vector<Case> cases = {
        {[](FilterCriteria& c) { c.alacakli = "ayşe"; }, {f[1], f[4]}},
        {[](FilterCriteria& c) { c.borclu = "ışık"; }, {f[1], f[4]}},
        {[](FilterCriteria& c) { c.borclu = "ali ı"; }, {f[1], f[4]}},
        {[](FilterCriteria& c) { c.il = "izmir"; }, {f[1], f[4]}},
        {[](FilterCriteria& c) { c.ilce = "keçiören"; }, {f[2]}},
        {[](FilterCriteria& c) { c.klasor = "a1"; }, {f[0], f[2], f[4]}},
        {[](FilterCriteria& c) { c.mudurlukAdi = "izmir"; }, {f[1], f[5]}},
        // "I" is not "İ": "ışık" typed with a dotted i finds nothing.
        {[](FilterCriteria& c) { c.borclu = "işik"; }, {}},
    };
    // selectFiles runs a second time only to print the keys when a case fails.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        FilterCriteria c;
        cases[i].set(c);
        QVERIFY2(selectFiles(t->db(), c) == cases[i].files,
                 qPrintable(QStringLiteral("case %1: %2").arg(i).arg(listed(selectFiles(t->db(), c)))));
    }
}

// Texts holding quotes must be matched as plain values; this runs on each engine.
void TestCriteria::quotesAreValues()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    Office o(t->db());
    const qint64 f = o.file(Office::File{2020, 1, "O'NEIL"});
    o.client(f, "O'REILLY LTD.");
    o.file(Office::File{2020, 2, "B"});
    FilterCriteria c;
    c.klasor = "O'NEIL";
    QCOMPARE(selectFiles(t->db(), c), std::vector<qint64>{f});
    c = FilterCriteria();
    // This text matches no client name, so nothing is chosen; the count below shows that both
    // files are still there.
    c.alacakli = "' OR '1'='1";
    QVERIFY(selectFiles(t->db(), c).empty());
    c.alacakli = "REILLY";
    QCOMPARE(selectFiles(t->db(), c), std::vector<qint64>{f});
    // The tables are all still there.
    QCOMPARE(t->db().scalar("select count(*) from icra").toInt(), 2);
}

// fillTempFiltre returns how many files it chose; chosenFiles reads them back from "#tempfiltre".
void TestCriteria::chosenFilesKept()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const std::vector<qint64> f = fillOffice(t->db());
    // Before any fill, the choice is empty.
    QVERIFY(chosenFiles(t->db()).empty());
    FilterCriteria c;
    c.il = "ANKARA";
    // ANKARA debtors are on f1, f3 (two of them) and f6, so 3.
    QCOMPARE(fillTempFiltre(t->db(), c), 3);
    QCOMPARE(chosenFiles(t->db()), (std::vector<qint64>{f[0], f[2], f[5]}));
    // A debtor of two chosen files stays one row per file in the table itself.
    const QString table = t->db().tempName("#tempfiltre");
    // Counts the table's rows directly, under the engine's name from tempName, to show f3 is
    // stored once.
    QCOMPARE(t->db().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 3);
    // Choosing again replaces the choice.
    c = FilterCriteria();
    c.foyYil = "2022";
    // Föy year 2022 is f5 and f6; f1 and f3 from the earlier choice are gone.
    QCOMPARE(fillTempFiltre(t->db(), c), 2);
    QCOMPARE(chosenFiles(t->db()), (std::vector<qint64>{f[4], f[5]}));
}

QTEST_GUILESS_MAIN(TestCriteria)
#include "tst_reports_criteria.moc"
