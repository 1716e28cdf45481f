// The file record editor's logic on both engines: office numbers from the
// counter (also under two workstations at once), the checks and the writes
// of "Tamam", the lira label of the filing date, cancelling and deleting a
// file, the clean-up of abandoned new files, and attaching parties.

#include "testdb.h"

#include "files/fileparties.h"
#include "files/filecodes.h"
#include "files/filerecord.h"
#include "files/officecounter.h"
#include "files/unsavedfiles.h"
#include "schema/tabledef.h"
#include "shell/currentfile.h"
#include "shell/session.h"
#include "shell/valuewindows.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QThread>

#include <memory>

using namespace icra;
using namespace icra::files;

// Each database slot has a data function that adds the engine rows, so it runs once per engine.
// saveChecks_data adds its own engine column, and filingDateChecks needs no database.
class TestFileRecord : public QObject {
    Q_OBJECT

private slots:
    void newFilesAreNumberedFromTheCounter_data() { test::addEngineRows(); }
    void newFilesAreNumberedFromTheCounter();
    void twoWorkstationsGetDifferentNumbers_data() { test::addEngineRows(); }
    void twoWorkstationsGetDifferentNumbers();
    void saveChecks_data();
    void saveChecks();
    void newFileSaveWritesCostsRateAndLog_data() { test::addEngineRows(); }
    void newFileSaveWritesCostsRateAndLog();
    void newFileOnTheDeliveredFees_data() { test::addEngineRows(); }
    void newFileOnTheDeliveredFees();
    void creditorWithoutLawyerIsAsked_data() { test::addEngineRows(); }
    void creditorWithoutLawyerIsAsked();
    void missingValuesLeadToTheirWindow_data() { test::addEngineRows(); }
    void missingValuesLeadToTheirWindow();
    void failedSaveLeavesNothing_data() { test::addEngineRows(); }
    void failedSaveLeavesNothing();
    void editedFileUpdatesChangedCosts_data() { test::addEngineRows(); }
    void editedFileUpdatesChangedCosts();
    void liraLabelFollowsTheFilingDate_data() { test::addEngineRows(); }
    void liraLabelFollowsTheFilingDate();
    void filingDateChecks_data();
    void filingDateChecks();
    void dateChangeRecomputesItemsAndKeepsUnsavedMark_data() { test::addEngineRows(); }
    void dateChangeRecomputesItemsAndKeepsUnsavedMark();
    void cancellingTheOnlyFileLeavesNone_data() { test::addEngineRows(); }
    void cancellingTheOnlyFileLeavesNone();
    void cancellingSparesOtherWorkstationsFiles_data() { test::addEngineRows(); }
    void cancellingSparesOtherWorkstationsFiles();
    void deleteRemovesLinksAndLogs_data() { test::addEngineRows(); }
    void deleteRemovesLinksAndLogs();
    void clientAlreadyAttachedChangesNothing_data() { test::addEngineRows(); }
    void clientAlreadyAttachedChangesNothing();

private:
    // Lives as long as the test object, so whatever TempSettings sets up spans every slot.
    test::TempSettings settings_;
};

namespace {

// Keeps data rows and expected dates short.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Builds a session on a second connection to the test database. Both of its dates are today, and
// its active user is fixed, which newFileSaveWritesCostsRateAndLog checks as the log entry's user.
std::unique_ptr<shell::Session> sessionOn(const test::TestDb& t)
{
    auto s = std::make_unique<shell::Session>();
    s->setConnection(t.connectAgain());
    s->AccountDate = s->CalculationDate = QDate::currentDate();
    s->AktifKullanici = QStringLiteral("ayse");
    return s;
}

// Leaves exactly one counter row holding the working year and the last number given. With 2016 and
// 41 the next new file is 2016/42.
void setCounter(db::Database& db, int year, int number)
{
    db.exec("delete from sayac");
    db.exec("insert into sayac (Sayac_calismayili, Sayac_foyno) values (?, ?)", {year, number});
}

// One parameter row in force for every date: the fixed fees and the collection-fee rates.
void parameters(db::Database& db)
{
    // Removes every other parameter row so only this one can apply. Postage 10.0 and documents 2.0
    // are charged per debtor, and the first collection-fee rate, 4.55, is the rate the saved files
    // are expected to carry.
    db.exec("delete from parametre");
    db.exec("insert into parametre (Parametre_tarih, Parametre_basvuruharci, Parametre_vekaletharci, "
            "Parametre_baropulu, Parametre_dosyamasrafi, Parametre_postagideri, Parametre_evrakgideri, "
            "Parametre_tahsilharci1, Parametre_tahsilharci2, Parametre_tahsilharci3, Parametre_pesinharc) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {D(1990, 1, 1), 27.70, 4.10, 6.50, 0.0, 10.0, 2.0, 4.55, 9.10, 11.38, 0.5});
}

// Reads the query's single value as an int; a null result reads as 0.
int count(db::Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.scalar(sql, params).toInt();
}

shell::FileHeader header(db::Database& db, qint64 key)
{
    // A file that no longer exists gives a default header instead of an empty optional, so the
    // checks after a refused or failed save can read fields without testing for presence.
    const auto h = shell::loadFileHeader(db, key);
    return h ? *h : shell::FileHeader{};
}

qint64 client(db::Database& db, const QString& name)
{
    // Returns the key the database gave the new client; the next two helpers do the same for
    // debtors and lawyers.
    return db.insertReturningId("insert into muvekkil (Muvekkil_adi) values (?)", "Muvekkil_sira", {name});
}

qint64 debtor(db::Database& db, const QString& name)
{
    return db.insertReturningId("insert into borclu (Borclu_adi) values (?)", "Borclu_sira", {name});
}

qint64 lawyer(db::Database& db, const QString& name, bool byDefault)
{
    // byDefault is written to Avukat_durum. The tests pass true for the lawyer that new creditors
    // are expected to receive.
    return db.insertReturningId("insert into avukat (Avukat_adi, Avukat_durum) values (?, ?)", "Avukat_sira",
                                {name, byDefault});
}

// Adds the workstation columns when the schema does not have them yet.
void ensureWorkstationColumns(db::Database& db)
{
    // When the schema already records workstations nothing is added, so the cancelling test runs
    // on either schema.
    if (recordsWorkstation(db))
        return;
    // The column SQL comes from the connection's dialect, so the same two columns are added on
    // both engines.
    db.exec(db.dialect().addColumnSql(QStringLiteral("icra"), schema::fixed(QStringLiteral("Icra_istasyon"), 50)));
    db.exec(db.dialect().addColumnSql(QStringLiteral("icra"), schema::datetime(QStringLiteral("Icra_acilistarihi"))));
}

}  // namespace

void TestFileRecord::newFilesAreNumberedFromTheCounter()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    setCounter(s->db(), 2016, 41);

