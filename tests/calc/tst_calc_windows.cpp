// The windows of the calculation on the offscreen platform: the discount
// window, the initial costs window and the account table window.
// ICRA_PICTURES=folder saves a picture of each.

#include "testdb.h"
#include "uitools.h"

#include "calc/ui/accountcard.h"
#include "calc/ui/amountedit.h"
#include "calc/ui/calcwindows.h"
#include "calc/ui/tformharclary.h"
#include "calc/ui/tfrmhesapnakli.h"
#include "calc/ui/tfrmiskonto.h"
#include "calcfixtures.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"
#include "shell/ui/tfrmicra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace icra;
using namespace icra::calc;
using namespace icra::calc::ui;
using icra::calc::test::D;
using icra::calc::test::M;

// Drives the discount, initial costs and account table windows against one SQLite test database,
// opened once in initTestCase with a Session dated 1 January 2017. Each test adds its own file
// through addFile, which also writes a tip04905 row and two icradavali rows. The test then opens a
// window, types or calls its button slots, and checks both the widgets and the stored rows. The
// database is shared by all tests, so rows from earlier tests remain, and each check filters by
// the file key or clears a table first.
class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void discountOfANewUnitFile();
    void discountFieldsByFile_data();
    void discountFieldsByFile();
    void initialCostsEditedAndRewritten();
    void accountTable();
    void handedToTheMainWindow();

private:
    // Created in initTestCase and kept for every test. The picture helper and the windows read and
    // write through it.
    std::unique_ptr<icra::test::TestDb> t_;
    // Connects again to t_'s database, so the windows and the test queries see the same rows.
    std::unique_ptr<shell::Session> session_;
};

namespace {

void picture(QWidget* w, const QString& name)
{
    // Without the variable no picture is taken. Pending events are processed first, so the window
    // is painted before it is saved.
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    icra::test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

void press(QWidget* w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    // QVERIFY in a void helper only returns from the helper, so a failed activation does not stop
    // the calling test.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Opens the editor of a grid cell (becoming current may have opened it already).
QWidget* openEditor(QTableView* grid, const QModelIndex& index)
{
    grid->setCurrentIndex(index);
    QWidget* focus = QApplication::focusWidget();
    // If focus is not already inside the grid's viewport, no editor is open yet, so edit opens
    // one. The returned widget is whatever then holds focus.
    if (!focus || !grid->viewport()->isAncestorOf(focus))
        grid->edit(index);
    return QApplication::focusWidget();
}

qint64 addFile(db::Database& db, QDate filed, const QString& currency = QStringLiteral("TL"))
{
    // Non-TL files get an Icra_dovizkuru of 3.5 and TL files 0.
    const qint64 sira = db.insertReturningId(
        "insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_dovizkuru, Icra_durum, "
        "Icra_tahsilharci) values (?, ?, ?, ?, ?, ?)",
        "Icra_sira",
        {QStringLiteral("04905"), filed, currency, currency == QLatin1String("TL") ? 0.0 : 3.5, QStringLiteral("0"),
         QStringLiteral("0")});
    // One row of 10 000 with 450 in Tip_faiz, dated six months before filing. The account table
    // test expects 10.000,00 and a total of 10.450,00 from it.
    db.exec("insert into tip04905 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz, Tip_aciklama) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {sira, 10000.0, filed.addMonths(-6), 6, 9.0, 450.0, QStringLiteral("FATURA")});
    db.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 1});
    db.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)", {sira, 2});
    return sira;
}

}  // namespace

void TestWindows::initTestCase()
{
    // The Turkish locale gives dot grouping and comma decimals, which the expected texts and typed
    // amounts rely on.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    t_ = icra::test::TestDb::make(QStringLiteral("sqlite"));
    session_ = std::make_unique<shell::Session>();
    session_->setConnection(t_->connectAgain());
    session_->AccountDate = D(2017, 1, 1);
    session_->CalculationDate = session_->AccountDate;
}

