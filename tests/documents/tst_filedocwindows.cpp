// The windows of the file documents and of the bulk print, offscreen: the
// debtor ticks of the envelopes, the sides of the two-sided envelope, the
// receipt's boxes, the creditor grid, the asset list's file chooser, and the
// bulk print's status texts and selections.

#include "filedocfixture.h"
#include "testdb.h"
#include "uitools.h"

#include "documents/bulkprint.h"
#include "documents/envelope.h"
#include "documents/ui/tfrmmalbeyani.h"
#include "documents/ui/tfrmtahsilatmakbuzu.h"
#include "documents/ui/tfrmtebligzarfionarka.h"
#include "documents/ui/tfrmtebligzarfiy.h"
#include "documents/ui/tfrmkapaky.h"
#include "documents/ui/tfrmtakipkarti.h"
#include "documents/ui/tfrmtoplubaski.h"
#include "documents/ui/tfrmvekaletname.h"
#include "schema/worktables.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

using namespace icra;
using namespace icra::documents;

namespace {

// Per-test fixture: a fresh test database with one file added from a default spec, and a session
// on a second connection to that database. The account and calculation dates are fixed to 1 June
// 2025. `t` is declared first, so its member initializer has run before the constructor body uses
// it.
struct Office {
    std::unique_ptr<test::TestDb> t = test::TestDb::make();
    std::unique_ptr<shell::Session> session;
    qint64 file = 0;
    Office()
    {
        // The default spec gives the file the three debtors the tests rely on: Ali Veli, Ayşe
        // Şahin and Can Öztürk.
        file = test::addFile(t->db(), {});
        session = std::make_unique<shell::Session>();
        // The windows read through the session's connection. Rows the tests insert through
        // `t->db()` before building a window are what the windows are expected to show.
        session->setConnection(t->connectAgain());
        session->AccountDate = session->CalculationDate = QDate(2025, 6, 1);
    }
};

// Stands in for the printer. It keeps the plain text of each document handed to it and reports
// success, so a bulk run goes on. `printed` is never cleared, so counts add up across print runs.
struct RecordingSink : DocumentSink {
    QStringList printed;
    bool print(const QTextDocument& doc) override
    {
        printed << doc.toPlainText();
        return true;
    }
};

// Screenshot folder under the temp directory. It is created on each call if missing, and the
// result of `mkpath` is not checked.
QString pictures()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("icra-belge-pencereleri"));
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

class TstFileDocWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void envelopeTicks();
    void twoSidedEnvelope();
    void receiptBoxes();
    void creditorGrid();
    void fileCardOfFiveCreditors();
    void assetListChooser();
    void bulkFromSearch();
    void bulkNothingTicked();
    void bulkFromOverview();
    void pictures_();
};

// Runs once before all tests, so every window built later finds its templates under this folder.
void TstFileDocWindows::initTestCase()
{
    setProgramFolder(QStringLiteral(ICRA_DATA "/sablon"));
}

// `BORCLU_AD_ADRES` holds one entry per debtor who gets an envelope. With three debtors, unticking
// item 1 leaves 2. Unticking all of them falls back to all 3 rather than 0.
void TstFileDocWindows::envelopeTicks()
{
    test::RecordingMessages messages;
    Office o;
    TFrmTebligZarfiy w(*o.session, o.file);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tebliğ Zarfı"));
    QCOMPARE(w.fields().value("BORCLU_AD_ADRES").size(), 3);
    w.debtorList()->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.fields().value("BORCLU_AD_ADRES").size(), 2);
    // No tick at all: an envelope for every debtor.
    setAllTicked(w.debtorList(), false);
    QCOMPARE(w.fields().value("BORCLU_AD_ADRES").size(), 3);
    QCOMPARE(w.fields().value("ICRAMUDURLUGUNO").value(0), QStringLiteral("5. İCRA MÜDÜRLÜĞÜ"));
    // The list's visibility can only be tested once the window is shown. Triggering the choose
    // action hides it.
    w.show();
    QVERIFY(w.debtorList()->isVisible());
    w.chooseAction()->trigger();
    QVERIFY(!w.debtorList()->isVisible());
    QVERIFY(messages.shown.isEmpty());
}

