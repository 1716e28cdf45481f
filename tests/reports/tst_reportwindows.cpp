// The report windows offscreen: the criteria first, "Kayıt Süz" building
// again, a missing report file told and the window still usable, "Word'e
// Gönder" writing the report as RTF for the word processor, the collections
// range with "Bul", and the file list's order, status and progress.

#include "testdb.h"
#include "uitools.h"

#include "documents/rtfreader.h"
#include "reportfixtures.h"
#include "reports/reporttemplates.h"
#include "reports/ui/masterdetailwindow.h"
#include "reports/ui/pagethumbnails.h"
#include "reports/ui/rowlistwindow.h"
#include "reports/ui/tfrmbilarapor.h"
#include "reports/ui/tfrmicradosyalari.h"
#include "reports/ui/tfrmtahsilatrapor.h"
#include "shell/ui/datefield.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace icra;
using namespace icra::reports;
using namespace icra::reports::test;

class TestReportWindows : public QObject {
    Q_OBJECT

private slots:
    void masterDetailWindow();
    void missingReportFileIsTold();
    void pageThumbnails();
    void sendToWordProcessor();
    void collectionsRangeWithBul();
    void fileListWindow();
    void listWindowsReadOnly();
};

namespace {

// A criteria screen that chooses the given files, counting its calls.
struct Criteria {
    QList<qint64> files;
    int shown = 0;
    bool cancel = false;
    ReportWindow::Chooser chooser()
    {
        return [this](QWidget*, db::Database& db) {
            ++shown;
            if (cancel)
                return false;
            schema::recreateWorkTable(db, QStringLiteral("tempfiltre"));
            for (qint64 f : files)
                db.exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) VALUES (?)").arg(db.tempName(QStringLiteral("#tempfiltre"))),
                        {f});
            return true;
        };
    }
};

// With ICRA_PICTURES set to a folder, pictures of the windows are saved there.
void picture(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ICRA_PICTURES");
    if (!folder.isEmpty())
        QVERIFY(icra::test::savePicture(w, QDir(folder).filePath(name + QStringLiteral(".png"))));
}

QString text(const ReportWindow& w) { return w.document() ? w.document()->toPlainText() : QString(); }

}  // namespace

void TestReportWindows::masterDetailWindow()
{
    icra::test::RecordingMessages messages;
    ProgramFolderWithReports folder;
    auto t = icra::test::TestDb::make();
    Office o(t->db());
    const qint64 a = o.file(2023, 1);
    const qint64 b = o.file(2023, 2);
    o.expense(QStringLiteral("icramasrafy"), a, 10.0, D(2023, 1, 1), QStringLiteral("BİRİNCİ"));
    o.expense(QStringLiteral("icramasrafy"), b, 20.0, D(2023, 1, 2), QStringLiteral("İKİNCİ"));

    TFrmRaporMasraflar w(t->db());
    QCOMPARE(w.windowTitle(), QStringLiteral("Rapor - Masraflar"));
    Criteria c{{a}};
    w.setChooser(c.chooser());
    QVERIFY(w.start());
    QCOMPARE(c.shown, 1);
    QVERIFY(text(w).contains(QStringLiteral("BİRİNCİ")));
    QVERIFY(!text(w).contains(QStringLiteral("İKİNCİ")));
    QVERIFY(!w.editor()->isReadOnly());

    // "Kayıt Süz": other files; cancelled, the report stays as it was.
    c.files = {b};
    w.findChild<QAction*>(QStringLiteral("filter"))->trigger();
    QVERIFY(text(w).contains(QStringLiteral("İKİNCİ")));
    QVERIFY(!text(w).contains(QStringLiteral("BİRİNCİ")));
    c.cancel = true;
    w.filterAgain();
    QVERIFY(text(w).contains(QStringLiteral("İKİNCİ")));
    QVERIFY(messages.shown.isEmpty());
    w.resize(1000, 700);
    w.show();
    w.layout()->activate();
    picture(&w, QStringLiteral("rapor-masraflar"));
    // The report fills the window below the toolbars, the page pictures beside it.
    const QRect report = w.editor()->geometry();
    QVERIFY2(report.top() < w.height() / 4 && report.height() > w.height() / 2,
             qPrintable(QStringLiteral("%1 %2").arg(report.top()).arg(report.height())));
    QCOMPARE(w.findChild<PageThumbnails*>()->geometry().top(), report.top());

    // The debtors report asks for no criteria.
    TFrmRaporBorclular debtors(t->db());
    Criteria none;
    debtors.setChooser(none.chooser());
    QVERIFY(debtors.start());
    QCOMPARE(none.shown, 0);
}

