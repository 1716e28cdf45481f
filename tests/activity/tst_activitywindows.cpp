// The collection and expense screens: which screen a file's currency opens
// (also through the main window's "Tahsilatlar"), typing a row with the
// keyboard, F4, deleting down to the edit row, the closing steps and the
// "Haricen Tahsil" mark.
//
// With ICRA_PICTURES set to a folder, pictures of the screens are saved there.

#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/ui/activitycommands.h"
#include "activity/ui/amountfooter.h"
#include "activity/ui/entrygridmodel.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"
#include "activity/ui/tformmasraflarn.h"
#include "activity/ui/tformtahsiln.h"
#include "activity/ui/tformtahsilxx.h"
#include "activityfixtures.h"
#include "files/ui/fileviews.h"
#include "files/ui/tframearabul_.h"
#include "shell/ui/navbar.h"
#include "shell/ui/tfrmicra.h"
#include "uitools.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

using namespace icra;
using namespace icra::activity;
using namespace icra::activity::ui;

namespace {

void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Types into whatever has the focus: the first key opens the cell editor.
void type(QWidget* start, const QString& text)
{
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void key(QWidget* start, Qt::Key k)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
    QTest::keyClick(target, k);
    QCoreApplication::processEvents();
}

// A cell editor is open in the view.
bool editorOpen(const QAbstractItemView* view)
{
    for (const QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return true;
    return false;
}

void showAndFocus(QDialog& w, EntryGridPanel* panel)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    panel->view()->setFocus();
    QCoreApplication::processEvents();
}

}  // namespace

class TstActivityWindows : public QObject {
    Q_OBJECT
private slots:
    void screenForCurrency_data();
    void screenForCurrency();
    void mainWindowOpensScreenByCurrency();
    void typingARow();
    void typingStraightAfterAClick();
    void impossibleDateIsTold();
    void f4CopiesOneMonthLater();
    void deletingLastRowThenClosing();
    void closingKeepsRefusedRow();
    void collectedOutsideWrittenOnClose();
    void expensesSavedOnEscape();
    void savedRowChangesOnlyOnPurpose_data();
    void savedRowChangesOnlyOnPurpose();
    void tabLeavesTheGrid();
    void clerkWithoutTheMouse();
};

void TstActivityWindows::screenForCurrency_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("lira");
    QTest::newRow("YTL") << "YTL" << true;
    QTest::newRow("TL") << "TL" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("USD") << "USD" << false;
    QTest::newRow("EUR") << "EUR" << false;
}

void TstActivityWindows::screenForCurrency()
{
    QFETCH(QString, currency);
    QFETCH(bool, lira);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1), currency);
    const auto screen = makeCollectionScreen(*session, file, nullptr);
    QVERIFY(screen->hasFile());
    QCOMPARE(qobject_cast<TFormTahsiln*>(screen.get()) != nullptr, lira);
    QCOMPARE(qobject_cast<TFormTahsilxx*>(screen.get()) != nullptr, !lira);
}

// "Tahsilatlar" of the main window opens the lira screen for a "YTL" file
// and the foreign-currency screen for a "USD" file.
void TstActivityWindows::mainWindowOpensScreenByCurrency()
{
    test::RecordingMessages messages;
    test::TempSettings settings;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 ytl = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("YTL"));
    const qint64 usd = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("USD"));

    shell::Tfrmicra window(*session);
    installActivityCommands(window);
    QVERIFY(window.hasCommand(shell::Cmd::Tahsilatlar));
    QVERIFY(window.hasCommand(shell::Cmd::TahsilatlarDoviz));
    QVERIFY(window.hasCommand(shell::Cmd::Masraflar));
    window.setNavigationList({ytl, usd}, 0);

    QStringList opened;
    const auto closeNextScreen = [&opened] {
        QTimer::singleShot(0, [&opened] {
            auto* screen = qobject_cast<EntryScreen*>(QApplication::activeModalWidget());
            opened << (screen ? QString::fromLatin1(screen->metaObject()->className()) : QStringLiteral("none"));
            if (screen)
                screen->reject();
        });
    };
    closeNextScreen();
    window.run(shell::Cmd::Tahsilatlar);
    window.goForward();
    QCOMPARE(window.currentFile(), usd);
    closeNextScreen();
    window.run(shell::Cmd::Tahsilatlar);
    closeNextScreen();
    window.run(shell::Cmd::Masraflar);
    QCOMPARE(opened, (QStringList{QStringLiteral("icra::activity::ui::TFormTahsiln"),
                                  QStringLiteral("icra::activity::ui::TFormTahsilxx"),
                                  QStringLiteral("icra::activity::ui::TFormMasraflarn")}));
}

