// The petition window and the preparation editor, offscreen: the category
// tabs and the library list, the search with an apostrophe, unticking every
// debtor, "Seç", "Benim Dilekçelerim"; the editor's variable list, inserting
// a variable as a merge field, and the save question on close.

#include "petitionfixtures.h"
#include "uitools.h"

#include "documents/rtfreader.h"
#include "documents/templatemerge.h"
#include "documents/ui/tfrmdilekce.h"
#include "documents/ui/tfrmdilekcehazirlay.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace icra;
using namespace icra::documents;

namespace {

// Collects the item texts in row order, so a comparison with a QStringList checks the order as
// well as the names; an empty list gives an empty QStringList.
QStringList listed(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A library with the petitions the window is tried on.
void fillLibrary(db::Database& db)
{
    // Empties the library so that only these three rows exist. Rows 1 and 2 share one category
    // value and row 3 has another, so the first tab lists two petitions and tab index 1 lists only
    // "Tebligat Talimatı".
    db.exec("DELETE FROM dilekceler");
    test::addLibraryRow(db, 1, 11, "Haciz Talebi", test::fieldTemplate({"ICRA_DAIRESI", "BORCLU_AD"}));
    // The apostrophe in this name is what the search below matches against.
    test::addLibraryRow(db, 2, 11, "Borçlu'nun Maaş Haczi", test::fieldTemplate({"BORCLU_AD_ADRES"}));
    test::addLibraryRow(db, 3, 1, "Tebligat Talimatı", test::fieldTemplate({"ICRA_DOSYANO"}));
}

}  // namespace

class TestPetitionWindows : public QObject {
    Q_OBJECT
private slots:
    void petitionWindow();
    void ownPetition();
    void preparationEditor();
    void saveQuestionOnClose_data();
    void saveQuestionOnClose();
};

void TestPetitionWindows::petitionWindow()
{
    // Binds `t` to the sqlite fixture whose `db()` the file, library and session below are built
    // on.
    ICRA_NEED_DB(t, "sqlite");
    // Records every message box, so the test can end by asserting that none was shown.
    test::RecordingMessages messages;
    const qint64 file = test::makePetitionFile(t->db());
    fillLibrary(t->db());
    auto s = test::petitionSession(*t);
    TFrmDilekce w(*s, file);
    QCOMPARE(w.windowTitle(), QString("Dilekçe"));
    // The first tab's text is compared with its two trailing spaces, so a trimmed caption fails
    // here.
    QCOMPARE(w.categories()->count(), 4);
    QCOMPARE(w.categories()->tabText(0), QString("Dilekçeler  "));
    QCOMPARE(w.categories()->tabText(3), QString("Örnekler"));
    QCOMPARE(w.categories()->currentIndex(), 0);
    // The library comes out in alphabetical order, not insertion order: row 2 "Borçlu'nun..."
    // comes before row 1 "Haciz Talebi".
    QCOMPARE(listed(w.library()), QStringList({"Borçlu'nun Maaş Haczi", "Haciz Talebi"}));
    // The debtors come from the petition file fixture and are all ticked when the window opens.
    QCOMPARE(listed(w.debtors()), QStringList({"Ali Veli", "Ayşe D'Angelo", "Can Öztürk"}));
    for (int i = 0; i < w.debtors()->count(); ++i)
        QCOMPARE(w.debtors()->item(i)->checkState(), Qt::Checked);
    // The first petition of the list is merged on opening.
    QVERIFY(w.document()->toPlainText().startsWith("Ali Veli\nKızılay Sk. 1  Çankaya  Ankara"));

    // The search box with an apostrophe, by Enter.
    w.show();
    // The petition fills the window below the toolbars, the library beside it;
    // "PDF olarak kaydet" proposes the petition's name.
    w.resize(1000, 700);
    // Applies the 1000×700 size to the layout now, so the geometries read next are the final ones.
    // At this size the petition's top must be above 175 and its height over 350.
    w.layout()->activate();
    const QRect petition = w.editor()->geometry();
    QVERIFY2(petition.top() < w.height() / 4 && petition.height() > w.height() / 2,
             qPrintable(QStringLiteral("%1 %2").arg(petition.top()).arg(petition.height())));
    // The side panel starts level with the petition, so it sits beside it rather than above it.
    QCOMPARE(w.panel()->geometry().top(), petition.top());
    // The proposal carries the name of the petition merged on opening, which is the first library
    // entry.
    QCOMPARE(QFileInfo(w.pdfProposal()).fileName(), QStringLiteral("Borçlu'nun Maaş Haczi.pdf"));
    // "u'nun" holds an apostrophe, and only one entry contains it, so the quote is matched as a
    // plain character.
    w.searchBox()->setText("u'nun");
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
    QCOMPARE(listed(w.library()), QStringList({"Borçlu'nun Maaş Haczi"}));
    // Clearing the search and reloading brings back the full list, so `findItems` below can find
    // "Haciz Talebi".
    w.searchBox()->clear();
    w.reloadLibrary();

    // Choosing a petition merges it; unticking every debtor empties the names.
    QListWidgetItem* haciz = w.library()->findItems("Haciz Talebi", Qt::MatchExactly).front();
    // Clicks at the centre of the item's rectangle on the viewport, the way a user would, rather
    // than setting the current row.
    QTest::mouseClick(w.library()->viewport(), Qt::LeftButton, {}, w.library()->visualItemRect(haciz).center());
    // The "Haciz Talebi" template has ICRA_DAIRESI and BORCLU_AD: the office line comes first,
    // then each ticked debtor on its own line.
    QCOMPARE(w.document()->toPlainText(), QString("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ\nAli Veli\nAyşe D'Angelo\nCan Öztürk"));
    // Unticking row 1 ("Ayşe D'Angelo") removes only her line, and ticking her again puts her back
    // in her place between the other two.
    w.debtors()->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.document()->toPlainText(), QString("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ\nAli Veli\nCan Öztürk"));
    w.debtors()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(w.document()->toPlainText(), QString("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ\nAli Veli\nAyşe D'Angelo\nCan Öztürk"));
    for (int i = 0; i < w.debtors()->count(); ++i)
        w.debtors()->item(i)->setCheckState(Qt::Unchecked);
    // With every debtor unticked, only the office line and its line break are left.
    QCOMPARE(w.document()->toPlainText(), QString("İSTANBUL 5. İCRA MÜDÜRLÜĞÜ\n"));
    QVERIFY(test::savePicture(&w, "tfrmdilekce.png"));