// The two-sided envelope opens on its back side, which has no office field. Switching sides
// rebuilds the document from the same data, so going back must give exactly the text captured
// first.
void TstFileDocWindows::twoSidedEnvelope()
{
    test::RecordingMessages messages;
    Office o;
    TFrmTebligZarfionarka w(*o.session, o.file);
    QCOMPARE(w.side(), EnvelopeDocument::Side::Back);
    QVERIFY(!w.fields().contains("ICRAMUDURLUGUNO"));
    const QString back = w.document()->toPlainText();
    w.frontButton()->click();
    QCOMPARE(w.side(), EnvelopeDocument::Side::Front);
    QVERIFY(w.document()->toPlainText() != back);
    QCOMPARE(w.fields().value("BORCLU_AD_ADRES").size(), 3);
    // The front names the sending office as the one-sided envelope does.
    QVERIFY2(w.document()->toPlainText().contains(QStringLiteral("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ")),
             qPrintable(w.document()->toPlainText()));
    w.backButton()->click();
    QCOMPARE(w.document()->toPlainText(), back);
}

// The receipt is built from a date, a money amount and a currency. The boxes show the date as
// dd.MM.yyyy and 2500 as "2.500", with no decimals for a whole amount. The payer box starts with
// the first debtor, and `BORCLU` joins all debtors with " - ".
void TstFileDocWindows::receiptBoxes()
{
    test::RecordingMessages messages;
    Office o;
    TFrmTahsilatMakbuzu w(*o.session, o.file, QDate(2025, 5, 2), *calc::Money::parse(u"2500"), QStringLiteral("TL"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tahsilat makbuzu"));
    QCOMPARE(w.dateBox()->text(), QStringLiteral("02.05.2025"));
    QCOMPARE(w.amountBox()->text(), QStringLiteral("2.500"));
    QCOMPARE(w.fromBox()->text(), QStringLiteral("Ali Veli"));
    QCOMPARE(w.fields().value("TAHSİLTUTARYAZI").value(0), QStringLiteral("İkibinbeşyüz Türk Lirası"));
    QCOMPARE(w.fields().value("BORCLU").value(0), QStringLiteral("Ali Veli - Ayşe Şahin - Can Öztürk"));
    // Edited boxes count from "Hazırla" on.
    w.amountBox()->setText(QStringLiteral("1.234,5"));
    w.fromBox()->setText(QStringLiteral("Kefil Kara"));
    w.debtorList()->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.fields().value("KIMDEN").value(0), QStringLiteral("Ali Veli"));
    // Preparing reads every box and the ticks. 1.234,5 is merged padded to two decimals with the
    // currency. Unticking debtor 0 drops Ali Veli from `BORCLU`.
    w.prepareButton()->click();
    QCOMPARE(w.fields().value("TAHSILTUTAR").value(0), QStringLiteral("1.234,50 TL"));
    QCOMPARE(w.fields().value("TAHSİLTUTARYAZI").value(0), QStringLiteral("Binikiyüzotuzdört Türk Lirası elli kuruş"));
    QCOMPARE(w.fields().value("KIMDEN").value(0), QStringLiteral("Kefil Kara"));
    QCOMPARE(w.fields().value("BORCLU").value(0), QStringLiteral("Ayşe Şahin - Can Öztürk"));
    // The box text drops trailing zeros (1234.5 gives "1.234,5"), while the merged field always
    // shows two decimals.
    QCOMPARE(ReceiptAmountBoxText(*calc::Money::parse(u"1234.5")), QStringLiteral("1.234,5"));

    // Amounts typed into the box are read the one way of the program; what it
    // cannot read is refused and the receipt shown stays.
    const struct {
        const char* typed;
        const char* merged;  // "" when refused with `message`
        QString message;
    } typings[] = {
        {"1500.75", "1.500,75 TL", {}},
        {"1.500,75", "1.500,75 TL", {}},
        {"2.000", "2.000,00 TL", {}},
        {"1500,755", "", QStringLiteral("Bu alana virgülden sonra en fazla 2 basamak girilebilir.")},
        {"bin lira", "", QStringLiteral("Sayı bilgisini yanlış girdiniz!")},
    };
    for (const auto& t : typings) {
        // The first pass sees "1.234,50 TL" from the earlier prepare. A refused input must leave
        // the value from the previous pass in place.
        const QString before = w.fields().value("TAHSILTUTAR").value(0);
        // The box is cleared and filled with real key events, so the text goes through the
        // widget's own key handling and not just `setText`.
        w.amountBox()->setFocus();
        w.amountBox()->selectAll();
        QTest::keyClick(w.amountBox(), Qt::Key_Backspace);
        QTest::keyClicks(w.amountBox(), QString::fromUtf8(t.typed));
        // The message count is taken before the click, so only messages raised by this click are
        // checked. `value(shown)` gives an empty string if none was raised, which then fails the
        // comparison.
        const qsizetype shown = messages.shown.size();
        QTest::mouseClick(w.prepareButton(), Qt::LeftButton);
        if (t.message.isEmpty()) {
            QCOMPARE(messages.shown.size(), shown);
            QCOMPARE(w.fields().value("TAHSILTUTAR").value(0), QString::fromUtf8(t.merged));
        } else {
            QCOMPARE(messages.shown.value(shown), t.message);
            QCOMPARE(w.fields().value("TAHSILTUTAR").value(0), before);
        }
    }
}

// Two creditors are linked to the file. The grid starts on row 0, so the merged creditor name is
// the first one. Moving the current cell to row 1 must re-merge with the second.
void TstFileDocWindows::creditorGrid()
{
    test::RecordingMessages messages;
    Office o;
    test::insertLibraryRow(o.t->db(), 510, 5, QStringLiteral("Vekaletname"),
                           QStringLiteral(ICRA_DATA "/referans/dilekce/vekaletname_510.rtf"));
    for (const char* name : {"Deniz AŞ", "Ege Ltd"}) {
        // `insertReturningId` gives the new creditor's `Muvekkil_sira`, which is needed to link it
        // to the file in `icradavaci`.
        const qint64 m = o.t->db().insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", "Muvekkil_sira",
                                                     {QString::fromUtf8(name)});
        o.t->db().exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {o.file, m});
    }
    TFrmVekaletname w(*o.session, o.file);
    QCOMPARE(w.creditorGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Müvekkil Adı"));
    QCOMPARE(w.fields().value("MUVEKKİL_ADI").value(0), QStringLiteral("Deniz AŞ"));
    w.creditorGrid()->setCurrentCell(1, 0);
    QCOMPARE(w.fields().value("MUVEKKİL_ADI").value(0), QStringLiteral("Ege Ltd"));
    QVERIFY(messages.shown.isEmpty());
    w.resize(1100, 760);
    w.show();
    QVERIFY(test::savePicture(&w, QDir(pictures()).filePath("vekaletname.png")));
}

