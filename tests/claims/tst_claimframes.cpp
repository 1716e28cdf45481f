// The claim entry screens as a user meets them: items typed from the
// keyboard, refused dates, the duplicate item, the grid keys, the screen of
// each proceeding type, leaving the screen, and the window "Alacak Bilgileri".

#include "testdb.h"
#include "uitools.h"

#include "claimfixtures.h"
#include "claims/claimsheet.h"
#include "claims/ui/claimframe.h"
#include "claims/ui/claimframes.h"
#include "claims/ui/claimgrid.h"
#include "claims/ui/claimgridmodel.h"
#include "claims/ui/claimgridview.h"
#include "claims/ui/gridfooter.h"
#include "claims/ui/tformalacakbilgileri.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace icra;
using namespace icra::claims;
using namespace icra::claims::ui;
namespace fx = icra::claims::fixtures;

namespace {

// Writes a PNG of the widget only when ICRA_PICTURES names a folder. Otherwise it does nothing, so
// pictures never decide whether a test passes.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A fresh test database and session for each test. Members are built in declaration order, so `t`
// exists before `session` connects to it, and `session` is destroyed before `t`.
struct Office {
    Office() : t(test::TestDb::make())
    {
        // The session gets its own connection to the test database. The calculation date is pinned
        // to 1 January 2020 so that computed figures do not move with today's date.
        session.setConnection(t->connectAgain());
        session.CalculationDate = QDate(2020, 1, 1);
        fx::referenceRows(db());
    }
    db::Database& db() { return session.db(); }
    // Reads what has actually reached the tables, as opposed to what the grid shows; the first
    // column of the first row is taken as an int.
    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }

    test::TempSettings settings;
    std::unique_ptr<test::TestDb> t;
    shell::Session session;
    test::RecordingMessages messages;
};

// A window holding a screen and a field outside it, shown and active.
struct Screen {
    // `frame` stays null when createClaimFrame gives nothing or something that is not a
    // ClaimFrame; the window then holds only the outside field. Focus and the cursor are placed
    // only when the screen has a grid.
    Screen(Office& o, const QString& type, qint64 sira)
    {
        auto* layout = new QVBoxLayout(&window);
        frame = qobject_cast<ClaimFrame*>(createClaimFrame(type, o.session, sira, &window));
        // Gives tests a place outside the screen to move focus to, which is what makes a screen
        // save its pending item.
        outside = new QLineEdit(&window);
        if (frame)
            layout->addWidget(frame);
        layout->addWidget(outside);
        window.resize(1100, 420);
        window.show();
        window.activateWindow();
        // The cursor starts on the first cell of the first grid, so the first typed value lands in
        // its first column.
        if (frame && !frame->grids().empty()) {
            view()->setFocus();
            view()->goToStart();
        }
    }
    // Needs a non-null frame and an existing grid index, which is why every test checks `s.frame`
    // before using view, model or cell.
    ClaimGridView* view(int grid = 0) const { return frame->grids().at(static_cast<std::size_t>(grid))->view(); }
    ClaimGridModel* model(int grid = 0) const { return frame->grids().at(static_cast<std::size_t>(grid))->model(); }
    // The display text as the user sees it, formatted by the Turkish default locale, for example
    // 10000 shown as "10.000,00".
    QString cell(int row, int column, int grid = 0) const { return model(grid)->index(row, column).data().toString(); }

    QWidget window;
    ClaimFrame* frame = nullptr;
    QLineEdit* outside = nullptr;
};

QWidget* focused() { return QApplication::focusWidget(); }

