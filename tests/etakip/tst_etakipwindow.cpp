// The window "E_Takip" on the offscreen platform: from the main window's
// navigation item with files ticked in the search view, through the save
// dialog to the file; cancelling, a stop and an empty selection.

#include "etakipfixtures.h"
#include "fulldisk.h"
#include "testdb.h"
#include "uitools.h"

#include "etakip/etakipexport.h"
#include "etakip/ui/tfrmetakip.h"
#include "files/ui/fileviews.h"
#include "files/ui/searchresultmodel.h"
#include "files/ui/tframearabul_.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace icra;
using namespace icra::etakip;

namespace {

// Saves a picture of the widget only when ICRA_PICTURES names a folder; otherwise it does nothing,
// so normal runs write no images.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        test::savePicture(w, folder + QLatin1Char('/') + name);
}

// Same shape as the good file of the command-line test but with claim type "04905" and a
// description; the key is returned for the reference export.
qint64 goodFile(db::Database& db, int foyno)
{
    const qint64 f = test::addFile(db, 2024, foyno, QStringLiteral("04905"));
    test::addCreditor(db, f, QStringLiteral("Alacaklı Bir"));
    test::addDebtor(db, f, QStringLiteral("Borçlu Bir"));
    test::addClaim(db, QStringLiteral("tip04905"), f, {{"Tip_alacak", 10.0}, {"Tip_aciklama", QStringLiteral("Fatura")}});
    return f;
}

// Reads the document token by token to its end; any parse error leaves hasError set, so the result
// is false for a document that is not well-formed XML.
bool wellFormed(const QByteArray& doc)
{
    QXmlStreamReader r(doc);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

}  // namespace

class TestEtakipWindow : public QObject {
    Q_OBJECT

private slots:
    void fromTheMainWindowThroughTheSaveDialog();
    void cancelStopAndEmptySelection();
    void fullDiskShowsTheCause();

private:
    // Held as a member so it lasts for every test slot of this object.
    test::TempSettings settings_;
};