void TstFileDocWindows::assetListChooser()
{
    test::RecordingMessages messages;
    Office o;
    test::FileSpec other;
    other.foyNo = 8;
    const qint64 second = test::addFile(o.t->db(), other);
    test::insertLibraryRow(o.t->db(), 504, 5, QStringLiteral("Mal Beyanında Bulunmayanlar Listesi"),
                           QStringLiteral(ICRA_DATA "/referans/dilekce/malbeyani_504.rtf"));
    for (qint64 f : {o.file, second})
        o.t->db().exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime) VALUES (?, ?, ?, 'Kendisine')",
                       {f, QStringLiteral("Borçlu %1").arg(f), QDateTime(QDate::currentDate().addDays(-20), QTime(0, 0))});
    // Without a filter every file is listed.
    TFrmMalbeyani all(*o.session);
    QCOMPARE(all.fields().value("borclu_adi").size(), 2);
    int runs = 0;
    // The chooser callback stands in for the file filter dialog. It writes the second file's id
    // into the session's temp filter table and returns true. `runs` counts how often the window
    // calls it.
    TFrmMalbeyani chosen(*o.session, [&](QWidget*) {
        ++runs;
        o.session->db().exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) VALUES (?)").arg(o.session->db().tempName("#tempfiltre")),
                             {second});
        return true;
    });
    QCOMPARE(chosen.fields().value("borclu_adi"), QStringList{QStringLiteral("Borçlu %1").arg(second)});
    // Filtering again calls the chooser a second time, and the list still holds the single chosen
    // file.
    chosen.filterAgain();
    QCOMPARE(runs, 2);
    QCOMPARE(chosen.fields().value("borclu_adi").size(), 1);
    all.resize(1100, 760);
    all.show();
    QVERIFY(test::savePicture(&all, QDir(pictures()).filePath("malbeyani.png")));
}

