// Two workstations on one database: a record saved on one is never written
// over by the other with what it read before. Each case opens the same
// record on A and B, saves on A, and checks that B's save is refused with
// the message, that B reads A's values again, and that B's save after that
// goes through. Both engines.

#include "testdb.h"

#include "activity/agenda.h"
#include "activity/cardtable.h"
#include "activity/collections.h"
#include "activity/entrytable.h"
#include "activity/expenses.h"
#include "activity/fileactivity.h"
#include "calc/rowvalues.h"
#include "claims/claimform.h"
#include "claims/claimstore.h"
#include "claims/claimtypes.h"
#include "claims/exchangerates.h"
#include "claims/feetariffs.h"
#include "claims/ratetables.h"
#include "claims/yearlyconstants.h"
#include "files/clients.h"
#include "files/debtors.h"
#include "files/filerecord.h"
#include "schema/rowconflict.h"
#include "schema/schemamanager.h"
#include "schema/tabledef.h"
#include "shell/session.h"

#include <QTest>

#include <functional>
#include <array>
#include <thread>

using namespace icra;

namespace {

// Members are destroyed in reverse order of declaration, so b and a close before the test database
// t that they were opened from.
struct Stations {
    std::unique_ptr<test::TestDb> t;
    std::unique_ptr<db::Database> a;
    std::unique_ptr<db::Database> b;
};

// The rows a test uses are made on a third connection, as a third
// workstation would have made them.
qint64 newFile(db::Database& db)
{
    // Makes a new icra row on the given connection and returns its generated Icra_sira key. The
    // agenda record's make step also uses it, so that the agenda item has a file to belong to.
    return db.insertReturningId(QStringLiteral("INSERT INTO icra (Icra_takiptip, Icra_durum) VALUES ('04905', '0')"),
                                QStringLiteral("Icra_sira"));
}

// Reads the version column straight from the table instead of going through a store, so the test
// sees what is stored. The table and key column are pasted into the SQL and only the key is bound.
// In the debtor test, versionOf(db, "borclu", "Borclu_sira", key) returns 2 after one save over
// version 1.
int versionOf(db::Database& db, const QString& table, const QString& keyColumn, qint64 key)
{
    return db.scalar(QStringLiteral("SELECT Satir_surum FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}).toInt();
}

// Runs the statement. If it returns normally, QFAIL ends the test with the statement's text. A
// RowChangedElsewhere must carry the given record name, and exactly the text messageFor builds
// from that name. Any other exception leaves the test. The do/while(false) makes the macro one
// statement, which the unbraced if at the end of editedElsewhere needs. Names are passed as UTF-8
// literals and decoded with fromUtf8 because they contain Turkish letters.
#define EXPECT_REFUSED(name, ...)                                                                            \
    do {                                                                                                       \
        try {                                                                                                  \
            __VA_ARGS__;                                                                                       \
            QFAIL("the stale write went through: " #__VA_ARGS__);                                              \
        } catch (const db::RowChangedElsewhere& e) {                                                           \
            QCOMPARE(e.record(), QString::fromUtf8(name));                                                   \
            QCOMPARE(e.text(), db::RowChangedElsewhere::messageFor(QString::fromUtf8(name)));                \
        }                                                                                                      \
    } while (false)


// A record as one workstation opened it: a save of a new value over what
// was read, and the delete of what was read where the record has one.
struct Opened {
    // The new value is a double so one test can drive fields of different kinds: days, interest
    // type, a name held as text, rates and amounts. Each save lambda converts it back.
    std::function<void(double)> save;
    // Left empty for records whose delete is not exercised. editedElsewhere tests the function
    // before calling it.
    std::function<void()> remove;
};

// The agenda item and the records of the maintenance windows, each edited
// the same way: made by a third workstation, opened on two.
struct EditedRecord {
    const char* record;  // the record's name in the message
    // Creates the record on the third connection, before either station opens it.
    std::function<void(db::Database&)> make;
    // Reads the record on the given connection and returns closures holding that copy by value.
    // Every later save or delete through the same Opened starts from that first read, whatever was
    // saved since. The closures also hold the connection by reference, so they are only usable
    // while it lives.
    std::function<Opened(db::Database&)> open;
    // Reads the edited field back from whichever connection is passed, so the test can compare it
    // with 11, 22 or 33.
    std::function<double(db::Database&)> value;  // the edited value as stored now
};

// A fixed day shared by the rate, exchange rate, constants and tariff records. Their make steps
// first delete any row for this day, where the table is keyed by date.
const QDate kDay(2025, 3, 15);
// The one type number used both for the faiz türü row and for the faiz oranı rows.
constexpr int kRateType = 77;

qint64 agendaKey(db::Database& db)
{
    // Takes the largest Islemler_sira as the agenda item just made. open and value both call it,
    // so they reach the same row only while no other agenda item is added.
    return db.scalar(QStringLiteral("SELECT max(Islemler_sira) FROM icraislemlery")).toLongLong();
}

claims::ClaimType claimType(db::Database& db)
{
    // Looks the claim type up by its name rather than by a key, so the row make saved is found
    // whatever key it got. If no type has that name, it returns a default-constructed ClaimType.
    for (const claims::ClaimType& t : claims::ClaimTypeStore(db).load())
        if (t.name == QStringLiteral("İKİ İSTASYON"))
            return t;
    return {};
}

const std::vector<EditedRecord>& editedRecords()
{
    using namespace claims;
    // Built once, on the first call, and kept for the whole program. None of the lambdas capture
    // anything, so no state carries over from one test row to the next. editedElsewhere_data
    // refers to the records by their position in this vector.
    static const std::vector<EditedRecord> records{
        {"izlence kaydı",
         [](db::Database& db) {
             // An agenda item starting on kDay and lasting 7 days, saved against a new file.
             activity::AgendaItem item;
             item.start = kDay;
             item.days = 7;
             item.task = QStringLiteral("Haciz");
             activity::saveAgendaItem(db, item, newFile(db));
         },
         [](db::Database& db) {
             // Dereferences the loaded optional without a check, so the item must already exist.
             const activity::AgendaItem read = *activity::loadAgendaItem(db, agendaKey(db));
             return Opened{[&db, read](double v) {
                               activity::AgendaItem item = read;
                               // The day count is the edited field: save(11) stores 11 days, and
                               // value reads them back as 11.0.
                               item.days = int(v);
                               activity::saveAgendaItem(db, item, 0);
                           },
                           [&db, read] { activity::removeAgendaItem(db, read.sira, read.version); }};
         },
         [](db::Database& db) { return double(activity::loadAgendaItem(db, agendaKey(db))->days); }},
        {"alacak tipi",
         [](db::Database& db) {
             // The name given here is the one claimType searches for afterwards.
             ClaimType t{0, QStringLiteral("İKİ İSTASYON"), 1, 90, true};
             ClaimTypeStore(db).save(t);
         },
         [](db::Database& db) {
             const ClaimType read = claimType(db);
             return Opened{[&db, read](double v) {
                               ClaimType t = read;
                               // The interest type is the edited field, and value reads it back
                               // through claimType.
                               t.interestType = int(v);
                               ClaimTypeStore(db).save(t);
                           },
                           [&db, read] { ClaimTypeStore(db).remove(read); }};
         },
         [](db::Database& db) { return double(claimType(db).interestType); }},
        {"faiz türü",
         [](db::Database& db) {
             // The faiz türü row is written with plain SQL, with kRateType bound as its type.
             db.exec("INSERT INTO faizadi (Faizadi_tip, Faizadi_adi, Faizadi_pos, Faizadi_durum) VALUES (?, '1', 99, 1)",
                     {kRateType});
         },
         [](db::Database& db) {
             // Keeps the entry of nameWindowTypes whose type is kRateType. If none matches, read
             // stays default-constructed.
             RateTableStore store(db, RateTables::Official);
             InterestTypeName read;
             for (const InterestTypeName& t : store.nameWindowTypes())
                 if (t.type == kRateType)
                     read = t;
             return Opened{[&db, read](double v) {
                               InterestTypeName t = read;
                               // The number is stored as text in the name. value reads Faizadi_adi
                               // and turns it back into a double, so save(11) reads back as 11.0.
                               t.name = QString::number(v);
                               RateTableStore(db, RateTables::Official).saveTypeName(t);
                           },
                           {}};
         },
         [](db::Database& db) {
             return db.scalar("SELECT Faizadi_adi FROM faizadi WHERE Faizadi_tip = ?", {kRateType}).toString().trimmed().toDouble();
         }},
        {"faiz oranı",
         [](db::Database& db) { RateTableStore(db, RateTables::UserDefined).saveRate(kRateType, {kDay, 1}); },
         [](db::Database& db) {
             // Uses the first rate row for kRateType, so at least one must exist. That is the one
             // make saved.
             const RateRow read = RateTableStore(db, RateTables::UserDefined).rates(kRateType).front();
             return Opened{[&db, read](double v) {
                               // Passes the version and date the row was read with alongside the
                               // new row. This is what lets the store find out that the row was
                               // changed since.
                               RateTableStore(db, RateTables::UserDefined).saveRate(kRateType, {kDay, v, read.version}, read.date);
                           },
                           [&db, read] { RateTableStore(db, RateTables::UserDefined).deleteRate(kRateType, read); }};
         },
         [](db::Database& db) { return RateTableStore(db, RateTables::UserDefined).rates(kRateType).front().rate; }},
        {"döviz kuru",
         [](db::Database& db) {
             // Removes any row already held for kDay, so find(kDay) meets only the row inserted
             // here.
             db.exec("DELETE FROM kurtablosu WHERE Kur_tarih = ?", {kDay});
             ExchangeRateStore(db).insert({kDay, QString(), 1, 2, std::nullopt});
         },
         [](db::Database& db) {
             const ExchangeRateRow read = *ExchangeRateStore(db).find(kDay);
             return Opened{[&db, read](double v) {
                               ExchangeRateRow now = read;
                               now.usd = v;
                               // update gets both the row as read and the new row. Only usd
                               // differs between them.
                               ExchangeRateStore(db).update(read, now);
                           },
                           {}};
         },
         [](db::Database& db) { return *ExchangeRateStore(db).find(kDay)->usd; }},
        {"harç ve masraf parametresi",
         [](db::Database& db) {
             // Clears kDay's row, then saves one holding only Parametre_faiz. make passes a null
             // QDate where the edit later passes read.date.
             db.exec("DELETE FROM parametre WHERE Parametre_tarih = ?", {kDay});
             ConstantsRow row;
             row.date = kDay;
             row.values[QStringLiteral("Parametre_faiz")] = 1;
             ConstantsStore(db).save(row, QDate());
         },
         [](db::Database& db) {
             const ConstantsRow read = *ConstantsStore(db).load(kDay);
             return Opened{[&db, read](double v) {
                               ConstantsRow row = read;
                               // Parametre_faiz is the edited value, and value reads it back
                               // through load(kDay).
                               row.values[QStringLiteral("Parametre_faiz")] = v;
                               ConstantsStore(db).save(row, read.date);
                           },
                           {}};
         },
         [](db::Database& db) { return *ConstantsStore(db).load(kDay)->value(QStringLiteral("Parametre_faiz")); }},
        {"avukatlık ücret tarifesi satırı",
         [](db::Database& db) {
             // Two brackets are written for kDay over an empty StoredTariff, which stands for a
             // tariff read with nothing in it.
             db.exec("DELETE FROM parametreav WHERE Parametreav_tarih = ?", {kDay});
             std::vector<reference::TariffBracket> brackets{{1, 1, 50000, 1, 0}, {2, 50001, 999999999, 10, 0}};
             StoredTariff none;
             FeeTariffStore(db).save(kDay, brackets, std::nullopt, none);
         },
         [](db::Database& db) {
             const StoredTariff read = FeeTariffStore(db).load(kDay);
             return Opened{[&db, read](double v) {
                               // The copy of what was read is passed as the last argument, the
                               // state the save is checked against. Only the first bracket's rate
                               // changes.
                               StoredTariff as = read;
                               std::vector<reference::TariffBracket> brackets = read.brackets;
                               brackets[0].rate = v;
                               FeeTariffStore(db).save(kDay, brackets, read.minimum, as);
                           },
                           {}};
         },
         [](db::Database& db) { return FeeTariffStore(db).brackets(kDay).front().rate; }},
    };
    // A reference to the function-local static, which stays valid across every test row.
    return records;
}

// Two workstations saving the same file's rows without a key, each on its
// own connection in its own thread: every save goes through or is refused,
// never an error, a duplicate or a lost row.
struct Tally {
    // Counts the calls of saveOnce that returned normally.
    int saved = 0;
    // Counts the calls that threw RowChangedElsewhere.
    int refused = 0;
    // Holds the text of every other DbError, including one thrown while opening the connection.
    QStringList errors;
};

// Each station makes this many attempts, so a run makes 400 in all.
constexpr int kHammerSaves = 200;

// Each station opens its own connection from spec inside its own thread, so no connection is
// shared between threads. Each thread writes only its own element of tallies, so the two need no
// lock. RowChangedElsewhere is caught before DbError, so a refusal counts as refused rather than
// as an error. If opening fails, the error is recorded and no attempt is made. saved plus refused
// then stays 0, and the caller's checks fail. An exception of any other type escaping a thread
// calls std::terminate.
std::array<Tally, 2> hammer(const db::ConnectionSpec& spec, qint64 file,
                            const std::function<void(db::Database&, qint64, int station, int save)>& saveOnce)
{
    std::array<Tally, 2> tallies;
    const auto station = [&](int n) {
        Tally& tally = tallies[size_t(n)];
        try {
            auto db = db::Database::open(spec);
            for (int i = 0; i < kHammerSaves; ++i) {
                try {
                    saveOnce(*db, file, n, i);
                    ++tally.saved;
                } catch (const db::RowChangedElsewhere&) {
                    ++tally.refused;
                } catch (const db::DbError& e) {
                    tally.errors << e.text();
                }
            }
        } catch (const db::DbError& e) {
            tally.errors << e.text();
        }
    };
    // The lambda holds tallies, spec, file and saveOnce by reference. Both threads are joined
    // before returning, so those references stay valid while the threads run.
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    return tallies;
}

// An expense entry with a fixed date. Only the amount and the text vary, and the text is what
// tells appended rows apart.
activity::EntryRow expense(double amount, const QString& text)
{
    activity::EntryRow r;
    r.amount = calc::Money::fromDouble(amount);
    r.date = QDate(2016, 1, 5);
    r.text = text;
    return r;
}

// The whole column set that identifies an initial cost row: the file key, a fixed description and
// the amount. ReplaceRow gets two of these, the values as read and the values to write.
calc::ColumnValues initialCost(qint64 file, const QVariant& amount)
{
    return {{QStringLiteral("Ilkmasraf_sira"), file},
            {QStringLiteral("Ilkmasraf_aciklama"), QStringLiteral("POSTA GİDERİ")},
            {QStringLiteral("Ilkmasraf_tutar"), amount}};
}

}  // namespace

// Each test has a _data function adding one row per engine. A test's database is made fresh for
// that row by open() or ICRA_NEED_DB.
class TestRowVersion : public QObject {
    Q_OBJECT

    // Opens A and B on a fresh database of the row's engine.
    std::optional<Stations> open()
    {
        // make yields nothing when the engine cannot be used, and OPEN_STATIONS then skips or
        // fails. A and B are opened through t before t is moved into s, because the local t is
        // empty after the move.
        QFETCH(QString, engine);
        auto t = test::TestDb::make(engine);
        if (!t)
            return std::nullopt;
        Stations s;
        s.a = t->connectAgain();
        s.b = t->connectAgain();
        s.t = std::move(t);
        return s;
    }

// On failure the test fails under CI and is skipped otherwise. Both QFAIL and QSKIP return from
// the test function. var refers into the local optional, which lives until the end of the test.
#define OPEN_STATIONS(var)                                                                                    \
    auto var##Opt = open();                                                                                   \
    if (!var##Opt) {                                                                                          \
        if (test::underCi())                                                                                  \
            QFAIL("ICRA_TEST_PG is not set: the PostgreSQL tests cannot run");                                 \
        QSKIP("PostgreSQL not configured (set ICRA_TEST_PG)");                                                \
    }                                                                                                         \
    Stations& var = *var##Opt;

private slots:
    void client_data() { test::addEngineRows(); }
    void client()
    {
        OPEN_STATIONS(s);
        // The client is made on the third connection. A and B then each load it, so both hold the
        // same first version.
        const int key = files::insertClientByName(s.t->db(), QStringLiteral("ALACAKLI A.Ş."));
        files::Fields onA = files::loadClient(*s.a, key);
        files::Fields onB = files::loadClient(*s.b, key);
        // A freshly inserted client starts at version 1.
        QCOMPARE(onA.value(db::kRowVersion).toInt(), 1);

        files::Fields editedA = onA;
        editedA.insert(QStringLiteral("Muvekkil_adresi"), QStringLiteral("Kızılay"));
        // saveClient gets the fields as loaded, which carry the version, as well as the edited
        // ones. After this save the stored version is 2.
        files::saveClient(*s.a, key, onA, editedA, files::LawyerChoice{}, 0);

        files::Fields editedB = onB;
        editedB.insert(QStringLiteral("Muvekkil_adresi"), QStringLiteral("Ulus"));
        // B's save still carries version 1, so it is refused and A's address stays stored.
        EXPECT_REFUSED("müvekkil", files::saveClient(*s.b, key, onB, editedB, files::LawyerChoice{}, 0));
        QCOMPARE(files::loadClient(s.t->db(), key).value(QStringLiteral("Muvekkil_adresi")).toString(),
                 QStringLiteral("Kızılay"));

        // The message says what changed; the reload shows A's values.
        const files::Fields reloaded = files::loadClient(*s.b, key);
        // Exactly one difference is expected between B's old read and the reload: the address
        // going from empty to A's value.
        QCOMPARE(db::describeChanges(onB, reloaded), QStringList{QStringLiteral("Muvekkil_adresi: (boş) → Kızılay")});
        files::Fields again = reloaded;
        again.insert(QStringLiteral("Muvekkil_ev"), QStringLiteral("0312 000 00 00"));
        // Saved over the reload, B's change goes through and keeps A's address. The version goes 1
        // → 2 (A) → 3 (B).
        files::saveClient(*s.b, key, reloaded, again, files::LawyerChoice{}, 0);
        const files::Fields now = files::loadClient(*s.a, key);
        QCOMPARE(now.value(QStringLiteral("Muvekkil_adresi")).toString(), QStringLiteral("Kızılay"));
        QCOMPARE(now.value(QStringLiteral("Muvekkil_ev")).toString(), QStringLiteral("0312 000 00 00"));
        QCOMPARE(now.value(db::kRowVersion).toInt(), 3);

        // A delete from a list read before the last change is refused and
        // leaves the client; one from a fresh list deletes it.
        EXPECT_REFUSED("müvekkil", files::deleteClient(*s.a, key, onA.value(db::kRowVersion).toInt()));
        QCOMPARE(files::listClients(*s.a, files::ListFilter::All).size(), size_t(1));
        // The version shown in a fresh list equals the stored one, so the delete goes through.
        const int listed = files::listClients(*s.a, files::ListFilter::All).front().version;
        QCOMPARE(files::deleteClient(*s.a, key, listed), files::DeleteResult::Deleted);
        // Saving a client deleted elsewhere is refused too.
        EXPECT_REFUSED("müvekkil", files::saveClient(*s.b, key, again, reloaded, files::LawyerChoice{}, 0));
    }

    void debtor_data() { test::addEngineRows(); }
    void debtor()
    {
        OPEN_STATIONS(s);
        // The debtor is made on the third connection and read on both stations before either
        // saves.
        const int key = files::insertDebtorByName(s.t->db(), QStringLiteral("BORÇLU"));
        const files::Debtor onA = files::loadDebtor(*s.a, key);
        const files::Debtor onB = files::loadDebtor(*s.b, key);

        // Only the further address changes on A: the debtor as a whole is newer.
        files::Debtor editedA = onA;
        editedA.address.insert(QStringLiteral("Borcluadres_adres"), QStringLiteral("İkinci adres"));
        files::saveDebtor(*s.a, key, onA, editedA);
        // The debtor row's version rises from 1 to 2 even though A changed only the address.
        QCOMPARE(versionOf(s.t->db(), QStringLiteral("borclu"), QStringLiteral("Borclu_sira"), key), 2);

        files::Debtor editedB = onB;
        editedB.debtor.insert(QStringLiteral("Borclu_adres"), QStringLiteral("Birinci adres"));
        editedB.address.insert(QStringLiteral("Borcluadres_adres"), QStringLiteral("Başka adres"));
        // B's save touches both the debtor and the address. It is refused, and the reload shows
        // none of B's values.
        EXPECT_REFUSED("borçlu", files::saveDebtor(*s.b, key, onB, editedB));
        const files::Debtor reloaded = files::loadDebtor(*s.b, key);
        QCOMPARE(reloaded.address.value(QStringLiteral("Borcluadres_adres")).toString(), QStringLiteral("İkinci adres"));
        QVERIFY(reloaded.debtor.value(QStringLiteral("Borclu_adres")).toString().isEmpty());
        // The refused save left no extra address row behind.
        QCOMPARE(s.t->db().scalar("SELECT count(*) FROM borcluadres WHERE Borcluadres_sira = ?", {key}).toInt(), 1);

        files::Debtor again = reloaded;
        again.debtor.insert(QStringLiteral("Borclu_adres"), QStringLiteral("Birinci adres"));
        // Over the reload, B's debtor address is saved and A's further address is kept.
        files::saveDebtor(*s.b, key, reloaded, again);
        const files::Debtor now = files::loadDebtor(*s.a, key);
        QCOMPARE(now.debtor.value(QStringLiteral("Borclu_adres")).toString(), QStringLiteral("Birinci adres"));
        QCOMPARE(now.address.value(QStringLiteral("Borcluadres_adres")).toString(), QStringLiteral("İkinci adres"));

        // A delete with the first version is refused, and one with the current version goes
        // through. Afterwards no address row is left in the table at all.
        EXPECT_REFUSED("borçlu", files::deleteDebtor(*s.a, key, onA.debtor.value(db::kRowVersion).toInt()));
        QCOMPARE(files::deleteDebtor(*s.a, key, now.debtor.value(db::kRowVersion).toInt()), files::DeleteResult::Deleted);
        QCOMPARE(s.t->db().scalar("SELECT count(*) FROM borcluadres").toInt(), 0);
    }

    // The file record editor's "Tamam" on both workstations.
    void fileHeader_data() { test::addEngineRows(); }
    void fileHeader()
    {
        OPEN_STATIONS(s);
        // The parametre table is left holding only this one row, dated before every date the test
        // uses.
        s.t->db().exec("delete from parametre");
        s.t->db().exec("insert into parametre (Parametre_tarih, Parametre_tahsilharci1, Parametre_tahsilharci2, "
                       "Parametre_tahsilharci3) values (?, ?, ?, ?)",
                       {QDate(1990, 1, 1), 4.55, 9.10, 11.38});
        const qint64 key = newFile(s.t->db());
        // Each session gets its own new connection, separate from s.a and s.b. Both sessions use
        // today as their account and calculation date.
        shell::Session a, b;
        a.setConnection(s.t->connectAgain());
        b.setConnection(s.t->connectAgain());
        for (shell::Session* x : {&a, &b})
            x->AccountDate = x->CalculationDate = QDate::currentDate();
        // Its shown and asked lists are compared below, and its answers give the replies to
        // questions.
        test::RecordingMessages messages;

        shell::FileHeader onA = *shell::loadFileHeader(a.db(), key);
        shell::FileHeader onB = *shell::loadFileHeader(b.db(), key);
        onA.Icra_takiptarihi = onB.Icra_takiptarihi = QDate(2015, 6, 15);
        onA.Icra_klasor = QStringLiteral("A-12");
        onB.Icra_klasor = QStringLiteral("B-7");
        // Both snapshots are taken before A saves, so B's no longer matches once A has saved.
        const files::EditSnapshot snapA = files::beginEdit(a, key);
        const files::EditSnapshot snapB = files::beginEdit(b, key);
        // A saves first, with a snapshot that is still current.
        QCOMPARE(files::saveFile(a, onA, false, snapA), files::SaveOutcome::Saved);

        // A filing date typed on B is not written over A's file either.
        messages.shown.clear();
        // onB's version is from before A's save, so the filing date is refused. The message is
        // shown, and the follow-up date A saved stays stored.
        QVERIFY(!files::applyFilingDate(b, key, QStringLiteral("04905"), QDate(2016, 1, 1), onB.Satir_surum));
        QCOMPARE(messages.shown, QStringList{db::RowChangedElsewhere::messageFor(QStringLiteral("icra dosyası"))});
        QCOMPARE(shell::loadFileHeader(s.t->db(), key)->Icra_takiptarihi, QDate(2015, 6, 15));

        // B is told and asked; "Hayır" keeps B's window as typed, nothing written.
        messages.shown.clear();
        // With no answer queued, the question gets "Hayır": the outcome is Failed and A's folder
        // stays stored. asked holds the reload question exactly once.
        QCOMPARE(files::saveFile(b, onB, false, snapB), files::SaveOutcome::Failed);
        QCOMPARE(messages.shown, QStringList{db::RowChangedElsewhere::messageFor(QStringLiteral("icra dosyası"))});
        QCOMPARE(messages.asked, QStringList{db::reloadQuestion()});
        QCOMPARE(shell::loadFileHeader(s.t->db(), key)->Icra_klasor, QStringLiteral("A-12"));
        // "Evet": the editor reads the file again and shows A's values.
        messages.answers = {true};
        // With a yes queued, the outcome is ReloadWanted. The reload then shows A's folder, and a
        // save under a new beginEdit goes through.
        QCOMPARE(files::saveFile(b, onB, false, snapB), files::SaveOutcome::ReloadWanted);
        shell::FileHeader reloaded = *shell::loadFileHeader(b.db(), key);
        QCOMPARE(reloaded.Icra_klasor, QStringLiteral("A-12"));
        reloaded.Icra_klasor = QStringLiteral("B-7");
        QCOMPARE(files::saveFile(b, reloaded, false, files::beginEdit(b, key)), files::SaveOutcome::Saved);
        QCOMPARE(shell::loadFileHeader(a.db(), key)->Icra_klasor, QStringLiteral("B-7"));

        // "Sil" of the file as A last showed it is refused; the file stays.
        messages.shown.clear();
        // onA's version was v. A's save made it v+1 and B's save v+2, so a delete carrying v+1 is
        // still refused.
        QVERIFY(!files::deleteFile(a, key, onA.Satir_surum + 1));
        QCOMPARE(messages.shown, QStringList{db::RowChangedElsewhere::messageFor(QStringLiteral("icra dosyası"))});
        QVERIFY(shell::loadFileHeader(s.t->db(), key).has_value());
        // A delete carrying the version just loaded goes through, and the file is gone.
        QVERIFY(files::deleteFile(a, key, shell::loadFileHeader(a.db(), key)->Satir_surum));
        QVERIFY(!shell::loadFileHeader(s.t->db(), key).has_value());
    }

    void claimItem_data() { test::addEngineRows(); }
    void claimItem()
    {
        OPEN_STATIONS(s);
        const qint64 file = newFile(s.t->db());
        const claims::ClaimFormDef& form = claims::claimForm(claims::ClaimTable::Tip04905);
        {
            // The inner scope ends the third store before A and B open theirs. insert writes the
            // new version, 1, back into row.
            claims::ClaimStore third(s.t->db(), form);
            claims::ClaimRow row;
            row.set(QStringLiteral("Tip_alacak"), calc::Money::fromDouble(100));
            third.insert(row, file);
            QCOMPARE(row.Satir_surum, 1);
        }
        claims::ClaimStore storeA(*s.a, form), storeB(*s.b, form);
        claims::ClaimRow onA = storeA.load(file).front();
        claims::ClaimRow onB = storeB.load(file).front();
        // A copy of B's first read, kept for the delete attempt after onB has been edited.
        const claims::ClaimRow readByB = onB;

        onA.set(QStringLiteral("Tip_alacak"), calc::Money::fromDouble(150));
        // update writes the new version back into onA, as the check for 2 shows.
        storeA.update(onA, file);
        QCOMPARE(onA.Satir_surum, 2);
        onB.set(QStringLiteral("Tip_alacak"), calc::Money::fromDouble(175));
        // Both the update and the delete from B still carry version 1, so both are refused.
        EXPECT_REFUSED("alacak kalemi", storeB.update(onB, file));
        EXPECT_REFUSED("alacak kalemi", storeB.remove(readByB, file));

        claims::ClaimRow reloaded = storeB.load(file).front();
        QCOMPARE(reloaded.amount(QStringLiteral("Tip_alacak")), std::optional(calc::Money::fromDouble(150)));
        reloaded.set(QStringLiteral("Tip_alacak"), calc::Money::fromDouble(175));
        // This update writes version 3 into reloaded, while onA still holds 2. That is why A's
        // next update is refused and B's remove of reloaded goes through.
        storeB.update(reloaded, file);
        QCOMPARE(storeA.load(file).front().amount(QStringLiteral("Tip_alacak")),
                 std::optional(calc::Money::fromDouble(175)));
        // A's own second save, without reading again, is the stale one now.
        EXPECT_REFUSED("alacak kalemi", storeA.update(onA, file));
        storeB.remove(reloaded, file);
        QVERIFY(storeA.load(file).empty());
    }

    // A collection row of a table with a row number.
    void collectionRow_data() { test::addEngineRows(); }
    void collectionRow()
    {
        OPEN_STATIONS(s);
        const qint64 file = newFile(s.t->db());
        activity::EntryRow first;
        first.amount = calc::Money::fromDouble(500);
        first.date = QDate(2016, 3, 1);
        first.text = QStringLiteral("Haricen");
        // The row is made on the third connection in icratahsily.
        activity::EntryTable(s.t->db(), activity::icratahsily(), file).insert(first);

        activity::EntryTable onA(*s.a, activity::icratahsily(), file), onB(*s.b, activity::icratahsily(), file);
        activity::EntryRow rowA = onA.load().front();
        activity::EntryRow rowB = onB.load().front();
        const activity::EntryRow readByB = rowB;
        rowA.amount = calc::Money::fromDouble(600);
        // Unlike the claim store, EntryTable::update returns the new version, and the caller
        // stores it in the row.
        rowA.version = onA.update(rowA);
        rowB.text = QStringLiteral("Banka");
        // B's update and its delete of the first read are both refused.
        EXPECT_REFUSED("tahsilat satırı", onB.update(rowB));
        EXPECT_REFUSED("tahsilat satırı", onB.remove(readByB));

        activity::EntryRow reloaded = onB.load().front();
        QCOMPARE(reloaded.amount, calc::Money::fromDouble(600));
        reloaded.text = QStringLiteral("Banka");
        // The return value is not kept. The reload already holds A's 600, so A's next load shows
        // both A's amount and B's text.
        onB.update(reloaded);
        const activity::EntryRow now = onA.load().front();
        QCOMPARE(now.amount, calc::Money::fromDouble(600));
        QCOMPARE(now.text, QStringLiteral("Banka"));
    }

    // Expenses have no key: the file's rows are written again as a set,
    // and only while they are still the rows that were read.
    void keylessExpenseRows_data() { test::addEngineRows(); }
    void keylessExpenseRows()
    {
        OPEN_STATIONS(s);
        const qint64 file = newFile(s.t->db());
        activity::EntryRow fee;
        fee.amount = calc::Money::fromDouble(40);
        fee.date = QDate(2016, 1, 5);
        fee.text = QStringLiteral("Tebligat");
        activity::EntryTable(s.t->db(), activity::icramasrafy(), file).insert(fee);
        // Two identical rows make the set check tell rows apart by count, not only by their
        // values.
        activity::EntryTable(s.t->db(), activity::icramasrafy(), file).insert(fee);  // two alike rows

        activity::EntryTable onA(*s.a, activity::icramasrafy(), file), onB(*s.b, activity::icramasrafy(), file);
        const std::vector<activity::EntryRow> readA = onA.load(), readB = onB.load();
        std::vector<activity::EntryRow> setA = readA;
        setA[0].amount = calc::Money::fromDouble(45);
        // A rewrites the set based on what it read, changing the first row's amount to 45.
        onA.replaceAll(readA, setA);

        std::vector<activity::EntryRow> setB = readB;
        setB[1].text = QStringLiteral("Harç");
        // B's read no longer matches the stored set, so both the edit and the one-row delete are
        // refused and both rows stay.
        EXPECT_REFUSED("masraf satırı", onB.replaceAll(readB, setB));
        EXPECT_REFUSED("masraf satırı", onB.replaceAll(readB, {readB[0]}));  // a delete of one of them
        QCOMPARE(onB.load().size(), size_t(2));

        const std::vector<activity::EntryRow> reloaded = onB.load();
        std::vector<activity::EntryRow> again = reloaded;
        again.pop_back();
        // Based on a fresh read, dropping the last row goes through, and A sees one row.
        onB.replaceAll(reloaded, again);
        QCOMPARE(onA.load().size(), size_t(1));
    }

    // Both workstations save the same file's rows 200 times each: the one
    // expense row raised by one, a new expense appended to the file's set,
    // the one initial cost raised by one, the one seizure card renumbered.
    // What the successful saves imply is exactly what is stored.
    void keylessRowsFromTwoStations_data()
    {
        // Two engines by four kinds gives 8 rows, named engine-kind.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const char* engine : {"sqlite", "postgresql"}) {
            for (const char* kind : {"expense", "append", "initialcost", "seizure"})
                QTest::addRow("%s-%s", engine, kind) << QString::fromLatin1(engine) << QString::fromLatin1(kind);
        }
    }
    void keylessRowsFromTwoStations()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        const qint64 file = newFile(db);
        std::function<void(db::Database&, qint64, int, int)> save;
        if (kind == QLatin1String("expense") || kind == QLatin1String("append")) {
            // The file starts with one expense of 100 called İLK.
            activity::EntryTable(db, activity::icramasrafy(), file).insert(expense(100, QStringLiteral("İLK")));
            const bool append = kind == QLatin1String("append");
            // Each attempt loads the set, then appends a row of 1 whose text is station-attempt,
            // or adds 1 to the first row. It writes back with what it loaded as the base.
            save = [append](db::Database& on, qint64 f, int station, int i) {
                activity::EntryTable table(on, activity::icramasrafy(), f);
                const std::vector<activity::EntryRow> read = table.load();
                std::vector<activity::EntryRow> rows = read;
                if (append)
                    rows.push_back(expense(1, QStringLiteral("%1-%2").arg(station).arg(i)));
                else
                    rows.front().amount += calc::Money::fromDouble(1);
                table.replaceAll(read, rows);
            };
        } else if (kind == QLatin1String("initialcost")) {
            // The initial cost starts at 100.0.
            calc::InsertRow(db, QStringLiteral("icrailkmasraf"), initialCost(file, 100.0));
            // Each attempt reads the current amount and replaces the row found by the file, the
            // description and that amount with one worth 1 more.
            save = [](db::Database& on, qint64 f, int, int) {
                const double now = on.scalar("SELECT Ilkmasraf_tutar FROM icrailkmasraf WHERE Ilkmasraf_sira = ?", {f}).toDouble();
                calc::ReplaceRow(on, QStringLiteral("icrailkmasraf"), initialCost(f, now), initialCost(f, now + 1));
            };
        } else {
            // One seizure card whose Haciz_talimaticradairesi holds the text 100.
            activity::CardTable cards(db, activity::seizureTable(), file);
            activity::Card card = activity::blankCard(cards.def());
            card.values[cards.def().indexOf(QStringLiteral("Haciz_talimaticradairesi"))] = QStringLiteral("100");
            cards.save(card);
            // Each attempt loads the card, parses the field as an integer, adds 1 and saves the
            // card.
            save = [](db::Database& on, qint64 f, int, int) {
                activity::CardTable table(on, activity::seizureTable(), f);
                activity::Card card = table.load().front();
                const int at = table.def().indexOf(QStringLiteral("Haciz_talimaticradairesi"));
                card.values[at] = QString::number(card.values[at].toString().toInt() + 1);
                table.save(card);
            };
        }

        // Passing the spec rather than a connection lets each thread open its own connection.
        const std::array<Tally, 2> tallies = hammer(t->spec(), file, save);
        int saved = 0;
        for (const Tally& tally : tallies) {
            // No attempt may end in another error, and every attempt must be either saved or
            // refused.
            QVERIFY2(tally.errors.isEmpty(), qPrintable(tally.errors.join(QLatin1Char('\n'))));
            QCOMPARE(tally.saved + tally.refused, kHammerSaves);
            saved += tally.saved;
        }
        QVERIFY(saved >= kHammerSaves);  // a refused save is followed by one that goes through

        if (kind == QLatin1String("expense") || kind == QLatin1String("append")) {
            const bool append = kind == QLatin1String("append");
            const std::vector<activity::EntryRow> rows = activity::EntryTable(db, activity::icramasrafy(), file).load();
            // append adds one row per successful save: with 250 saves, 251 rows. expense keeps the
            // single row.
            QCOMPARE(int(rows.size()), append ? 1 + saved : 1);
            calc::Money sum;
            QStringList texts;
            for (const activity::EntryRow& r : rows) {
                sum += r.amount;
                texts << r.text;
            }
            // Both kinds add 1 per save, so 250 saves give 100 + 250 = 350.
            QCOMPARE(sum, calc::Money::fromDouble(100 + saved));
            QCOMPARE(texts.count(QStringLiteral("İLK")), 1);
            texts.removeDuplicates();
            // After removeDuplicates the count still equals the row count, so no text, İLK or
            // station-attempt, appears twice.
            QCOMPARE(int(texts.size()), int(rows.size()));  // every append once
        } else if (kind == QLatin1String("initialcost")) {
            // One row only, and its amount grew by exactly 1 per save.
            QCOMPARE(db.scalar("SELECT count(*) FROM icrailkmasraf WHERE Ilkmasraf_sira = ?", {file}).toInt(), 1);
            QCOMPARE(db.scalar("SELECT sum(Ilkmasraf_tutar) FROM icrailkmasraf WHERE Ilkmasraf_sira = ?", {file}).toDouble(),
                     100.0 + saved);
        } else {
            const std::vector<activity::Card> cards = activity::CardTable(db, activity::seizureTable(), file).load();
            QCOMPARE(int(cards.size()), 1);
            // The card's second value must be 100 plus the number of saves.
            QCOMPARE(cards.front().values[1].toString(), QString::number(100 + saved));
        }
    }

    // Rows found by all their values (the initial costs): a row changed
    // elsewhere is reported, never written as a new row or skipped silently.
    void keylessRowByValues_data() { test::addEngineRows(); }
    void keylessRowByValues()
    {
        OPEN_STATIONS(s);
        const QString table = QStringLiteral("icrailkmasraf");
        const auto cost = [](double amount) {
            return calc::ColumnValues{{QStringLiteral("Ilkmasraf_sira"), 7},
                                      {QStringLiteral("Ilkmasraf_aciklama"), QStringLiteral("POSTA GİDERİ")},
                                      {QStringLiteral("Ilkmasraf_tutar"), amount}};
        };
        // Two rows with identical values.
        calc::InsertRow(s.t->db(), table, cost(10));
        calc::InsertRow(s.t->db(), table, cost(10));

        // A replaces one of the two 10s with 20. B's replace still finds the other 10 and makes it
        // 30.
        calc::ReplaceRow(*s.a, table, cost(10), cost(20));
        calc::ReplaceRow(*s.b, table, cost(10), cost(30));  // the other alike row: still there
        // No row of 10 is left, so A's replace and B's delete are both refused. The rows stay 20
        // and 30, summing to 50.
        EXPECT_REFUSED("ilk masraf satırı", calc::ReplaceRow(*s.a, table, cost(10), cost(40)));
        EXPECT_REFUSED("ilk masraf satırı", calc::DeleteRow(*s.b, table, cost(10)));
        QCOMPARE(s.t->db().scalar("SELECT count(*) FROM icrailkmasraf").toInt(), 2);
        QCOMPARE(s.t->db().scalar("SELECT sum(Ilkmasraf_tutar) FROM icrailkmasraf").toDouble(), 50.0);

        // 30 is stored, so this replace goes through: 20 + 40 = 60.
        calc::ReplaceRow(*s.a, table, cost(30), cost(40));
        QCOMPARE(s.t->db().scalar("SELECT sum(Ilkmasraf_tutar) FROM icrailkmasraf").toDouble(), 60.0);
    }

    // A saves; B's save of what it read before is refused with the record's
    // name and writes nothing; B's delete of it too. B reads the record
    // again, sees A's value, and its save then goes through, after which
    // A's own second save is the stale one.
    void editedElsewhere_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("record");
        // One row per engine and record, named with the engine and the record's name. Each row
        // carries the record's index into editedRecords.
        for (const char* engine : {"sqlite", "postgresql"})
            for (int i = 0; i < int(editedRecords().size()); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(engine), QString::fromUtf8(editedRecords()[size_t(i)].record))))
                    << QString::fromLatin1(engine) << i;
    }
    void editedElsewhere()
    {
        QFETCH(int, record);
        // r refers into the static vector, so it stays valid for the whole test.
        const EditedRecord& r = editedRecords()[size_t(record)];
        OPEN_STATIONS(s);
        r.make(s.t->db());
        // Both stations open the record before either saves.
        const Opened onA = r.open(*s.a);
        const Opened onB = r.open(*s.b);
        // A stores 11. B's 22 is refused and 11 stays.
        onA.save(11);
        EXPECT_REFUSED(r.record, onB.save(22));
        QCOMPARE(r.value(s.t->db()), 11.0);
        if (onB.remove) {
            EXPECT_REFUSED(r.record, onB.remove());
            QCOMPARE(r.value(s.t->db()), 11.0);
        }

        // B opens again and sees 11. Its save of 22 then goes through and A reads 22.
        const Opened reloaded = r.open(*s.b);
        QCOMPARE(r.value(*s.b), 11.0);
        reloaded.save(22);
        QCOMPARE(r.value(*s.a), 22.0);
        // onA still holds A's first read, which A's own save made stale, so 33 is refused and 22
        // stays.
        EXPECT_REFUSED(r.record, onA.save(33));
        QCOMPARE(r.value(s.t->db()), 22.0);
        // reloaded.remove holds the read from before reloaded.save changed the version.
        if (reloaded.remove)
            EXPECT_REFUSED(r.record, reloaded.remove());  // its own save made it stale too
    }

    // Rows the program writes as a block: a tariff whose brackets or minimum
    // another workstation added meanwhile, and the central bank's rates over
    // a day the office changed again after it was asked about that day.
    void programWrittenBlocks_data() { test::addEngineRows(); }
    void programWrittenBlocks()
    {
        OPEN_STATIONS(s);
        using namespace claims;
        s.t->db().exec("DELETE FROM parametreav WHERE Parametreav_tarih = ?", {kDay});
        std::vector<reference::TariffBracket> two{{1, 1, 50000, 1, 0}, {2, 50001, 999999999, 10, 0}};
        StoredTariff made;
        // The tariff starts with two brackets and no minimum, made on the third connection.
        FeeTariffStore(s.t->db()).save(kDay, two, std::nullopt, made);

        FeeTariffStore storeA(*s.a), storeB(*s.b);
        StoredTariff onA = storeA.load(kDay), onB = storeB.load(kDay);
        // A ends the second bracket at 100000 and adds a third from 100001. With the minimum of
        // 1500, it saves over what it read.
        std::vector<reference::TariffBracket> three = onA.brackets;
        three.back().upper = 100000;
        three.push_back({0, 100001, 999999999, 5, 0});
        storeA.save(kDay, three, 1500.0, onA);
        std::vector<reference::TariffBracket> edited = onB.brackets;
        edited[0].rate = 2;
        // B's edit is based on the two-bracket read, so it is refused. Three brackets stay, the
        // first still at rate 1.
        EXPECT_REFUSED("avukatlık ücret tarifesi satırı", storeB.save(kDay, edited, std::nullopt, onB));
        QCOMPARE(storeB.brackets(kDay).size(), size_t(3));
        QCOMPARE(storeB.brackets(kDay)[0].rate, 1.0);
        // A minimum typed on B for a tariff read without one, after A gave it one.
        onB = storeB.load(kDay);
        // Clears the minimum and its version, so B's save looks like one made from a read without
        // a minimum. It is refused under the minimum's own name, and 1500 stays.
        onB.minimum.reset();
        onB.minimumVersion = 0;
        EXPECT_REFUSED("asgari avukatlık ücreti", storeB.save(kDay, onB.brackets, 1800.0, onB));
        QCOMPARE(*storeA.minimum(kDay), 1500.0);
        // Read again, B's change goes through.
        onB = storeB.load(kDay);
        edited = onB.brackets;
        edited[0].rate = 2;
        storeB.save(kDay, edited, 1800.0, onB);
        QCOMPARE(storeA.brackets(kDay)[0].rate, 2.0);
        QCOMPARE(*storeA.minimum(kDay), 1800.0);

        s.t->db().exec("DELETE FROM kurtablosu WHERE Kur_tarih = ?", {kDay});
        // The day holds usd 30 and a second rate of 35.
        ExchangeRateStore(s.t->db()).insert({kDay, QString(), 30.0, 35.0, std::nullopt});
        const CentralBankRates bank{kDay, 31.5, 36.5};
        ExchangeRateRow asked;
        // The bank's usd of 31.5 differs from the stored 30, so the import reports Differs and
        // fills asked with the stored row.
        QCOMPARE(importCentralBankRates(*s.a, bank, false, &asked), RateImport::Differs);
        QCOMPARE(*asked.usd, 30.0);
        ExchangeRateRow typed = *ExchangeRateStore(*s.b).find(kDay);
        ExchangeRateRow now = typed;
        now.usd = 32.0;
        // B changes usd to 32 after A was asked about the day.
        ExchangeRateStore(*s.b).update(typed, now);
        // asked still shows 30, so the overwrite is refused and 32 stays.
        EXPECT_REFUSED("döviz kuru", overwriteCentralBankRates(*s.a, bank, asked));
        QCOMPARE(*ExchangeRateStore(s.t->db()).find(kDay)->usd, 32.0);
        // Asking again refreshes asked with the 32 row. The overwrite then updates to 31.5 and
        // leaves one row for the day.
        QCOMPARE(importCentralBankRates(*s.a, bank, false, &asked), RateImport::Differs);
        QCOMPARE(overwriteCentralBankRates(*s.a, bank, asked), RateImport::Updated);
        QCOMPARE(*ExchangeRateStore(s.t->db()).find(kDay)->usd, 31.5);
        QCOMPARE(s.t->db().scalar("SELECT count(*) FROM kurtablosu WHERE Kur_tarih = ?", {kDay}).toInt(), 1);
    }

    // A database made before row versions: every row stays and gets a
    // version; the tables it lacked the column in get it.
    void upgradeGivesEveryRowAVersion_data() { test::addEngineRows(); }
    void upgradeGivesEveryRowAVersion()
    {
        QFETCH(QString, engine);
        ICRA_NEED_DB(t, engine);
        db::Database& db = t->db();
        // The layout of version 2: the same tables without the version column
        // (the views over them are made again by the upgrade).
        for (const schema::ViewDef& v : schema::allViews())
            db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v.name));
        // Removes the version column from every versioned table. Then the recorded schema version
        // is set to 2.
        for (const QString& table : db::versionedTables())
            db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, db::kRowVersion));
        db.exec("DELETE FROM semasurumu");
        db.exec("INSERT INTO semasurumu (Semasurumu_surum) VALUES (2)");
        QVERIFY(!db.columnNames(QStringLiteral("muvekkil")).contains(QStringLiteral("satir_surum")));
        // These rows are written while no table has a version column.
        const qint64 file = newFile(db);
        db.exec("INSERT INTO muvekkil (Muvekkil_adi) VALUES ('BİR'), ('İKİ')");
        db.exec("INSERT INTO borclu (Borclu_adi) VALUES ('ÜÇ')");
        db.exec("INSERT INTO tip04905 (Tip_sira, Tip_alacak) VALUES (?, 100)", {file});
        db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar) VALUES (?, 5)", {file});

        // The upgrade must report Upgraded and record the current schema version.
        QCOMPARE(schema::createOrUpgrade(db), schema::SchemaResult::Upgraded);
        QCOMPARE(schema::recordedVersion(db), schema::kSchemaVersion);
        for (const QString& table : db::versionedTables())
            QVERIFY2(db.columnNames(table).contains(QStringLiteral("satir_surum")), qPrintable(table));
        const std::pair<const char*, int> rows[] = {
            {"icra", 1}, {"muvekkil", 2}, {"borclu", 1}, {"tip04905", 1}, {"icratahsily", 1}, {"buro", 1}};
        for (const auto& [table, count] : rows) {
            const QString t = QString::fromLatin1(table);
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), count);
            // Each row counted before the upgrade must now have version 1.
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Satir_surum = 1").arg(t)).toInt(), count);
        }
        // The upgraded rows are edited under the same rule.
        files::Fields client = files::loadClient(db, 1);
        client.insert(QStringLiteral("Muvekkil_adresi"), QStringLiteral("Ulus"));
        // updateFields returns the new version, 2. Repeating it with the same fields, which still
        // carry version 1, is refused.
        QCOMPARE(files::updateFields(db, QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_sira"), 1, client), 2);
        EXPECT_REFUSED("müvekkil", files::updateFields(db, QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_sira"), 1, client));
    }

    // Every table named as carrying a row version exists and has it last.
    void versionedTablesAreDeclared()
    {
        // Each listed table must be declared in the schema, with the version column last and not
        // null.
        QVERIFY(db::versionedTables().size() > 10);
        for (const QString& table : db::versionedTables()) {
            const schema::TableDef* t = schema::findTable(table);
            QVERIFY2(t, qPrintable(table));
            QCOMPARE(t->columns.back().name, db::kRowVersion);
            QVERIFY(t->columns.back().notNull);
        }
        // icramasrafy has no version column, yet it still has a record name. That name is the one
        // the keyless expense refusals carry.
        QVERIFY(!db::hasRowVersion(QStringLiteral("icramasrafy")));
        QCOMPARE(db::recordName(QStringLiteral("icramasrafy")), QStringLiteral("masraf satırı"));
    }
};

// Builds a main that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRowVersion)
#include "tst_rowversion.moc"
