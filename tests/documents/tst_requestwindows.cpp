// The request window ("Takip Kartı") and the office's own texts, offscreen:
// first opening stores the pages, the page buttons by type, the save
// question, "Hazırla" then "Kaydet", and the texts' markers and limit.

#include "testdb.h"
#include "uitools.h"

#include "documents/filedocument.h"
#include "documents/requestusertexts.h"
#include "documents/ui/tfrmprmtrtalep.h"
#include "documents/ui/tfrmsondurumy.h"
#include "documents/ui/tfrmtakipy.h"
#include "schema/rowconflict.h"
#include "shell/datelimits.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"

#include <QDir>
#include <QStandardPaths>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QAction>
#include <QTextCursor>
#include <QToolBar>
#include <QtTest>

using namespace icra;
using documents::ui::TFrmtakipy;

namespace {

// Drives the request window TFrmtakipy, the user-text window Tfrmprmtrtalep and the statement
// window TFrmsondurumy offscreen against a test database, and compares what each window shows with
// what reaches the tables. Every test slot builds its own Fixture: a TestDb, a Session connected
// to it with both dates at 1 Aug 2016, and the template folder set. fx.messages records the
// messages shown and the questions asked, and it answers those questions from the answers list.
// file() inserts an icra row of the given type, one creditor and the icradavaci link between them,
// and returns the new Icra_sira. stored() reads back one column of the icratalep row keyed by that
// id, so a test can check what opening, preparing, saving or closing wrote.
struct Fixture {
    std::unique_ptr<test::TestDb> t = test::TestDb::make();
    shell::Session session;
    test::RecordingMessages messages;
    Fixture()
    {
        session.setConnection(t->connectAgain());
        // Both dates are 1 Aug 2016. statementWindow expects 01.08.2016 in the statement and
        // checks that CalculationDate stays at this value after other dates are typed.
        session.AccountDate = session.CalculationDate = QDate(2016, 8, 1);
        documents::setProgramFolder(QStringLiteral(ICRA_TEMPLATES));
    }
    db::Database& db() { return session.db(); }
    qint64 file(const QString& type)
    {
        // The office columns (İZMİR, 2) are what the order page prints as "İZMİR 2. İCRA DAİRESİ".
        // The type is bound as a parameter so one helper serves both the 05401 and the 04901
        // files.
        const qint64 f = db().insertReturningId(
            "INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_mudurluguadi, "
            "Icra_mudurlugu, Icra_dosyayil, Icra_dosyano, Icra_durum) VALUES (2016, 3, ?, ?, 'TL', 'İZMİR', 2, '2016', 77, '0')",
            "Icra_sira", {type, QDate(2016, 7, 1)});
        // This is the single creditor of the file. Its name is what requestWindow looks for in the
        // generated request.
        const qint64 m = db().insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES ('Zeynep Çelik')", "Muvekkil_sira");
        db().exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {f, m});
        return f;
    }
    // The column name is spliced into the SQL text and only the id is bound. An empty result means
    // the request row holds nothing in that column.
    QString stored(qint64 file, const QString& column)
    {
        return db().first("SELECT " + column + " FROM icratalep WHERE Talep_sira = ?", {file}).text(column);
    }
};

}  // namespace

// Each slot opens real windows on its own Fixture. Message boxes are not shown: questions are
// answered from fx.messages.answers.
class TstRequestWindows : public QObject {
    Q_OBJECT
private slots:
    void requestWindow();
    void fourPagesOfFiveCreditors();
    void userTexts();
    void statementWindow();
};