// With `true` as the first member of the options, unticked debtors are ignored. Both files get a
// stored request and order text, but the debtor list shows only the current file's three debtors.
// The option defaults are no cover, 2 and 1.
void TstFileDocWindows::bulkFromSearch()
{
    test::RecordingMessages messages;
    Office o;
    test::FileSpec other;
    other.foyNo = 8;
    other.debtors = {QStringLiteral("Tek Borçlu")};
    const qint64 second = test::addFile(o.t->db(), other);
    test::storeRequest(o.t->db(), o.file, QStringLiteral("TALEP-A"), QStringLiteral("EMIR-A"));
    test::storeRequest(o.t->db(), second, QStringLiteral("TALEP-B"), QStringLiteral("EMIR-B"));
    TFrmTopluBaski w(*o.session, {true, o.file, {o.file, second}});
    QCOMPARE(w.windowTitle(), QStringLiteral("İcra kartı toplu baskı"));
    QCOMPARE(w.statusLabel()->text(), TFrmTopluBaski::readyText());
    QCOMPARE(w.debtorList()->count(), 3);
    QVERIFY(!w.coverBox()->isChecked());
    QCOMPARE(w.requestSpin()->value(), 2);
    QCOMPARE(w.orderSpin()->value(), 1);
    // Unticking in the search view has no effect: every debtor gets an envelope.
    w.debtorList()->item(0)->setCheckState(Qt::Unchecked);
    RecordingSink sink;
    QVERIFY(w.printTo(sink));
    // 14 documents in all. The first group is for the first file and the second for the second
    // file. Each group ends with one envelope per debtor of that file (3 and 1), the unticked one
    // included.
    QCOMPARE(sink.printed.size(), (2 + 4 + 3) + (2 + 2 + 1));
    QCOMPARE(w.statusLabel()->text(), TFrmTopluBaski::doneText());
    // After a finished run the status shows the done text and printing can be started again.
    QVERIFY(w.printButton()->isEnabled());
}

// With an empty file list there is nothing to print. The window must be shown first, since
// `isVisible` is false for any widget of a hidden window.
void TstFileDocWindows::bulkNothingTicked()
{
    test::RecordingMessages messages;
    Office o;
    TFrmTopluBaski w(*o.session, {true, o.file, {}});
    w.show();
    QCOMPARE(w.statusLabel()->text(), TFrmTopluBaski::noFileText());
    QVERIFY(!w.printButton()->isEnabled());
    QVERIFY(w.exitButton()->isEnabled());
    for (QWidget* box : std::initializer_list<QWidget*>{w.requestBox(), w.orderBox(), w.envelopeBox(), w.coverBox()})
        QVERIFY(!box->isVisible());
}

// With `false` as the first member, the ticks decide who gets an envelope, and the status starts
// empty.
void TstFileDocWindows::bulkFromOverview()
{
    test::RecordingMessages messages;
    Office o;
    TFrmTopluBaski w(*o.session, {false, o.file, {}});
    QVERIFY(w.statusLabel()->text().isEmpty());
    // No stored request: nothing for it, and the status says so.
    for (int i = 0; i < w.debtorList()->count(); ++i)
        w.debtorList()->item(i)->setCheckState(Qt::Unchecked);
    RecordingSink sink;
    QVERIFY(w.printTo(sink));
    QCOMPARE(sink.printed.size(), 0);
    QVERIFY2(w.statusLabel()->text().contains(QStringLiteral("2025/7")), qPrintable(w.statusLabel()->text()));
    // Ticked debtors get their envelopes.
    w.debtorList()->item(2)->setCheckState(Qt::Checked);
    QVERIFY(w.printTo(sink));
    QCOMPARE(sink.printed.size(), 1);
    QVERIFY(sink.printed[0].contains(QStringLiteral("Can Öztürk")));
}