// A row typed with the keyboard: Enter moves from cell to cell, moving
// below the last row saves the row and starts a new one; the footer sums.
void TstActivityWindows::typingARow()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 1), QStringLiteral("TL"));
    TFormTahsiln w(*session, file);
    EntryGridPanel* panel = w.panel();
    showAndFocus(w, panel);
    QCOMPARE(panel->model()->rowCount(), 1);
    QCOMPARE(panel->view()->currentIndex(), panel->model()->index(0, EntryGridModel::Amount));

    type(panel->view(), QStringLiteral("1.250,75"));
    key(panel->view(), Qt::Key_Return);
    QTRY_COMPARE(panel->view()->currentIndex().column(), int(EntryGridModel::Date));
    type(panel->view(), QStringLiteral("05032024"));
    picture(&w, QStringLiteral("editing-date"));
    key(panel->view(), Qt::Key_Return);
    QTRY_COMPARE(panel->view()->currentIndex().column(), int(EntryGridModel::Text));
    type(panel->view(), QStringLiteral("Haciz sonrası ödeme"));
    key(panel->view(), Qt::Key_Return);
    QTRY_COMPARE(panel->model()->rowCount(), 2);
    QCOMPARE(panel->view()->currentIndex(), panel->model()->index(1, EntryGridModel::Amount));
    picture(&w, QStringLiteral("tformtahsiln"));

    const db::Row r = t->db().first(QStringLiteral("SELECT * FROM icratahsily WHERE Tahsil_sira = ?"), {file});
    QCOMPARE(r.real(QStringLiteral("Tahsil_tutar")), 1250.75);
    QCOMPARE(r.date(QStringLiteral("Tahsil_tarih")), QDate(2024, 3, 5));
    QCOMPARE(r.text(QStringLiteral("Tahsil_aciklama")), QStringLiteral("Haciz sonrası ödeme"));
    QCOMPARE(test::logTexts(t->db()).size(), 1);
    QCOMPARE(panel->footer()->text(), QStringLiteral("1.250,75"));
    QCOMPARE(panel->model()->index(0, EntryGridModel::Amount).data().toString(), QStringLiteral("1.250,75"));

    // Going back up drops the untouched new row again.
    key(panel->view(), Qt::Key_Up);
    QTRY_COMPARE(panel->model()->rowCount(), 1);
    QVERIFY(messages.shown.isEmpty());
}

// A click on the cell the cursor stands on, then typing at once: every key
// reaches the cell (the amount and the date cells alike).
void TstActivityWindows::typingStraightAfterAClick()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 1), QStringLiteral("TL"));
    TFormTahsiln w(*session, file);
    EntryGridPanel* panel = w.panel();
    showAndFocus(w, panel);
    EntryGridView* view = panel->view();
    const auto clickCurrent = [view] {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
    };
    clickCurrent();
    type(view, QStringLiteral("7500"));
    key(view, Qt::Key_Return);
    QCOMPARE(panel->model()->index(0, EntryGridModel::Amount).data().toString(), QStringLiteral("7.500,00"));
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
    clickCurrent();
    type(view, QStringLiteral("05032024"));
    key(view, Qt::Key_Return);
    QCOMPARE(panel->model()->index(0, EntryGridModel::Date).data().toString(), QStringLiteral("05.03.2024"));
    QVERIFY(messages.shown.isEmpty());
}