// On first opening, a 05401 file shows page 48 and offers "ÖRNEK 2" plus a second order. The
// detail and balance buttons stay hidden. Talep_takip53 is already stored even though the window
// is unmodified.
void TstRequestWindows::requestWindow()
{
    Fixture fx;
    const qint64 file = fx.file("05401");
    TFrmtakipy w(fx.session, file);
    QVERIFY(w.opened());
    QCOMPARE(w.windowTitle(), QStringLiteral("Takip Kartı"));
    QCOMPARE(w.orderButton()->text(), QStringLiteral("ÖRNEK 2"));
    QVERIFY(!w.secondOrderButton()->isHidden());
    QVERIFY(w.detailButton()->isHidden());
    QVERIFY(w.balanceButton()->isHidden());
    QCOMPARE(w.currentPage(), 48);
    // "PDF olarak kaydet" proposes the page's own name in the documents folder.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(w.pdfProposal(), documents.filePath(QStringLiteral("Takip Talebi.pdf")));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("Zeynep Çelik")));
    QVERIFY(!fx.stored(file, "Talep_takip53").isEmpty());
    QVERIFY(!w.modified());
    QToolBar* tools = w.findChild<QToolBar*>(QStringLiteral("editBar"));
    QVERIFY(tools && tools->findChild<QAction*>(QStringLiteral("replace")) && tools->findChild<QAction*>(QStringLiteral("textColor")));
    w.resize(1000, 700);
    // The window is rendered to a PNG in the temp folder. The check only requires that the picture
    // was saved.
    QVERIFY(test::savePicture(&w, QDir::temp().filePath("tfrmtakipy.png")));

    // An edit, then the order: the save question, answered no.
    const QString request48 = fx.stored(file, "Talep_takip48");
    w.editor()->textCursor().insertText(QStringLiteral("EK SATIR "));
    QVERIFY(w.modified());
    w.orderButton()->click();
    // Exactly one question is asked when the page is switched with unsaved edits.
    QCOMPARE(fx.messages.asked, QStringList{TFrmtakipy::saveQuestion()});
    QCOMPARE(w.currentPage(), 5401);
    QCOMPARE(w.pdfProposal(), documents.filePath(QStringLiteral("Örnek 2.pdf")));
    QCOMPARE(fx.stored(file, "Talep_takip48"), request48);
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("İZMİR 2. İCRA DAİRESİ")));

    // "Hazırla" while the order is shown, an edit, "Kaydet": into the request.
    fx.messages.answers = {true};
    w.prepare();
    QCOMPARE(fx.messages.asked.last(), TFrmtakipy::prepareQuestion());
    QCOMPARE(w.currentPage(), 48);
    w.editor()->textCursor().insertText(QStringLiteral("HAZIRLANDI "));
    w.save();
    QVERIFY(!w.modified());
    QVERIFY(!fx.stored(file, "Talep_takip48").isEmpty());
    QVERIFY(fx.stored(file, "Talep_takip48") != request48);
    // The edit was made on page 48, so it is saved only into Talep_takip48 and not into
    // Talep_takipxx.
    QVERIFY(!fx.stored(file, "Talep_takipxx").contains("HAZIRLANDI"));

    // Closing with an edit: saved on yes.
    w.editor()->textCursor().insertText(QStringLiteral("SON "));
    fx.messages.answers = {true};
    // The value is taken after "SON " was typed but before close. A changed value therefore shows
    // that close saved on the queued yes.
    const QString before = fx.stored(file, "Talep_takip48");
    w.close();
    QVERIFY(fx.stored(file, "Talep_takip48") != before);

    // A row deleted elsewhere: the message and the reload question.
    TFrmtakipy again(fx.session, file);
    fx.db().exec("DELETE FROM icratalep WHERE Talep_sira = ?", {file});
    fx.messages.answers = {false};
    again.save();
    QVERIFY(fx.messages.shown.last().contains(QStringLiteral("başka bir iş istasyonunda")));
    QCOMPARE(fx.messages.asked.last(), db::reloadQuestion());
}

