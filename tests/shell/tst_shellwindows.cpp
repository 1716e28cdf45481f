// The shell's windows driven as a user would, where the logic tests cannot
// reach: the question window's buttons, the login dialog's completion and
// Enter keys, the main window's moving between files and its navigation bar,
// the office window's keys, the theme window and the fetch of small texts.
//
// With ICRA_PICTURES set to a folder, pictures of the windows in two themes
// are saved there for looking at them.

#include "testdb.h"
#include "uitools.h"

#include "shell/datelimits.h"
#include "shell/firststeps.h"
#include "shell/qttranslations.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/ui/datefield.h"
#include "shell/ui/firststepsnote.h"
#include "shell/ui/gridview.h"
#include "shell/ui/guardedapplication.h"
#include "shell/ui/helppage.h"
#include "shell/ui/navbar.h"
#include "shell/ui/printedfile.h"
#include "shell/ui/screenmessages.h"
#include "shell/ui/tframeicrailker_.h"
#include "shell/ui/tfrmburo.h"
#include "shell/ui/tfrmekrantema.h"
#include "shell/ui/tfrmhakkinda.h"
#include "shell/ui/tfrmicra.h"
#include "shell/ui/tfrmparolaolustur.h"
#include "shell/ui/tfrmquilbexlogfile.h"
#include "shell/ui/tfrmregdisplay.h"
#include "shell/ui/tfrmsayac.h"
#include "shell/ui/tfrmsifre.h"
#include "shell/ui/tfrmsifredegistir.h"
#include "shell/ui/tfrmsor.h"
#include "shell/ui/tfrmyoneticipaneli.h"
#include "shell/ui/tfrmyoneticisifre.h"
#include "shell/ui/themes.h"
#include "shell/ui/webtext.h"
#include "shell/activitylog.h"
#include "shell/commandfailure.h"
#include "shell/office.h"
#include "shell/users.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <new>

using namespace icra;
using shell::Cmd;
using shell::View;

namespace {

// Group positions passed to NavBar::groupVisible in these tests.
enum Group { GDosya, GIslemler, GTDayanagi, GDokumler };

// A session on a fresh database, like the program's after startup.
struct Fixture {
    test::TempSettings settings;
    // Declared before session, and members are built in declaration order, so the database exists
    // before the constructor opens a connection to it.
    std::unique_ptr<test::TestDb> t = test::TestDb::make();
    shell::Session session;
    Fixture()
    {
        session.setConnection(db::Database::open(t->spec()));
        // Both dates start at today, so only a file filed after today, like c in the navigation
        // test, raises the filing-after-account-date warning.
        session.AccountDate = session.CalculationDate = QDate::currentDate();
    }
    db::Database& db() { return session.db(); }
    // Besides year, number, type and filing date, this row fills the office name, office number
    // and office file year and number with fixed values, and sets TL and state "0". It returns the
    // new Icra_sira.
    qint64 addFile(int year, int no, const QString& type, QDate filed = QDate(2023, 5, 2))
    {
        return db().insertReturningId("INSERT INTO icra (Icra_foyyil, Icra_foyno, Icra_takiptip, Icra_parabirimi, "
                                      "Icra_takiptarihi, Icra_durum, Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, "
                                      "Icra_dosyano) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                      "Icra_sira",
                                      {year, no, type, "TL", filed, "0", "ANKARA", 12, "2023", 4521});
    }
};

// Empty when ICRA_PICTURES is unset, which makes picture() do nothing and the pictures test skip.
QString picturesFolder() { return qEnvironmentVariable("ICRA_PICTURES"); }

// The colour the text of `area` is drawn in: of the pixels that differ from
// the area's background (its most common colour), the farthest from it.
QColor inkOf(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are inclusive, so both loops run through them and every pixel
    // of the area is counted.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The background is the most frequent colour. On a tie the colour met first in hash order
    // wins.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    // Starting from the background means an area of a single colour returns that colour as its
    // ink.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key(), background) > distance(ink, background))
            ink = it.key();
    return QColor(ink);
}

// Sum of the absolute red, green and blue differences, from 0 to 765. The thresholds in the theme
// test are in these units.
int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

void picture(QWidget* w, const QString& name)
{
    const QString folder = picturesFolder();
    // With no folder set, nothing is shown or saved, so tests still run without windows appearing.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The widget is shown and pending events are processed so it is laid out before it is drawn
    // into the file.
    w->show();
    QApplication::processEvents();
    // The file name ends with the current theme, so the same window in each theme gets its own
    // file.
    test::savePicture(w, QDir(folder).filePath(name + QStringLiteral("-") + shell::currentTheme() + QStringLiteral(".png")));
}

}  // namespace

class TestShellWindows : public QObject {
    Q_OBJECT

private slots:
    // An empty name falls back to the default theme, as themes() shows for an unknown name, so
    // every run starts from it.
    void initTestCase() { shell::applyTheme({}); }