void TestReportWindows::missingReportFileIsTold()
{
    icra::test::RecordingMessages messages;
    QTemporaryDir empty;
    documents::setProgramFolder(empty.path());
    auto t = icra::test::TestDb::make();
    TFrmRaporHacizler w(t->db());
    Criteria c;
    w.setChooser(c.chooser());
    QVERIFY(w.start());
    QCOMPARE(messages.shown, QStringList{kReportTemplateMissing});
    QVERIFY(w.document());
    QVERIFY(text(w).trimmed().isEmpty());
}

void TestReportWindows::pageThumbnails()
{
    icra::test::RecordingMessages messages;
    ProgramFolderWithReports folder;
    auto t = icra::test::TestDb::make();
    Office o(t->db());
    Criteria c;
    for (int i = 1; i <= 40; ++i) {
        const qint64 f = o.file(2023, i);
        o.expense(QStringLiteral("icramasrafy"), f, i, D(2023, 1, 1), QStringLiteral("MASRAF %1").arg(i));
        c.files << f;
    }
    TFrmRaporMasraflar w(t->db());
    w.setChooser(c.chooser());
    QVERIFY(w.start());
    PageThumbnails* pages = w.pages();
    QVERIFY(pages->pageCount() >= 2);
    QCOMPARE(pages->list()->count(), pages->pageCount());
    QCOMPARE(pages->currentPage(), 0);
    pages->nextButton()->click();
    QCOMPARE(pages->currentPage(), 1);
    const int second = w.editor()->textCursor().position();
    QVERIFY(second > 0);
    // The second page begins after the first files and before the last.
    const QString before = w.document()->toPlainText().left(second);
    QVERIFY(before.contains(QStringLiteral("MASRAF 1")));
    QVERIFY(!before.contains(QStringLiteral("MASRAF 40")));
    pages->previousButton()->click();
    QCOMPARE(pages->currentPage(), 0);
    QCOMPARE(w.editor()->textCursor().position(), 0);
    pages->previousButton()->click();  // nothing before the first page
    QCOMPARE(pages->currentPage(), 0);
    w.resize(1000, 700);
    picture(&w, QStringLiteral("rapor-sayfalar"));
}

void TestReportWindows::sendToWordProcessor()
{
    icra::test::RecordingMessages messages;
    ProgramFolderWithReports folder;
    auto t = icra::test::TestDb::make();
    Office o(t->db());
    const qint64 a = o.file(2023, 1);
    o.expense(QStringLiteral("icramasrafy"), a, 10.0, D(2023, 1, 1), QStringLiteral("KEŞİF GİDERİ"));
    TFrmRaporMasraflar w(t->db());
    Criteria c{{a}};
    w.setChooser(c.chooser());
    QVERIFY(w.start());

    // The file handed to the handler is the report as RTF.
    QString written;
    QString message;
    QVERIFY(reports::sendToWordProcessor(*w.document(), w.windowTitle(), &message,
                                         [](const QUrl& url) { return url.isLocalFile(); }, &written));
    QVERIFY(written.endsWith(QStringLiteral(".rtf")));
    QFile f(written);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString readError;
    QTextDocument back;
    QVERIFY2(documents::readRtf(f.readAll(), back, &readError), qPrintable(readError));
    QVERIFY(back.toPlainText().contains(QStringLiteral("KEŞİF GİDERİ")));
    f.remove();

    // No handler: told, the window stays with its report.
    QString failure;
    QVERIFY(!reports::sendToWordProcessor(*w.document(), w.windowTitle(), &failure, [](const QUrl&) { return false; },
                                          &written));
    QVERIFY(failure.contains(QStringLiteral("Kelime işlemci açılamadı")));
    QFile::remove(written);
    QVERIFY(text(w).contains(QStringLiteral("KEŞİF GİDERİ")));
}