// The card opened from the main program, in a process where no document was
// registered by name: a judgment file of five creditors, one with a lawyer,
// and a debtor with a lawyer of her own.
void TstFileDocWindows::fileCardOfFiveCreditors()
{
    // The office row is replaced so the expected office address and phone are known. Claim type 1
    // gets a fixed name, which the test counts in the claims text.
    test::RecordingMessages messages;
    Office o;
    db::Database& db = o.t->db();
    db.exec("UPDATE icra SET Icra_takiptip = '05301' WHERE Icra_sira = ?", {o.file});
    db.exec("DELETE FROM buro");
    db.exec("INSERT INTO buro (Buro_adres, Buro_il, Buro_ilce, Buro_tel) VALUES ('Adliye Sk. 4', 'Ankara', 'Çankaya', '312 000')");
    db.exec("UPDATE alacaktip SET Alacaktip_adi = 'Vekalet Ücreti Alacağı' WHERE Alacaktip_no = 1");
    // Each creditor gets a claim of 100 with 10 interest of type 1. The identity number is
    // "1111111111" plus i % 10, so i = 1 gives "11111111111" (checked below) and i = 5 gives
    // "11111111115".
    for (int i = 1; i <= 5; ++i) {
        const qint64 m = db.insertReturningId(
            "INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_tckimlikno, Muvekkil_adresi, Muvekkil_ilce, Muvekkil_il) "
            "VALUES (?, ?, 'Gül Sk. 3', 'Konak', 'İzmir')",
            "Muvekkil_sira", {QStringLiteral("Alacaklı %1").arg(i), QStringLiteral("1111111111%1").arg(i % 10)});
        db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {o.file, m});
        db.exec("INSERT INTO tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_faiz) VALUES (?, ?, 1, 100, 10)",
                {o.file, m});
        // Only the first creditor gets a lawyer, so the "Vekili Av." text must appear for that
        // creditor.
        if (i == 1) {
            const qint64 a = db.insertReturningId(
                "INSERT INTO avukat (Avukat_adi, Avukat_tckimlikno) VALUES ('Deniz Işık', '22222222220')", "Avukat_sira");
            db.exec("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                    "Icradavacivekil_avukatsira) VALUES (?, ?, ?)",
                    {o.file, m, a});
        }
    }
    db.exec("UPDATE borclu SET Borclu_vekiliadi = 'Can Er', Borclu_vekiliadres = 'Vekil Sk. 9' WHERE Borclu_adi = 'Ayşe Şahin'");

    TFrmTakipKarti w(*o.session, o.file);
    const QString creditors = w.fields().value("muvekkil").value(0);
    QVERIFY2(creditors.contains(QStringLiteral("1-Alacaklı 1")) && creditors.contains(QStringLiteral("5-Alacaklı 5")),
             qPrintable(creditors));
    QVERIFY2(creditors.contains(QStringLiteral("(TC Kimlik No: 11111111111)")), qPrintable(creditors));
    QVERIFY2(creditors.contains(QStringLiteral("Vekili Av. Deniz Işık (TC Kimlik No: 22222222220)")), qPrintable(creditors));
    // The creditor text ends with the office's address, district, city and phone from the `buro`
    // row inserted above, joined as shown.
    QVERIFY2(creditors.endsWith(QStringLiteral("Adliye Sk. 4 Çankaya Ankara   312 000")), qPrintable(creditors));
    // The debtor with a lawyer keeps her own address.
    const QString debtors = w.fields().value("borclu").value(0);
    QVERIFY2(debtors.contains(QStringLiteral("2- Ayşe Şahin   (TC Kimlik No: 12345678950)\nKızılay Sk. 2 Çankaya/Ankara\n"
                                             "Vekili Av. Can Er\nVekil Sk. 9")),
             qPrintable(debtors));
    // Five creditors: still the claims under each creditor, never their totals alone.
    const QString claims = w.fields().value("asilalacak").value(0);
    QCOMPARE(claims.count(QStringLiteral("Vekalet Ücreti Alacağı")), 5);
    // Each creditor's claims follow its name on their own tab-indented lines, with amounts in
    // Turkish format ("100,00 TL").
    QVERIFY2(claims.startsWith(QStringLiteral("Alacaklı 1\n\t100,00 TL\tVekalet Ücreti Alacağı\n")), qPrintable(claims));
    const QString page = w.document()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("Vekalet Ücreti Alacağı")));
    QVERIFY(!page.contains(QStringLiteral(">@")));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
}

// Builds five document windows on one file that has a cost added. For each window it resizes,
// shows and processes events so layout and painting are done before the picture is saved.
void TstFileDocWindows::pictures_()
{
    test::RecordingMessages messages;
    Office o;
    test::addCost(o.t->db(), o.file, QStringLiteral("BAŞVURU HARCI"), 54.4);
    TFrmTebligZarfiy zarf(*o.session, o.file);
    TFrmTahsilatMakbuzu makbuz(*o.session, o.file, QDate(2025, 5, 2), *calc::Money::parse(u"1234.5"), QStringLiteral("TL"));
    TFrmKapaky kapak(*o.session, o.file);
    TFrmTakipKarti kart(*o.session, o.file);
    TFrmTopluBaski toplu(*o.session, {true, o.file, {o.file}});
    const QList<QPair<QWidget*, QString>> windows = {
        {&zarf, "zarf.png"}, {&makbuz, "makbuz.png"}, {&kapak, "kapak.png"}, {&kart, "kart.png"}, {&toplu, "toplu.png"}};
    for (const auto& [w, name] : windows) {
        w->resize(1100, 760);
        w->show();
        QApplication::processEvents();
        QVERIFY(test::savePicture(w, QDir(pictures()).filePath(name)));
    }
    QVERIFY(messages.shown.isEmpty());
}

// Supplies `main` and the application object that the widgets in these tests need.
QTEST_MAIN(TstFileDocWindows)
#include "tst_filedocwindows.moc"