// A date that is not a day is refused with the same words as everywhere.
void TstActivityWindows::impossibleDateIsTold()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 3, 1), QStringLiteral("TL"));
    TFormTahsiln w(*session, file);
    EntryGridPanel* panel = w.panel();
    showAndFocus(w, panel);
    type(panel->view(), QStringLiteral("100"));
    key(panel->view(), Qt::Key_Return);
    QTRY_COMPARE(panel->view()->currentIndex().column(), int(EntryGridModel::Date));
    type(panel->view(), QStringLiteral("31022024"));
    key(panel->view(), Qt::Key_Return);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Tarih bilgisini yanlış girdiniz!")});
    // The editor stays open with what was typed.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("31.02.2024"));
    QCOMPARE(panel->view()->currentIndex().column(), int(EntryGridModel::Date));

    // Typed in part: asked to complete it.
    messages.shown.clear();
    editor->clear();
    type(panel->view(), QStringLiteral("0503"));
    key(panel->view(), Qt::Key_Return);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Lütfen tarih bilgisini tam olarak giriniz.")});
}

// F4 in the grid appends the copy one month later and saves it at once.
void TstActivityWindows::f4CopiesOneMonthLater()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2024, 1, 2), QStringLiteral("TL"));
    test::addCollection(t->db(), QStringLiteral("icratahsily"), file, 900, QDate(2024, 1, 31), QStringLiteral("taksit"));
    TFormTahsiln w(*session, file);
    showAndFocus(w, w.panel());
    // The cursor waits on the new row; Up goes to the saved one.
    key(w.panel()->view(), Qt::Key_Up);
    QTRY_COMPARE(w.panel()->model()->rowCount(), 1);
    QTest::keyClick(w.panel()->view(), Qt::Key_F4);
    QCOMPARE(w.panel()->model()->rowCount(), 2);
    QCOMPARE(w.panel()->view()->currentIndex().row(), 1);
    QCOMPARE(w.panel()->model()->index(1, EntryGridModel::Date).data().toString(), QStringLiteral("29.02.2024"));
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 2);
    QCOMPARE(w.panel()->footer()->text(), QStringLiteral("1.800,00"));

    // The expense screen has no monthly copy.
    TFormMasraflarn expenses(*session, file);
    expenses.panel()->grid().setAmount(0, calc::Money::units(5));
    QTest::keyClick(expenses.panel()->view(), Qt::Key_F4);
    QCOMPARE(expenses.panel()->model()->rowCount(), 1);
}

// F2 with "Evet" deletes the only row and leaves one empty edit row;
// "Kayıt sil" names the amount and the date; closing then writes nothing.
void TstActivityWindows::deletingLastRowThenClosing()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("TL"));
    test::addCollection(t->db(), QStringLiteral("icratahsily"), file, 750, QDate(2023, 2, 1), QStringLiteral("nakit"));
    TFormTahsiln w(*session, file);
    showAndFocus(w, w.panel());
    key(w.panel()->view(), Qt::Key_Up);
    QTRY_COMPARE(w.panel()->currentRow(), 0);

    w.deleteButton()->click();
    QCOMPARE(messages.asked, QStringList{QStringLiteral("Tutar : 750,00  Tarih : 01.02.2023  Kayıt silinecek ...")});
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 1);

    messages.answers << true;
    QTest::keyClick(w.panel()->view(), Qt::Key_F2);
    QCOMPARE(messages.asked.last(), QStringLiteral("Kayıt silinecek ..."));
    QCOMPARE(w.panel()->model()->rowCount(), 1);
    QVERIFY(w.panel()->grid().isUntouchedNew(0));
    QCOMPARE(w.panel()->footer()->text(), QStringLiteral("0,00"));
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 0);
    const int logLines = test::logTexts(t->db()).size();
    QCOMPARE(logLines, 1);

    w.exitButton()->click();
    QVERIFY(!w.isVisible());
    QVERIFY(w.changed());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 0);
    QCOMPARE(test::logTexts(t->db()).size(), logLines);
    QVERIFY(messages.shown.isEmpty());
}

// Closing with a row the date rule refuses keeps the screen open on that
// row; once corrected, closing saves it.
void TstActivityWindows::closingKeepsRefusedRow()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 6, 1), QStringLiteral("USD"));
    TFormTahsilxx w(*session, file);
    showAndFocus(w, w.foreignPanel());
    EntryGridModel* m = w.liraPanel()->model();
    m->setData(m->index(0, EntryGridModel::Amount), QStringLiteral("300"), Qt::EditRole);
    m->setData(m->index(0, EntryGridModel::Date), QDate(2023, 5, 1), Qt::EditRole);
    picture(&w, QStringLiteral("tformtahsilxx"));

    w.exitButton()->click();
    QVERIFY(w.isVisible());
    QCOMPARE(messages.shown, QStringList{kCollectionBeforeFiling});
    QVERIFY(w.liraPanel()->view()->hasFocus());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 0);

    m->setData(m->index(0, EntryGridModel::Date), QDate(2023, 6, 1), Qt::EditRole);
    w.exitButton()->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsily"), QStringLiteral("Tahsil_sira"), file), 1);
    QCOMPARE(test::countRows(t->db(), QStringLiteral("icratahsilxx"), QStringLiteral("Tahsil_sira"), file), 0);
    // The foreign-currency screen keeps no activity log.
    QVERIFY(test::logTexts(t->db()).isEmpty());
}