// A 05401 file of five creditors: the request with the creditors' totals and
// its note, the order, the second order and the creditor-detail page with
// every claim, stored on first opening and again by "Hazırla".
void TstRequestWindows::fourPagesOfFiveCreditors()
{
    // Alacaktip 1 is renamed so its name can be counted on the detail page.
    Fixture fx;
    const qint64 file = fx.file("05401");
    fx.db().exec("UPDATE alacaktip SET Alacaktip_adi = 'Yargılama Gideri' WHERE Alacaktip_no = 1");
    // Four more creditors are added, giving five together with the one from file().
    for (int i = 2; i <= 5; ++i) {
        const qint64 m = fx.db().insertReturningId("INSERT INTO muvekkil (Muvekkil_adi) VALUES (?)", "Muvekkil_sira",
                                                   {QStringLiteral("Alacaklı %1").arg(i)});
        fx.db().exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {file, m});
    }
    // One tip05301 claim is added per creditor, each of type 1 with 250 owed and 5 interest. This
    // gives five claim lines on the detail page.
    for (const db::Row& r : fx.db().rows("SELECT Icradavaci_davacisira FROM icradavaci WHERE Icradavaci_kartsira = ?", {file}))
        fx.db().exec("INSERT INTO tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_faiz) VALUES (?, ?, 1, 250, 5)",
                     {file, r.integer("Icradavaci_davacisira")});

    TFrmtakipy w(fx.session, file);
    // If opening fails, the messages that were shown are printed.
    QVERIFY2(w.opened(), qPrintable(fx.messages.shown.join('\n')));
    QVERIFY(!w.detailButton()->isHidden() && !w.secondOrderButton()->isHidden());
    // checkPages is run twice, after opening and after prepare. It ends by clicking the detail
    // button, so it leaves the window on page 99.
    auto checkPages = [&] {
        const QString request = w.editor()->toPlainText();
        QVERIFY2(request.contains(QStringLiteral("arka yüzde")), qPrintable(request));
        QVERIFY(!request.contains(QStringLiteral("Yargılama Gideri")));  // the totals only
        for (const char* column : {"Talep_takipxx", "Talep_takip53"})
            QVERIFY2(!fx.stored(file, column).isEmpty(), column);
        w.detailButton()->click();
        QCOMPARE(w.currentPage(), 99);
        const QString detail = w.editor()->toPlainText();
        // One occurrence per claim is expected, five in all, while the request page showed none.
        QCOMPARE(detail.count(QStringLiteral("Yargılama Gideri")), 5);
        QVERIFY2(detail.contains(QStringLiteral("Alacaklı 5")) && detail.contains(QStringLiteral("İZMİR 2.")), qPrintable(detail));
        // No « field marks and no >@ markers are left unfilled on the detail page.
        QVERIFY(!detail.contains(QStringLiteral("«")) && !detail.contains(QStringLiteral(">@")));
    };
    checkPages();
    fx.messages.answers = {true};
    w.prepare();
    // Prepare is called while page 99 is shown and still returns to the request, page 48.
    QCOMPARE(w.currentPage(), 48);
    checkPages();
    // No message was shown over both passes.
    QVERIFY2(fx.messages.shown.isEmpty(), qPrintable(fx.messages.shown.join('\n')));
}

// The two user texts are stored through the window and read back with LoadRequestUserTexts. This
// covers their markers and the length limit.
void TstRequestWindows::userTexts()
{
    Fixture fx;
    documents::ui::Tfrmprmtrtalep w(fx.db());
    QCOMPARE(w.windowTitle(), QStringLiteral("Takip Talebi ve Ödeme Emri Dökümleri İçin Kullanıcı Tanımları"));
    w.liraText()->setPlainText(QStringLiteral("Faiz oranı: "));
    w.liraText()->moveCursor(QTextCursor::End);
    // The >@faiz2< marker is typed at the end and must be stored exactly as typed.
    w.liraText()->insertPlainText(QStringLiteral(">@faiz2<"));
    w.foreignText()->setPlainText(QString(900, QLatin1Char('x')));
    // Of the 900 characters set, the editor keeps only 800.
    QCOMPARE(w.foreignText()->toPlainText().size(), 800);
    w.resize(640, 520);
    QVERIFY(test::savePicture(&w, QDir::temp().filePath("tfrmprmtrtalep.png")));
    // OK saves both texts. Any message shown would mean it was refused.
    w.okButton()->click();
    QVERIFY2(fx.messages.shown.isEmpty(), qPrintable(fx.messages.shown.join("\n")));
    const auto texts = documents::LoadRequestUserTexts(fx.db());
    QCOMPARE(texts.lira, QStringLiteral("Faiz oranı: >@faiz2<"));
    QCOMPARE(texts.foreign, QString(800, QLatin1Char('x')));

    // Changed on another workstation meanwhile: not overwritten.
    documents::ui::Tfrmprmtrtalep stale(fx.db());
    // The lira text is changed to "başka" behind the stale window while the foreign text is kept.
    // post() then returns false and the database keeps "başka".
    documents::SaveRequestUserTexts(fx.db(), texts, {QStringLiteral("başka"), texts.foreign});
    stale.liraText()->setPlainText(QStringLiteral("benim"));
    QVERIFY(!stale.post());
    QCOMPARE(documents::LoadRequestUserTexts(fx.db()).lira, QStringLiteral("başka"));
}