void TestWindows::discountOfANewUnitFile()
{
    auto& db = session_->db();
    const qint64 sira = addFile(db, D(2016, 1, 1));
    {
        // Nothing typed: "Tamam" stores nothing.
        TFrmIskonto w(*session_, sira);
        w.show();
        // tamam runs without activating the window. With every field empty, no iskonto row is
        // written.
        w.tamam();
        QCOMPARE(db.scalar("select count(*) from iskonto where Iskonto_sira = ?", {sira}).toInt(), 0);
    }
    {
        TFrmIskonto w(*session_, sira);
        showActive(&w);
        QVERIFY(w.liraField()->isVisible());
        QVERIFY(!w.oldLiraField()->isVisible());
        QVERIFY(!w.foreignField()->isVisible());
        w.liraField()->setFocus();
        icra::test::typeText(w.liraField(), QStringLiteral("1.250,5"));
        press(w.liraField(), Qt::Key_Return);  // Enter moves on, the window stays
        QVERIFY(w.isVisible());
        QVERIFY(!w.liraField()->hasFocus());
        picture(&w, QStringLiteral("indirim"));
        w.tamam();
        QVERIFY(!w.isVisible());
    }
    // The typed 1.250,5 is stored in Iskonto_tutarytl as 1250.5, and Iskonto_tutar stays null.
    const auto row = db.first("select Iskonto_tutarytl, Iskonto_tutar from iskonto where Iskonto_sira = ?", {sira});
    QCOMPARE(row.real("Iskonto_tutarytl"), 1250.5);
    QVERIFY(row.isNull("Iskonto_tutar"));
    {
        // Esc leaves the stored discount as it was.
        TFrmIskonto w(*session_, sira);
        w.show();
        // Reopened, the field shows the stored amount with two decimals.
        QCOMPARE(w.liraField()->text(), QStringLiteral("1.250,50"));
        w.liraField()->selectAll();
        icra::test::typeText(w.liraField(), QStringLiteral("99"));
        press(w.liraField(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(db.scalar("select Iskonto_tutarytl from iskonto where Iskonto_sira = ?", {sira}).toDouble(), 1250.5);
}

void TestWindows::discountFieldsByFile_data()
{
    QTest::addColumn<QDate>("filed");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("oldLira");
    QTest::addColumn<bool>("foreign");
    // Files filed before 2005 show the old-lira field in place of the lira field, and any currency
    // but TL adds the foreign field. The mark row needs both.
    QTest::newRow("old-unit lira file") << D(2004, 3, 1) << "TL" << true << false;
    QTest::newRow("dollar file") << D(2016, 3, 1) << "USD" << false << true;
    QTest::newRow("old-unit mark file") << D(2001, 3, 1) << "DM" << true << true;
}

void TestWindows::discountFieldsByFile()
{
    QFETCH(QDate, filed);
    QFETCH(QString, currency);
    QFETCH(bool, oldLira);
    QFETCH(bool, foreign);
    auto& db = session_->db();
    const qint64 sira = addFile(db, filed, currency);
    TFrmIskonto w(*session_, sira);
    showActive(&w);
    QCOMPARE(w.liraField()->isVisible(), !oldLira);
    QCOMPARE(w.oldLiraField()->isVisible(), oldLira);
    QCOMPARE(w.foreignField()->isVisible(), foreign);
    AmountEdit* lira = oldLira ? w.oldLiraField() : w.liraField();
    // The old-lira field takes no decimals and the lira field two. The foreign field has none.
    QCOMPARE(lira->decimals(), oldLira ? 0 : 2);
    QCOMPARE(w.foreignField()->decimals(), 0);
    picture(&w, QStringLiteral("indirim-") + QTest::currentDataTag());

    lira->setFocus();
    icra::test::typeText(lira, QStringLiteral("1500000,75"));  // no decimals where the field has none
    if (foreign) {
        // Enter moves focus on to the foreign field.
        press(lira, Qt::Key_Return);
        QVERIFY(w.foreignField()->hasFocus());
        icra::test::typeText(w.foreignField(), QStringLiteral("40"));
    }
    w.tamam();
    const auto row = db.first("select Iskonto_tutar, Iskonto_tutarytl, Iskonto_tutarxx from iskonto where Iskonto_sira = ?",
                              {sira});
    // Where the field has no decimals the comma is dropped, so 1500000,75 becomes 150 000 075. The
    // lira field keeps 1 500 000.75.
    QCOMPARE(row.real(oldLira ? "Iskonto_tutar" : "Iskonto_tutarytl"), oldLira ? 150000075.0 : 1500000.75);
    QCOMPARE(row.isNull("Iskonto_tutarxx"), !foreign);
    if (foreign)
        QCOMPARE(row.real("Iskonto_tutarxx"), 40.0);
}

void TestWindows::initialCostsEditedAndRewritten()
{
    auto& db = session_->db();
    const qint64 sira = addFile(db, D(2016, 1, 1));
    const QString insert = QStringLiteral(
        "insert into icrailkmasraf (Ilkmasraf_sira, Ilkmasraf_tutar, Ilkmasraf_aciklama) values (?, ?, ?)");
    db.exec(insert, {sira, 27.70, QStringLiteral("BAŞVURU HARCI")});
    db.exec(insert, {sira, 0.0, QStringLiteral("BARO PULU")});
    db.exec(insert, {sira, 1234.5, QStringLiteral("POSTA GİDERİ")});

    TFormHarclary w(*session_, sira);
    showActive(&w);
    QStandardItemModel* m = w.model();
    QCOMPARE(m->rowCount(), 2);  // rows of 0 are not listed
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("1.234,50"));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Posta gideri"));
    // The zero row adds nothing: 27.70 + 1 234.50 = 1 262.20.
    QCOMPARE(w.sumLabel()->text().trimmed(), QStringLiteral("1.262,20"));
    picture(&w, QStringLiteral("harclar"));

    // A new amount typed into the first row, Enter: stored, the sum follows.
    QTableView* grid = w.grid();
    grid->setFocus();
    // For the amount column the focused editor must be an AmountEdit.
    auto* editor = qobject_cast<AmountEdit*>(openEditor(grid, m->index(0, 0)));
    QVERIFY(editor);
    icra::test::typeText(editor, QStringLiteral("30,25"));
    press(editor, Qt::Key_Return);
    QCOMPARE(db.scalar("select Ilkmasraf_tutar from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                       {sira, QStringLiteral("BAŞVURU HARCI")})
                 .toDouble(),
             30.25);
    // 30.25 replaces 27.70: 1 262.20 − 27.70 + 30.25 = 1 264.75.
    QCOMPARE(w.sumLabel()->text().trimmed(), QStringLiteral("1.264,75"));

    // A name chosen for the second row, left open: "Çıkış" stores it and sums the costs.
    auto* names = qobject_cast<QComboBox*>(openEditor(grid, m->index(1, 1)));
    QVERIFY(names);
    // The combo lists the shown names, while the row is stored under the stored form, EVRAK
    // GİDERİ.
    names->setCurrentIndex(names->findText(QStringLiteral("Evrak gideri")));
    // cikis commits the editor still open. The rename leaves the sum at 1 264.75.
    w.cikis();
    QCOMPARE(db.scalar("select count(*) from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                       {sira, QStringLiteral("EVRAK GİDERİ")})
                 .toInt(),
             1);
    QCOMPARE(w.module().figures.InitialCosts, M("1264.75"));

    // "Tazele": the seven rows of the filing date's fees instead of the old ones.
    w.show();
    w.tazele();
    QCOMPARE(db.scalar("select count(*) from icrailkmasraf where Ilkmasraf_sira = ?", {sira}).toInt(), 7);
    QCOMPARE(db.scalar("select count(*) from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_aciklama = ?",
                       {sira, QStringLiteral("EVRAK GİDERİ")})
                 .toInt(),
             1);
    // The grid shows the new rows: the fees with an amount and, as empty rows
    // to type into, those the delivered data does not know for the date.
    const int positive =
        db.scalar("select count(*) from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_tutar > 0", {sira}).toInt();
    const int unknown =
        db.scalar("select count(*) from icrailkmasraf where Ilkmasraf_sira = ? and Ilkmasraf_tutar is null", {sira}).toInt();
    QVERIFY(positive > 0);
    // Rows with amount 0 stay unlisted, so the grid holds exactly the positive and the null
    // amounts.
    QCOMPARE(m->rowCount(), positive + unknown);
}

void TestWindows::accountTable()
{
    auto& db = session_->db();
    const qint64 a = addFile(db, D(2016, 1, 1));
    const qint64 b = addFile(db, D(2016, 6, 1));
    // Earlier tests on the shared database may have left rows here. After clearing, the only row
    // belongs to file b.
    db.exec("delete from icrahesaptablosu");
    db.exec("insert into icrahesaptablosu (Hesap_sira, Hesap_tarihi, Hesap_tahsilharcorani, Hesap_haricentahsil) "
            "values (?, ?, ?, ?)",
            {b, D(2018, 3, 1), 3.6, QVariant()});

    // One window for the whole run.
    TFrmHesapNakli w(*session_);
    // The file must be set before showing, because the figure list is built on show.
    w.setCurrentFile(a);
    showActive(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Hesap Tablosu"));
    // The figure list of the file, computed on show.
    QTableWidget* figures = w.figureList();
    QVERIFY(figures->rowCount() >= 3);
    QCOMPARE(figures->item(0, 0)->text(), QStringLiteral("Asıl Alacak"));
    QCOMPARE(figures->item(0, 1)->text(), QStringLiteral("10.000,00"));
    QCOMPARE(figures->item(0, 2)->text(), QStringLiteral("TL"));
    QCOMPARE(figures->item(figures->rowCount() - 1, 0)->text(), QStringLiteral("TAKİP TOPLAMI"));
    QCOMPARE(figures->item(figures->rowCount() - 1, 1)->text(), QStringLiteral("10.450,00"));

    // Every row of the table, whatever its file.
    QCOMPARE(w.cardCount(), 1);
    QCOMPARE(w.card(0)->dateField()->value(), D(2018, 3, 1));
    // Rate 3.6 shows as "Haciz yok", and a null Hesap_haricentahsil shows as an unchecked box.
    QCOMPARE(w.card(0)->rateField()->currentText(), QStringLiteral("Haciz yok"));
    QVERIFY(!w.card(0)->outsideField()->isChecked());

    // "Yeni Hesap": a card to fill in; stored as the current file's row once changed.
    w.yeniHesap();
    // The new card becomes current with focus on its date, yet nothing is written until a field
    // changes.
    QCOMPARE(w.cardCount(), 2);
    QCOMPARE(w.currentCard(), 1);
    AccountCard* card = w.card(1);
    QVERIFY(card->dateField()->hasFocus());
    QCOMPARE(db.scalar("select count(*) from icrahesaptablosu").toInt(), 1);
    card->rateField()->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would. Index 2 is stored as rate 9.0.
    emit card->rateField()->activated(2);
    card->outsideField()->click();
    picture(&w, QStringLiteral("hesap-tablosu"));
    // Both changes wrote to a single new row of file a.
    QCOMPARE(db.scalar("select count(*) from icrahesaptablosu where Hesap_sira = ?", {a}).toInt(), 1);
    const auto row = db.first(
        "select Hesap_tahsilharcorani, Hesap_haricentahsil from icrahesaptablosu where Hesap_sira = ?", {a});
    QCOMPARE(row.real("Hesap_tahsilharcorani"), 9.0);
    QVERIFY(row.flag("Hesap_haricentahsil"));

    // Shown again for another file: the rows read afresh (the new one first
    // now, by file), the same row current.
    w.hide();
    w.setCurrentFile(b);
    w.show();
    QCOMPARE(w.cardCount(), 2);
    // Rows are ordered by file, so a's row, added after b's, now comes first, and index 0 stays
    // current.
    QCOMPARE(w.currentCard(), 0);
    QCOMPARE(w.card(0)->stored().Hesap_sira, a);
    QCOMPARE(w.module().currentFile(), b);

    // "Sil": the current row goes at once, without a question.
    icra::test::RecordingMessages messages;
    w.sil();
    QCOMPARE(w.cardCount(), 1);
    QVERIFY(messages.asked.isEmpty());
    QCOMPARE(db.scalar("select count(*) from icrahesaptablosu where Hesap_sira = ?", {a}).toInt(), 0);
    QCOMPARE(db.scalar("select count(*) from icrahesaptablosu").toInt(), 1);
}

void TestWindows::handedToTheMainWindow()
{
    icra::test::TempSettings settings;
    shell::Tfrmicra main(*session_);
    // Until installCalcWindows runs, the main window lacks the Indirim command.
    QVERIFY(!main.hasCommand(shell::Cmd::Indirim));
    TFrmHesapNakli* accountTable = installCalcWindows(main, *session_);
    QVERIFY(main.hasCommand(shell::Cmd::Indirim));
    QVERIFY(main.hasCommand(shell::Cmd::IlkMasraflar));
    QVERIFY(accountTable);
    // The account table window is parented to the main window and stays hidden until it is opened.
    QCOMPARE(accountTable->parent(), &main);
    QVERIFY(!accountTable->isVisible());
}

// The windows need a full QApplication, unlike the GUI-less money and rates tests.
QTEST_MAIN(TestWindows)
#include "tst_calc_windows.moc"