// "Haricen Tahsil" is written to the file when the screen closes, and the
// caller learns that the file row changed.
void TstActivityWindows::collectedOutsideWrittenOnClose()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 1, 1), QStringLiteral("TL"));
    const auto outside = [&] {
        return t->db().first(QStringLiteral("SELECT Icra_tahsilharciharicen FROM icra WHERE Icra_sira = ?"), {file})
            .flag(QStringLiteral("Icra_tahsilharciharicen"));
    };
    {
        TFormTahsiln w(*session, file);
        QVERIFY(!w.collectedOutsideBox()->isChecked());
        w.collectedOutsideBox()->setChecked(true);
        QVERIFY(!outside());
        w.reject();
        QVERIFY(outside());
        QVERIFY(w.fileChanged());
    }
    {
        TFormTahsiln w(*session, file);
        QVERIFY(w.collectedOutsideBox()->isChecked());
        w.reject();
        QVERIFY(!w.fileChanged());
        QVERIFY(!w.changed());
    }
}

// The expense screen closes on Esc and saves the changed row as it closes;
// expenses have no date rule.
void TstActivityWindows::expensesSavedOnEscape()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 6, 1), QStringLiteral("TL"));
    TFormMasraflarn w(*session, file);
    showAndFocus(w, w.panel());
    QCOMPARE(w.panel()->stripTitle()->text(), QStringLiteral(" Masraflar"));
    EntryGridModel* m = w.panel()->model();
    m->setData(m->index(0, EntryGridModel::Amount), QStringLiteral("85,40"), Qt::EditRole);
    m->setData(m->index(0, EntryGridModel::Date), QDate(2023, 1, 1), Qt::EditRole);
    m->setData(m->index(0, EntryGridModel::Text), QStringLiteral("tebligat gideri"), Qt::EditRole);
    picture(&w, QStringLiteral("tformmasraflarn"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    const db::Row r = t->db().first(QStringLiteral("SELECT * FROM icramasrafy WHERE Masraf_sira = ?"), {file});
    QCOMPARE(r.real(QStringLiteral("Masraf_tutar")), 85.4);
    QCOMPARE(r.date(QStringLiteral("Masraf_tarih")), QDate(2023, 1, 1));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(test::logTexts(t->db()).isEmpty());
}

void TstActivityWindows::savedRowChangesOnlyOnPurpose_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    QTest::newRow("Tahsilatlar") << "tahsiln" << "icratahsily" << "Kayıtlı tahsilat değiştirilsin mi?";
    QTest::newRow("Masraflar") << "masraflar" << "icramasrafy" << "Kayıtlı masraf değiştirilsin mi?";
    QTest::newRow("Döviz tahsilatı") << "tahsilxx" << "icratahsilxx" << "Kayıtlı döviz tahsilatı değiştirilsin mi?";
}

