// Seizures, notifications, attachments and notes of a file on both engines:
// key-less rows changed one at a time, the seizure log line, the
// collection-fee stage, refused notifications, the notes row and the
// attachment's costs in the filing total.

#include "activity/fileactivity.h"
#include "activityfixtures.h"
#include "schema/rowconflict.h"

#include <QTest>

using namespace icra;
using namespace icra::activity;

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

Card seizure(const QString& debtor, const QDate& date, bool kept = false)
{
    Card c = blankCard(seizureTable());
    c.values[0] = debtor;
    c.values[3] = date;
    c.values[4] = kept;
    return c;
}

void parameters(db::Database& db)
{
    db.exec(QStringLiteral("INSERT INTO parametre (Parametre_tarih, Parametre_tahsilharci1, Parametre_tahsilharci2, "
                           "Parametre_tahsilharci3) VALUES (?, ?, ?, ?)"),
            {D(1990, 1, 1), 4.55, 9.10, 11.38});
}

}  // namespace

class TstFileActivity : public QObject {
    Q_OBJECT
private slots:
    void likeSeizuresChangedOneAtATime_data() { test::addEngineRows(); }
    void likeSeizuresChangedOneAtATime();
    void seizureChangedElsewhere_data() { test::addEngineRows(); }
    void seizureChangedElsewhere();
    void seizureLogWithoutChanges();
    void collectionFeeStage_data();
    void collectionFeeStage();
    void duplicateNotificationRefused_data() { test::addEngineRows(); }
    void duplicateNotificationRefused();
    void notesRowOnFirstOpening_data() { test::addEngineRows(); }
    void notesRowOnFirstOpening();
    void attachmentCostsReachFilingTotal();
};

// Two identical seizure rows with empty columns: a change and a deletion
// each touch exactly one of them.
void TstFileActivity::likeSeizuresChangedOneAtATime()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    CardTable table(t->db(), seizureTable(), file);
    table.save(seizure(QStringLiteral("ALİ VELİ"), D(2024, 5, 2)));
    table.save(seizure(QStringLiteral("ALİ VELİ"), D(2024, 5, 2)));

    std::vector<Card> cards = table.load();
    QCOMPARE(cards.size(), size_t(2));
    Card changed = cards[1];
    changed.values[4] = true;
    changed.values[5] = D(2024, 9, 9);
    table.save(changed);

    cards = table.load();
    QCOMPARE(cards.size(), size_t(2));
    int kept = 0;
    for (const Card& c : cards)
        kept += c.values[4].toBool() ? 1 : 0;
    QCOMPARE(kept, 1);

    Card plain = cards[0].values[4].toBool() ? cards[1] : cards[0];
    table.remove(plain);
    cards = table.load();
    QCOMPARE(cards.size(), size_t(1));
    QVERIFY(cards[0].values[4].toBool());
    QCOMPARE(cards[0].values[5].toDate(), D(2024, 9, 9));
}

// A card whose row another workstation changed meanwhile is not written:
// the change raises RowChangedElsewhere and the other change stays.
void TstFileActivity::seizureChangedElsewhere()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    CardTable table(t->db(), seizureTable(), file);
    table.save(seizure(QStringLiteral("AYŞE"), D(2024, 5, 2)));
    Card mine = table.load().front();

    auto other = t->connectAgain();
    CardTable theirs(*other, seizureTable(), file);
    Card theirCard = theirs.load().front();
    theirCard.values[1] = QStringLiteral("ANKARA 3.");
    theirs.save(theirCard);

    mine.values[2] = QStringLiteral("12");
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, table.save(mine));
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, table.remove(mine));
    const Card now = table.load().front();
    QCOMPARE(now.values[1].toString(), QStringLiteral("ANKARA 3."));
    QCOMPARE(now.values[2].toString(), QString());
}

// "Kaydet" writes the log line each time, changed or not.
void TstFileActivity::seizureLogWithoutChanges()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    test::RecordingMessages messages;
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1), QStringLiteral("YTL"), 2024, 31);
    logSeizureSave(*session, file);
    logSeizureSave(*session, file);
    const QString line = QStringLiteral("dosya_id : %1 Foy yıl/no : 2024/31 > Yeni haciz kaydı").arg(file);
    const QStringList log = test::logTexts(t->db());
    QCOMPARE(log.size(), 2);
    for (const QString& l : log)
        QVERIFY2(l.endsWith(line), qPrintable(l));
}

void TstFileActivity::collectionFeeStage_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<double>("rate");
    for (const char* engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s: Hacizden Önce", engine) << engine << "0" << 4.55;
        QTest::addRow("%s: Hacizden Sonra", engine) << engine << "1" << 9.10;
        QTest::addRow("%s: Satıştan Sonra", engine) << engine << "2" << 11.38;
    }
}

