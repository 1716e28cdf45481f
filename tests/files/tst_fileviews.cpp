// The search and editor views in the main window, as a user goes through
// them: "Yeni", the header fields, parties typed into the empty cards,
// "Tamam", the search, "Sil"; the field rules of the header; "Vazgeç" and
// closing the window during entry.
//
// Set ICRA_PICTURES to a folder to get pictures of the two views.

#include "testdb.h"
#include "uitools.h"

#include "files/filecodes.h"
#include "files/filerecord.h"
#include "files/ui/filepartycards.h"
#include "files/ui/fileviews.h"
#include "files/ui/searchresultmodel.h"
#include "files/ui/tframearabul_.h"
#include "files/ui/tframeicrakayit_.h"
#include "files/ui/tfrmibanicra.h"
#include "shell/session.h"
#include "shell/ui/datefield.h"
#include "shell/ui/tfrmicra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace icra;
using namespace icra::files;
using namespace icra::files::ui;

class TestFileViews : public QObject {
    Q_OBJECT

private slots:
    void newFileSavedFoundAndDeleted();
    void headerFieldRules();
    void cancellingAndClosingRemoveTheNewFile();
    void officeWithoutAccountSavesOnceItIsEntered();
    void searchListFromTheKeyboard();

private:
    test::TempSettings settings_;
};

namespace {

struct Fixture {
    std::unique_ptr<test::TestDb> t = test::TestDb::make(QStringLiteral("sqlite"));
    shell::Session session;
    std::unique_ptr<shell::Tfrmicra> window;
    FileViews views;

    Fixture()
    {
        session.setConnection(t->connectAgain());
        session.AccountDate = session.CalculationDate = QDate::currentDate();
        db::Database& db = session.db();
        db.exec("delete from sayac");
        db.exec("insert into sayac (Sayac_calismayili, Sayac_foyno) values (?, ?)", {2024, 17});
        db.exec("insert into avukat (Avukat_adi, Avukat_durum) values (?, ?)", {QStringLiteral("AV. DENİZ"), true});
        db.exec("insert into IbanIcra (Iban_IcraDairesiAdi, Iban_IcraDairesiNo, Iban_HesapNo, Iban_SubeAdi) "
                "values (?, ?, ?, ?)",
                {QStringLiteral("ANKARA"), 3, QStringLiteral("TR330006100519786457841326"), QStringLiteral("ŞUBE")});
        window = std::make_unique<shell::Tfrmicra>(session);
        views = installFileViews(*window, session);
        window->resize(1400, 860);
        window->show();
        QApplication::processEvents();
    }
    int files() { return session.db().scalar("select count(*) from icra").toInt(); }
};

void enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, folder + QLatin1Char('/') + name);
}

}  // namespace