    // Two presses of "Yeni" take consecutive numbers after the counter's 41, both in the counter's
    // year 2016.
    const qint64 first = openNewFile(*s);
    const qint64 second = openNewFile(*s);
    const shell::FileHeader a = header(s->db(), first);
    QCOMPARE(a.Icra_foyyil, 2016);
    QCOMPARE(a.Icra_foyno, 42);
    QCOMPARE(header(s->db(), second).Icra_foyno, 43);

    // The new row as "Yeni" leaves it.
    const db::Row r = s->db().first("select * from icra where Icra_sira = ?", {first});
    QCOMPARE(r.text("Icra_takiptip"), kUnsavedType);
    QCOMPARE(r.text("Icra_parabirimi"), QStringLiteral("TL"));
    QCOMPARE(r.text("Icra_gun365"), QStringLiteral("360"));
    QVERIFY(r.flag("Icra_bk84"));
    QCOMPARE(r.text("Icra_tahsilharci"), QStringLiteral("0"));
    QVERIFY(!r.flag("Icra_tahsilharciharicen"));
    QCOMPARE(r.text("Icra_durum"), QStringLiteral("0"));

    // A cancelled new file leaves a gap: its number is spent.
    discardNewFile(*s, second);
    QCOMPARE(header(s->db(), openNewFile(*s)).Icra_foyno, 44);

    // The 16-bit counter refuses to go past its highest value.
    setCounter(s->db(), 2016, 32767);
    // At 32767 the open throws CounterError and the counter keeps its value instead of wrapping. A
    // missing counter row also throws; it is not read as zero.
    QVERIFY_THROWS_EXCEPTION(CounterError, openNewFile(*s));
    QCOMPARE(count(s->db(), "select Sayac_foyno from sayac"), 32767);
    s->db().exec("delete from sayac");
    QVERIFY_THROWS_EXCEPTION(CounterError, openNewFile(*s));
}

void TestFileRecord::twoWorkstationsGetDifferentNumbers()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    setCounter(t->db(), 2017, 0);
    // Starting from 0 with 40 opens per station, 80 numbers must be handed out.
    constexpr int perStation = 40;

    // Two workstations, each with its own connection, press "Yeni" at the same time.
    QList<int> numbers[2];
    QString failures[2];
    std::unique_ptr<QThread> stations[2];
    for (int i = 0; i < 2; ++i) {
        // Each thread builds its own Session on a connection opened from the same spec, so the two
        // compete only through the database. Each thread writes only its own slot of numbers and
        // failures, and exceptions are caught inside, where they can be reported as text.
        stations[i].reset(QThread::create([&, i] {
            try {
                shell::Session s;
                s.setConnection(db::Database::open(t->spec()));
                for (int n = 0; n < perStation; ++n)
                    numbers[i] << header(s.db(), openNewFile(s)).Icra_foyno;
            } catch (const std::exception& e) {
                failures[i] = QString::fromUtf8(e.what());
            }
        }));
    }
    for (auto& st : stations)
        st->start();
    for (auto& st : stations)
        QVERIFY(st->wait(120000));
    QCOMPARE(failures[0], QString());
    QCOMPARE(failures[1], QString());

    QSet<int> all;
    for (const auto& list : numbers)
        for (int n : list)
            all.insert(n);
    // 80 distinct numbers mean none was given twice, and a counter of exactly 80 means none was
    // skipped.
    QCOMPARE(all.size(), 2 * perStation);
    QCOMPARE(count(t->db(), "select Sayac_foyno from sayac"), 2 * perStation);
    QCOMPARE(count(t->db(), "select count(distinct Icra_foyno) from icra"), 2 * perStation);
}

