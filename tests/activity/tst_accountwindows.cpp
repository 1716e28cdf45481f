// The client current account, the payment plan and the backup windows,
// offscreen: the two grids in the order shown and the balance, typing into
// "Alınan", "Hesapla" through the window, and the backup window's captions.
//
// With ICRA_PICTURES set to a folder, pictures of the windows (and the
// printed payment plan) are saved there.

#include "activity/paymentplan.h"
#include "activity/ui/amountfooter.h"
#include "activity/ui/entrygridmodel.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"
#include "activity/ui/paymentplanmodel.h"
#include "activity/ui/tformmuvekkilcari.h"
#include "activity/ui/tfrmodemeplan.h"
#include "activity/ui/tfrmyedekle.h"
#include "activityfixtures.h"
#include "shell/datelimits.h"
#include "shell/ui/datefield.h"
#include "uitools.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace icra;
using namespace icra::activity;
using namespace icra::activity::ui;

namespace {

// Does nothing unless ICRA_PICTURES names a folder; the picture is saved as <name>.png there.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A cell editor is open in the view.
bool editorOpen(const QAbstractItemView* view)
{
    // The view counts as editing while any visible QLineEdit lies in its viewport.
    for (const QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return true;
    return false;
}

// Each character is sent as text with Qt::Key_unknown to whatever has the focus at that moment, so
// once a key opens a cell editor, the later characters reach the editor.
void type(const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    // Lets the queued reactions to the key run before the test checks anything.
    QCoreApplication::processEvents();
}

// The words of a PDF with their boxes in points (pdftotext -bbox).
QString pdfWords(const QString& pdf)
{
    QProcess p;
    // Needs pdftotext on the PATH; if it fails or times out, the output is empty and the word
    // search below fails with the text it got.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// side goes into Muvekkilcari_durum: "A" rows show in the received grid and "V" rows in the paid
// grid, as the first test checks.
void addClientRow(db::Database& db, qint64 file, double amount, const char* side)
{
    db.exec("INSERT INTO icramuvekkilcari (Muvekkilcari_sira, Muvekkilcari_tutar, Muvekkilcari_tarih, "
            "Muvekkilcari_aciklama, Muvekkilcari_durum) VALUES (?, ?, ?, 'Avans', ?)",
            {file, amount, QDate(2026, 1, 5), QString::fromLatin1(side)});
}

}  // namespace

class TestAccountWindows : public QObject {
    Q_OBJECT

private slots:
    void clientAccountShowsBothSidesAndTheBalance()
    {
        test::RecordingMessages messages;
        auto t = test::TestDb::make();
        auto session = test::sessionOn(*t);
        const qint64 file = test::addFile(t->db(), QDate(2025, 3, 1), QStringLiteral("TL"));
        addClientRow(t->db(), file, 500, "A");
        addClientRow(t->db(), file, 200, "V");
        TFormMuvekkilCari w(*session, file);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // 500 received minus 200 paid gives 300, shown with a decimal comma.
        QCOMPARE(w.balanceField()->text(), QStringLiteral("300,00"));
        // Each grid: the saved row and an empty new one, where the cursor waits.
        QCOMPARE(w.receivedPanel()->model()->rowCount(), 2);
        QCOMPARE(w.paidPanel()->model()->rowCount(), 2);
        // The cursor starts on the empty new row (row 1), not on the saved row.
        QCOMPARE(w.paidPanel()->currentRow(), 1);
        QCOMPARE(w.receivedPanel()->footer()->text(), QStringLiteral("500,00"));
        const QHeaderView* header = w.receivedPanel()->view()->horizontalHeader();
        QStringList shown;
        // Walks the visual positions and maps each one to its logical column, so the check is on
        // the order on screen rather than the model's column order.
        for (int v = 0; v < header->count(); ++v)
            shown << w.receivedPanel()->model()->headerData(header->logicalIndex(v), Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(shown, (QStringList{"Tarih", "Açıklama", "Tutar"}));
        QCOMPARE(w.receivedPanel()->stripTitle()->text().trimmed(), QStringLiteral("Müvekkilden alınan"));
        QCOMPARE(w.paidPanel()->stripTitle()->text().trimmed(), QStringLiteral("Müvekkile ödenen"));
        picture(&w, QStringLiteral("tformmuvekkilcari"));

        // A payment typed into the right grid, in the order shown; the balance follows the save.
        EntryGridView* view = w.paidPanel()->view();
        view->setFocus();
        // Starting on the saved row and pressing Down reaches the existing new row; the row count
        // stays 2.
        view->setCurrentIndex(w.paidPanel()->model()->index(0, EntryGridModel::Date));
        key(Qt::Key_Down);
        QTRY_COMPARE(view->currentIndex().row(), 1);
        QCOMPARE(w.paidPanel()->model()->rowCount(), 2);
        QCOMPARE(view->currentIndex().column(), int(EntryGridModel::Date));
        // Digits only, read as ddMMyyyy: 06.01.2026.
        type(QStringLiteral("06012026"));
        key(Qt::Key_Return);
        QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Text));
        type(QStringLiteral("Müvekkile ödeme"));
        key(Qt::Key_Return);
        QTRY_COMPARE(view->currentIndex().column(), int(EntryGridModel::Amount));
        type(QStringLiteral("50"));
        key(Qt::Key_Return);
        // 300 minus the typed 50 gives 250; QTRY waits because the balance changes only after the
        // row is saved.
        QTRY_COMPARE(w.balanceField()->text(), QStringLiteral("250,00"));
        // The seeded "V" row plus the typed one.
        QCOMPARE(t->db().scalar("SELECT count(*) FROM icramuvekkilcari WHERE Muvekkilcari_durum = 'V'").toInt(), 2);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
    }

    void paymentPlanThroughTheWindow()
    {
        test::RecordingMessages messages;
        auto t = test::TestDb::make();
        auto session = test::sessionOn(*t);
        const qint64 file = test::addFile(t->db(), QDate(2025, 3, 1), QStringLiteral("TL"));
        t->db().exec("INSERT INTO tip04901 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran) VALUES (?, 1000.10, ?, 1, 0)",
                     {file, QDate(2024, 9, 1)});
        // Both session dates are pinned, so the plan is computed against a fixed day.
        session->AccountDate = session->CalculationDate = QDate(2026, 1, 1);
        TFrmOdemePlan w(*session, file);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Ödeme Planı"));
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(w.model()->headerData(PaymentPlanModel::Borc, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Borç"));

        // The start typed over today's date after a click into it: a day
        // February does not have is refused, and no plan is made.
        w.countField()->setValue(4);
        test::clickAt(w.startField(), 4);
        // 31.02.2026 does not exist, so the date is refused, focus returns to the field and no
        // rows are made.
        QTest::keyClicks(w.startField(), QStringLiteral("31022026"));
        QTest::mouseClick(w.computeButton(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{shell::wrongDateMessage()});
        QVERIFY(w.startField()->hasFocus());
        QCOMPARE(w.model()->rowCount(), 0);
        messages.shown.clear();
        test::clickAt(w.startField(), 7);
        // Typed with dots this time; the first due date becomes 31.01.2026 and the next
        // 28.02.2026, because February 2026 has 28 days.
        QTest::keyClicks(w.startField(), QStringLiteral("31.01.2026"));
        QTest::mouseClick(w.computeButton(), Qt::LeftButton);
        QTRY_COMPARE(w.model()->rowCount(), 4);
        // Computing writes the plan to dosyataksit at once, one row per instalment number.
        QCOMPARE(t->db().scalar("SELECT vade FROM dosyataksit WHERE dosyaid = ? AND taksitno = 1", {file}).toDate(),
                 QDate(2026, 1, 31));
        const QString instalment = w.model()->index(0, PaymentPlanModel::Borc).data().toString();
        QCOMPARE(w.model()->index(1, PaymentPlanModel::Vade).data().toString(), QStringLiteral("28.02.2026"));
        // The footer adds up the instalments as shown: whole cents each.
        calc::Money shown;
        // Parses each displayed instalment back and adds them, so the footer must equal the sum of
        // the rounded cents shown and also the model's own sum.
        for (int r = 0; r < 4; ++r)
            shown += *parseAmount(w.model()->index(r, PaymentPlanModel::Borc).data().toString());
        QCOMPARE(w.sums()->text(PaymentPlanModel::Borc), amountText(shown, AmountFormat::Cents));
        QCOMPARE(shown, w.model()->sum(PaymentPlanModel::Borc));

        // "Döküm" prints at a readable size on a high-resolution printer.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
        {
            // The inner block ends the printer's life before the PDF is copied and read.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageLayout(TFrmOdemePlan::printLayout());
            QCOMPARE(w.printTo(printer), 1);
        }
        if (!qEnvironmentVariable("ICRA_PICTURES").isEmpty())
            QFile::copy(pdf, QDir(qEnvironmentVariable("ICRA_PICTURES")).filePath(QStringLiteral("tfrmodemeplan.pdf")));
        const QString words = pdfWords(pdf);
        // Each word is found in the -bbox output with its yMin and yMax; the word is escaped
        // because "." would otherwise match any character.
        for (const QString& word : {QStringLiteral("Vade"), QStringLiteral("28.02.2026"), instalment}) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1<")
                                       .arg(QRegularExpression::escape(word)))
                    .match(words);
            QVERIFY2(m.hasMatch(), qPrintable(word + QLatin1Char('\n') + words.left(2000)));
            // The box height is yMax minus yMin in points. For example, yMin 100.0 and yMax 110.5
            // give 10.5, which passes the 7 to 20 check.
            const double height = m.captured(2).toDouble() - m.captured(1).toDouble();
            QVERIFY2(height > 7 && height < 20, qPrintable(QStringLiteral("%1: %2 pt").arg(word).arg(height)));
        }

        // 100 received on the first instalment: its rest and date follow, the row is written on leaving it.
        w.grid()->setFocus();
        w.grid()->setCurrentIndex(w.model()->index(0, PaymentPlanModel::Alinan));
        type(QStringLiteral("100"));
        key(Qt::Key_Return);
        const PlanRow& first = w.model()->rows()[0];
        // The rest is the instalment minus the 100 received, and the received date becomes today.
        QCOMPARE(first.kalan, first.borc - calc::Money::units(100));
        QCOMPARE(first.tarih, QDate::currentDate());
        // Leaving the row is what writes it to dosyataksit.
        key(Qt::Key_Down);
        const db::Row stored = t->db().first("SELECT * FROM dosyataksit WHERE dosyaid = ? AND taksitno = 1", {file});
        QCOMPARE(stored.real("alinan"), 100.0);
        picture(&w, QStringLiteral("tfrmodemeplan"));
        QCOMPARE(w.sums()->text(PaymentPlanModel::Alinan), QStringLiteral("100,00"));
        // Kalan sums to all the instalments minus the 100 received.
        QCOMPARE(w.sums()->text(PaymentPlanModel::Kalan),
                 amountText(w.model()->sum(PaymentPlanModel::Borc) - calc::Money::units(100), AmountFormat::Cents));
        QVERIFY(!instalment.isEmpty());
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));

        // What was received is a collection of the file, written with the
        // instalment: the balance follows it. Its "Alınan" is not typed into again.
        const db::Row collection = t->db().first("SELECT * FROM icratahsily WHERE Tahsil_sira = ?", {file});
        QCOMPARE(collection.real("Tahsil_tutar"), 100.0);
        QCOMPARE(collection.date("Tahsil_tarih"), QDate::currentDate());
        QCOMPARE(collection.text("Tahsil_aciklama"), QStringLiteral("Ödeme planı 1. taksit"));
        QCOMPARE(test::logTexts(t->db()).size(), 1);
        QVERIFY(test::logTexts(t->db()).first().endsWith(QStringLiteral(" > Tahsilat kaydı")));
        w.grid()->setCurrentIndex(w.model()->index(0, PaymentPlanModel::Alinan));
        // Typing into a received cell that already has a collection opens no editor and keeps 100.
        type(QStringLiteral("5"));
        QVERIFY(!editorOpen(w.grid()));
        QCOMPARE(*w.model()->rows()[0].alinan, calc::Money::units(100));

        // An amount below zero is refused: nothing written, the cursor stays.
        w.grid()->setCurrentIndex(w.model()->index(1, PaymentPlanModel::Alinan));
        // The minus sign and digits are typed and confirmed, then Down tries to leave the row; the
        // refusal keeps the cursor on row 1 and writes nothing.
        type(QStringLiteral("-5"));
        key(Qt::Key_Return);
        key(Qt::Key_Down);
        QCOMPARE(messages.shown, QStringList{calc::NegativeAmountText()});
        QTRY_COMPARE(w.grid()->currentIndex().row(), 1);
        QCOMPARE(t->db().scalar("SELECT count(*) FROM icratahsily WHERE Tahsil_sira = ?", {file}).toInt(), 1);
        w.grid()->setCurrentIndex(w.model()->index(1, PaymentPlanModel::Alinan));
        type(QStringLiteral("50"));
        key(Qt::Key_Return);
        // saveChangedRows writes the second instalment's 50, so the collections add up to 100 + 50
        // = 150.
        QVERIFY(w.saveChangedRows());
        QCOMPARE(t->db().scalar("SELECT sum(Tahsil_tutar) FROM icratahsily WHERE Tahsil_sira = ?", {file}).toDouble(), 150.0);
        messages.shown.clear();

        // A new plan starting before those collections is refused.
        messages.answers = {true};
        QTest::mouseClick(w.computeButton(), Qt::LeftButton);
        QCOMPARE(messages.shown, QStringList{kPlanCollectionsFound});

        // Too few instalments are refused with the window still open.
        w.countField()->setValue(1);
        // With a count of 1 the plan is refused, and the four rows from before stay.
        QTest::mouseClick(w.computeButton(), Qt::LeftButton);
        QCOMPARE(messages.shown.last(), kPlanCountMissing);
        QCOMPARE(w.model()->rowCount(), 4);
    }