// Each choice writes its stage and the rate of its parameter into the file at once.
void TstFileActivity::collectionFeeStage()
{
    QFETCH(QString, engine);
    QFETCH(QString, stage);
    QFETCH(double, rate);
    ICRA_NEED_DB(t, engine);
    test::RecordingMessages messages;
    parameters(t->db());
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    t->db().exec(QStringLiteral("UPDATE icra SET Icra_tahsilharci = '0', Icra_tahsilharcioran = 4.55 WHERE Icra_sira = ?"),
                 {file});
    QCOMPARE(setCollectionFeeStage(*session, file, stage).toDouble(), rate);
    const db::Row r = t->db().first(QStringLiteral("SELECT Icra_tahsilharci, Icra_tahsilharcioran FROM icra WHERE Icra_sira = ?"),
                                    {file});
    QCOMPARE(r.text(QStringLiteral("Icra_tahsilharci")), stage);
    QCOMPARE(r.real(QStringLiteral("Icra_tahsilharcioran")), rate);
    QCOMPARE(activity::collectionFeeStage(t->db(), file), stage);
}

// A second notification of the same debtor on the same date is refused
// with the system's message and the rows stay as they were.
void TstFileActivity::duplicateNotificationRefused()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    CardTable table(t->db(), notificationTable(), file);
    Card first = blankCard(notificationTable());
    first.values[0] = QStringLiteral("ALİ VELİ");
    first.values[1] = D(2024, 4, 10);
    first.values[2] = QStringLiteral("KENDİSİ");
    saveNotification(table, first);

    Card second = first;
    second.values[2] = QStringLiteral("EŞİ");
    try {
        saveNotification(table, second);
        QFAIL("the duplicate was written");
    } catch (const DuplicateNotification& e) {
        QCOMPARE(e.text(), QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur."));
    }
    // Changing the one row into a clash with nothing is fine; a second date is accepted.
    second.values[1] = D(2024, 4, 11);
    saveNotification(table, second);
    const std::vector<Card> cards = table.load();
    QCOMPARE(cards.size(), size_t(2));
    QStringList whom;
    for (const Card& c : cards)
        whom << c.values[2].toString();
    whom.sort();
    QCOMPARE(whom, (QStringList{QStringLiteral("EŞİ"), QStringLiteral("KENDİSİ")}));
}

// The first opening of a file's notes creates its one empty row; a later
// save changes that row.
void TstFileActivity::notesRowOnFirstOpening()
{
    QFETCH(QString, engine);
    ICRA_NEED_DB(t, engine);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    QCOMPARE(openNotes(t->db(), file), QString());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icranotlar"), QStringLiteral("Notlar_sira"), file), 1);
    QCOMPARE(openNotes(t->db(), file), QString());
    saveNotes(t->db(), file, QStringLiteral("{\\rtf1 Haciz için randevu alındı}"));
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icranotlar"), QStringLiteral("Notlar_sira"), file), 1);
    QCOMPARE(openNotes(t->db(), file), QStringLiteral("{\\rtf1 Haciz için randevu alındı}"));

    // Two workstations with the notes open: the second save is refused, and
    // goes through once the notes were read again.
    auto other = t->connectAgain();
    const int a = notesVersion(t->db(), file);
    const int b = notesVersion(*other, file);
    saveNotes(t->db(), file, QStringLiteral("A"), a);
    QVERIFY_THROWS_EXCEPTION(db::RowChangedElsewhere, saveNotes(*other, file, QStringLiteral("B"), b));
    QCOMPARE(openNotes(*other, file), QStringLiteral("A"));
    saveNotes(*other, file, QStringLiteral("B"), notesVersion(*other, file));
    QCOMPARE(openNotes(t->db(), file), QStringLiteral("B"));
}

// The lawyer's fee of an attachment decided before filing is part of the
// filing total: writing it moves the total.
void TstFileActivity::attachmentCostsReachFilingTotal()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    test::RecordingMessages messages;
    parameters(t->db());
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), D(2024, 3, 1));
    const calc::Money before = filingTotal(*session, file);

    CardTable table(t->db(), attachmentTable(), file);
    Card c = blankCard(attachmentTable());
    const CardTableDef def = attachmentTable();
    c.values[def.indexOf(QStringLiteral("Ihtiyati_karartarihi"))] = D(2024, 2, 1);
    c.values[def.indexOf(QStringLiteral("Ihtiyati_ihvu"))] = 1500.0;
    c.values[def.indexOf(QStringLiteral("Ihtiyati_ihm"))] = 250.25;
    table.save(c);

    QVERIFY(refreshFilingTotals(*session, file, before));
    QCOMPARE((filingTotal(*session, file) - before).toDouble(), 1750.25);
    QVERIFY(!refreshFilingTotals(*session, file, filingTotal(*session, file)));
}

QTEST_GUILESS_MAIN(TstFileActivity)
#include "tst_fileactivity.moc"