// Type or date missing gives the same refusal. An office name without a matching account (KONYA),
// with a different number (6 instead of 5), or without a number asks for the office account. Codes
// 05301 and 05101 ask for their own windows. State "1" without a closing date is refused, and
// "ankara" with 5 matches ANKARA 5, so the name comparison ignores case.
void TestFileRecord::saveChecks_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("office");
    QTest::addColumn<QVariant>("officeNo");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    const QVariant none;
    for (const char* engine : {"sqlite", "postgresql"}) {
        // Names each row "<engine> <case>" and returns a pointer. An auto return type would drop
        // the reference and copy the row data, so values would be streamed into the copy instead
        // of the row.
        auto row = [&](const char* name) { return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine, name))); };
        *row("no type") << engine << QString() << D(2015, 6, 15) << "0" << QString() << none
                        << int(SaveOutcome::Refused) << fileText::TypeAndDateMissing;
        *row("no date") << engine << "04901" << QDate() << "0" << QString() << none << int(SaveOutcome::Refused)
                        << fileText::TypeAndDateMissing;
        *row("office without account") << engine << "04901" << D(2015, 6, 15) << "0" << "KONYA" << QVariant(3)
                                       << int(SaveOutcome::OpenOfficeAccount) << QString();
        *row("office number differs") << engine << "04901" << D(2015, 6, 15) << "0" << "ANKARA" << QVariant(6)
                                      << int(SaveOutcome::OpenOfficeAccount) << QString();
        *row("office without number") << engine << "04901" << D(2015, 6, 15) << "0" << "ANKARA" << none
                                       << int(SaveOutcome::OpenOfficeAccount) << QString();
        *row("judgment missing") << engine << "05301" << D(2015, 6, 15) << "0" << QString() << none
                                 << int(SaveOutcome::OpenJudgmentWindow) << QString();
        *row("rent missing") << engine << "05101" << D(2015, 6, 15) << "0" << QString() << none
                             << int(SaveOutcome::OpenRentWindow) << QString();
        *row("closed without date") << engine << "04901" << D(2015, 6, 15) << "1" << QString() << none
                                    << int(SaveOutcome::Refused) << fileText::ClosingDateMissing;
        *row("saved, office in lower case") << engine << "04901" << D(2015, 6, 15) << "0" << "ankara" << QVariant(5)
                                            << int(SaveOutcome::Saved) << QString();
    }
}

void TestFileRecord::saveChecks()
{
    QFETCH(QString, engine);
    QFETCH(QString, type);
    QFETCH(QDate, filed);
    QFETCH(QString, state);
    QFETCH(QString, office);
    QFETCH(QVariant, officeNo);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    // The only office account: ANKARA with number 5, which the office rows are compared against.
    s->db().exec("insert into IbanIcra (Iban_IcraDairesiAdi, Iban_IcraDairesiNo, Iban_HesapNo, Iban_SubeAdi) "
                 "values (?, ?, ?, ?)",
                 {QStringLiteral("ANKARA"), 5, QStringLiteral("TR330006100519786457841326"), QStringLiteral("ZİRAAT")});
    test::RecordingMessages messages;

    const qint64 key = openNewFile(*s);
    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = type;
    h.Icra_takiptarihi = filed;
    h.Icra_durum = state;
    h.Icra_mudurluguadi = office;
    h.Icra_mudurlugu = officeNo;
    // Saves of new files in these tests pass true; edits pass false with an EditSnapshot.
    QCOMPARE(int(saveFile(*s, h, true)), outcome);
    QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList{message});

    // Only a saved file loses the unsaved type mark. A refusal or a window request writes nothing:
    // no cost rows and no log row, against seven cost rows and one log row for a save.
    const bool saved = outcome == int(SaveOutcome::Saved);
    QCOMPARE(header(s->db(), key).Icra_takiptip, saved ? type : kUnsavedType);
    QCOMPARE(count(s->db(), "select count(*) from icrailkmasraf where Ilkmasraf_sira = ?", {key}), saved ? 7 : 0);
    QCOMPARE(count(s->db(), "select count(*) from QuilbexLogFile"), saved ? 1 : 0);
}