    void backupWindowInBothModes()
    {
        test::RecordingMessages messages;
        auto t = test::TestDb::make();
        auto session = test::sessionOn(*t);
        TFrmYedekle backup(*session, TFrmYedekle::Mode::Backup);
        QCOMPARE(backup.group()->title(), QStringLiteral("Yedekleme İşlemi"));
        // The window's size is fixed at 470 by 290 before it is shown.
        QCOMPARE(backup.size(), QSize(470, 290));
        backup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backup));
        picture(&backup, QStringLiteral("tfrmyedekle"));
        // "..." is shown whole: its button leaves room for the text inside the style's margins.
        QPushButton* choose = backup.chooseButton();
        QStyleOptionButton option;
        option.initFrom(choose);
        option.text = choose->text();
        // Asks the style for the area left for the button's contents, which must be at least as
        // wide as the text "..." drawn in the button's font.
        const QRect room = choose->style()->subElementRect(QStyle::SE_PushButtonContents, &option, choose);
        QVERIFY2(room.width() >= choose->fontMetrics().horizontalAdvance(choose->text()),
                 qPrintable(QStringLiteral("%1 < %2").arg(room.width()).arg(choose->fontMetrics().horizontalAdvance(choose->text()))));
        // OK without a folder names the missing folder and leaves the window open.
        QTest::mouseClick(backup.okButton(), Qt::LeftButton);
        QCOMPARE(messages.shown.last(), kFolderMissing);
        QVERIFY(backup.isVisible());
        QTemporaryDir folder;
        backup.folderField()->setText(folder.path());
        // With a folder that exists, the backup reports done and the window closes.
        QTest::mouseClick(backup.okButton(), Qt::LeftButton);
        QCOMPARE(messages.shown.last(), kBackupDone);
        QVERIFY(!backup.isVisible());

        TFrmYedekle restore(*session, TFrmYedekle::Mode::Restore);
        QCOMPARE(restore.group()->title(), QStringLiteral("Yedeğe Dönme İşlemi"));
        restore.folderField()->setText(folder.path());
        // The queued "no" answers the destructive restore question, so nothing is restored.
        messages.answers = {false};
        restore.show();
        QTest::mouseClick(restore.okButton(), Qt::LeftButton);
        QCOMPARE(messages.destructive.last(), kRestoreQuestion);
        QVERIFY(!restore.restored());
    }
};

// Creates the QApplication and runs the slots in order; each slot builds its own database and
// session.
QTEST_MAIN(TestAccountWindows)
#include "tst_accountwindows.moc"