void TstRequestWindows::statementWindow()
{
    // A 04901 file with one claim of 2500 is used. The statement shows it as 2.500,00 next to the
    // session date 01.08.2016.
    Fixture fx;
    const qint64 file = fx.file("04901");
    fx.db().exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak) VALUES (?, 2500)", {file});
    documents::ui::TFrmsondurumy w(fx.session, file);
    QCOMPARE(w.windowTitle(), QStringLiteral("Son durum ekranı"));
    QVERIFY2(fx.messages.shown.isEmpty(), qPrintable(fx.messages.shown.join('\n')));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("Faize Esas Alacak")));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("2.500,00")));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("01.08.2016")));
    // A new date typed over the one shown, after a click into it: computed
    // again for exactly that day, the session's date kept.
    w.show();
    // Key and mouse events need the window shown and active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The field is clicked at x 4, near its left edge, before the new date is typed.
    test::clickAt(w.dateField(), 4);
    QTest::keyClicks(w.dateField(), QStringLiteral("15.09.2016"));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("15.09.2016")));
    QCOMPARE(fx.session.CalculationDate, QDate(2016, 8, 1));
    // Eight digits typed at the end of it: the same.
    QTest::keyClick(w.dateField(), Qt::Key_End);
    // Eight digits without dots, typed at the end, are read as 05.11.2016 and the statement is
    // recomputed.
    QTest::keyClicks(w.dateField(), QStringLiteral("05112016"));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("05.11.2016")));
    // 31.09 is not 30.09: refused on Enter, the statement stays.
    QTest::keyClicks(w.dateField(), QStringLiteral("31.09.2016"));
    QTest::keyClick(w.dateField(), Qt::Key_Return);
    QCOMPARE(fx.messages.shown, QStringList{shell::wrongDateMessage()});
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("05.11.2016")));
    QVERIFY(!w.editor()->toPlainText().contains(QStringLiteral("30.09.2016")));
    w.resize(1000, 700);
    QVERIFY(test::savePicture(&w, QDir::temp().filePath("tfrmsondurumy.png")));
    // The statement is finished by hand with the shared tools: "Değiştir" needs a
    // dialog, so the clipboard pair is tried: a cut line pasted back is kept once.
    QToolBar* tools = w.findChild<QToolBar*>(QStringLiteral("editBar"));
    QVERIFY(tools);
    // Each of these seven actions must exist on the shared editBar, or the failing name is
    // printed.
    for (const char* name : {"textColor", "cut", "copy", "paste", "replace", "mergeCells", "splitCell"})
        QVERIFY2(tools->findChild<QAction*>(QString::fromLatin1(name)), name);
    // The cursor starts at position 0. Setting 0 and then the text's length with KeepAnchor
    // selects exactly the inserted words.
    QTextCursor c(w.editor()->document());
    c.insertText(QStringLiteral("ELLE EKLENEN "));
    c.setPosition(0);
    c.setPosition(QStringLiteral("ELLE EKLENEN ").size(), QTextCursor::KeepAnchor);
    w.editor()->setTextCursor(c);
    tools->findChild<QAction*>(QStringLiteral("cut"))->trigger();
    QVERIFY(!w.editor()->toPlainText().startsWith(QStringLiteral("ELLE")));
    w.editor()->moveCursor(QTextCursor::End);
    tools->findChild<QAction*>(QStringLiteral("paste"))->trigger();
    // Cut removed the text from the start and paste put back a single copy at the end.
    QCOMPARE(w.editor()->toPlainText().count(QStringLiteral("ELLE EKLENEN")), 1);
    QVERIFY(w.editor()->toPlainText().endsWith(QStringLiteral("ELLE EKLENEN ")));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstRequestWindows)
#include "tst_requestwindows.moc"