void TestFileRecord::newFileSaveWritesCostsRateAndLog()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    // The counter gives this file the number 12, which the log text reports as 2015/12.
    setCounter(s->db(), 2015, 11);
    test::RecordingMessages messages;

    const qint64 key = openNewFile(*s);
    attachDebtor(s->db(), key, debtor(s->db(), QStringLiteral("BORÇLU BİR")));
    attachDebtor(s->db(), key, debtor(s->db(), QStringLiteral("BORÇLU İKİ")));
    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2015, 6, 15);
    h.Icra_klasor = QStringLiteral("K-7");
    h.Icra_dosyayil = QStringLiteral("2015");
    h.Icra_dosyano = 1234567;
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    QVERIFY(messages.shown.isEmpty());

    const db::Row r = s->db().first("select * from icra where Icra_sira = ?", {key});
    QCOMPARE(r.text("Icra_takiptip"), QStringLiteral("04901"));
    QCOMPARE(r.date("Icra_takiptarihi"), D(2015, 6, 15));
    QCOMPARE(r.text("Icra_klasor"), QStringLiteral("K-7"));
    QCOMPARE(r.integer("Icra_dosyano"), 1234567);
    // No office was entered, so the office number is stored as null, not 0.
    QVERIFY(r.isNull("Icra_mudurlugu"));
    // The rate is the first of the parameter row's three collection-fee rates.
    QCOMPARE(r.real("Icra_tahsilharcioran"), 4.55);

    // Seven initial cost rows, postage and documents for two debtors.
    QMap<QString, double> costs;
    for (const db::Row& c : s->db().rows("select * from icrailkmasraf where Ilkmasraf_sira = ?", {key}))
        costs[c.text("Ilkmasraf_aciklama")] = c.real("Ilkmasraf_tutar");
    QCOMPARE(costs.size(), 7);
    QCOMPARE(costs.value(QStringLiteral("BAŞVURU HARCI")), 27.70);
    QCOMPARE(costs.value(QStringLiteral("POSTA GİDERİ")), 20.0);
    QCOMPARE(costs.value(QStringLiteral("EVRAK GİDERİ")), 4.0);

    const db::Row log = s->db().first("select * from QuilbexLogFile");
    // The log text must end with the key, the year and number, and the action. On failure the
    // actual text is printed.
    QVERIFY2(log.text("QuilbexLogFile_Text")
                 .endsWith(QStringLiteral("dosya_id : %1 Foy yıl/no : 2015/12 > Yeni icra dosyası kaydı").arg(key)),
             qPrintable(log.text("QuilbexLogFile_Text")));
    QCOMPARE(log.text("QuilbexLogFile_User"), QStringLiteral("ayse"));
}

// A new office's first 2026 file: the delivered fees of 2026 among its
// costs; the postage of 2026 is not known, so it is saved without an amount
// and the save says so instead of writing 0.
void TestFileRecord::newFileOnTheDeliveredFees()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    // No parameters() call here, so the fees come from the values the database is delivered with
    // for 2026.
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);
    attachDebtor(s->db(), key, debtor(s->db(), QStringLiteral("BORÇLU")));
    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2026, 2, 2);
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    // Amounts are kept as QVariant so a null postage can be told apart from 0.
    QMap<QString, QVariant> costs;
    for (const db::Row& c : s->db().rows("select * from icrailkmasraf where Ilkmasraf_sira = ?", {key}))
        costs[c.text("Ilkmasraf_aciklama")] = c.value("Ilkmasraf_tutar");
    QCOMPARE(costs.value(QStringLiteral("BAŞVURU HARCI")).toDouble(), 732.0);
    QCOMPARE(costs.value(QStringLiteral("VEKALET HARCI")).toDouble(), 104.0);
    QCOMPARE(costs.value(QStringLiteral("BARO PULU")).toDouble(), 164.0);
    QVERIFY(costs.value(QStringLiteral("POSTA GİDERİ")).isNull());
    QCOMPARE(s->db().first("select Icra_tahsilharcioran from icra where Icra_sira = ?", {key}).real("Icra_tahsilharcioran"),
             4.55);
    // The save still succeeds but shows one message, which starts with the missing-values heading
    // and names the 2026 postage.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().startsWith(fileText::MissingValuesHeading)
                 && messages.shown.front().contains("2026 yılı posta gideri tanımlı değil (Ön Değerler)."),
             qPrintable(messages.shown.front()));
}

// A creditor typed in while no lawyer is the office's default: the file
// would earn no lawyer's fee, so the save asks first.
void TestFileRecord::creditorWithoutLawyerIsAsked()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);
    // The creditor is attached without any lawyer link.
    QVERIFY(attachCreditor(s->db(), key, client(s->db(), QStringLiteral("ALACAKLI A.Ş."))));
    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2015, 6, 15);
    // No lawyer in the office: nothing to ask.
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    // With no lawyer in the office at all, the save has nothing to ask.
    QVERIFY(messages.asked.isEmpty());

    const qint64 other = openNewFile(*s);
    const qint64 creditor = client(s->db(), QStringLiteral("BAŞKA ALACAKLI"));
    QVERIFY(attachCreditor(s->db(), other, creditor));
    // A lawyer now exists but is not the default one, so the second file's creditor has no lawyer.
    lawyer(s->db(), QStringLiteral("Av. Deniz Işık"), false);
    h = header(s->db(), other);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2015, 6, 15);
    // The recorded answers are given in order. "No" refuses the save and the file keeps its
    // unsaved mark; "yes" saves it.
    messages.answers = {false};
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Refused);
    QCOMPARE(messages.asked, QStringList{fileText::AskNoLawyer});
    QCOMPARE(header(s->db(), other).Icra_takiptip, kUnsavedType);
    messages.answers = {true};
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    // With the lawyer linked, the save does not ask.
    messages.asked.clear();
    // Links every lawyer in the table, here just one, to the second file's creditor.
    s->db().exec("insert into icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                 "Icradavacivekil_avukatsira) select ?, ?, Avukat_sira from avukat",
                 {other, creditor});
    // Saved as an edit with a snapshot taken by beginEdit; with the lawyer linked, no question is
    // recorded.
    QCOMPARE(saveFile(*s, header(s->db(), other), false, beginEdit(*s, other)), SaveOutcome::Saved);
    QVERIFY(messages.asked.isEmpty());
}