    void questionWindowCountsOnlyEvet()
    {
        shell::ScreenMessages screen;
        shell::Tfrmsor& sor = screen.questionWindow();
        QCOMPARE(sor.windowTitle(), QStringLiteral("Quilbex"));
        // ask() runs the window until it is answered, so the press is queued with a zero timer and
        // runs once that loop is going. The lambda returns ask's answer.
        auto answerWith = [&](std::function<void()> press) {
            QTimer::singleShot(0, &sor, press);
            return screen.ask(QStringLiteral("Kayıt silinecek ..."));
        };
        QVERIFY(answerWith([&] { QTest::mouseClick(sor.yesButton(), Qt::LeftButton); }));
        QVERIFY(!answerWith([&] { QTest::mouseClick(sor.noButton(), Qt::LeftButton); }));
        QVERIFY(!answerWith([&] { sor.close(); }));  // the close box
        // Alt+E is the mnemonic of "&Evet" and answers yes like a click.
        QVERIFY(answerWith([&] { QTest::keyClick(&sor, Qt::Key_E, Qt::AltModifier); }));
        QCOMPARE(sor.question(), QStringLiteral("Kayıt silinecek ..."));  // kept until the next question
        QCOMPARE(sor.yesButton()->text(), QStringLiteral("&Evet"));
        QCOMPARE(sor.noButton()->text(), QStringLiteral("&Hayır"));
        // A question spelt out letter by letter wraps only between its words.
        const QString spelt = QStringLiteral("D E Ğ İ Ş İ K L İ K L E R  K A Y D E D İ L S İ N  M İ ?");
        // Single spaces inside the spelt-out words become no-break spaces, while the double spaces
        // between words stay breakable. Splitting on plain spaces therefore yields three words.
        sor.setQuestion(spelt);
        QCOMPARE(sor.question(), spelt);
        const QString shownText = sor.findChild<QLabel*>(QStringLiteral("question"))->text();
        QCOMPARE(shownText.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("D\u00A0E\u00A0Ğ\u00A0İ\u00A0Ş\u00A0İ\u00A0K\u00A0L\u00A0İ\u00A0K\u00A0L\u00A0E\u00A0R"),
                              QStringLiteral("K\u00A0A\u00A0Y\u00A0D\u00A0E\u00A0D\u00A0İ\u00A0L\u00A0S\u00A0İ\u00A0N"),
                              QStringLiteral("M\u00A0İ\u00A0?")}));
        // A sentence of ordinary words, not spelt out letter by letter, comes back unchanged.
        QCOMPARE(shell::Tfrmsor::unbrokenSpacedWords(QStringLiteral("Kayıt silinecek, emin misiniz?")),
                 QStringLiteral("Kayıt silinecek, emin misiniz?"));
    }

    // Enter answers an ordinary question "Evet", a deleting one "Hayır";
    // "Evet" still deletes when chosen on purpose.
    void destructiveQuestionsDefaultToHayir()
    {
        shell::ScreenMessages screen;
        shell::Tfrmsor& sor = screen.questionWindow();
        // Each call queues the press before asking. destructive selects askDestructive with its
        // own text; otherwise an ordinary question is asked.
        auto answer = [&](bool destructive, std::function<void()> press) {
            QTimer::singleShot(0, &sor, press);
            return destructive ? screen.askDestructive(QStringLiteral("Kayıt silinecek ..."))
                               : screen.ask(QStringLiteral("Değişiklikler kaydedilsin mi?..."));
        };
        auto enter = [&] { QTest::keyClick(&sor, Qt::Key_Return); };
        // Return is tried both on the dialog and on the widget holding focus, so either way of
        // pressing it must give the same answer.
        auto enterOnFocus = [&] { QTest::keyClick(sor.focusWidget(), Qt::Key_Return); };
        QVERIFY(!answer(true, enter));
        QVERIFY(!answer(true, enterOnFocus));
        QVERIFY(answer(false, enter));  // the next ordinary question has "Evet" again
        QVERIFY(answer(false, enterOnFocus));
        // Inside the open dialog this checks that Hayır is the default button and Evet is not,
        // then closes it, which answers no.
        QVERIFY(!answer(true, [&] { QVERIFY(sor.noButton()->isDefault() && !sor.yesButton()->isDefault()); sor.close(); }));
        QVERIFY(answer(true, [&] { QTest::mouseClick(sor.yesButton(), Qt::LeftButton); }));
        QVERIFY(answer(true, [&] { QTest::keyClick(&sor, Qt::Key_E, Qt::AltModifier); }));
    }

    void loginDialog()
    {
        Fixture fx;
        shell::Users users(fx.db());
        users.insert(QStringLiteral("Ayşegül"), QStringLiteral("parola1"));
        users.insert(QStringLiteral("Bora"), QStringLiteral("b"));
        test::RecordingMessages msgs;
        shell::Tfrmsifre login(fx.session);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QCOMPARE(login.windowTitle(), QStringLiteral("Parola"));
        QLineEdit* name = login.userName();
        name->setFocus();

        // Completion waits for a third letter: after two, the field holds exactly what was typed.
        test::typeText(name, QStringLiteral("ay"));
        QCOMPARE(name->text(), QStringLiteral("ay"));  // two letters: nothing yet
        test::typeText(name, QStringLiteral("ş"));
        // Matching ignores case: the typed "ş" completes to the stored name with its capital. The
        // added part is selected and the cursor stays after the three typed letters.
        QCOMPARE(name->text(), QStringLiteral("Ayşegül"));
        QCOMPARE(name->selectedText(), QStringLiteral("egül"));
        QCOMPARE(name->cursorPosition(), 3);
        QTest::keyClick(name, Qt::Key_Backspace);  // removes the completed part, completes nothing
        QCOMPARE(name->text(), QStringLiteral("Ayş"));

        name->setText(QStringLiteral("Ayşegül"));
        // Return in the name field moves focus to the password instead of trying to log in.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), login.password());
        QTest::keyClick(login.password(), Qt::Key_Return);  // empty password: Enter does nothing
        QVERIFY(msgs.shown.isEmpty());

        // A trailing space makes the password wrong, because it is not trimmed before the check.
        login.password()->setText(QStringLiteral("parola1 "));
        QTest::keyClick(login.password(), Qt::Key_Return);
        // A refused login shows one message, leaves loggedIn false and keeps the dialog open for
        // another try.
        QCOMPARE(msgs.shown, QStringList{shell::userText::WrongLogin});
        QVERIFY(!login.loggedIn());
        QVERIFY(login.isVisible());

        login.password()->setText(QStringLiteral("parola1"));
        QTest::keyClick(login.password(), Qt::Key_Return);
        QVERIFY(login.loggedIn());
        // A successful login writes the user name into the session's AktifKullanici and accepts
        // the dialog.
        QCOMPARE(fx.session.AktifKullanici, QStringLiteral("Ayşegül"));
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }

    void mainWindowMovesBetweenFiles()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        const qint64 a = fx.addFile(2024, 1, QStringLiteral("05301"));
        const qint64 b = fx.addFile(2024, 2, QStringLiteral("04902"));
        // c is filed 20 days after today, later than the fixture's account date, which raises the
        // warning when c is shown.
        const qint64 c = fx.addFile(2024, 3, QStringLiteral("04902"), QDate::currentDate().addDays(20));
        // A single seizure row for a gives the overview exactly one history line.
        fx.db().exec("INSERT INTO icrahaciz (Haciz_sira, Haciz_borcluadi, Haciz_tarihi) VALUES (?, ?, ?)",
                     {a, "VELİ ÇAKIR", QDate(2024, 3, 1)});
        shell::Tfrmicra w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window reaches the search view only after it is shown, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(w.view() == View::Search);
        shell::NavBar* nav = w.navBar();

        // First file of the list: "Geri" off, "İleri" on; the groups of the search view.
        QCOMPARE(w.currentFile(), a);
        QVERIFY(!w.backButton()->isEnabled());
        QVERIFY(w.forwardButton()->isEnabled());
        // In the search view the find button is hidden and the date field disabled; the overview
        // turns both on.
        QVERIFY(!w.findButton()->isVisibleTo(&w));
        QVERIFY(!w.dateField()->isEnabled());
        QVERIFY(nav->groupVisible(GDosya) && nav->groupVisible(GIslemler) && nav->groupVisible(GDokumler));
        QVERIFY(nav->groupVisible(GTDayanagi));  // a judgment file
        QVERIFY(nav->itemVisible(int(Cmd::IlamBilgileri)));
        QVERIFY(!nav->itemVisible(int(Cmd::KiraBilgileri)));
        QVERIFY(nav->itemVisible(int(Cmd::Degistir)) && nav->itemVisible(int(Cmd::Sil)));
        // Items whose windows are not there yet are inactive.
        QVERIFY(!nav->itemEnabled(int(Cmd::Masraflar)));

        // b has type 04902, whose item is the sözleşme one, so the ilam item is hidden after the
        // move.
        w.goForward();
        QCOMPARE(w.currentFile(), b);
        QVERIFY(w.backButton()->isEnabled() && w.forwardButton()->isEnabled());
        QVERIFY(nav->itemVisible(int(Cmd::SozlesmeBilgileri)));
        QVERIFY(!nav->itemVisible(int(Cmd::IlamBilgileri)));
        QTest::mouseClick(w.forwardButton(), Qt::LeftButton);
        QCOMPARE(w.currentFile(), c);
        QVERIFY(!w.forwardButton()->isEnabled());
        w.goForward();  // nothing past the last file
        QCOMPARE(w.currentFile(), c);
        QTest::mouseClick(w.backButton(), Qt::LeftButton);
        // Two steps back from c reach a, the first file, where the back button is off again.
        QTest::mouseClick(w.backButton(), Qt::LeftButton);
        QCOMPARE(w.currentFile(), a);
        QVERIFY(!w.backButton()->isEnabled());

        // The overview: "Bul" and the date field, and the history of the file.
        w.openRow(0);
        QCOMPARE(w.view(), View::Overview);
        QVERIFY(w.findButton()->isVisibleTo(&w));
        QVERIFY(w.dateField()->isEnabled());
        // The single history row is the seizure, with its kind in column 1.
        QCOMPARE(w.overview()->historyModel()->rowCount(), 1);
        QCOMPARE(w.overview()->historyModel()->item(0, 1)->text(), QStringLiteral("Haciz"));
        QVERIFY(msgs.shown.isEmpty());
        picture(&w, QStringLiteral("ana-pencere-genel"));

        // A file filed after the account date warns on every refresh.
        w.goForward();
        // The first step lands on b without a warning. The second lands on c and shows exactly
        // one.
        w.goForward();
        QCOMPARE(w.currentFile(), c);
        QCOMPARE(msgs.shown, QStringList{shell::kFilingAfterAccountDate});

        // A command handed over later becomes active and runs.
        int opened = 0;
        // setCommand gives the window a callable for the command and enables its item. The
        // callable adds a note for c, so the reload after it shows the new text.
        w.setCommand(Cmd::Notlar, [&] {
            ++opened;
            fx.db().exec("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)", {c, "Yeni not"});
        });
        QVERIFY(nav->itemEnabled(int(Cmd::Notlar)));
        // A click on the bar item runs the callable exactly once.
        QTest::mouseClick(nav->item(int(Cmd::Notlar)), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(w.overview()->notes()->toPlainText(), QStringLiteral("Yeni not"));  // the notes panel reloaded

        // The editor hides the bar and every group.
        w.switchView(View::Editor);
        QVERIFY(!w.topBar()->isVisibleTo(&w));
        QVERIFY(!nav->groupVisible(GDosya) && !nav->groupVisible(GIslemler));
        // Back in the search view the top bar shows again, but the find button stays hidden.
        w.switchView(View::Search);
        QVERIFY(w.topBar()->isVisibleTo(&w));
        QVERIFY(!w.findButton()->isVisibleTo(&w));
        picture(&w, QStringLiteral("ana-pencere-arama"));
    }

    void mainWindowWithoutFiles()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        shell::Tfrmicra w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shell::NavBar* nav = w.navBar();
        // With no files the current key is 0 and both move buttons are off.
        QCOMPARE(w.currentFile(), qint64(0));
        QVERIFY(!w.backButton()->isEnabled() && !w.forwardButton()->isEnabled());
        QVERIFY(nav->groupVisible(GDosya));
        QVERIFY(nav->itemVisible(int(Cmd::Yeni)));
        // Only Yeni stays among the Dosya items, since there is no file to change or delete. The
        // other groups stay hidden.
        QVERIFY(!nav->itemVisible(int(Cmd::Degistir)) && !nav->itemVisible(int(Cmd::Sil)));
        QVERIFY(!nav->groupVisible(GIslemler) && !nav->groupVisible(GDokumler) && !nav->groupVisible(GTDayanagi));
        w.openRow(0);  // a double click on an empty list stays in the search view
        QCOMPARE(w.view(), View::Search);
        QVERIFY(msgs.shown.isEmpty());
        picture(&w, QStringLiteral("ana-pencere-bos"));
    }

    void menusAndDisplayOptions()
    {
        Fixture fx;
        shell::Tfrmicra w(fx.session);
        w.firstShow();
        QAction* address = w.menuAction(QStringLiteral("Takip talebinde, alacaklı adresi göster"));
        QAction* detail = w.menuAction(QStringLiteral("Takip Talebinde Faiz Detayını Göster"));
        QVERIFY(address && detail);
        // Both options start ticked. The interest-detail item is hidden but can still be
        // triggered.
        QVERIFY(address->isChecked());
        QVERIFY(detail->isChecked() && !detail->isVisible());
        // Each trigger flips the session flag and stores "0" or "1" under TTAlacakliAdres.
        address->trigger();
        QVERIFY(!fx.session.showCreditorAddress);
        QCOMPARE(fx.session.settings.value(shell::Settings::TTAlacakliAdres), QStringLiteral("0"));
        address->trigger();
        QVERIFY(fx.session.showCreditorAddress);
        QCOMPARE(fx.session.settings.value(shell::Settings::TTAlacakliAdres), QStringLiteral("1"));
        detail->trigger();
        QVERIFY(!fx.session.showInterestDetail);
        QCOMPARE(fx.session.settings.value(shell::Settings::TTFaizDetay), QStringLiteral("1"));
        // Items of later windows are there and inactive.
        QAction* clients = w.menuAction(QStringLiteral("Müvekkil Listesi"));
        // A menu item whose command has no callable yet is disabled, and setCommand enables it.
        QVERIFY(clients && !clients->isEnabled());
        w.setCommand(Cmd::MuvekkilListesi, [] {});
        QVERIFY(clients->isEnabled());
        // The manager panel item is enabled without any setCommand call.
        QVERIFY(w.menuAction(QStringLiteral("Yönetici paneli"))->isEnabled());
    }

    void officeWindowKeysAndChecks()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        shell::Office office(fx.db());
        // This lawyer is linked to a file below, so the window must refuse to delete it.
        shell::Lawyer used;
        used.Avukat_adi = QStringLiteral("Av. Kullanılan");
        used.Avukat_tip = 1;
        office.saveLawyer(used);
        fx.db().exec("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                     "Icradavacivekil_avukatsira) VALUES (?, ?, ?)",
                     {1, 1, used.Avukat_sira});
        // Kind 0 and no vergi: this is the lawyer that stops Tamam.
        shell::Lawyer plain;
        plain.Avukat_adi = QStringLiteral("Av. Vergisiz");
        office.saveLawyer(plain);

        shell::Tfrmburo w(fx.db());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The grid has one row per stored lawyer.
        QCOMPARE(w.grid()->rowCount(), 2);
        w.grid()->setCurrentCell(0, 0);
        // F2 on a lawyer in use shows LawyerInUse without asking a question and keeps the row.
        QTest::keyClick(w.grid(), Qt::Key_F2);
        QCOMPARE(msgs.shown, QStringList{shell::officeText::LawyerInUse});
        QCOMPARE(w.grid()->rowCount(), 2);

        // "Ta&mam" stops at the lawyer without kind and tax number.
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(msgs.shown.last(), shell::officeText::TaxMissing);
        // The grid moves to the blocking row so it can be put right there, and the window stays
        // open.
        QCOMPARE(w.grid()->currentRow(), 1);
        QVERIFY(w.isVisible());

        // A tax number of nine digits is refused in the grid.
        w.grid()->item(1, shell::Tfrmburo::ColVergi)->setText(QStringLiteral("123456789"));
        // Editing the cell checks it at once; a refused value is cleared from the cell.
        QCOMPARE(msgs.shown.last(), shell::officeText::TaxLength);
        QCOMPARE(w.grid()->item(1, shell::Tfrmburo::ColVergi)->text(), QString());
        // Ten digits are accepted, so the next Tamam gets past the lawyers.
        w.grid()->item(1, shell::Tfrmburo::ColVergi)->setText(QStringLiteral("1234567890"));

        // Now the province and district are missing.
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(msgs.shown.last(), shell::officeText::PlaceMissing);
        // Tamam writes the lawyer rows before it stops at the place check, so the new vergi is
        // already stored.
        QCOMPARE(office.lawyers()[1].Avukat_vergino, QStringLiteral("1234567890"));  // the row was saved

        // Deleting the free lawyer after "Evet"; F5 works like F2.
        msgs.answers = {true};
        // msgs.answers supplies Evet to the question that F5 asks.
        w.grid()->setCurrentCell(1, 0);
        QTest::keyClick(w.grid(), Qt::Key_F5);
        QCOMPARE(msgs.asked.last(), shell::officeText::AskDelete);
        // The delete question goes through the destructive ask, where Enter means Hayır.
        QCOMPARE(msgs.destructive, QStringList{shell::officeText::AskDelete});
        QCOMPARE(office.lawyers().size(), size_t(1));
        QCOMPARE(w.grid()->rowCount(), 1);
        picture(&w, QStringLiteral("avukat-buro"));
    }

    void onlyLawyerDeletedLeavesAnEmptyRow()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        shell::Office office(fx.db());
        shell::Lawyer l;
        l.Avukat_adi = QStringLiteral("Av. Tek");
        office.saveLawyer(l);
        // The province table is replaced by two provinces with one district each, so the boxes
        // hold known values.
        fx.db().exec("DELETE FROM iller");
        for (const QVariantList& r : {QVariantList{6, 0, "ANKARA"}, QVariantList{6, 1, "ÇANKAYA"},
                                      QVariantList{35, 0, "İZMİR"}, QVariantList{35, 1, "KONAK"}})
            fx.db().exec("INSERT INTO iller (Iller_ilno, Iller_ilceno, Iller_adi) VALUES (?, ?, ?)", r);
        // The stored office names ÇANKAYA, which the window must show as the current district when
        // it opens.
        office.saveOffice({QStringLiteral("Adres"), QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"), {},
                           office.office().Satir_surum});

        shell::Tfrmburo w(fx.db());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Opening keeps the stored district.
        QCOMPARE(w.district()->currentText(), QStringLiteral("ÇANKAYA"));
        msgs.answers = {true};
        w.grid()->setCurrentCell(0, 0);
        // With Evet queued, F2 deletes the only lawyer. The grid then keeps one empty row to type
        // into.
        QTest::keyClick(w.grid(), Qt::Key_F2);
        QVERIFY(office.lawyers().empty());
        QCOMPARE(w.grid()->rowCount(), 1);
        QCOMPARE(w.grid()->item(0, 0)->text(), QString());

        // Choosing another province empties the district.
        w.province()->setFocus();
        const int izmir = w.province()->findText(QStringLiteral("İZMİR"));
        w.province()->setCurrentIndex(izmir);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a
        // user's choice would emit it.
        emit w.province()->activated(izmir);
        // A new province empties the current district and loads that province's districts. KONAK
        // is found at an index above 0.
        QCOMPARE(w.district()->currentText(), QString());
        QVERIFY(w.district()->findText(QStringLiteral("KONAK")) > 0);
        w.district()->setCurrentIndex(w.district()->findText(QStringLiteral("KONAK")));
        // With a place chosen and no lawyer rows, Tamam accepts the dialog and saves the new
        // district.
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(office.office().Buro_ilce, QStringLiteral("KONAK"));
    }

    void themes()
    {
        // Eleven looks, each its own.
        QSet<QString> sheets;
        // Each of the eleven names must give a different style sheet, while the choice window
        // offers ten of them.
        for (const QString& n : shell::themeNames())
            sheets.insert(shell::themeStyleSheet(n));
        QCOMPARE(sheets.size(), 11);
        QCOMPARE(int(shell::themeChoices().size()), 10);
        // An unknown name falls back to GlassOceans, and applyTheme returns the name it applied.
        QCOMPARE(shell::applyTheme(QStringLiteral("Bilinmeyen")), QStringLiteral("GlassOceans"));

        Fixture fx;
        {
            shell::TFrmEkranTema w(fx.session);  // the default theme: no choice selected
            for (QRadioButton* b : w.choices())
                QVERIFY(!b->isChecked());
            QCOMPARE(w.choices()[0]->text(), QStringLiteral("Kahve"));
        }
        fx.session.themeName = QStringLiteral("Stardust");
        shell::TFrmEkranTema w(fx.session);
        QVERIFY(w.choices()[7]->isChecked());  // "Quilbex"
        w.choices()[9]->click();               // "Kış": applied at once
        QCOMPARE(shell::currentTheme(), QStringLiteral("Xmas2008Blue"));
        // Clicking a choice applies the theme at once but writes nothing to the settings until
        // Tamam.
        QCOMPARE(fx.session.settings.value(shell::Settings::EkranTema), QString());
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(fx.session.settings.value(shell::Settings::EkranTema), QStringLiteral("Xmas2008Blue"));
        QCOMPARE(fx.session.themeName, QStringLiteral("Xmas2008Blue"));
        // Resets the theme for the tests that follow.
        shell::applyTheme({});
    }

    void fetchingSmallTexts()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("GuncelTarih.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("20250102 yeni sürüm\n");
        f.close();
        QNetworkAccessManager manager;
        QObject context;
        // Asynchronous: never answered on the spot, always answered later.
        auto fetch = [&](const QUrl& url, bool* answeredAtOnce) {
            QString got = QStringLiteral("(yok)");
            bool done = false;
            // fetchText calls back with the text, or with an empty string when the fetch fails.
            // The flag records whether the callback had already run when fetchText returned.
            shell::fetchText(&manager, url, &context, [&](const QString& t) {
                got = t;
                done = true;
            });
            *answeredAtOnce = done;
            // Waits up to five seconds in 10 ms steps. A callback that never comes gives "(cevap
            // yok)", which no check expects.
            QDeadlineTimer deadline(5000);
            while (!done && !deadline.hasExpired())
                QTest::qWait(10);
            return done ? got : QStringLiteral("(cevap yok)");
        };
        bool atOnce = true;
        // The trailing newline of the file is dropped from the text passed on.
        QCOMPARE(fetch(QUrl::fromLocalFile(f.fileName()), &atOnce), QStringLiteral("20250102 yeni sürüm"));
        QVERIFY(!atOnce);
        // A missing file and an empty URL both answer, and they answer with an empty string.
        QCOMPARE(fetch(QUrl::fromLocalFile(dir.filePath(QStringLiteral("yok.txt"))), &atOnce), QString());
        QCOMPARE(fetch(QUrl(), &atOnce), QString());
        QVERIFY(!atOnce);
    }

    // Right after the single-workstation set-up the configuration display
    // shows the server machine, this computer and the database file, not the
    // raw "." and an empty folder.
    void configurationDisplayShowsWhatIsUsed()
    {
        test::TempSettings store;
        shell::Settings settings;
        // configureSingleWorkstation writes the single-workstation settings and returns the data
        // folder, from which the expected SQLite file path is built.
        const QString folder = shell::configureSingleWorkstation(settings);
        {
            shell::TFrmRegDisplay w(settings);
            QCOMPARE(w.machineKindText(), QStringLiteral("SUNUCU BİLGİSAYAR"));
            QVERIFY(w.serverNameText().contains(QStringLiteral("bu bilgisayar")));
            QVERIFY(!w.serverNameText().startsWith(QLatin1Char('.')));
            // The path shown is the program's own folder in native separators.
            QCOMPARE(w.pathText(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
            QCOMPARE(w.dataText(), QDir::toNativeSeparators(shell::sqliteFileIn(folder)));
            picture(&w, QStringLiteral("kayit-defteri-tek"));
        }
        // A PostgreSQL client: the server and port it reaches.
        settings.setValue(shell::Settings::Sunucu, QString());
        // With Sunucu cleared and postgresql chosen, the display shows a client and names the
        // server with its port.
        settings.setValue(shell::Settings::Motor, QStringLiteral("postgresql"));
        settings.setValue(shell::Settings::ServerName, QStringLiteral("buro-sunucu"));
        settings.setValue(shell::Settings::Path, QStringLiteral("/opt/ombrela"));
        shell::TFrmRegDisplay w(settings);
        QCOMPARE(w.machineKindText(), QStringLiteral("İSTEMCİ BİLGİSAYAR"));
        // The port comes from settings.dbPort(), whatever its default is.
        QCOMPARE(w.serverNameText(), QStringLiteral("buro-sunucu:%1").arg(settings.dbPort()));
        QCOMPARE(w.pathText(), QDir::toNativeSeparators(QStringLiteral("/opt/ombrela")));
        // For PostgreSQL the data line names the database and engine instead of a file path.
        QCOMPARE(w.dataText(), QStringLiteral("tavrolin (PostgreSQL)"));
    }

    // "Hesap Tarihi": the dates follow the field as soon as a whole date is
    // typed; Enter warns once about a file filed after the date. 31.02 is
    // refused, not turned into the end of February, and the field cannot be
    // left empty.
    void accountDateFollowsTheField()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        // The only file is filed in 2023, after the date typed below, so Enter warns about it.
        fx.addFile(2024, 1, QStringLiteral("04902"), QDate(2023, 5, 2));
        shell::Tfrmicra w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.openRow(0);
        QVERIFY(msgs.shown.isEmpty());
        shell::DateField* date = w.dateField();
        // test::clickAt places the cursor in the field, and the eight digits are typed without
        // dots.
        test::clickAt(date, 4);
        QTest::keyClicks(date, QStringLiteral("15032023"));
        QCOMPARE(date->value(), QDate(2023, 3, 15));
        QCOMPARE(fx.session.AccountDate, QDate(2023, 3, 15));  // before any Enter
        QCOMPARE(fx.session.CalculationDate, QDate(2023, 3, 15));
        QVERIFY(msgs.shown.isEmpty());
        // Return checks the file against the new account date. QTRY waits for the warning, and the
        // short wait confirms that no second message follows.
        QTest::keyClick(date, Qt::Key_Return);
        QTRY_COMPARE(msgs.shown.size(), 1);
        QTest::qWait(20);
        QCOMPARE(msgs.shown, QStringList{shell::kFilingAfterAccountDate});
        // A second Return warns again: one message per Return.
        QTest::keyClick(date, Qt::Key_Return);
        QTRY_COMPARE(msgs.shown.size(), 2);
        QTest::qWait(20);
        QCOMPARE(msgs.shown.size(), 2);

        // 31 February: said on Enter, the account date stays.
        QTest::keyClicks(date, QStringLiteral("31.02.2023"));
        QCOMPARE(date->text(), QStringLiteral("31.02.2023"));
        QTest::keyClick(date, Qt::Key_Return);
        QTest::qWait(20);
        // mid(2) skips the two earlier warnings, so only the date message is compared.
        QCOMPARE(msgs.shown.mid(2), QStringList{shell::wrongDateMessage()});
        QVERIFY(date->hasFocus());
        QCOMPARE(fx.session.AccountDate, QDate(2023, 3, 15));
        QCOMPARE(fx.session.CalculationDate, QDate(2023, 3, 15));

        // Emptied: Tab does not leave it.
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        // With the field emptied, Tab is refused with the incomplete-date message, and the account
        // date keeps its last value.
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(msgs.shown.mid(3), QStringList{shell::incompleteDateMessage()});
        QVERIFY(date->hasFocus());
        QCOMPARE(fx.session.AccountDate, QDate(2023, 3, 15));
    }

    // The date field itself: every starting state (empty, filled, reached
    // by Tab, clicked in the middle of the text, clicked again while in it)
    // takes a typed date exactly as typed, with or without the dots, or
    // refuses it with the message and keeps the cursor when Tab would leave.
    void dateFieldTakesWhatIsTyped_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken");      // invalid: refused
        QTest::addColumn<QString>("message");  // empty: taken
        // next is the year after the current one. 31 December of it is accepted and 1 January of
        // the year after is refused, so these rows follow the clock. 1990 is the other end: its
        // first day is accepted and the day before it refused.
        const int next = QDate::currentDate().year() + 1;
        const QString wrong = shell::wrongDateMessage();
        const struct {
            QString typed;
            QDate taken;
            QString message;
        } cases[] = {
            {QStringLiteral("05.11.2026"), QDate(2026, 11, 5), {}},
            {QStringLiteral("05112026"), QDate(2026, 11, 5), {}},
            {QStringLiteral("09.12.2026"), QDate(2026, 12, 9), {}},
            {QStringLiteral("02.02.2026"), QDate(2026, 2, 2), {}},
            {QStringLiteral("25032026"), QDate(2026, 3, 25), {}},
            {QStringLiteral("15.09.2025"), QDate(2025, 9, 15), {}},
            {QStringLiteral("29022024"), QDate(2024, 2, 29), {}},
            {QStringLiteral("01.01.1990"), QDate(1990, 1, 1), {}},
            {QStringLiteral("31.12.%1").arg(next), QDate(next, 12, 31), {}},
            {QStringLiteral("31.02.2026"), {}, wrong},
            {QStringLiteral("29022026"), {}, wrong},
            {QStringLiteral("00.10.2026"), {}, wrong},
            {QStringLiteral("01.13.2026"), {}, wrong},
            {QStringLiteral("31.12.1989"), {}, wrong},
            {QStringLiteral("01.01.%1").arg(next + 1), {}, wrong},
        };
        // Each of the fifteen cases runs from each of five starting states, 75 rows, plus the
        // three rows below.
        for (const char* start : {"empty", "empty, clicked", "filled", "filled, clicked", "filled, clicked again"})
            for (const auto& c : cases)
                QTest::addRow("%s: %s", start, qPrintable(c.typed)) << QString::fromLatin1(start) << c.typed << c.taken
                                                                   << c.message;
        // Typed in part: said as such, whatever the field held.
        QTest::addRow("empty: in part") << QStringLiteral("empty") << QStringLiteral("0511") << QDate()
                                        << shell::incompleteDateMessage();
        // Fewer digits than a whole date give the incomplete-date message, with or without dots.
        QTest::addRow("empty, clicked: in part") << QStringLiteral("empty, clicked") << QStringLiteral("05.11.20")
                                                 << QDate() << shell::incompleteDateMessage();
        // Two digits over a filled day change the day only.
        QTest::addRow("filled: the day") << QStringLiteral("filled") << QStringLiteral("05") << QDate(2026, 12, 5)
                                         << QString();
    }

    // Each row types into the field from its starting state and presses Tab, then checks either
    // the taken date or the refusal.
    void dateFieldTakesWhatIsTyped()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        QFETCH(QString, message);
        test::RecordingMessages msgs;
        QWidget host;
        // The field sits between two line edits so that Tab has a widget to come from and one to
        // go to.
        auto* before = new QLineEdit(&host);
        auto* field = new shell::DateField(&host);
        auto* after = new QLineEdit(&host);
        auto* layout = new QVBoxLayout(&host);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(field), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        QSignalSpy changes(field, &shell::DateField::dateChanged);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // Filled rows start from 10.12.2026. The spy is cleared afterwards, so that setValue does
        // not count as a change.
        if (start.startsWith(QLatin1String("filled")))
            field->setValue(QDate(2026, 12, 10));
        changes.clear();
        before->setFocus();
        // "clicked" rows click into the field. The others reach it by Tab, and "again" clicks once
        // more after the Tab.
        if (start.endsWith(QLatin1String("clicked"))) {
            test::clickAt(field, 4);
        } else {
            QTest::keyClick(before, Qt::Key_Tab);
            if (start.endsWith(QLatin1String("again")))
                test::clickAt(field, 4);
        }
        QVERIFY(field->hasFocus());
        // A click into a filled field leaves the cursor at 4, where it landed. Tab, or a click
        // into an empty field, puts it at 0.
        QCOMPARE(field->cursorPosition(), start.startsWith(QLatin1String("filled, clicked")) ? 4 : 0);
        // Typing starts at the cursor: in the "filled: the day" row, 05 typed at 0 over 10.12.2026
        // leaves 05.12.2026.
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        // Accepted: no message, the value and its dotted text, focus moved to the next edit, and
        // exactly one dateChanged carrying the date.
        if (message.isEmpty()) {
            QVERIFY2(msgs.shown.isEmpty(), qPrintable(msgs.shown.join('\n')));
            QCOMPARE(field->value(), taken);
            QCOMPARE(field->text(), taken.toString(QStringLiteral("dd.MM.yyyy")));
            QVERIFY(after->hasFocus());
            QCOMPARE(changes.size(), 1);
            QCOMPARE(changes.first().first().toDate(), taken);
        } else {
            QCOMPARE(msgs.shown, QStringList{message});
            QVERIFY(!field->value().isValid());
            QVERIFY(field->hasFocus());
            QCOMPARE(changes.size(), 0);
            if (typed.size() >= 8)  // shown as typed, not turned into another date
                QCOMPARE(field->text().remove(QLatin1Char('.')), QString(typed).remove(QLatin1Char('.')));
            // confirm() says it again, as a save does.
            after->setFocus();
            // confirm() returns false, shows the message a second time and takes focus back into
            // the field.
            QVERIFY(!field->confirm());
            QCOMPARE(msgs.shown.size(), 2);
            QVERIFY(field->hasFocus());
        }
    }

    // Emptying: an optional field is emptied by selecting all and Delete or
    // Backspace; a required one says its window's message and keeps the
    // cursor. The calendar opens at the field's date, or at today.
    void dateFieldEmptiedAndCalendar()
    {
        test::RecordingMessages msgs;
        QWidget host;
        auto* field = new shell::DateField(&host);
        auto* after = new QLineEdit(&host);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(field);
        layout->addWidget(after);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // Both keys empty a fully selected optional field. Tab then leaves without a message, and
        // confirm() accepts the empty value.
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
            field->setValue(QDate(2026, 12, 10));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, key);
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(msgs.shown.isEmpty());
            QVERIFY(after->hasFocus());
            QVERIFY(field->isEmpty());
            QVERIFY(!field->value().isValid());
            QVERIFY(field->confirm());
        }
        const QString required = QStringLiteral("'*' ile işaretli alanları doldurunuz.");
        // setRequired makes an empty field refused, with the given text as its message.
        field->setRequired(required);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(msgs.shown, QStringList{required});
        QVERIFY(field->hasFocus());

        // The calendar: today for an empty field, the field's date otherwise;
        // a day picked there is the field's date.
        QTest::keyClick(field, Qt::Key_F4);
        // F4 opens the calendar. With the field empty, both the selection and the page shown are
        // today's.
        QVERIFY(field->calendar() && field->calendar()->isVisible());
        QCOMPARE(field->calendar()->selectedDate(), QDate::currentDate());
        QCOMPARE(field->calendar()->monthShown(), QDate::currentDate().month());
        QCOMPARE(field->calendar()->yearShown(), QDate::currentDate().year());
        field->calendar()->hide();
        field->setValue(QDate(2024, 2, 29));
        // Alt+Down also opens it, this time on the field's date and its month and year.
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(field->calendar()->selectedDate(), QDate(2024, 2, 29));
        QCOMPARE(field->calendar()->yearShown(), 2024);
        // Activating a day hides the calendar and makes that day the field's value.
        emit field->calendar()->activated(QDate(2024, 3, 4));
        QVERIFY(!field->calendar()->isVisible());
        QCOMPARE(field->value(), QDate(2024, 3, 4));
    }

    // A lira file with collections, expenses and a discount: every figure of
    // "TAKİP CETVELİ", "KALAN" included, is in sight at 1280x800.
    void accountSummaryFitsWithoutScrolling()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        const QDate filed(2024, 2, 12);
        const qint64 f = fx.addFile(2024, 7, QStringLiteral("04902"), filed);
        // Three creditors are linked to the file so the overview has more than one to show above
        // the summary.
        for (int i = 0; i < 3; ++i) {
            const qint64 m = fx.db().insertReturningId("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_vekili) VALUES (?, ?)",
                                                       "Muvekkil_sira", {QStringLiteral("ALACAKLI %1 A.Ş.").arg(i), "Av. Şükrü Öztürk"});
            fx.db().exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {f, m});
        }
        shell::Tfrmicra w(fx.session);
        // 1280x800 is the window size in which the summary must fit without scrolling.
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.openRow(0);
        // Fourteen rows that add up. TAKİP TOPLAM is 85000 + 6240.55 + 350 = 91590.55. G.TOPLAM
        // adds the next seven to reach 119039.86. KALAN is 119039.86 − 12500 − 2000 = 104539.86.
        const std::vector<shell::SummaryRow> rows{
            {QStringLiteral("Asıl Alacak"), 85000, QStringLiteral("TL")},
            {QStringLiteral("Takipten Önce Faiz"), 6240.55, QStringLiteral("TL")},
            {QStringLiteral("İhtar Masrafı"), 350, QStringLiteral("TL")},
            {QStringLiteral("TAKİP TOPLAM"), 91590.55, QStringLiteral("TL")},
            {QStringLiteral("Takipten Sonra Faiz"), 7310.2, QStringLiteral("TL")},
            {QStringLiteral("Takipten Sonra BSMV"), 365.51, QStringLiteral("TL")},
            {QStringLiteral("Avukatlık Ücreti"), 11400, QStringLiteral("TL")},
            {QStringLiteral("İlk Masraflar"), 1843.6, QStringLiteral("TL")},
            {QStringLiteral("Tahsil Harcı   %4,55 HT"), 4380, QStringLiteral("TL")},
            {QStringLiteral("Masraflar"), 2150, QStringLiteral("TL")},
            {QStringLiteral("G.TOPLAM"), 119039.86, QStringLiteral("TL")},
            {QStringLiteral("Tahsilatlar"), 12500, QStringLiteral("TL")},
            {QStringLiteral("İndirim"), 2000, QStringLiteral("TL")},
            {QStringLiteral("KALAN"), 104539.86, QStringLiteral("TL")},
        };
        // setAccountSummary takes the rows directly, without an installed account computer.
        w.overview()->setAccountSummary(rows, filed);
        QApplication::processEvents();
        QTableView* view = w.overview()->summaryView();
        QCOMPARE(view->model()->rowCount(), int(rows.size()));
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        QCOMPARE(last.data().toString(), QStringLiteral("KALAN"));
        // The last row's caption lies inside the viewport and no vertical scroll bar shows. Column
        // 2 of the first row must fit as well.
        QVERIFY(view->viewport()->rect().contains(view->visualRect(last)));
        QVERIFY(!view->verticalScrollBar()->isVisible());
        // The amounts are not cut either.
        QVERIFY(view->viewport()->rect().contains(view->visualRect(view->model()->index(0, 2))));
        picture(&w, QStringLiteral("ana-genel-1280x800"));
    }

    // Menu titles open with Alt+letter (each letter once), F10 opens the
    // first menu.
    void menusFromTheKeyboard()
    {
        Fixture fx;
        shell::Tfrmicra w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QSet<QChar> letters;
        QList<QAction*> titles;
        // Every visible title needs a mnemonic, and its letter, upper-cased, may not repeat.
        // Titles with menus are collected in bar order.
        for (QAction* a : w.menuBar()->actions()) {
            if (!a->isVisible())
                continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            QVERIFY2(!mnemonic.isEmpty(), qPrintable(a->text()));
            const QChar letter = a->text().at(a->text().indexOf(QLatin1Char('&')) + 1).toUpper();
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters.insert(letter);
            if (a->menu())
                titles << a;
        }
        // At least six titles have menus, and the first of them must be Raporlar.
        QVERIFY(titles.size() >= 6);
        QCOMPARE(w.menuAction(QStringLiteral("Raporlar")), titles.first());  // found without the mark

        // F10 opens the first menu and makes its title the bar's active action. The menu is closed
        // again before the Alt test.
        QTest::keyClick(&w, Qt::Key_F10);
        QTRY_VERIFY(titles.first()->menu()->isVisible());
        QCOMPARE(w.menuBar()->activeAction(), titles.first());
        titles.first()->menu()->close();
        QTRY_VERIFY(!titles.first()->menu()->isVisible());

        // Alt+A opens "Araçlar".
        QMenu* tools = w.menuAction(QStringLiteral("Araçlar"))->menu();
        QVERIFY(tools);
        // Alt+A must open the Araçlar menu.
        QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(tools->isVisible());
        tools->close();
    }

    // The daily commands carry keys, shown in the "Takip" menu: no key is
    // used twice in the main window nor taken by a menu title. The keys run
    // their commands; the navigation bar shows, in every theme, which item
    // has the focus.
    void workKeysAndNavBarFocus()
    {
        Fixture fx;
        fx.addFile(2024, 1, QStringLiteral("04902"));
        shell::Tfrmicra w(fx.session);
        QStringList ran;
        // Four commands get callables that record a name. TakipKarti gets none, so its key is
        // checked below but never pressed.
        for (auto [cmd, name] : {std::pair{Cmd::Tahsilatlar, "Tahsilatlar"}, std::pair{Cmd::Masraflar, "Masraflar"},
                                 std::pair{Cmd::DosyaHesabi, "Hesapla"}, std::pair{Cmd::TakipTalebi, "Takip Talebi"}}) {
            const QString text = QString::fromUtf8(name);
            w.setCommand(cmd, [&ran, text] { ran << text; });
        }
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(w.view() == View::Search);

        const std::pair<Cmd, QKeySequence> keys[] = {
            {Cmd::Tahsilatlar, QKeySequence(Qt::CTRL | Qt::Key_T)},
            {Cmd::Masraflar, QKeySequence(Qt::CTRL | Qt::Key_M)},
            {Cmd::DosyaHesabi, QKeySequence(Qt::Key_F9)},
            {Cmd::TakipTalebi, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
            {Cmd::TakipKarti, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
        };
        // associatedObjects lists the menus and widgets an action was added to, so a non-empty
        // list shows it sits in a menu.
        for (const auto& [cmd, key] : keys) {
            QVERIFY(w.action(cmd));
            QCOMPARE(w.action(cmd)->shortcut(), key);
            QVERIFY(w.action(cmd)->associatedObjects().size() > 0);  // in a menu
        }
        // Title mnemonics go in first, so a shortcut equal to a title's Alt+letter fails as well.
        // Each shortcut is then checked against everything before it.
        QMap<QKeySequence, QString> taken;
        for (QAction* a : w.menuBar()->actions())
            if (a->isVisible() && a->text().contains(QLatin1Char('&')))
                taken.insert(QKeySequence::mnemonic(a->text()), a->text());
        for (QAction* a : w.findChildren<QAction*>()) {
            if (a->shortcut().isEmpty())
                continue;
            QVERIFY2(!taken.contains(a->shortcut()), qPrintable(a->text() + QStringLiteral(" / ") + taken.value(a->shortcut())));
            taken.insert(a->shortcut(), a->text());
        }

        // The four keys run their commands in the order pressed.
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_F9);
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ran, (QStringList{QStringLiteral("Tahsilatlar"), QStringLiteral("Masraflar"), QStringLiteral("Hesapla"),
                                   QStringLiteral("Takip Talebi")}));

        QToolButton* item = w.navBar()->item(int(Cmd::Masraflar));
        QToolButton* other = w.navBar()->item(int(Cmd::Tahsilatlar));
        QVERIFY(item && item->isEnabled() && item->isVisible());
        // In each theme, the item's picture with focus must differ from its picture without. The
        // other item takes focus first, so the item starts unfocused.
        for (const QString& theme : shell::themeNames()) {
            shell::applyTheme(theme);
            other->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(!item->hasFocus());
            const QImage plain = item->grab().toImage();
            item->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(item->hasFocus());
            const QImage focused = item->grab().toImage();
            QVERIFY2(plain != focused, qPrintable(theme));
        }
        // Resets the theme for the tests that follow.
        shell::applyTheme({});
    }

    // In every theme a disabled menu item, menu bar title and tick box is
    // drawn in a colour of its own, still readable on its background.
    void disabledLooksDisabledInEveryTheme()
    {
        for (const QString& theme : shell::themeNames()) {
            shell::applyTheme(theme);
            QMainWindow window;
            window.menuBar()->addMenu(QStringLiteral("Etkin Başlık"));
            QAction* offTitle = window.menuBar()->addAction(QStringLiteral("Pasif Başlık"));
            offTitle->setEnabled(false);
            QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menü"));
            QAction* on = menu->addAction(QStringLiteral("Müvekkil Listesi"));
            QAction* off = menu->addAction(QStringLiteral("Müvekkil Listesi"));
            off->setEnabled(false);
            auto* central = new QWidget(&window);
            auto* onBox = new QCheckBox(QStringLiteral("Müvekkil Listesi"), central);
            auto* offBox = new QCheckBox(QStringLiteral("Müvekkil Listesi"), central);
            offBox->move(0, 40);
            offBox->setEnabled(false);
            window.setCentralWidget(central);
            window.resize(500, 200);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));

            // Compares the ink of an enabled and a disabled element. The background is the
            // disabled area's pixel one step in from its top-left corner.
            auto check = [&](const QImage& enabledImage, const QRect& enabledArea, const QImage& disabledImage,
                             const QRect& disabledArea, const char* what) {
                const QColor enabled = inkOf(enabledImage, enabledArea);
                const QColor disabled = inkOf(disabledImage, disabledArea);
                const QColor background(disabledImage.pixel(disabledArea.topLeft() + QPoint(1, 1)));
                const QString where = theme + QStringLiteral(": ") + QLatin1String(what) + QStringLiteral(" enabled ")
                                      + enabled.name() + QStringLiteral(" disabled ") + disabled.name()
                                      + QStringLiteral(" background ") + background.name();
                // Thresholds in colourDistance units: enabled and disabled ink at least 90 apart,
                // and disabled ink at least 60 from the background.
                QVERIFY2(colourDistance(enabled, disabled) >= 90, qPrintable(where));
                QVERIFY2(colourDistance(disabled, background) >= 60, qPrintable(where));
            };
            const QImage bar = window.menuBar()->grab().toImage();
            // The bar is grabbed once, and the first title's area is compared with the disabled
            // title's area.
            check(bar, window.menuBar()->actionGeometry(window.menuBar()->actions().first()), bar,
                  window.menuBar()->actionGeometry(offTitle), "menu bar");
            // The menu is sized and shown so its action geometry is laid out before the grab.
            menu->adjustSize();
            menu->show();
            const QImage items = menu->grab().toImage();
            check(items, menu->actionGeometry(on), items, menu->actionGeometry(off), "menu item");
            menu->hide();
            // The tick boxes are grabbed separately, each over its whole rectangle.
            check(onBox->grab().toImage(), onBox->rect(), offBox->grab().toImage(), offBox->rect(), "tick box");
        }
        shell::applyTheme({});
    }

    // "Yardım": no page, and a page that no browser could show.
    void helpPageMessages()
    {
        test::TempSettings store;
        shell::Settings settings;
        QTemporaryDir install;
        settings.setValue(shell::Settings::Path, install.path());
        // The page is looked for under Tavrolin in the installed folder named by the Path setting.
        const QString page = QDir(install.path()).filePath(QStringLiteral("Tavrolin/icrayardim.html"));
        QUrl opened;
        // browser(works) returns a callable that records the URL it is given and reports works as
        // its success.
        auto browser = [&](bool works) {
            return [&opened, works](const QUrl& url) {
                opened = url;
                return works;
            };
        };
        if (shell::helpPageFile(settings).isEmpty())  // no page beside the test program either
            QCOMPARE(shell::openHelpPage(settings, browser(true)), QStringLiteral("Yardım dosyası bulunamadı."));
        QVERIFY(QDir().mkpath(QFileInfo(page).path()));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        f.close();
        // With the file in place and a working browser, no message comes back and the page's URL
        // was opened.
        QCOMPARE(shell::openHelpPage(settings, browser(true)), QString());
        QCOMPARE(opened, QUrl::fromLocalFile(page));
        // A failing browser gives a message that ends with the page's native path.
        const QString noBrowser = shell::openHelpPage(settings, browser(false));
        QVERIFY(noBrowser.contains(QStringLiteral("web tarayıcısı açılamadı")));
        QVERIFY(noBrowser.endsWith(QDir::toNativeSeparators(page)));
    }

    // The empty list of a new office shows the first steps; once a file is
    // saved they are gone, whichever list the search view holds.
    void firstStepsInTheEmptyList()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        shell::Tfrmicra w(fx.session);
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(w.view() == View::Search);
        // A fresh office has no files, so the first-steps note shows in the search view.
        QVERIFY(w.firstSteps() && w.firstSteps()->isVisible());
        QVERIFY(w.firstSteps()->text().contains(QStringLiteral("Avukat Büro Bilgileri")));
        QVERIFY(w.firstSteps()->text().contains(QStringLiteral("Yeni")));
        picture(&w, QStringLiteral("ana-ilk-adimlar"));
        // The fees of a year not yet delivered or entered are a step of their own.
        const QStringList missing = shell::missingValuesOfYear(fx.db(), QDate(2026, 6, 1));
        QCOMPARE(missing, QStringList{QStringLiteral("2026 yılı posta gideri girilmemiş — Ön Değerler")});
        QVERIFY(shell::firstStepsText(missing).contains(missing.front()));
        // An empty list gives the plain text, kFirstStepsText.
        QCOMPARE(shell::firstStepsText({}), shell::kFirstStepsText);
        fx.db().exec("DELETE FROM parametre");
        // With the parametre table emptied, eight values are missing for the same year.
        QCOMPARE(shell::missingValuesOfYear(fx.db(), QDate(2026, 6, 1)).size(), 8);

        // A file opened with "Yeni" but never saved does not count.
        fx.addFile(2024, 1, QStringLiteral("00001"));
        // Switching views recounts the files. A file of type 00001 is counted as unsaved, so the
        // note stays.
        w.switchView(View::Search);
        QVERIFY(w.firstSteps()->isVisible());

        // Another search view with its own list: the steps move there.
        auto* search = new QWidget;
        auto* list = new QTableView(search);
        // The note moves to the table of the new search view once that view is set.
        w.setView(View::Search, search);
        QTRY_VERIFY(w.firstSteps() && w.firstSteps()->list() == list);
        QVERIFY(w.firstSteps()->isVisibleTo(search));

        fx.addFile(2024, 2, QStringLiteral("04902"));
        // Going to the overview and back recounts. With a saved file the note hides in the new
        // view.
        w.switchView(View::Overview);
        w.switchView(View::Search);
        QVERIFY(!w.firstSteps()->isVisibleTo(search));
        QVERIFY(msgs.shown.isEmpty());
    }

    // First start of an office: the manager's own password is asked for.
    void firstManagerPassword()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        // wanted() is true on a fresh office, where the manager password has not been set yet.
        QVERIFY(shell::TFrmYoneticiSifre::wanted(fx.session));
        shell::TFrmYoneticiSifre w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        picture(&w, QStringLiteral("yonetici-sifre"));
        // The default password is refused even when both fields match, and the new-password field
        // is cleared while the window stays open.
        w.newPassword()->setText(QStringLiteral("vezdo"));
        w.confirm()->setText(QStringLiteral("vezdo"));
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        QCOMPARE(msgs.shown.last(), shell::userText::DefaultPasswordRefused);
        QVERIFY(w.isVisible());
        QVERIFY(w.newPassword()->text().isEmpty());
        test::typeText(w.newPassword(), QStringLiteral("Büro2024"));
        // Return in the new-password field moves to the confirmation, and Return there submits.
        QTest::keyClick(w.newPassword(), Qt::Key_Return);
        test::typeText(w.confirm(), QStringLiteral("Büro2024"));
        QTest::keyClick(w.confirm(), Qt::Key_Return);
        QCOMPARE(msgs.shown.last(), shell::userText::ManagerPasswordSet);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The new password now logs in as sa, and wanted() turns false.
        QVERIFY(shell::Users(fx.db()).login(QStringLiteral("sa"), QStringLiteral("Büro2024")));
        QVERIFY(!shell::TFrmYoneticiSifre::wanted(fx.session));
    }

    // Qt's own dialogs speak Turkish once the catalogue is loaded.
    void qtDialogsInTurkish()
    {
        // installQtTranslations returns the translator it installed, or null when Qt's catalogue
        // is missing.
        QTranslator* t = shell::installQtTranslations();
        QVERIFY2(t, "Qt's Turkish catalogue (qt6-translations-l10n) was not found");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Farklı Kaydet"));
        // The translator is removed and deleted so later tests run without it.
        QCoreApplication::removeTranslator(t);
        delete t;
    }

    // A print into a PDF file is reported with the file's place; a print
    // that wrote no file says nothing.
    void printIntoFileIsReported()
    {
        test::RecordingMessages msgs;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            const shell::PrintedFileReport report;
            // A printer with no output file writes nothing, so the report is an empty string.
            QCOMPARE(report.report(printer), QString());
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const shell::PrintedFileReport report;
        QTextDocument doc(QStringLiteral("Log dosyası"));
        doc.print(&printer);
        // The report returns the absolute path and shows it after "Kaydedildi: " in native
        // separators.
        QCOMPARE(report.report(printer), QFileInfo(pdf).absoluteFilePath());
        QCOMPARE(msgs.shown, QStringList{QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(QFileInfo(pdf).absoluteFilePath())});
    }

    void pictures()
    {
        if (picturesFolder().isEmpty())
            QSKIP("ICRA_PICTURES is not set");
        // Three themes, each with a fresh fixture, so the rows added below start from an empty
        // database every time.
        for (const QString& theme : {QStringLiteral("GlassOceans"), QStringLiteral("Stardust"), QStringLiteral("Caramel")}) {
            shell::applyTheme(theme);
            Fixture fx;
            fx.session.themeName = theme;
            test::RecordingMessages msgs;
            shell::Users users(fx.db());
            users.insert(QStringLiteral("sa"), QStringLiteral("vezdo"));
            users.insert(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("a"));
            // Two log entries give the log window rows to draw.
            shell::writeActivityLog(fx.db(), QStringLiteral("Ayşe Yılmaz"),
                                    shell::fileLogMessage(12, 2024, 7, shell::logAction::FileSaved));
            shell::writeActivityLog(fx.db(), QStringLiteral("sa"),
                                    shell::fileLogMessage(12, 2024, 7, shell::logAction::CollectionSaved));
            shell::Office office(fx.db());
            shell::Lawyer l;
            l.Avukat_adi = QStringLiteral("Av. Şükrü Öztürk");
            l.Avukat_tip = 1;
            l.Avukat_durum = true;
            l.Avukat_IbanSubeAdi = QStringLiteral("Kızılay Şubesi");
            l.Avukat_IbanHesapNo = QStringLiteral("TR120006400000112345678901");
            office.saveLawyer(l);
            office.saveOffice({QStringLiteral("Atatürk Bulvarı No: 125/7\nKızılay"), QStringLiteral("ANKARA"),
                               QStringLiteral("ÇANKAYA"), QStringLiteral("0312 418 00 00"), office.office().Satir_surum});
            {
                shell::Tfrmsor w;
                w.setQuestion(QStringLiteral("Kayıt silinecek ..."));
                picture(&w, QStringLiteral("soru"));
            }
            { shell::TFrmQuilbexLogFile w(fx.db()); picture(&w, QStringLiteral("log")); }
            { shell::Tfrmburo w(fx.db()); picture(&w, QStringLiteral("avukat-buro")); }
            { shell::Tfrmsayac w(fx.db()); picture(&w, QStringLiteral("sayac")); }
            { shell::TFrmEkranTema w(fx.session); picture(&w, QStringLiteral("tema")); }
            { shell::TFrmRegDisplay w(fx.session.settings); picture(&w, QStringLiteral("kayit-defteri")); }
            { shell::TFrmHakkinda w(fx.session.settings); picture(&w, QStringLiteral("hakkinda")); }
            { shell::Tfrmsifre w(fx.session); picture(&w, QStringLiteral("giris")); }
            { shell::TFrmSifreDegistir w(fx.session); picture(&w, QStringLiteral("sifre-degistir")); }
            { shell::TFrmParolaOlustur w(fx.db()); picture(&w, QStringLiteral("kullanici-olustur")); }
            { shell::TFrmYoneticiPaneli w(fx.session); picture(&w, QStringLiteral("yonetici-paneli")); }
            {
                const qint64 f = fx.addFile(2024, 7, QStringLiteral("05301"), QDate(2024, 2, 12));
                fx.addFile(2024, 8, QStringLiteral("04902"));
                db::Database& db = fx.db();
                const qint64 m = db.insertReturningId("INSERT INTO muvekkil (Muvekkil_adi, Muvekkil_vekili) VALUES (?, ?)",
                                                      "Muvekkil_sira", {"ÖRNEK GIDA SANAYİ A.Ş.", "Av. Şükrü Öztürk"});
                const qint64 b = db.insertReturningId("INSERT INTO borclu (Borclu_adi) VALUES (?)", "Borclu_sira",
                                                      {"İSMAİL ÇAĞLAR"});
                db.exec("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)", {f, m});
                db.exec("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)", {f, b});
                db.exec("INSERT INTO icrailam (Ilam_sira, Ilam_mahkemeno, Ilam_mahkemeadi, Ilam_esasno, Ilam_kararno, "
                        "Ilam_davatarihi) VALUES (?, ?, ?, ?, ?, ?)",
                        {f, "3", "ANKARA ASLİYE TİCARET", "2022/118", "2023/542", QDate(2022, 4, 6)});
                db.exec("INSERT INTO icratahsily (Tahsil_sira, Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama) VALUES (?, ?, ?, ?)",
                        {f, 12500.0, QDate(2024, 6, 3), "Banka havalesi"});
                db.exec("INSERT INTO icrateblig (Teblig_sira, Teblig_borcluadi, Teblig_tarihi, Teblig_kime) VALUES (?, ?, ?, ?)",
                        {f, "İSMAİL ÇAĞLAR", QDate(2024, 2, 28), "KENDİSİ"});
                db.exec("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)",
                        {f, "Borçlu ödeme planı istedi; haziran sonuna kadar beklenecek."});
                db.exec("INSERT INTO icraislemlery (Islemler_dosyano, Islemler_baslangictarihi, Islemler_gun, "
                        "Islemler_aciklama) VALUES (?, ?, ?, ?)",
                        {f, QDate(2024, 7, 1), 15, "Maaş haczi için işverene yazı"});
                // An installed account computer lets the overview draw a summary. It is removed at
                // the end of the block.
                shell::setAccountComputer([](shell::Session&, qint64) -> std::optional<std::vector<shell::SummaryRow>> {
                    const QString tl = QStringLiteral("TL");
                    return std::vector<shell::SummaryRow>{
                        {QStringLiteral("İşlemiş Faiz"), 6240.55, tl},
                        {QStringLiteral("TAKİP TOPLAM"), 91240.55, tl},
                        {QStringLiteral("Takipten Sonra Faiz"), 7310.2, tl},
                        {QStringLiteral("Avukatlık Ücreti"), 11400, tl},
                        {QStringLiteral("İlk Masraflar"), 1843.6, tl},
                        {QStringLiteral("Tahsil Harcı   %4,55"), 4380, tl},
                        {QStringLiteral("G.TOPLAM"), 116174.35, tl},
                        {QStringLiteral("Tahsilatlar"), 12500, tl},
                        {QStringLiteral("KALAN"), 103674.35, tl}};
                });
                shell::Tfrmicra w(fx.session);
                w.resize(1366, 820);
                w.show();
                // A short wait lets the window finish its first layout before the first picture.
                QTest::qWait(50);
                picture(&w, QStringLiteral("ana-arama"));
                w.openRow(0);
                picture(&w, QStringLiteral("ana-genel"));
                w.switchView(View::Editor);
                picture(&w, QStringLiteral("ana-duzenleme"));
                shell::setAccountComputer({});
            }
        }
        shell::applyTheme({});
    }

    // A command whose database connection is gone under it: the user is
    // told in Turkish, the main window stays and the next command runs.
    void commandSurvivesALostConnection()
    {
        Fixture fx;
        test::RecordingMessages msgs;
        shell::Tfrmicra w(fx.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        // Messages from opening the window are dropped, so the counts below start at zero.
        msgs.shown.clear();
        int opened = 0;
        w.setCommand(Cmd::TakipKarti, [&] {
            ++opened;
            fx.db().scalar("SELECT count(*) FROM icra");
        });
        bool other = false;
        w.setCommand(Cmd::Vekaletname, [&] { other = true; });
        // Closing the handle under the session makes the callable's query fail the next time it
        // runs.
        fx.db().handle().close();

        // run() catches the failure, shows one message that starts "Veritabanı hatası" and keeps
        // the window open.
        w.run(Cmd::TakipKarti);
        QCOMPARE(opened, 1);
        QCOMPARE(msgs.shown.size(), 1);
        QVERIFY2(msgs.shown[0].startsWith(QStringLiteral("Veritabanı hatası")), qPrintable(msgs.shown[0]));
        QVERIFY(msgs.shown[0].contains(QStringLiteral("program çalışmaya devam ediyor")));
        // the same through the navigation bar, as the user clicks it
        QTest::mouseClick(w.navBar()->item(int(Cmd::TakipKarti)), Qt::LeftButton);
        QCOMPARE(opened, 2);
        QCOMPARE(msgs.shown.size(), 2);
        // A command that does not touch the database still runs after the failures.
        QTest::mouseClick(w.navBar()->item(int(Cmd::Vekaletname)), Qt::LeftButton);
        QVERIFY(other);
        QVERIFY(w.isVisible());
    }

    // The last guard around the event loop: an exception that leaves a slot
    // (memory running out while a report is shown, a database error in a
    // timer) is shown and logged, and the program goes on.
    void eventLoopGuardKeepsTheProgram()
    {
        // main builds a GuardedApplication, so this cast succeeds.
        QVERIFY(dynamic_cast<shell::GuardedApplication*>(QCoreApplication::instance()));
        Fixture fx;
        test::RecordingMessages msgs;
        // The guard writes its log entries through this session. It is cleared before the log is
        // counted.
        shell::setFailureSession(&fx.session);
        QWidget window;
        auto* report = new QPushButton(QStringLiteral("Raporu göster"), &window);
        int clicks = 0;
        connect(report, &QPushButton::clicked, &window, [&] {
            if (++clicks == 1)
                throw std::bad_alloc();
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        report->setFocus();
        // The first click throws bad_alloc out of the slot. The guard shows one message, and the
        // event loop goes on.
        QTest::keyClick(report, Qt::Key_Space);
        QCOMPARE(clicks, 1);
        QCOMPARE(msgs.shown.size(), 1);
        QVERIFY2(msgs.shown[0].startsWith(QStringLiteral("Bellek yetersiz")), qPrintable(msgs.shown[0]));
        // The second click runs without throwing, so no new message appears.
        QTest::keyClick(report, Qt::Key_Space);
        QCOMPARE(clicks, 2);
        QCOMPARE(msgs.shown.size(), 1);

        // A DbError thrown from a timer slot is shown as its text followed by a fixed second line.
        QTimer::singleShot(0, &window, [] { throw db::DbError(QStringLiteral("bağlantı koptu")); });
        QTRY_COMPARE(msgs.shown.size(), 2);
        QCOMPARE(msgs.shown[1], QStringLiteral("Veritabanı hatası: bağlantı koptu\nİşlem yarıda kaldı; program çalışmaya "
                                               "devam ediyor."));
        shell::setFailureSession(nullptr);
        // both are in the activity log
        QCOMPARE(fx.db().scalar("SELECT count(*) FROM QuilbexLogFile WHERE QuilbexLogFile_Text LIKE ?",
                                {QStringLiteral("%Hata > Bellek yetersiz%")}).toInt(),
                 1);
        // Each failure is logged once with "Hata > " before its message.
        QCOMPARE(fx.db().scalar("SELECT count(*) FROM QuilbexLogFile WHERE QuilbexLogFile_Text LIKE ?",
                                {QStringLiteral("%Hata > Veritabanı hatası: bağlantı koptu%")}).toInt(),
                 1);
    }
};

// The program's own application object, so that its last guard is the one tested.
int main(int argc, char** argv)
{
    // The test runs inside the program's GuardedApplication rather than the application that
    // QTEST_MAIN would create.
    icra::shell::GuardedApplication app(argc, argv);
    // A fixed 96 DPI keeps font and pixel sizes independent of the screen, which the size and
    // colour checks depend on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestShellWindows tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_shellwindows.moc"