    // Another category: the list changes, the shown document does not.
    const QString shown = w.document()->toPlainText();
    // Switching the tab reloads only the list: the merged document stays as it was before the
    // switch.
    w.categories()->setCurrentIndex(1);
    QCOMPARE(listed(w.library()), QStringList({"Tebligat Talimatı"}));
    QCOMPARE(w.document()->toPlainText(), shown);

    // "Seç" hides and shows the panel.
    QVERIFY(w.panel()->isVisible());
    // Each click toggles the panel's visibility.
    w.chooseButton()->click();
    QVERIFY(!w.panel()->isVisible());
    w.chooseButton()->click();
    QVERIFY(w.panel()->isVisible());
    // Nothing in this test should have raised a message.
    QVERIFY(messages.shown.isEmpty());
}

void TestPetitionWindows::ownPetition()
{
    ICRA_NEED_DB(t, "sqlite");
    test::RecordingMessages messages;
    const qint64 file = test::makePetitionFile(t->db());
    fillLibrary(t->db());
    auto s = test::petitionSession(*t);
    QTemporaryDir dir;
    // The own petition lives in a temporary directory that is removed with `dir`.
    const QString own = dir.filePath("benim.rtf");
    QFile f(own);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The lowercase "icra_dosyano" is still filled in below, and ALACAKLI_AD joins the two
    // creditors with ", ".
    f.write(test::fieldTemplate({"icra_dosyano", "ALACAKLI_AD"}));
    f.close();

    TFrmDilekce w(*s, file);
    QString answer = own;
    // The lambda captures `answer` by reference, so changing `answer` decides what the next click
    // opens, without a dialog.
    w.setFileChooser([&answer] { return answer; });
    w.ownButton()->click();
    QCOMPARE(w.document()->toPlainText(), QString("2025 / 1234\nEge Gıda A.Ş., Marmara Yapı Ltd."));
    // A cancelled dialog leaves nothing to merge.
    answer.clear();
    // An empty answer stands for a cancelled dialog: the document is emptied and no message is
    // shown.
    w.ownButton()->click();
    QCOMPARE(w.document()->toPlainText(), QString());
    // A file that is not RTF: the reader's message, nothing merged.
    QFile bad(dir.filePath("bozuk.rtf"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Plain text with no RTF header.
    bad.write("bu bir dilekçe değil");
    bad.close();
    answer = bad.fileName();
    w.ownButton()->click();
    // Exactly one message, and it names the file that could not be read.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().contains("bozuk.rtf"), qPrintable(messages.shown.front()));

    // An active field: merged without it, and both windows say what was dropped.
    QFile active(dir.filePath("etkin.rtf"));
    QVERIFY(active.open(QIODevice::WriteOnly));
    // One INCLUDETEXT field and one MERGEFIELD. Below, the INCLUDETEXT field is dropped but its
    // result text "sonuc" is kept, and the merge field becomes the file number.
    active.write("{\\rtf1\\ansi\\ansicpg1254 {\\field{\\*\\fldinst INCLUDETEXT \"\\\\\\\\sunucu\\\\a.docx\"}{\\fldrslt sonuc}} "
                 "{\\field{\\*\\fldinst MERGEFIELD icra_dosyano}{\\fldrslt x}}}");
    active.close();
    answer = active.fileName();
    // Cleared so that the count below covers this click only.
    messages.shown.clear();
    w.ownButton()->click();
    QCOMPARE(w.document()->toPlainText(), QString("sonuc 2025 / 1234"));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().contains("INCLUDETEXT") && messages.shown.front().contains("etkin.rtf"),
             qPrintable(messages.shown.front()));
    // The editor gives its own message when it opens the same file (the count rises to 2), and
    // only the merge field survives as a field.
    TFrmDilekceHazirlay editor;
    QVERIFY(editor.openFile(active.fileName()));
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown.back().contains("INCLUDETEXT"));
    QCOMPARE(mergeFieldNames(*editor.document()), QStringList({"icra_dosyano"}));
}