// Runs the whole path: main window, search view with ticks, the E_Takip command, the file name
// callback and the written file.
void TestEtakipWindow::fromTheMainWindowThroughTheSaveDialog()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::setUpOffice(t->db());
    const qint64 a = goodFile(t->db(), 2);
    const qint64 b = goodFile(t->db(), 1);

    shell::Session session;
    session.setConnection(t->connectAgain());
    // Both dates are set to today so the session is complete before the window is built.
    session.AccountDate = session.CalculationDate = QDate::currentDate();
    shell::Tfrmicra window(session);
    const files::ui::FileViews views = files::ui::installFileViews(window, session);
    QFileDialog dialog;
    // Checks the dialog setup the command uses: save mode, "xml" added when no suffix is typed,
    // and only the XML filter.
    ui::configureSaveDialog(dialog);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("xml"));
    QCOMPARE(dialog.nameFilters(), QStringList({QStringLiteral("Extensible Markup Language (*.xml)")}));
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();

    // "Seç (E-Takip için)" ticks every listed file.
    views.search->foyYil()->setText(QStringLiteral("2024"));
    views.search->select()->setChecked(true);
    // The search switches the main window to the search view and lists both 2024 files, which the
    // ticked box marks.
    views.search->bul();
    QCOMPARE(window.view(), shell::View::Search);
    QCOMPARE(views.search->model()->rowCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talep.xml"));
    QString label;  // what the window shows while the file name is asked
    // The callback is what the command calls to get the file name. Called while the modal
    // TFrmEtakip is the active window, it records the label shown at that moment and returns the
    // fixed path, so no dialog opens.
    ui::installEtakipCommand(window, session, [&] {
        auto* w = qobject_cast<ui::TFrmEtakip*>(QApplication::activeModalWidget());
        if (w) {
            label = w->label()->text();
            picture(w, QStringLiteral("etakip-hazirlaniyor.png"));
        }
        return path;
    });
    QVERIFY(window.hasCommand(shell::Cmd::ETakip));
    // The label and message are checked right after this call, so the export has to finish before
    // run returns.
    window.run(shell::Cmd::ETakip);
    QCOMPARE(label, QStringLiteral("Hazırlanıyor"));
    // Exactly one message is shown, the success text, and no other.
    QCOMPARE(messages.shown, QStringList({QStringLiteral("E-takip için xml dökümanı başarıyla oluşturuldu.")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray doc = file.readAll();
    QVERIFY(wellFormed(doc));
    // Both ticked files, ordered by office number.
    const QString text = QString::fromUtf8(doc);
    // Counts the "<dosya " start tags: one per ticked file.
    QCOMPARE(text.count(QStringLiteral("<dosya ")), 2);
    // The file from the window equals the export of the same two keys built directly from the
    // database.
    QCOMPARE(ETakipExport(t->db()).run(ExportSelection::ticked(t->db(), {a, b})).document, doc);
}

// Each block builds its own window. The bool chooses the ticked list when true and the single key
// when false, as the third block shows: true with an empty list ignores good.
void TestEtakipWindow::cancelStopAndEmptySelection()
{
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::setUpOffice(t->db());
    const qint64 good = goodFile(t->db(), 1);
    const qint64 bad = test::addFile(t->db(), 2024, 9, QStringLiteral("04905"));
    test::addCreditor(t->db(), bad, QStringLiteral("Kişi"), {{"Muvekkil_tckimlikno", QString()}});

    // Cancelling the save dialog.
    {
        ui::TFrmEtakip w(t->db(), {false, {}, good});
        QCOMPARE(w.windowTitle(), QStringLiteral("E_Takip"));
        QCOMPARE(w.label()->text(), QStringLiteral("Hazırlanıyor"));
        QCOMPARE(w.tamam()->text(), QStringLiteral("Tamam"));
        int asked = 0;
        // An empty file name counts as cancelling: the chooser is asked once, the cancel text
        // shows in the label and in one message.
        w.setFileChooser([&] {
            ++asked;
            return QString();
        });
        w.show();
        // QTRY_COMPARE keeps processing events until the text matches, because the export starts
        // only after show.
        QTRY_COMPARE(w.label()->text(), QStringLiteral("İşlem kullanıcı tarafından iptal edildi."));
        QCOMPARE(asked, 1);
        QCOMPARE(messages.shown, QStringList({QStringLiteral("İşlem kullanıcı tarafından iptal edildi.")}));
        // "Tamam" closes the window.
        w.tamam()->click();
        QVERIFY(!w.isVisible());
    }
    // A stop: the message with the file's numbers, no dialog, no file.
    messages.shown.clear();
    {
        // The bad file's creditor has no id number, so the export stops before any name is asked
        // for: no chooser call and no message, only the label.
        ui::TFrmEtakip w(t->db(), {true, {good, bad}, 0});
        bool asked = false;
        w.setFileChooser([&] {
            asked = true;
            return QString();
        });
        // Sized so that the label's two lines fit in the saved picture.
        w.resize(420, 160);
        w.show();
        QTRY_COMPARE(w.label()->text(), kCreditorIdMissing + QStringLiteral("\n\rFöy Yıl: 2024  Föy No: 9"));
        QVERIFY(!asked);
        QVERIFY(messages.shown.isEmpty());
        picture(&w, QStringLiteral("etakip-durdu.png"));
    }
    // Nothing ticked in the search view.
    {
        ui::TFrmEtakip w(t->db(), {true, {}, good});
        w.show();
        // An empty ticked list gives kNoFileSelected even though a single key was given.
        QTRY_COMPARE(w.label()->text(), kNoFileSelected);
    }
}

// On a full disk the window says why the file was not written, never that
// it was; the previous file stays as it was.
void TestEtakipWindow::fullDiskShowsTheCause()
{
    ICRA_NEED_FULL_DISK(disk);
    test::RecordingMessages messages;
    auto t = test::TestDb::make();
    test::setUpOffice(t->db());
    const qint64 good = goodFile(t->db(), 1);
    const QByteArray previous = "<onceki/>";
    QVERIFY(disk.put("talep.xml", previous));
    QVERIFY(disk.fill());
    ui::TFrmEtakip w(t->db(), {false, {}, good});
    w.setFileChooser([&] { return disk.filePath("talep.xml"); });
    w.show();
    // Waits for the single message; it has to name the full disk and must not contain the success
    // word.
    QTRY_VERIFY(!messages.shown.isEmpty());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].contains(QStringLiteral("Disk dolu")), qPrintable(messages.shown[0]));
    QVERIFY(!messages.shown[0].contains(QStringLiteral("başarıyla")));
    // The label shows the same text as the message.
    QCOMPARE(w.label()->text(), messages.shown[0]);
    QFile file(disk.filePath("talep.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    // Only the fill file and talep.xml are in the folder afterwards, so the failed write leaves no
    // extra file behind.
    QCOMPARE(disk.names(), QStringList({"dolgu", "talep.xml"}));
}

// A full application is needed because the windows are real widgets.
QTEST_MAIN(TestEtakipWindow)
#include "tst_etakipwindow.moc"