// Lets the grid finish what it queued (the commit of an editor, the save of
// the row left, a refused value's message).
void settle()
{
    // Several passes rather than one, so that events posted while earlier ones are handled also
    // run before the test looks.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Types `text` where the focus is, then `then` (Enter by default).
void type(const QString& text, Qt::Key then = Qt::Key_Return)
{
    // Each character is sent only as text with Qt::Key_unknown, so "İ", "." or "," reach the
    // editor exactly as written, whatever key code they would have.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    // With `then` set to Qt::Key_unknown no closing key is sent, so the editor stays open and
    // uncommitted; tests use this to see what a later key or a change of focus does with it.
    if (then != Qt::Key_unknown)
        QTest::keyClick(focused(), then);
    settle();
}

void press(Qt::Key key)
{
    QTest::keyClick(focused(), key);
    settle();
}

}  // namespace

class TestClaimFrames : public QObject {
    Q_OBJECT

private slots:
    // Thousands are written with "." and decimals with ",", both when typing and when displaying,
    // for example "1.234,5" means 1234.5.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void itemsTypedFromTheKeyboard();
    void typingStraightAfterAClick();
    void refusedDateKeepsWhatWasTyped_data();
    void refusedDateKeepsWhatWasTyped();
    void duplicateIsToldAndKept();
    void deleteAsksFirst();
    void commissionTickedWithTheSpaceBar();
    void insertedJudgmentItem();
    void screenOfEachType_data();
    void screenOfEachType();
    void leavingTheScreenSaves();
    void informationWindow();
};

void TestClaimFrames::itemsTypedFromTheKeyboard()
{
    Office o;
    // The file is dated 1 July 2016. The returned sira keys both the screen and the item rows.
    const qint64 sira = fx::file(o.db(), QStringLiteral("04905"), QDate(2016, 7, 1));
    Screen s(o, QStringLiteral("04905"), sira);
    QVERIFY(s.frame);
    QCOMPARE(QString::fromLatin1(s.frame->metaObject()->className()), QStringLiteral("icra::claims::ui::TFrame04905_"));
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    QCOMPARE(s.model()->rowCount(), 1);  // the empty row of a new item

    // Tutar, Tarih, Faiz B.T., Faiz Tip: typing starts editing, Enter moves on.
    type("10000");
    // Enter on Tutar moves to column 1, Tarih.
    QCOMPARE(s.view()->currentIndex().column(), 1);
    // Digits alone are read as a full date: "01062015" is stored as 1 June 2015 in Tip_tarih.
    // "1.7.2015" then goes to Faiz B.T.
    type("01062015");
    type("1.7.2015");
    QCOMPARE(s.view()->currentIndex().column(), 3);
    type("Akdi");  // the drop-down finds "Akdi Faiz (Sabit Oran)": interest type 1
    QCOMPARE(s.cell(0, 3), QStringLiteral("Akdi Faiz (Sabit Oran)"));
    QCOMPARE(s.cell(0, 4), QStringLiteral("18,00"));  // the fixed rate of the filing date
    QCOMPARE(s.view()->currentIndex().column(), 4);   // "Oran" may be typed now
    // The interest of 2.400,00 is 10000 × 24 / 100, one year from Faiz B.T. 1.7.2015 to the file's
    // date of 1.7.2016.
    type("24");
    QCOMPARE(s.cell(0, 5), QStringLiteral("2.400,00"));
    // After Oran, Enter moves to column 6, skipping the computed column 5.
    QCOMPARE(s.view()->currentIndex().column(), 6);  // past the computed "İşlemiş Faiz"
    type("FATURA");
    // Enter on the last column stores the item and moves to the new empty row 1.
    QCOMPARE(s.view()->currentIndex(), s.model()->index(1, 0));  // the next item
    QCOMPARE(o.count("select count(*) from tip04905 where Tip_sira = ?", {sira}), 1);
    const db::Row first = o.db().first("select * from tip04905");
    QCOMPARE(first.real("Tip_alacak"), 10000.0);
    QCOMPARE(first.date("Tip_tarih"), QDate(2015, 6, 1));
    QCOMPARE(first.date("Tip_fbt"), QDate(2015, 7, 1));
    QCOMPARE(first.integer("Tip_faiztip"), 1);
    QCOMPARE(first.real("Tip_oran"), 24.0);
    QCOMPARE(first.real("Tip_faiz"), 2400.0);
    QCOMPARE(first.text("Tip_aciklama"), QStringLiteral("FATURA"));

    // The second item with a Turkish amount; F4 copies it a month later.
    type("1.234,5");
    type("1.6.15");
    type("31.1.2016");
    type("Akdi");
    type("12");
    // No Enter here: F4 is pressed while the Açıklama editor is still open. The count of two
    // "KİRA" rows shows that the edited item and its copy were both stored.
    type("KİRA", Qt::Key_unknown);
    press(Qt::Key_F4);
    QCOMPARE(s.model()->sheet().count(), 3);
    // A month after 31.1.2016 falls on a day February does not have, so the copy shows the month's
    // last day, 29.02.2016 (2016 is a leap year).
    QCOMPARE(s.cell(2, 2), QStringLiteral("29.02.2016"));
    QCOMPARE(s.cell(2, 0), QStringLiteral("1.234,50"));
    QCOMPARE(s.view()->currentIndex().row(), 2);
    QCOMPARE(o.count("select count(*) from tip04905 where Tip_aciklama = ?", {QStringLiteral("KİRA")}), 2);
    // The footer sums Tutar: 10000 + 1234,50 + 1234,50 = 12469,00.
    QCOMPARE(s.frame->grids().front()->footer()->textOf(0), QStringLiteral("12.469,00"));
    QVERIFY(o.messages.shown.isEmpty());
    picture(&s.window, QStringLiteral("claims-typing"));
}