void TestFileViews::newFileSavedFoundAndDeleted()
{
    test::RecordingMessages messages;
    Fixture f;
    QCOMPARE(f.window->view(), shell::View::Search);
    TFrameIcraKayit_* editor = f.views.editor;

    // "Yeni": the next office number, "Vazgeç" shown, the focus on "Föy No".
    f.window->run(shell::Cmd::Yeni);
    QCOMPARE(f.window->view(), shell::View::Editor);
    QCOMPARE(editor->foyYil()->value(), 2024);
    QCOMPARE(editor->foyNo()->text(), QStringLiteral("18"));
    QVERIFY(editor->vazgecButton()->isVisible());
    QCOMPARE(f.window->currentFile(), editor->fileKey());

    // The heading of the unjudged types selects the first type under it.
    emit editor->type()->activated(4);
    QCOMPARE(editor->type()->currentData().toString(), QStringLiteral("04901"));
    editor->officeName()->setFocus();
    test::typeText(editor->officeName(), QStringLiteral("ankara"));
    QCOMPARE(editor->officeName()->text(), QStringLiteral("ANKARA"));
    editor->officeNumber()->setText(QStringLiteral("3"));
    editor->filingDate()->setFocus();
    editor->filingDate()->setText(QStringLiteral("15.06.2015"));
    enter(editor->filingDate());
    QCOMPARE(editor->header().Icra_takiptarihi, QDate(2015, 6, 15));
    QVERIFY(editor->bk100()->hasFocus());

    // Parties typed by name into the empty cards.
    QVERIFY(editor->creditors()->emptyCard()->isVisible());
    test::typeText(editor->creditors()->emptyCard(), QStringLiteral("Işık Gıda A.Ş."));
    enter(editor->creditors()->emptyCard());
    test::typeText(editor->debtors()->emptyCard(), QStringLiteral("Çağrı Öztürk"));
    enter(editor->debtors()->emptyCard());
    QCOMPARE(editor->creditors()->list()->count(), 1);
    QCOMPARE(editor->debtors()->parties().at(0).adi, QStringLiteral("Çağrı Öztürk"));
    picture(f.window.get(), QStringLiteral("editor.png"));

    // "Tamam": saved, the overview of the file.
    const qint64 key = editor->fileKey();
    QTest::mouseClick(editor->tamamButton(), Qt::LeftButton);
    // The delivered data has no postage for 2015: the save says so and goes on.
    for (const QString& m : messages.shown)
        QVERIFY2(m.startsWith(QStringLiteral("Dosya kaydedildi; şu değerler tanımlı olmadığından")), qPrintable(m));
    QCOMPARE(f.window->view(), shell::View::Overview);
    QCOMPARE(f.window->currentFile(), key);
    QCOMPARE(f.session.db().scalar("select Icra_takiptip from icra where Icra_sira = ?", {key}).toString().trimmed(),
             QStringLiteral("04901"));

    // Found again by the creditor's name in lower case.
    f.window->switchView(shell::View::Search);
    TFrameArabul_* search = f.views.search;
    search->foyYil()->setText(QStringLiteral("2024"));
    search->creditor()->setText(QStringLiteral("ışık"));
    enter(search->creditor());
    QCOMPARE(search->model()->rowCount(), 1);
    QCOMPARE(search->footerText(), QStringLiteral("Dosya Sayısı : 1"));
    QCOMPARE(search->model()->data(search->model()->index(0, SearchResultModel::ColTip), Qt::DisplayRole).toString(),
             QStringLiteral("7  - SENEDE BAĞLI ADİ ALACAK"));
    QCOMPARE(f.window->currentFile(), key);
    search->more()->setChecked(true);
    search->grid()->horizontalHeader()->sectionClicked(SearchResultModel::ColAlacakli);
    QVERIFY(search->model()->fullNames());
    picture(f.window.get(), QStringLiteral("search.png"));

    // "Excel" writes the grid as a workbook.
    QTemporaryDir dir;
    QVERIFY(search->exportTo(dir.filePath(QStringLiteral("dosyalar.xlsx"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("dosyalar.xlsx"))).size() > 1000);
    QCOMPARE(messages.shown.last(),
             QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(dir.filePath(QStringLiteral("dosyalar.xlsx"))));

    // "Sil" after "Evet": the only file goes and the program ends.
    messages.answers = {true};
    f.window->run(shell::Cmd::Sil);
    QCOMPARE(messages.asked, QStringList{fileText::AskDeleteFile});
    QCOMPARE(f.files(), 0);
    QVERIFY(!f.window->isVisible());
}

void TestFileViews::headerFieldRules()
{
    test::RecordingMessages messages;
    Fixture f;
    f.session.db().exec("insert into kurtablosu (Kur_tarih, Kur_usd, Kur_euro, Kur_dm) values (?, ?, ?, ?)",
                        {QDate(2015, 6, 15), 2.7512, 3.0934, 1.5});
    f.window->run(shell::Cmd::Yeni);
    TFrameIcraKayit_* editor = f.views.editor;

    // A foreign currency shows the rate; without a filing date it asks for one.
    QVERIFY(!editor->rateShown());
    editor->currency()->setCurrentIndex(2);  // "Amerikan Doları"
    QVERIFY(editor->rateShown());
    editor->currency()->setFocus();
    enter(editor->currency());
    QCOMPARE(messages.shown, QStringList{fileText::EnterFilingDate});
    QVERIFY(editor->filingDate()->hasFocus());

    // With the date the rate of that day is read, and Enter goes on to the rate.
    editor->filingDate()->setText(QStringLiteral("15.06.2015"));
    enter(editor->filingDate());
    editor->currency()->setFocus();
    enter(editor->currency());
    QCOMPARE(editor->rate()->text(), QStringLiteral("2,7512"));
    QVERIFY(editor->rate()->hasFocus());

    picture(f.window.get(), QStringLiteral("editor-foreign.png"));

    // A refused date does not reach the file.
    messages.shown.clear();
    editor->filingDate()->setFocus();
    editor->filingDate()->setText(QStringLiteral("31.02.2015"));
    enter(editor->filingDate());
    QCOMPARE(messages.shown, QStringList{fileText::DateUnreadable});
    QCOMPARE(editor->header().Icra_takiptarihi, QDate(2015, 6, 15));

    // Typed key by key, the impossible day is told as well.
    messages.shown.clear();
    editor->filingDate()->selectAll();
    QTest::keyClicks(editor->filingDate(), QStringLiteral("31022024"));
    enter(editor->filingDate());
    QVERIFY(!messages.shown.isEmpty());
    QCOMPARE(messages.shown.last(), fileText::DateUnreadable);
    QCOMPARE(editor->header().Icra_takiptarihi, QDate(2015, 6, 15));
    editor->filingDate()->setText(QStringLiteral("31.02.2015"));

    // A closed state shows the closing date, and Enter goes there from "Durum".
    QVERIFY(!editor->closingDateShown());
    editor->state()->setCurrentIndex(1);  // "İnfaz"
    QVERIFY(editor->closingDateShown());
    editor->state()->setFocus();
    enter(editor->state());
    QVERIFY(editor->closingDate()->hasFocus() || editor->closingDate()->isAncestorOf(QApplication::focusWidget()));

    // The closing date does not quietly turn 31.02 into 29.02: Enter says so
    // and the cursor stays; "Tamam" refuses it as well.
    messages.shown.clear();
    editor->closingDate()->setValue(QDate(2020, 5, 5));
    QTest::keyClicks(editor->closingDate(), QStringLiteral("31022020"));
    enter(editor->closingDate());
    QCOMPARE(messages.shown, QStringList{fileText::DateUnreadable});
    QVERIFY(editor->closingDate()->hasFocus());
    QCOMPARE(editor->closingDate()->text(), QStringLiteral("31.02.2020"));
    QVERIFY(!editor->header().Icra_kapanistarihi.isValid());
    editor->filingDate()->setText(QStringLiteral("15.06.2015"));
    messages.shown.clear();
    QVERIFY(!editor->tamam());
    QCOMPARE(messages.shown, QStringList{fileText::DateUnreadable});
    editor->closingDate()->setValue(QDate(2020, 5, 5));
    editor->filingDate()->setText(QStringLiteral("31.02.2015"));

    // "Tamam" refuses the wrong date still in the field, then the missing type.
    messages.shown.clear();
    QVERIFY(!editor->tamam());
    editor->filingDate()->setText(QStringLiteral("15.06.2015"));
    QVERIFY(!editor->tamam());
    QCOMPARE(messages.shown, (QStringList{fileText::DateUnreadable, fileText::TypeAndDateMissing}));
}

void TestFileViews::cancellingAndClosingRemoveTheNewFile()
{
    test::RecordingMessages messages;
    {
        Fixture f;
        f.window->run(shell::Cmd::Yeni);
        QCOMPARE(f.files(), 1);
        messages.answers = {true};
        QVERIFY(f.views.editor->vazgec());
        QCOMPARE(messages.asked, QStringList{fileText::AskCancelNew});
        QCOMPARE(f.files(), 0);
        QVERIFY(!f.window->isVisible());  // no file left: the program ends
    }
    {
        Fixture f;
        f.window->run(shell::Cmd::Yeni);
        f.window->run(shell::Cmd::Yeni);
        f.window->close();  // during entry: no question
        // Both files this workstation opened and never saved are gone; the
        // counter keeps the numbers it handed out.
        QCOMPARE(f.files(), 0);
        QCOMPARE(f.session.db().scalar("select Sayac_foyno from sayac").toInt(), 19);
    }
}

void TestFileViews::officeWithoutAccountSavesOnceItIsEntered()
{
    test::RecordingMessages messages;
    Fixture f;
    f.window->run(shell::Cmd::Yeni);
    TFrameIcraKayit_* editor = f.views.editor;
    const qint64 key = editor->fileKey();
    emit editor->type()->activated(5);  // "SENEDE BAĞLI ADİ ALACAK"
    editor->officeName()->setText(QStringLiteral("İZMİR"));
    editor->officeNumber()->setText(QStringLiteral("5"));
    editor->filingDate()->setText(QStringLiteral("15.06.2015"));

    // The first "Tamam": not saved, the account window says why it opened.
    QVERIFY(!editor->tamam());
    QCOMPARE(editor->lastOutcome(), SaveOutcome::OpenOfficeAccount);
    auto* accounts = editor->findChild<TFrmIbanIcra*>();
    QVERIFY(accounts && accounts->isVisible());
    QVERIFY(accounts->notice()->isVisible());
    QCOMPARE(accounts->notice()->text(), fileText::OfficeAccountMissing);
    QCOMPARE(accounts->nameField()->text(), QStringLiteral("İZMİR"));
    QCOMPARE(f.session.db().scalar("select Icra_takiptip from icra where Icra_sira = ?", {key}).toString().trimmed(),
             kUnsavedType);
    picture(accounts, QStringLiteral("iban-on-save.png"));

    // The account saved: the file's save goes on by itself.
    accounts->ibanField()->setText(QStringLiteral("TR330006100519786457841326"));
    accounts->branchField()->setText(QStringLiteral("KONAK"));
    QVERIFY(accounts->kaydet());
    QTRY_COMPARE(f.session.db().scalar("select Icra_takiptip from icra where Icra_sira = ?", {key}).toString().trimmed(),
                 QStringLiteral("04901"));
    QCOMPARE(editor->lastOutcome(), SaveOutcome::Saved);
    QCOMPARE(f.window->view(), shell::View::Overview);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Kaydedildi ")});
}

// The search list without the mouse: Enter in "Föy No" searches and puts the
// cursor on the list, Space ticks a single file (what E-Takip and the bulk
// print take), a click on a tick box ticks another, and Enter opens the file.
void TestFileViews::searchListFromTheKeyboard()
{
    test::RecordingMessages messages;
    Fixture f;
    db::Database& db = f.session.db();
    QList<qint64> keys;
    for (int no : {5, 6, 7})
        keys << db.insertReturningId("insert into icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_takiptarihi, "
                                     "Icra_parabirimi, Icra_durum) values (2024, ?, '04901', ?, 'TL', '0')",
                                     "Icra_sira", {no, QDate(2024, 2, 1)});
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    TFrameArabul_* search = f.views.search;
    search->enter();  // the name tables are built again with the new files
    QCOMPARE(search->model()->rowCount(), 3);
    const auto ticked = [search] {
        QList<qint64> out;
        for (const SearchRow& r : search->model()->rows())
            if (r.c)
                out << r.Icra_sira;
        return out;
    };
    QVERIFY(ticked().isEmpty());

    search->foyNoFrom()->setFocus();
    search->foyNoFrom()->setText(QStringLiteral("6"));
    QTest::keyClick(search->foyNoFrom(), Qt::Key_Return);
    QCOMPARE(search->model()->rowCount(), 1);
    QTRY_VERIFY(search->grid()->hasFocus());
    QTest::keyClick(search->grid(), Qt::Key_Space);
    QCOMPARE(ticked(), QList<qint64>{keys[1]});
    QTest::keyClick(search->grid(), Qt::Key_Space);
    QVERIFY(ticked().isEmpty());

    search->foyNoFrom()->clear();
    search->bul();
    QCOMPARE(search->model()->rowCount(), 3);
    QTableView* grid = search->grid();
    grid->setFocus();
    grid->setCurrentIndex(search->model()->index(0, SearchResultModel::ColFoyNo));
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(ticked(), (QList<qint64>{search->model()->rows()[0].Icra_sira, search->model()->rows()[2].Icra_sira}));
    // The tick box of the middle row, with the mouse.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = grid->visualRect(search->model()->index(1, SearchResultModel::ColSec));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(ticked().size(), 3);

    // Enter opens the current row's file.
    grid->setCurrentIndex(search->model()->index(1, SearchResultModel::ColFoyNo));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(f.window->view(), shell::View::Overview);
    QCOMPARE(f.window->currentFile(), search->model()->rows()[1].Icra_sira);
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestFileViews)
#include "tst_fileviews.moc"