void TestPetitionWindows::preparationEditor()
{
    test::RecordingMessages messages;
    TFrmDilekceHazirlay w;
    QCOMPARE(w.windowTitle(), QString("Dilekçe Hazırla"));
    // 17 variables and up to 18 visible items, so the whole list opens without scrolling.
    QCOMPARE(w.variables()->count(), 17);
    QCOMPARE(w.variables()->maxVisibleItems(), 18);
    QCOMPARE(w.variables()->itemText(0), QString("ALACAKLI ADI"));
    // `itemData` holds the field name while `itemText` holds the caption shown to the user, as
    // rows 9 and 16 show.
    QCOMPARE(w.variables()->itemData(9).toString(), QString("ibanicradaire"));
    QCOMPARE(w.variables()->itemText(16), QString("Hemen öderse"));
    QCOMPARE(w.variables()->itemData(16).toString(), QString("PAR_HesapOzeti"));

    // Nothing chosen: nothing inserted.
    QCOMPARE(w.variables()->currentIndex(), -1);
    // No variable is chosen (index -1), so the click leaves the document empty.
    w.insertButton()->click();
    QVERIFY(w.document()->isEmpty());

    test::typeText(w.editor(), "Sayın ");
    // Index 3 is inserted as the merge field BORCLU_AD and is shown in the text as its caption
    // followed by ">".
    w.variables()->setCurrentIndex(3);
    w.insertButton()->click();
    QCOMPARE(mergeFieldNames(*w.document()), QStringList({"BORCLU_AD"}));
    QCOMPARE(w.document()->toPlainText(), QString("Sayın BORÇLU ADI>"));
    w.show();
    QVERIFY(test::savePicture(&w, "tfrmdilekcehazirlay.png"));
}

void TestPetitionWindows::saveQuestionOnClose_data()
{
    // Three cases: changed and saved, changed and discarded, and unchanged, where the queued
    // answer is never used.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("yes");
    QTest::newRow("changed, saved") << true << true;
    QTest::newRow("changed, discarded") << true << false;
    QTest::newRow("unchanged") << false << false;
}

void TestPetitionWindows::saveQuestionOnClose()
{
    QFETCH(bool, changed);
    QFETCH(bool, yes);
    test::RecordingMessages messages;
    // The recorded question is answered with `yes`.
    messages.answers << yes;
    QTemporaryDir dir;
    // Given without an extension: the file is saved as `path + ".rtf"`, which is the name checked
    // below.
    const QString path = dir.filePath("dilekcem");
    TFrmDilekceHazirlay w;
    // Replaces the save dialog, so a "yes" writes straight to `path`.
    w.setSaveChooser([&path] { return path; });
    w.show();
    if (changed) {
        test::typeText(w.editor(), "Haciz talebimdir ");
        // Index 6 is ICRA_DAIRESI, as the reopened document below shows.
        w.variables()->setCurrentIndex(6);
        w.insertButton()->click();
    }
    // The window closes in every case; the question is asked only when something was changed.
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(messages.asked, changed ? QStringList({"Değişiklikler Kaydedilsin mi?"}) : QStringList());
    QCOMPARE(QFile::exists(path + ".rtf"), changed && yes);
    if (changed && yes) {
        // What was saved opens again with its field.
        TFrmDilekceHazirlay again;
        QVERIFY(again.openFile(path + ".rtf"));
        QCOMPARE(mergeFieldNames(*again.document()), QStringList({"ICRA_DAIRESI"}));
        QVERIFY(again.document()->toPlainText().startsWith("Haciz talebimdir"));
        // A document that has just been opened does not count as modified.
        QVERIFY(!again.modified());
    }
}

QTEST_MAIN(TestPetitionWindows)
#include "tst_petitionwindows.moc"