// A value the save could not find is not passed over: the missing fee and
// the foreign file's missing rate each offer the window where it is entered,
// at the filing date; the rate entered there is taken by the next save.
void TestFileRecord::missingValuesLeadToTheirWindow()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    test::RecordingMessages messages;
    QList<shell::ValuePlace> opened;
    // Records each place the save asks to open instead of opening a window.
    const auto record = [&opened](const shell::ValuePlace& at) { opened << at; };
    shell::setValueWindowOpener(QStringLiteral("Ön Değerler"), record);
    // The rate table opener also inserts a 36.5 USD rate at the asked date, acting as the user
    // entering it in that window.
    shell::setValueWindowOpener(QStringLiteral("Kur Tablosu"), [&](const shell::ValuePlace& at) {
        record(at);
        s->db().exec("insert into kurtablosu (Kur_tarih, Kur_usd, Kur_euro, Kur_dm) values (?, ?, ?, ?)",
                     {at.date, 36.5, 0, 0});
    });
    // Clears both openers on any exit from the slot, including an early return from a failed
    // check, so later slots find no opener set.
    const auto closeOpeners = qScopeGuard([] {
        shell::setValueWindowOpener(QStringLiteral("Ön Değerler"), {});
        shell::setValueWindowOpener(QStringLiteral("Kur Tablosu"), {});
    });

    // The 2026 postal fee is not delivered: "Ön Değerler" is offered at the filing date.
    const qint64 lira = openNewFile(*s);
    attachDebtor(s->db(), lira, debtor(s->db(), QStringLiteral("BORÇLU")));
    shell::FileHeader h = header(s->db(), lira);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2026, 2, 2);
    // Answering "yes" opens "Ön Değerler" once, at the filing date, and the file is still saved
    // without the postage.
    messages.answers = {true};
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY2(messages.asked.front().contains("2026 yılı posta gideri tanımlı değil (Ön Değerler).")
                 && messages.asked.front().endsWith("Ön Değerler penceresi açılsın mı?"),
             qPrintable(messages.asked.front()));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.front().window, QStringLiteral("Ön Değerler"));
    QCOMPARE(opened.front().date, D(2026, 2, 2));

    // A dollar file without a typed rate and none in the table is not saved.
    messages.asked.clear();
    opened.clear();
    const qint64 usd = openNewFile(*s);
    h = header(s->db(), usd);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2026, 3, 4);
    h.Icra_parabirimi = QStringLiteral("USD");
    // A zero typed rate and no table row for 04.03.2026 refuse the save. The question begins with
    // RateMissing for USD and the date, and "no" opens nothing.
    h.Icra_dovizkuru = 0;
    messages.answers = {false};
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Refused);
    QCOMPARE(header(s->db(), usd).Icra_takiptip, kUnsavedType);
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY2(messages.asked.front().startsWith(fileText::RateMissing.arg("USD", "04.03.2026")),
             qPrintable(messages.asked.front()));
    QVERIFY(opened.isEmpty());
    // "Yes": the rate table opens at the day; the rate typed there is the file's.
    messages.answers = {true};
    // "Yes" opens the rate table at the day for USD, yet this save is still refused. The opener
    // has meanwhile stored 36.5.
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Refused);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.front().date, D(2026, 3, 4));
    QCOMPARE(opened.front().currency, QStringLiteral("USD"));
    // The next save finds the stored rate and asks only about postage. It is declined, the file is
    // saved, and the file's rate becomes 36.5.
    messages.answers = {false};  // the postal fee question
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    QCOMPARE(header(s->db(), usd).Icra_dovizkuru, 36.5);

    // Without the windows (the command line) the same text is a warning.
    shell::setValueWindowOpener(QStringLiteral("Kur Tablosu"), {});
    messages.shown.clear();
    const qint64 eur = openNewFile(*s);
    h = header(s->db(), eur);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2026, 3, 5);
    h.Icra_parabirimi = QStringLiteral("EUR");
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Refused);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.front().startsWith(fileText::RateMissing.arg("EUR", "05.03.2026")));
}

void TestFileRecord::failedSaveLeavesNothing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);
    // The log entry, written last, fails.
    s->db().exec("drop table QuilbexLogFile");

    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2015, 6, 15);
    // The failure is reported once, and the header keeps its unsaved mark and invalid date: the
    // earlier writes are undone with the failed one.
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Failed);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(header(s->db(), key).Icra_takiptip, kUnsavedType);
    QVERIFY(!header(s->db(), key).Icra_takiptarihi.isValid());
    QCOMPARE(count(s->db(), "select count(*) from icrailkmasraf"), 0);
}