// A file with one saved row: the grid opens on an empty new row, where a
// click below the rows and typing enter a new row and leave the saved one
// as it was. A key typed on the saved row asks first ("Hayır" changes
// nothing); after "Evet", or with a double click, the row changes, and the
// activity log says what it was and what it became.
void TstActivityWindows::savedRowChangesOnlyOnPurpose()
{
    QFETCH(QString, screen);
    QFETCH(QString, table);
    QFETCH(QString, question);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const QString currency = screen == QLatin1String("tahsilxx") ? QStringLiteral("USD") : QStringLiteral("TL");
    const qint64 file = test::addFile(t->db(), QDate(2026, 1, 5), currency);
    test::addCollection(t->db(), table, file, 20000, QDate(2026, 3, 2), QStringLiteral("havale"));
    const QString fileColumn = table.startsWith(QLatin1String("icramasraf")) ? QStringLiteral("Masraf_sira")
                                                                            : QStringLiteral("Tahsil_sira");
    const QString amountColumn = QString(fileColumn).replace(QStringLiteral("sira"), QStringLiteral("tutar"));
    const auto amounts = [&] {
        QList<double> out;
        for (const db::Row& r : t->db().rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 DESC")
                                                 .arg(amountColumn, table, fileColumn),
                                             {file}))
            out << r.real(amountColumn);
        return out;
    };

    std::unique_ptr<EntryScreen> w;
    EntryGridPanel* panel = nullptr;
    if (screen == QLatin1String("tahsiln")) {
        auto* s = new TFormTahsiln(*session, file);
        panel = s->panel();
        w.reset(s);
    } else if (screen == QLatin1String("masraflar")) {
        auto* s = new TFormMasraflarn(*session, file);
        panel = s->panel();
        w.reset(s);
    } else {
        auto* s = new TFormTahsilxx(*session, file);
        panel = s->foreignPanel();
        w.reset(s);
    }
    showAndFocus(*w, panel);
    EntryGridView* view = panel->view();
    QCOMPARE(panel->model()->rowCount(), 2);
    QCOMPARE(view->currentIndex(), panel->model()->index(1, EntryGridModel::Amount));
    QVERIFY(panel->grid().isUntouchedNew(1));

    // A click below the rows, then "5000 ↵ 14.12.2026 ↵ ↵": a second row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
    type(view, QStringLiteral("5000"));
    key(view, Qt::Key_Return);
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
    type(view, QStringLiteral("14122026"));
    key(view, Qt::Key_Return);
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Text));
    key(view, Qt::Key_Return);
    QTRY_COMPARE(amounts(), (QList<double>{20000, 5000}));
    QVERIFY(messages.asked.isEmpty());

    // Up to the saved row: a typed key asks, and "Hayır" keeps the row.
    key(view, Qt::Key_Up);
    key(view, Qt::Key_Up);
    QTRY_COMPARE(view->currentIndex().row(), 0);
    type(view, QStringLiteral("7"));
    QCOMPARE(messages.asked, QStringList{question});
    QCOMPARE(messages.destructive, QStringList{question});
    QVERIFY(!editorOpen(view));
    QVERIFY(!panel->grid().isDirty(0));
    // A single click on the saved cell only selects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
    QVERIFY(!editorOpen(view));
    QCOMPARE(messages.asked.size(), 1);

    // "Evet": the typed amount replaces the saved one when the row is left.
    messages.answers << true;
    type(view, QStringLiteral("7000"));
    QCOMPARE(messages.asked.size(), 2);
    key(view, Qt::Key_Return);
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
    key(view, Qt::Key_Down);
    QTRY_COMPARE(amounts(), (QList<double>{7000, 5000}));
    const QStringList log = test::logTexts(t->db());
    QVERIFY(!log.isEmpty());
    QCOMPARE(log.last().section(QStringLiteral(" > "), 1),
             question.section(QLatin1Char(' '), 0, -3) + QStringLiteral(" değiştirildi: 20.000,00 (02.03.2026) yerine "
                                                                       "7.000,00 (02.03.2026)"));

    // A double click opens a saved cell without a question.
    const QModelIndex saved = panel->model()->index(0, EntryGridModel::Amount);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(saved).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(saved).center());
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QCOMPARE(messages.asked.size(), 2);
    QVERIFY(messages.shown.isEmpty());
}