// A click on the empty row's cell the cursor stands on, then typing at once
// (no pause): every key reaches the cell, amounts and dates alike.
void TestClaimFrames::typingStraightAfterAClick()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04905"), QDate(2016, 7, 1));
    Screen s(o, QStringLiteral("04905"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.outside->setFocus();  // the user comes from another field
    // The click hits the cell that is already current, so it does not move the cursor. What is
    // checked is that keys typed right after it are not lost.
    const auto clickCurrent = [&s] {
        QTest::mouseClick(s.view()->viewport(), Qt::LeftButton, {},
                          s.view()->visualRect(s.view()->currentIndex()).center());
    };
    QCOMPARE(s.view()->currentIndex(), s.model()->index(0, 0));
    clickCurrent();
    type("10000");
    QCOMPARE(s.cell(0, 0), QStringLiteral("10.000,00"));
    QCOMPARE(s.view()->currentIndex(), s.model()->index(0, 1));
    clickCurrent();
    type("01062015");
    QCOMPARE(s.cell(0, 1), QStringLiteral("01.06.2015"));
    QVERIFY(o.messages.shown.isEmpty());
}

void TestClaimFrames::refusedDateKeepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row gives the typed date and the one message expected for it.
    QTest::newRow("before 1990") << "01.01.1989"
                                 << "Tarih bilgisini yanlış girdiniz!";
    QTest::newRow("no such day") << "30.02.2015"
                                 << "Tarih bilgisini yanlış girdiniz!";
    // Day and month only, with no year.
    QTest::newRow("without year") << "0103"
                                  << "Lütfen tarih bilgisini tam olarak giriniz.";
}