void TestFileRecord::editedFileUpdatesChangedCosts()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);
    attachDebtor(s->db(), key, debtor(s->db(), QStringLiteral("BİRİNCİ")));
    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2015, 6, 15);
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);

    // "Değiştir", a second debtor, "Tamam".
    const EditSnapshot snapshot = beginEdit(*s, key);
    // The snapshot records the one debtor attached before "Değiştir".
    QCOMPARE(snapshot.debtors, 1);
    attachDebtor(s->db(), key, debtor(s->db(), QStringLiteral("İKİNCİ")));
    // Saved as an edit with one more debtor than in the snapshot. The edited-file notice is shown,
    // postage becomes 10 × 2 = 20, and there are still seven cost rows, so rows are updated rather
    // than added.
    QCOMPARE(saveFile(*s, header(s->db(), key), false, snapshot), SaveOutcome::Saved);
    QCOMPARE(messages.shown, QStringList{fileText::EditedFileNotice});
    QCOMPARE(s->db().scalar("select Ilkmasraf_tutar from icrailkmasraf where Ilkmasraf_sira = ? "
                            "and Ilkmasraf_aciklama = ?",
                            {key, QStringLiteral("POSTA GİDERİ")})
                 .toDouble(),
             20.0);
    QCOMPARE(count(s->db(), "select count(*) from icrailkmasraf where Ilkmasraf_sira = ?", {key}), 7);
    // Two log entries: the first save and the edit.
    QCOMPARE(count(s->db(), "select count(*) from QuilbexLogFile"), 2);
}

void TestFileRecord::liraLabelFollowsTheFilingDate()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    parameters(s->db());
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);

    shell::FileHeader h = header(s->db(), key);
    h.Icra_takiptip = QStringLiteral("04901");
    h.Icra_takiptarihi = D(2006, 6, 15);
    QCOMPARE(h.Icra_parabirimi, QStringLiteral("TL"));
    // A 2006 filing date turns the default TL into YTL on save.
    QCOMPARE(saveFile(*s, h, true), SaveOutcome::Saved);
    QCOMPARE(header(s->db(), key).Icra_parabirimi, QStringLiteral("YTL"));

    // Edited to 2010, the editor turns the currency back to "TL".
    const EditSnapshot snapshot = beginEdit(*s, key);
    h = header(s->db(), key);
    h.Icra_takiptarihi = D(2010, 3, 1);
    // Editing the date does not change the currency by itself; the editor calls currencyForDate
    // and the result is saved as given.
    h.Icra_parabirimi = currencyForDate(h.Icra_parabirimi, h.Icra_takiptarihi);
    QCOMPARE(saveFile(*s, h, false, snapshot), SaveOutcome::Saved);
    QCOMPARE(header(s->db(), key).Icra_parabirimi, QStringLiteral("TL"));

    // The rule at its edges; foreign currencies are left alone.
    QCOMPARE(currencyForDate("TL", D(2004, 12, 31)), QStringLiteral("TL"));
    QCOMPARE(currencyForDate("TL", D(2005, 1, 1)), QStringLiteral("YTL"));
    QCOMPARE(currencyForDate("YTL", D(2008, 12, 31)), QStringLiteral("YTL"));
    QCOMPARE(currencyForDate("YTL", D(2009, 1, 1)), QStringLiteral("TL"));
    QCOMPARE(currencyForDate("YTL", D(2004, 6, 1)), QStringLiteral("TL"));
    QCOMPARE(currencyForDate("USD", D(2006, 1, 1)), QStringLiteral("USD"));
}

void TestFileRecord::filingDateChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("message");
    // With today 2026-05-10 the accepted span runs from 01.01.1990 to 31.12.2027, the last day of
    // the next year.
    const QDate today(2026, 5, 10);
    // The empty input mask passes without a message. 01.01.1900 is refused as incomplete, like a
    // half-typed year.
    QTest::newRow("empty") << "__.__.____" << today << QString();
    QTest::newRow("complete") << "15.06.2015" << today << QString();
    QTest::newRow("last day of next year") << "31.12.2027" << today << QString();
    QTest::newRow("first day") << "01.01.1990" << today << QString();
    QTest::newRow("incomplete") << "15.06.20__" << today << fileText::DateIncomplete;
    QTest::newRow("the empty mark") << "01.01.1900" << today << fileText::DateIncomplete;
    QTest::newRow("no such day") << "31.02.2015" << today << fileText::DateUnreadable;
    QTest::newRow("before 1990") << "31.12.1989" << today << fileText::DateOutOfRange;
    QTest::newRow("after next year") << "01.01.2028" << today << fileText::DateOutOfRange;
}

void TestFileRecord::filingDateChecks()
{
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QString, message);
    const DateCheck c = checkFilingDateText(text, today);
    QCOMPARE(c.message, message);
    // The empty mask passes without a date, so a valid date is required only for passing texts
    // that contain a digit. Every filled passing row here contains a 1.
    if (c.ok() && text.contains(QLatin1Char('1')))
        QVERIFY(c.date.isValid());
}