// Tab moves from cell to cell and leaves the grid after its last cell, with
// a cell being typed in or not; Shift+Tab leaves it before the first;
// Ctrl+Tab leaves it from any cell.
void TstActivityWindows::tabLeavesTheGrid()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const qint64 file = test::addFile(t->db(), QDate(2023, 6, 1), QStringLiteral("TL"));
    TFormMasraflarn w(*session, file);
    showAndFocus(w, w.panel());
    EntryGridView* view = w.panel()->view();
    const auto inGrid = [view] { return view == QApplication::focusWidget() || view->isAncestorOf(QApplication::focusWidget()); };

    key(view, Qt::Key_Tab);
    QCOMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
    key(view, Qt::Key_Tab);
    QCOMPARE(view->currentIndex().column(), int(EntryGridModel::Text));
    QVERIFY(inGrid());
    key(view, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exitButton()));

    // Back with Shift+Tab, and again with an amount being typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(inGrid());
    view->setCurrentIndex(w.panel()->model()->index(0, EntryGridModel::Amount));
    type(view, QStringLiteral("85"));
    key(view, Qt::Key_Tab);
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
    key(view, Qt::Key_Tab);
    QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Text));
    type(view, QStringLiteral("posta"));
    key(view, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exitButton()));
    QCOMPARE(w.panel()->model()->index(0, EntryGridModel::Text).data().toString(), QStringLiteral("posta"));
    QCOMPARE(w.panel()->model()->index(0, EntryGridModel::Amount).data().toString(), QStringLiteral("85,00"));

    view->setFocus();
    view->setCurrentIndex(w.panel()->model()->index(0, EntryGridModel::Amount));
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(!inGrid());
    view->setFocus();
    view->setCurrentIndex(w.panel()->model()->index(0, EntryGridModel::Date));
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(!inGrid());
}

// Without the mouse: Föy No typed in the search view, Enter searches and goes
// to the list, Enter opens the file, Ctrl+T opens "Tahsilatlar", the
// collection is typed, Up goes back to it, Alt+M opens its receipt and Esc
// closes the window with the collection saved.
void TstActivityWindows::clerkWithoutTheMouse()
{
    test::RecordingMessages messages;
    test::TempSettings settings;
    auto t = test::TestDb::make();
    auto session = test::sessionOn(*t);
    const QDate today = QDate::currentDate();
    const int year = t->db().scalar(QStringLiteral("SELECT Sayac_calismayili FROM sayac")).toInt();
    test::addFile(t->db(), today.addMonths(-3), QStringLiteral("TL"), year, 11);
    const qint64 file = test::addFile(t->db(), today.addMonths(-3), QStringLiteral("TL"), year, 12);
    QDate receiptDate;
    calc::Money receiptAmount;
    const auto forgetOpener = qScopeGuard([] { TFormTahsiln::setReceiptOpener({}); });
    TFormTahsiln::setReceiptOpener([&](QWidget*, const QDate& date, calc::Money amount, const QString&) {
        receiptDate = date;
        receiptAmount = amount;
    });

    shell::Tfrmicra window(*session);
    files::ui::installFileViews(window, *session);
    installActivityCommands(window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* search = qobject_cast<files::ui::TFrameArabul_*>(window.viewWidget(shell::View::Search));
    QVERIFY(search);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search->foyYil()));

    key(&window, Qt::Key_Return);
    type(&window, QStringLiteral("12"));
    key(&window, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search->grid()));
    key(&window, Qt::Key_Return);
    QTRY_COMPARE(window.view(), shell::View::Overview);
    QCOMPARE(window.currentFile(), file);

    bool typed = false;
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<TFormTahsiln*>(QApplication::activeModalWidget());
        QVERIFY(screen);
        // Whatever fails below, the window is closed so the test goes on.
        const auto closeScreen = qScopeGuard([screen] {
            if (screen->isVisible())
                screen->reject();
        });
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QWidget* grid = screen->panel()->view();
        QTRY_VERIFY(grid->hasFocus());
        type(grid, QStringLiteral("5000"));
        key(grid, Qt::Key_Return);
        type(grid, today.toString(QStringLiteral("ddMMyyyy")));
        key(grid, Qt::Key_Return);
        type(grid, QStringLiteral("Elden"));
        key(grid, Qt::Key_Return);
        QTRY_COMPARE(screen->panel()->model()->rowCount(), 2);
        key(grid, Qt::Key_Up);
        QTRY_COMPARE(screen->panel()->currentRow(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(receiptDate.isValid());
        key(grid, Qt::Key_Escape);
        QTRY_VERIFY(!screen->isVisible());
        typed = true;
    });
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(typed);
    QCOMPARE(receiptDate, today);
    QCOMPARE(receiptAmount, calc::Money::units(5000));
    QCOMPARE(t->db().scalar(QStringLiteral("SELECT Tahsil_tutar FROM icratahsily WHERE Tahsil_sira = ?"), {file}).toDouble(),
             5000.0);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TstActivityWindows)
#include "tst_activitywindows.moc"