void TestClaimFrames::refusedDateKeepsWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04904"), QDate(2016, 7, 1));
    // On this screen column 1 is Faiz B.T., the first date column.
    Screen s(o, QStringLiteral("04904"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    type("500");
    type(typed);
    QCOMPARE(o.messages.shown, QStringList{message});
    // The cursor stays on the refused cell, and the focused editor still holds the text exactly as
    // it was typed.
    QCOMPARE(s.view()->currentIndex(), s.model()->index(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed);
    // Nothing reached the row's Tip_fbt in the sheet.
    QVERIFY(s.model()->sheet().row(0).isEmpty(QStringLiteral("Tip_fbt")));

    // Corrected in place, it goes in.
    editor->clear();
    type("01.07.2015");
    QCOMPARE(s.cell(0, 1), QStringLiteral("01.07.2015"));
    // Still one message: the corrected date raised none.
    QCOMPARE(o.messages.shown.size(), 1);
}

void TestClaimFrames::duplicateIsToldAndKept()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04903"), QDate(2016, 7, 1));
    Screen s(o, QStringLiteral("04903"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Tutar, Önceki Faiz, Sevk T., Faiz Tip, İhtar Tutarı.
    const auto item = [](const QString& amount) {
        type(amount);
        type("100");
        type("01.07.2015");
        type("Akdi");
        type("20");
        type("15");
    };
    item("5000");
    item("7000");
    // The third item repeats the first, so storing it is refused.
    item("5000");
    QCOMPARE(o.messages.shown, QStringList{QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur.")});
    // The cursor is back on the refused item; what was typed is there, unsaved.
    QCOMPARE(s.view()->currentIndex().row(), 2);
    QCOMPARE(s.cell(2, 0), QStringLiteral("5.000,00"));
    QCOMPARE(s.cell(2, 1), QStringLiteral("100,00"));
    QCOMPARE(s.cell(2, 2), QStringLiteral("5,00"));  // the BSMV of the earlier interest
    // The item is in the sheet but not in the table, as the table count of 2 shows.
    QVERIFY(s.model()->sheet().isPending(2));
    QCOMPARE(o.count("select count(*) from tip04903"), 2);
    QCOMPARE(s.cell(0, 0), QStringLiteral("5.000,00"));
    QCOMPARE(s.cell(1, 0), QStringLiteral("7.000,00"));

    // Esc takes the refused item back; nothing else changes.
    press(Qt::Key_Escape);
    QCOMPARE(s.model()->sheet().count(), 2);
    QCOMPARE(o.count("select count(*) from tip04903"), 2);
    picture(&s.window, QStringLiteral("claims-duplicate"));
}

void TestClaimFrames::deleteAsksFirst()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04904"), QDate(2016, 7, 1));
    // One stored item before the screen opens, so the grid shows it plus the empty row.
    o.db().exec(
        "insert into tip04904 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_aciklama) "
        "values (?, ?, ?, ?, ?, ?)",
        {sira, 750.0, QDate(2016, 1, 1), 1, 9.0, QStringLiteral("OCAK")});
    Screen s(o, QStringLiteral("04904"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    QCOMPARE(s.model()->rowCount(), 2);

    // The reply the recorded message box gives to its next question; false means the user says no.
    o.messages.answers = {false};
    press(Qt::Key_F5);
    // The question is asked once and, being refused, deletes nothing.
    QCOMPARE(o.messages.asked, QStringList{QStringLiteral("Kayıt silinecek ...")});
    QCOMPARE(o.count("select count(*) from tip04904"), 1);

    // With a yes queued, F2 deletes the stored item.
    o.messages.answers = {true};
    press(Qt::Key_F2);
    QCOMPARE(o.count("select count(*) from tip04904"), 0);
    // An empty table keeps its empty row for a new item.
    QCOMPARE(s.model()->rowCount(), 1);
    // The empty row is row 0 once no item is left.
    QCOMPARE(s.model()->blankRow(), 0);
}

void TestClaimFrames::commissionTickedWithTheSpaceBar()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("04901"), QDate(2016, 7, 1));
    Screen s(o, QStringLiteral("04901"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // Tutar, Tanzim T., Vade T., Faiz Tip, Protesto: then the tick.
    type("10000");
    type("01.01.2015");
    type("01.07.2015");
    type("Akdi");
    // An empty Enter keeps the Oran that choosing the interest type filled in.
    type("");  // "Oran" as given
    type("25");
    // Enter after Protesto skips the computed İşlemiş Faiz and lands on the tick column 7.
    QCOMPARE(s.view()->currentIndex().column(), 7);
    QCOMPARE(s.cell(0, 8), QString());
    // Space toggles the tick: ticked shows 30,00 under Komisyon, and unticking clears it again.
    press(Qt::Key_Space);
    QCOMPARE(s.model()->index(0, 7).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(s.cell(0, 8), QStringLiteral("30,00"));
    press(Qt::Key_Space);
    QCOMPARE(s.cell(0, 8), QString());
    // A third Space leaves the item ticked. Enter then moves to Kefil, where Space ticks that too,
    // and Enter on the last column stores the item.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    press(Qt::Key_Space);  // "Kefil"
    press(Qt::Key_Return);
    const db::Row stored =
        o.db().first("select Tip_durum, Tip_komisyon, Tip_kefil, Tip_protesto, Tip_faiz from tip04901");
    // A ticked item is stored with Tip_durum "T".
    QCOMPARE(stored.text("Tip_durum"), QStringLiteral("T"));
    QCOMPARE(stored.real("Tip_komisyon"), 30.0);
    QVERIFY(stored.flag("Tip_kefil"));
    QCOMPARE(stored.real("Tip_protesto"), 25.0);
    QCOMPARE(stored.real("Tip_faiz"), 1800.0);  // 18 % for a year
    picture(&s.window, QStringLiteral("claims-commission"));
}

void TestClaimFrames::insertedJudgmentItem()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("05301"), QDate(2016, 7, 1));
    // Two creditors, and the stored item belongs to the second, so an inserted item copying the
    // current row's creditor shows MEHMET ÖZ.
    fx::creditor(o.db(), sira, QStringLiteral("AHMET YILMAZ"));
    const int mehmet = fx::creditor(o.db(), sira, QStringLiteral("MEHMET ÖZ"));
    o.db().exec(
        "insert into tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_fbt, Tip_faiztip, "
        "Tip_oran, Tip_faiz) values (?, ?, ?, ?, ?, ?, ?, ?)",
        {sira, mehmet, 1, 10000.0, QDate(2015, 7, 1), 1, 9.0, 900.0});
    Screen s(o, QStringLiteral("05301"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));

    // F3: a new item above the current one, for the same creditor.
    press(Qt::Key_F3);
    QCOMPARE(s.model()->sheet().count(), 2);
    QCOMPARE(s.view()->currentIndex().row(), 0);
    QCOMPARE(s.cell(0, 0), QStringLiteral("MEHMET ÖZ"));
    // The stored item has moved down to row 1; column 2 is Tutar.
    QCOMPARE(s.cell(1, 2), QStringLiteral("10.000,00"));
    // Left untouched, it goes away again.
    press(Qt::Key_Down);
    QCOMPARE(s.model()->sheet().count(), 1);
    QCOMPARE(s.view()->currentIndex().row(), 0);

    // Typed without a claim type it is not saved, silently; the cursor stays.
    press(Qt::Key_F3);
    // Two steps right from Alacaklı Adı reach Tutar.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    type("750");
    // Leaving an item with no Alacak Tipi is refused without a message: the cursor stays on row 0
    // and the table still has one row.
    press(Qt::Key_Down);
    QCOMPARE(s.view()->currentIndex().row(), 0);
    QVERIFY(o.messages.shown.isEmpty());
    QCOMPARE(o.count("select count(*) from tip05301"), 1);
    // With one, it is.
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    QCOMPARE(s.view()->currentIndex(), s.model()->index(0, 1));
    type("Asıl");
    QCOMPARE(s.cell(0, 1), QStringLiteral("Asıl Alacak"));
    // With a claim type set, leaving stores the item, and MEHMET ÖZ now has two.
    press(Qt::Key_Down);
    QCOMPARE(o.count("select count(*) from tip05301 where Tip_alacakliadi = ?", {mehmet}), 2);
}

void TestClaimFrames::screenOfEachType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("captions");  // of the first grid
    const auto add = [](const char* type, const char* screen, const QStringList& captions) {
        QTest::newRow(type) << QString::fromLatin1(type) << QString::fromLatin1(screen) << captions;
    };
    // Shared by 04901 and 15301. The unnamed eighth caption is the tick column.
    const QStringList bills{"Tutar", "Tanzim T.", "Vade T.", "Faiz Tip", "Oran", "Protesto", "İşlemiş Faiz", "",
                            "Komisyon", "Kefil"};
    add("04901", "TFrame04901_", bills);
    add("04902", "TFrame04902_", {"Tutar", "Fatura T.", "Faiz B.T.", "Faiz Tip", "Oran", "İşlemiş Faiz", "İhtar"});
    add("04903", "TFrame04903_",
        {"Tutar", "Önceki Faiz", "Önceki BSMV", "Sevk T.", "Faiz Tip", "Oran", "İşlemiş Faiz", "BSMV", "İhtar Tutarı"});
    // Several types share a screen: 05101 uses TFrame04904_, 05001 uses 04905, 15201 uses 05301,
    // and 15301 uses 16301.
    add("05101", "TFrame04904_", {"Tutar", "Faiz B.T.", "Faiz Tip", "Oran", "İşlemiş Faiz", "Açıklama"});
    add("05001", "TFrame04905_", {"Tutar", "Tarih", "Faiz B.T.", "Faiz Tip", "Oran", "İşlemiş Faiz", "Açıklama"});
    add("04907", "TFrame04907_",
        {"Tutar", "Önceki Ceza", "Önceki Ceza KDV", "Sevk T.", "Faiz Tip", "Oran", "Ceza", "Ceza KDV", "ÇTV",
         "Ceza ÇTV"});
    add("04908", "TFrame04908_", {"Telefon No", "Tutar", "Gecikme", "Faiz B.T.", "Faiz Tip", "Oran", "İşlemiş Faiz"});
    add("15201", "TFrame05301_",
        {"Alacaklı Adı", "Alacak Tipi", "Tutar", "Vade T.", "Faiz Tipi", "Oran", "İşlemiş Faiz"});
    add("15301", "TFrame16301_", bills);
    // These screens have no grid, so an empty caption list leads to a grid count of 0 below.
    add("05601", "TFrame00000_", {});
    add("00001", "TFrame00000_", {});
    add("04900", "", {});  // a heading of the type list: no screen
}

void TestClaimFrames::screenOfEachType()
{
    QFETCH(QString, type);
    QFETCH(QString, screen);
    QFETCH(QStringList, captions);
    Office o;
    const qint64 sira = fx::file(o.db(), type, QDate(2016, 7, 1));
    const int creditor = fx::creditor(o.db(), sira, QStringLiteral("AHMET YILMAZ"));
    // One item in every claim table, so that each screen shows a row.
    for (const char* t :
         {"tip04901", "tip04902", "tip04903", "tip04904", "tip04905", "tip04907", "tip04908", "tip16301", "tip16302"})
        o.db().exec(QStringLiteral("insert into %1 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz) "
                                   "values (?, ?, ?, ?, ?, ?)")
                        .arg(QString::fromLatin1(t)),
                    {sira, 10000.0, QDate(2015, 7, 1), 1, 12.0, 1200.0});
    // This item uses interest type 6 instead of 1. For 15201 the Oran column is then not editable,
    // while every other type's item leaves it editable.
    o.db().exec(
        "insert into tip05301 (Tip_sira, Tip_alacakliadi, Tip_alacaktip, Tip_alacak, Tip_fbt, Tip_faiztip, "
        "Tip_oran, Tip_faiz) values (?, ?, ?, ?, ?, ?, ?, ?)",
        {sira, creditor, 1, 10000.0, QDate(2015, 7, 1), 6, 9.0, 900.0});

    Screen s(o, type, sira);
    // A type with no screen leaves `frame` null, and the test ends after checking that.
    if (screen.isEmpty()) {
        QVERIFY(!s.frame);
        QVERIFY(o.messages.shown.isEmpty());  // the editor tells the user
        return;
    }
    QVERIFY(s.frame);
    QCOMPARE(QString::fromLatin1(s.frame->metaObject()->className()), "icra::claims::ui::" + screen);
    // For example "TFrame04904_" → mid(6) "04904_" → "Frame04904_1".
    QCOMPARE(s.frame->objectName(), "Frame" + screen.mid(6) + "1");
    // Two grids for TFrame16301_, none where no captions are given, and one otherwise.
    QCOMPARE(s.frame->grids().size(), std::size_t(screen == "TFrame16301_" ? 2 : captions.isEmpty() ? 0 : 1));
    if (captions.isEmpty())
        return;
    QStringList shown;
    for (int c = 0; c < s.model()->columnCount(); ++c)
        shown << s.model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, captions);

    // The stored item, as the user sees it: amounts with separators, the
    // fixed-rate "Oran" typed, the computed columns not.
    QCOMPARE(s.model()->rowCount(), 2);
    const int tutar = static_cast<int>(captions.indexOf("Tutar"));
    const int oran = static_cast<int>(captions.indexOf("Oran"));
    // 04907 names its interest column "Ceza".
    const int faiz = static_cast<int>(captions.indexOf(type == "04907" ? "Ceza" : "İşlemiş Faiz"));
    QCOMPARE(s.cell(0, tutar), QStringLiteral("10.000,00"));
    QCOMPARE(s.frame->grids().front()->footer()->textOf(tutar), QStringLiteral("10.000,00"));
    QVERIFY(!(s.model()->flags(s.model()->index(0, faiz)) & Qt::ItemIsEditable));
    QCOMPARE(bool(s.model()->flags(s.model()->index(0, oran)) & Qt::ItemIsEditable), type != "15201");
    if (type == "15201")
        QCOMPARE(s.cell(0, 0), QStringLiteral("AHMET YILMAZ"));
    picture(&s.window, "claims-" + screen.toLower());
}

void TestClaimFrames::leavingTheScreenSaves()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("16301"), QDate(2016, 7, 1));
    Screen s(o, QStringLiteral("16301"), sira);
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    // A cheque in the lower grid: Tutar, Seri No, Keşide T., İbraz T. (fbt).
    s.view(1)->setFocus();
    s.view(1)->goToStart();
    type("2500");
    type("A-123");
    type("01.06.2015");
    // The last value is typed without Enter, so the cheque is still unsaved and the table count is
    // 0.
    type("01.07.2015", Qt::Key_unknown);
    QCOMPARE(s.cell(0, 6, 1), QStringLiteral("250,00"));  // the compensation
    QCOMPARE(o.count("select count(*) from tip16302"), 0);
    // To the other grid: the cheque is saved.
    s.view(0)->setFocus();
    settle();
    QCOMPARE(o.count("select count(*) from tip16302 where Tip_sira = ?", {sira}), 1);
    const db::Row cheque = o.db().first("select Tip_serino, Tip_fbt from tip16302");
    QCOMPARE(cheque.text("Tip_serino"), QStringLiteral("A-123"));
    QCOMPARE(cheque.date("Tip_fbt"), QDate(2015, 7, 1));
    // A bill, then out of the screen: the bill is saved.
    type("3000", Qt::Key_unknown);
    s.outside->setFocus();
    settle();
    QCOMPARE(o.count("select count(*) from tip16301 where Tip_sira = ?", {sira}), 1);
    QVERIFY(o.messages.shown.isEmpty());
}

void TestClaimFrames::informationWindow()
{
    Office o;
    const qint64 sira = fx::file(o.db(), QStringLiteral("16301"), QDate(2016, 7, 1));
    // A ticked bill and a cheque with compensation 250; the strings looked for in the print below
    // come from these rows.
    o.db().exec(
        "insert into tip16301 (Tip_sira, Tip_alacak, Tip_tanzim, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, "
        "Tip_durum, Tip_komisyon) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {sira, 10000.0, QDate(2015, 1, 1), QDate(2015, 7, 1), 1, 12.0, 1200.0, QStringLiteral("T"), 30.0});
    o.db().exec(
        "insert into tip16302 (Tip_sira, Tip_alacak, Tip_serino, Tip_keside, Tip_fbt, Tip_faiztip, Tip_oran, "
        "Tip_faiz, Tip_tazminat) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {sira, 2500.0, QStringLiteral("C-77"), QDate(2015, 6, 1), QDate(2015, 7, 1), 1, 12.0, 300.0, 250.0});

    TFormAlacakBilgileri w(o.session, sira);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Alacak Bilgileri"));
    QVERIFY(w.frame());
    QCOMPARE(w.frame()->grids().size(), std::size_t(2));
    for (ClaimGrid* g : w.frame()->grids()) {
        // Read-only: there is no empty row, and no cell is editable or checkable.
        QCOMPARE(g->model()->rowCount(), 1);  // no empty row for a new item
        for (int c = 0; c < g->model()->columnCount(); ++c)
            QVERIFY(!(g->model()->flags(g->model()->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
    }
    // Disabled here because no opener has been set at this point; `again`, built while one is set,
    // has it enabled.
    QVERIFY(!w.faizDetayButton()->isEnabled());
    QVERIFY(w.yazdirButton()->isEnabled());
    QCOMPARE(w.cikisButton()->text().remove('&'), QStringLiteral("Çıkış"));

    // Nothing is deleted or copied here.
    o.messages.answers = {true};
    press(Qt::Key_F5);
    press(Qt::Key_F4);
    QVERIFY(o.messages.asked.isEmpty());
    QCOMPARE(o.count("select count(*) from tip16301"), 1);

    const QString doc = w.printDocument();
    for (const char* expected :
         {"Alacak Bilgileri", "Tanzim T.", "Keşide T.", "10.000,00", "2.500,00", "C-77", "250,00", "&#10003;"})
        QVERIFY2(doc.contains(QString::fromUtf8(expected)), expected);
    picture(&w, QStringLiteral("claims-alacakbilgileri"));
    // Renders the HTML at 1000 pixels wide onto a white image 10 pixels taller than the laid-out
    // document, only when ICRA_PICTURES is set.
    if (const QString folder = qEnvironmentVariable("ICRA_PICTURES"); !folder.isEmpty()) {
        QTextDocument printed;
        printed.setHtml(doc);
        printed.setTextWidth(1000);
        QImage page(1000, int(printed.size().height()) + 10, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        printed.drawContents(&painter);
        page.save(QDir(folder).filePath(QStringLiteral("claims-yazdir.png")));
    }

    // Escape closes the window.
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());

    // "Faiz Detay" opens what it was handed.
    qint64 opened = 0;
    // The opener is static and captures the local `opened` by reference, so it is cleared again
    // once `again` has used it.
    TFormAlacakBilgileri::setInterestDetailOpener([&opened](QWidget*, qint64 key) { opened = key; });
    TFormAlacakBilgileri again(o.session, sira);
    QVERIFY(again.faizDetayButton()->isEnabled());
    again.faizDetayButton()->click();
    QCOMPARE(opened, sira);
    TFormAlacakBilgileri::setInterestDetailOpener({});

    // The eviction types show the rent screen here.
    const qint64 eviction = fx::file(o.db(), QStringLiteral("05601"), QDate(2016, 7, 1));
    TFormAlacakBilgileri rent(o.session, eviction);
    QCOMPARE(QString::fromLatin1(rent.frame()->metaObject()->className()),
             QStringLiteral("icra::claims::ui::TFrame04904_"));
}

QTEST_MAIN(TestClaimFrames)
#include "tst_claimframes.moc"