void TestFileRecord::dateChangeRecomputesItemsAndKeepsUnsavedMark()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    db::Database& db = s->db();
    // Both interest tables are emptied and given the same single 12 % rate for type 7 from 2010.
    db.exec("delete from faiz");
    db.exec("delete from faizx");
    db.exec("insert into faiz (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)", {7, D(2010, 1, 1), 12.0});
    db.exec("insert into faizx (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)", {7, D(2010, 1, 1), 12.0});
    test::RecordingMessages messages;
    const qint64 key = openNewFile(*s);
    // A claim of 10000 from 2015-07-01 at 12 %, with its interest still 0.
    db.exec("insert into tip04905 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz) "
            "values (?, ?, ?, ?, ?, ?)",
            {key, 10000.0, D(2015, 7, 1), 7, 12.0, 0.0});

    // The type chosen but not saved yet: six months at 12 %.
    QVERIFY(applyFilingDate(*s, key, QStringLiteral("04905"), D(2016, 1, 1), header(s->db(), key).Satir_surum));
    QCOMPARE(db.scalar("select Tip_faiz from tip04905 where Tip_sira = ?", {key}).toDouble(), 600.0);
    QCOMPARE(header(db, key).Icra_takiptarihi, D(2016, 1, 1));
    QCOMPARE(header(db, key).Icra_takiptip, kUnsavedType);

    // Without a type the items are left as they are.
    QVERIFY(applyFilingDate(*s, key, kUnsavedType, D(2016, 7, 1), header(s->db(), key).Satir_surum));
    QCOMPARE(db.scalar("select Tip_faiz from tip04905 where Tip_sira = ?", {key}).toDouble(), 600.0);
    QVERIFY(messages.shown.isEmpty());
}

void TestFileRecord::cancellingTheOnlyFileLeavesNone()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    // An empty icra table gives 0 as the last file key.
    QCOMPARE(lastFileKey(s->db()), 0);
    const qint64 key = openNewFile(*s);
    attachCreditor(s->db(), key, client(s->db(), QStringLiteral("MÜVEKKİL")));
    // Discarding the only file returns 0 and also removes its creditor link.
    QCOMPARE(discardNewFile(*s, key), 0);  // no file left: the program ends
    QCOMPARE(count(s->db(), "select count(*) from icra"), 0);
    QCOMPARE(count(s->db(), "select count(*) from icradavaci"), 0);
}

void TestFileRecord::cancellingSparesOtherWorkstationsFiles()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    db::Database& db = s->db();
    // The workstation columns must exist before markNewFile can record another station and an
    // opening time.
    ensureWorkstationColumns(db);
    QVERIFY(recordsWorkstation(db));

    // One saved file, one earlier unsaved file of this station, two unsaved files of another
    // station opened an hour and two days ago, and the current one.
    const qint64 saved = openNewFile(*s);
    db.exec("update icra set Icra_takiptip = ? where Icra_sira = ?", {QStringLiteral("04901"), saved});
    const qint64 ownEarlier = openNewFile(*s);
    const qint64 otherNow = openNewFile(*s);
    const qint64 otherOld = openNewFile(*s);
    const qint64 current = openNewFile(*s);
    const QDateTime now = QDateTime::currentDateTime();
    markNewFile(db, otherNow, QStringLiteral("BAŞKA-MASA"), now.addSecs(-3600));
    markNewFile(db, otherOld, QStringLiteral("BAŞKA-MASA"), now.addDays(-2));
    attachDebtor(db, otherOld, debtor(db, QStringLiteral("ESKİ")));
    attachDebtor(db, otherNow, debtor(db, QStringLiteral("YENİ")));

    // Discarding the current file also removes this station's earlier unsaved file and the other
    // station's two-day-old file. The returned key is otherNow, the higher of the two files left.
    QCOMPARE(discardNewFile(*s, current), otherNow);
    QList<qint64> left;
    for (const db::Row& r : db.rows("select Icra_sira from icra order by Icra_sira"))
        left << r.integer("Icra_sira");
    QCOMPARE(left, (QList<qint64>{saved, otherNow}));
    // ownEarlier is named only to show which file is expected to be gone.
    Q_UNUSED(ownEarlier);
    // The removed old file's debtor link goes with it; the recent file of the other station keeps
    // its link.
    QCOMPARE(count(db, "select count(*) from icradavali where Icradavali_kartsira = ?", {otherOld}), 0);
    QCOMPARE(count(db, "select count(*) from icradavali where Icradavali_kartsira = ?", {otherNow}), 1);
}