void TestReportWindows::collectionsRangeWithBul()
{
    icra::test::RecordingMessages messages;
    auto t = icra::test::TestDb::make();
    insertLibraryRows(t->db());
    Office o(t->db());
    const qint64 a = o.file(2023, 1);
    o.collection(QStringLiteral("icratahsily"), a, 5.0, D(2023, 1, 10), QStringLiteral("OCAK"));
    o.collection(QStringLiteral("icratahsily"), a, 6.0, D(2023, 2, 10), QStringLiteral("ŞUBAT"));
    TFrmTahsilatRapor w(t->db());
    QCOMPARE(w.windowTitle(), QStringLiteral("Tahsilat Raporu"));
    Criteria c{{a}};
    w.setChooser(c.chooser());
    QVERIFY(w.start());
    QVERIFY(w.editor()->isReadOnly());
    QVERIFY(text(w).contains(QStringLiteral("OCAK")) && text(w).contains(QStringLiteral("ŞUBAT")));
    w.fromDate()->setValue(D(2023, 2, 1));
    w.toDate()->setValue(D(2023, 2, 28));
    w.findButton()->click();
    QVERIFY(!text(w).contains(QStringLiteral("OCAK")));
    QVERIFY(text(w).contains(QStringLiteral("ŞUBAT")));
    QVERIFY(text(w).contains(QStringLiteral("Toplam TL: 6,00")));
    w.resize(1100, 700);
    picture(&w, QStringLiteral("tahsilat-raporu"));
}

void TestReportWindows::fileListWindow()
{
    icra::test::RecordingMessages messages;
    auto t = icra::test::TestDb::make();
    insertLibraryRows(t->db());
    Office o(t->db());
    const qint64 a = o.file(2023, 2, QStringLiteral("TL"), QStringLiteral("ANKARA"), 3, QStringLiteral("2023"), 5);
    const qint64 b = o.file(2023, 1, QStringLiteral("TL"), QStringLiteral("ADANA"), 1, QStringLiteral("2023"), 9);
    o.creditor(QStringLiteral("ALFA A.Ş."), a);
    TFrmicradosyalari w(t->db(), D(2024, 1, 1));
    QCOMPARE(w.windowTitle(), QStringLiteral("İcra Dosyaları Listesi"));
    QVERIFY(w.findChild<QAction*>(QStringLiteral("word")));
    Criteria c{{a, b}};
    w.setChooser(c.chooser());
    QVERIFY(w.start());
    QCOMPARE(w.status()->text(), QStringLiteral("2 Kayıt Bulundu"));
    QVERIFY(!w.progress()->isVisible());
    QVERIFY(text(w).indexOf(QStringLiteral("2023/2")) < text(w).indexOf(QStringLiteral("2023/1")));
    w.orderBox()->setCurrentIndex(2);  // by enforcement office: ADANA first
    QVERIFY(text(w).indexOf(QStringLiteral("2023/1")) < text(w).indexOf(QStringLiteral("2023/2")));
    w.resize(1100, 700);
    picture(&w, QStringLiteral("icra-dosyalari"));
    c.files = {};
    w.filterAgain();
    QCOMPARE(w.status()->text(), QStringLiteral("Kayıt Bulunmadı"));
}

void TestReportWindows::listWindowsReadOnly()
{
    icra::test::RecordingMessages messages;
    auto t = icra::test::TestDb::make();
    insertLibraryRows(t->db());
    Office o(t->db());
    const qint64 a = o.file(2023, 1);
    o.notice(a, QStringLiteral("ALİ VELİ"), D(2023, 6, 1), true);
    Criteria c{{a}};
    Tfrmmasraflarliste expenses(t->db());
    TFrmtebligatliste notices(t->db());
    TFrmBilaRapor bila(t->db(), NotificationMode::Unserved);
    for (ReportWindow* w : std::initializer_list<ReportWindow*>{&expenses, &notices, &bila}) {
        w->setChooser(c.chooser());
        QVERIFY(w->start());
    }
    QVERIFY(expenses.editor()->isReadOnly());
    QCOMPARE(notices.windowTitle(), QStringLiteral("Tebligat Bilgileri Listesi"));
    QVERIFY(text(notices).contains(QStringLiteral("ALİ VELİ")));
    QCOMPARE(bila.windowTitle(), QStringLiteral("BİLA TEBLİĞLER LİSTESİ"));
    QVERIFY(text(bila).contains(QStringLiteral("ALİ VELİ")));
    QVERIFY(messages.shown.isEmpty());
    notices.resize(1100, 600);
    picture(&notices, QStringLiteral("tebligat-listesi"));
}

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