void TestFileRecord::deleteRemovesLinksAndLogs()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    db::Database& db = s->db();
    // The counter makes the first file 2014/7, which the log text must report.
    setCounter(db, 2014, 6);
    const qint64 key = openNewFile(*s);
    const qint64 other = openNewFile(*s);
    const qint64 c = client(db, QStringLiteral("ALACAKLI"));
    lawyer(db, QStringLiteral("AV. BİR"), true);
    // The window callback accepts, so each file gets the creditor and the default lawyer link.
    QVERIFY(addCreditorFromList(db, key, c, [] { return true; }));
    QVERIFY(addCreditorFromList(db, other, c, [] { return true; }));
    attachDebtor(db, key, debtor(db, QStringLiteral("BORÇLU")));
    db.exec("insert into tip04901 (Tip_sira, Tip_alacak) values (?, ?)", {key, 100.0});

    // Deletion takes the header's current Satir_surum, read just before.
    QVERIFY(deleteFile(*s, key, shell::loadFileHeader(s->db(), key)->Satir_surum));
    QCOMPARE(count(db, "select count(*) from icra where Icra_sira = ?", {key}), 0);
    for (const char* sql : {"select count(*) from icradavaci where Icradavaci_kartsira = ?",
                            "select count(*) from icradavali where Icradavali_kartsira = ?",
                            "select count(*) from icradavacivekil where Icradavacivekil_kartsira = ?"})
        QCOMPARE(count(db, sql, {key}), 0);
    // The other file and the claim rows stay.
    QCOMPARE(count(db, "select count(*) from icradavacivekil where Icradavacivekil_kartsira = ?", {other}), 1);
    // Claim rows under the deleted key are not removed by deleteFile.
    QCOMPARE(count(db, "select count(*) from tip04901 where Tip_sira = ?", {key}), 1);
    QVERIFY(db.scalar("select QuilbexLogFile_Text from QuilbexLogFile")
                .toString()
                .endsWith(QStringLiteral("dosya_id : %1 Foy yıl/no : 2014/7 > İcra dosyası kaydı silindi").arg(key)));
}

void TestFileRecord::clientAlreadyAttachedChangesNothing()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    auto s = sessionOn(*t);
    db::Database& db = s->db();
    const qint64 key = openNewFile(*s);
    const qint64 byDefault = lawyer(db, QStringLiteral("AV. VARSAYILAN"), true);
    const qint64 chosen = lawyer(db, QStringLiteral("AV. SEÇİLEN"), false);
    const qint64 c = client(db, QStringLiteral("O'NEİL GIDA"));
    // Lists the keys of the lawyers linked in this file, sorted so lists can be compared directly.
    auto lawyersOf = [&] {
        QList<qint64> keys;
        for (const db::Row& r : db.rows("select Icradavacivekil_avukatsira from icradavacivekil "
                                        "where Icradavacivekil_kartsira = ? order by 1",
                                        {key}))
            keys << r.integer("Icradavacivekil_avukatsira");
        return keys;
    };

    // Chosen from the list: the default lawyer is linked before the detail
    // window opens; the window changes the lawyers and returns the client.
    int shown = 0;
    QVERIFY(addCreditorFromList(db, key, c, [&] {
        ++shown;
        // Inside the window, the default lawyer must already be linked; otherwise the callback
        // refuses.
        if (lawyersOf() != QList<qint64>{byDefault})
            return false;
        // At this point the table holds only the default link just checked, so the unfiltered
        // update changes only that row, to the chosen lawyer.
        db.exec("update icradavacivekil set Icradavacivekil_avukatsira = ?", {chosen});
        return true;
    }));
    QCOMPARE(shown, 1);
    QCOMPARE(lawyersOf(), QList<qint64>{chosen});

    // Chosen again: nothing changes, the window is not shown.
    QVERIFY(!addCreditorFromList(db, key, c, [&] { ++shown; return true; }));
    QCOMPARE(shown, 1);
    QCOMPARE(lawyersOf(), QList<qint64>{chosen});
    QCOMPARE(count(db, "select count(*) from icradavaci"), 1);

    // A client whose window is cancelled is not attached and keeps no lawyer links.
    const qint64 other = client(db, QStringLiteral("İPTAL"));
    // A cancelled window leaves the client unattached and removes the default lawyer link made
    // before the window opened.
    QVERIFY(!addCreditorFromList(db, key, other, [] { return false; }));
    QCOMPARE(count(db, "select count(*) from icradavacivekil where Icradavacivekil_davacisira = ?", {other}), 0);
    QVERIFY(!isCreditor(db, key, other));

    // Typed into the empty card: a new client linked to the file, with the
    // default lawyers as from the list.
    const qint64 typed = addCreditorByName(db, key, QStringLiteral("YAZILAN MÜVEKKİL"));
    QVERIFY(isCreditor(db, key, typed));
    QCOMPARE(count(db, "select count(*) from icradavacivekil where Icradavacivekil_kartsira = ? "
                       "and Icradavacivekil_davacisira = ? and Icradavacivekil_avukatsira = ?",
                   {key, typed, byDefault}),
             1);

    // The cards name exactly the lawyers linked in this file, whatever the
    // client's own lawyer text says.
    db.exec("update muvekkil set Muvekkil_vekili = ? where Muvekkil_sira = ?",
            {QStringLiteral("AV. VARSAYILAN - AV. SEÇİLEN"), c});
    QHash<qint64, QString> cards;
    for (const shell::PartyCard& p : shell::fileCreditors(db, key))
        cards.insert(p.sira, p.vekili);
    QCOMPARE(cards.value(c), QStringLiteral("AV. SEÇİLEN"));
    QCOMPARE(cards.value(typed), QStringLiteral("AV. VARSAYILAN"));
    // Detached, its lawyer links go with it; the typed client keeps its own.
    detachCreditor(db, key, c);
    QVERIFY(!isCreditor(db, key, c));
    QCOMPARE(lawyersOf(), QList<qint64>{byDefault});
    QCOMPARE(count(db, "select count(*) from muvekkil where Muvekkil_sira = ?", {c}), 1);
}

QTEST_GUILESS_MAIN(TestFileRecord)
#include "tst_filerecord.moc"
