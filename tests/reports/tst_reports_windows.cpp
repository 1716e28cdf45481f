// The report windows offscreen: the criteria screen's typing, movement and
// clearing, kept from one use to the next; the report screen with its
// progress strip, the file lists with footers, flags and grouping, the empty
// grid text, the workbook of a grouped grid, and pictures to look at.

#include "fulldisk.h"
#include "testdb.h"
#include "uitools.h"

#include "reportfixture.h"
#include "reports/filtercriteria.h"
#include "reports/ui/currencyflags.h"
#include "reports/ui/filechooser.h"
#include "reports/ui/reportmodel.h"
#include "reports/ui/tfrmfiltre.h"
#include "reports/ui/tfrmraporekrani.h"
#include "shell/session.h"
#include "shell/ui/groupinggrid.h"
#include "xlsxreader.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

using namespace icra;
using namespace icra::reports;
using namespace icra::reports::ui;
using Office = icra::reports::test::Office;

namespace {

// Presses "&Tamam" on the criteria screen as soon as it shows.
void acceptCriteriaWhenShown(std::function<void(TFrmfiltre&)> fill = {})
{
    QTimer::singleShot(0, [fill] {
        auto* screen = qobject_cast<TFrmfiltre*>(QApplication::activeModalWidget());
        if (!screen)
            return;
        if (fill)
            fill(*screen);
        screen->accept();
    });
}

QString picturePath(const QString& name)
{
    const QString dir = qEnvironmentVariable("ICRA_TEST_PICTURES", QDir::tempPath());
    return QDir(dir).filePath(name);
}

}  // namespace

class TestReportWindows : public QObject {
    Q_OBJECT

private slots:
    void criteriaTyping();
    void criteriaKeptAndChosen();
    void reportScreen();
    void sheetOfTheScreenOnTheEdges();
    void notesShowTheirText();
};

void TestReportWindows::criteriaTyping()
{
    TFrmfiltre& screen = criteriaScreen();
    screen.clear();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Rapor oluşturma kriterleri"));

    // Upper case the Turkish way.
    screen.borclu->setFocus();
    icra::test::typeText(screen.borclu, QStringLiteral("ışık iğde"));
    QCOMPARE(screen.borclu->text(), QStringLiteral("IŞIK İĞDE"));
    // Numbers only, four digits at most.
    icra::test::typeText(screen.foyNoFrom, QStringLiteral("12a345"));
    QCOMPARE(screen.foyNoFrom->text(), QStringLiteral("1234"));
    // Enter and the down arrow move on, the up arrow back.
    screen.foyYil->setFocus();
    QTest::keyClick(screen.foyYil, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.foyNoFrom);
    QTest::keyClick(screen.foyNoFrom, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), screen.foyNoTo);
    QTest::keyClick(screen.foyNoTo, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), screen.foyNoFrom);

    // A year beyond next year is refused with a word; the screen stays.
    icra::test::RecordingMessages messages;
    screen.dosyaYil->setText(QString::number(QDate::currentDate().year() + 2));
    screen.accept();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(screen.isVisible());
    screen.dosyaYil->setText(QString::number(QDate::currentDate().year() + 1));
    QVERIFY(icra::test::savePicture(&screen, picturePath("rapor-kriterleri.png")));
    screen.accept();
    QVERIFY(!screen.isVisible());
    QCOMPARE(messages.shown.size(), 1);

    // "Te&mizle" empties every field.
    screen.paraBirimi->setCurrentIndex(2);
    screen.durum->setCurrentIndex(1);
    screen.clear();
    QCOMPARE(screen.criteria(), FilterCriteria());
}

void TestReportWindows::criteriaKeptAndChosen()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    Office o(t->db());
    const qint64 a = o.file({2020, 1});
    o.debtor(a, "MEHMET KAYA", "ANKARA");
    const qint64 b = o.file({2021, 2});
    o.debtor(b, "ALİ IŞIK", "İZMİR");

    TFrmfiltre* first = &criteriaScreen();
    first->clear();
    acceptCriteriaWhenShown([](TFrmfiltre& s) { s.il->setText(QStringLiteral("İZMİR")); });
    QVERIFY(chooseFiles(nullptr, t->db()));
    QCOMPARE(chosenFiles(t->db()), std::vector<qint64>{b});
    // The same screen again, with the criteria typed last.
    QCOMPARE(&criteriaScreen(), first);
    QString seen;
    acceptCriteriaWhenShown([&seen](TFrmfiltre& s) { seen = s.il->text(); });
    QVERIFY(chooseFiles(nullptr, t->db()));
    QCOMPARE(seen, QStringLiteral("İZMİR"));
    // Closed with Esc or ×: what was typed applies, as with "Tamam".
    QTimer::singleShot(0, [] {
        if (auto* s = qobject_cast<TFrmfiltre*>(QApplication::activeModalWidget())) {
            s->clear();
            s->il->setFocus();
            icra::test::typeText(s->il, QStringLiteral("ankara"));
            QTest::keyClick(s->il, Qt::Key_Escape);
        }
    });
    QVERIFY(chooseFiles(nullptr, t->db()));
    QCOMPARE(chosenFiles(t->db()), std::vector<qint64>{a});
    QTimer::singleShot(0, [] {
        if (auto* s = qobject_cast<TFrmfiltre*>(QApplication::activeModalWidget())) {
            s->clear();
            s->close();
        }
    });
    QVERIFY(chooseFiles(nullptr, t->db()));
    QCOMPARE(chosenFiles(t->db()), (std::vector<qint64>{a, b}));
    // A year out of bounds keeps the screen open on Esc, as on "Tamam".
    icra::test::RecordingMessages messages;
    QTimer::singleShot(0, [] {
        if (auto* s = qobject_cast<TFrmfiltre*>(QApplication::activeModalWidget())) {
            s->dosyaYil->setText(QStringLiteral("1900"));
            QTest::keyClick(s->il, Qt::Key_Escape);
            const bool open = s->isVisible();
            s->dosyaYil->clear();
            s->il->setText(QStringLiteral("İZMİR"));
            if (open)
                s->close();
        }
    });
    QVERIFY(chooseFiles(nullptr, t->db()));
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(chosenFiles(t->db()), std::vector<qint64>{b});
}

void TestReportWindows::reportScreen()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    Office o(t->db());
    using F = Office::File;
    const qint64 a = o.file(F{2020, 1, "", "İSTANBUL", 5, "2020", 100, QDate(2020, 1, 10), "TL", "0", "04905"});
    o.item(a, "tip04905", 10000, QDate(2019, 6, 1), 6);
    o.collection(a, "icratahsily", 2000, QDate(2021, 1, 1));
    o.client(a, "AHMET YILMAZ");
    o.debtor(a, "MEHMET KAYA", "ANKARA");
    const qint64 b = o.file(F{2020, 2, "", "ANKARA", 3, "2020", 101, QDate(2020, 2, 1), "TL", "1", "05301"});
    o.item(b, "tip05301", 4000, QDate(2020, 1, 1), 6);
    o.client(b, "AHMET YILMAZ");
    const qint64 c = o.file(F{2021, 3, "", "İZMİR", 7, "2021", 102, QDate(2021, 3, 1), "USD", "0", "04901", 8.5});
    o.item(c, "tip04901", 3000, QDate(2021, 1, 1), 6);
    o.collection(c, "icratahsilxx", 200, QDate(2022, 1, 1));
    o.client(c, "ŞİRKET AŞ");
    const qint64 d = o.file(F{2021, 4, "", "İZMİR", 7, "2021", 103, QDate(2021, 4, 1), "TL", "0", "05601"});
    o.client(d, "ŞİRKET AŞ");

    shell::Session session;
    session.setConnection(t->connectAgain());
    session.CalculationDate = QDate(2024, 3, 15);
    icra::test::RecordingMessages messages;

    TFrmRaporEkrani screen(session);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Rapor ekranı"));
    QStringList titles;
    for (int i = 0; i < screen.tabs()->count(); ++i)
        titles << screen.tabs()->tabText(i);
    QCOMPARE(titles, (QStringList{"Kullanıcı tanımlı rapor", "Borçlu listesi", "Müvekkil listesi", "Takip dosyası notlar",
                                  "Bila tebliğler", "Tebliği gelmeyenler", "İcra dosyaları", "İcra dosyaları (Döviz)"}));

    // The progress strip says what it does while the bar moves per file.
    QStringList stripTexts;
    int steps = 0;
    connect(screen.progressBar(), &QProgressBar::valueChanged, this, [&] {
        ++steps;
        if (!stripTexts.contains(screen.progressText()->text()))
            stripTexts << screen.progressText()->text();
    });
    acceptCriteriaWhenShown([](TFrmfiltre& s) {
        s.clear();
        s.il->setText(QStringLiteral("ANKARA"));
    });
    screen.start();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('|')));
    QCOMPARE(stripTexts, QStringList{"Tutarlar tablosu hazırlanıyor ..."});
    QCOMPARE(steps, 5);  // the bar gets its length at 0, then moves once per file
    QVERIFY(screen.progressText()->isHidden() || !screen.progressText()->isVisible());
    // The first tab runs its statement at once.
    QCOMPARE(screen.model(TFrmRaporEkrani::UserReport)->rowCount(), 1);

    // The lira list: three files, footer sums of the amounts, the state caption.
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::Files);
    ReportModel* files = screen.model(TFrmRaporEkrani::Files);
    QCOMPARE(files->rowCount(), 3);
    QCOMPARE(files->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tipi"));
    QCOMPARE(files->index(0, 0).data().toString(), QStringLiteral("7"));
    QCOMPARE(files->index(1, 0).data().toString(), QStringLiteral("4-5"));
    QCOMPARE(files->index(1, 15).data().toString(), QStringLiteral("İnfaz"));
    shell::GroupingGrid* grid = screen.grid(TFrmRaporEkrani::Files);
    QVERIFY(grid->footerVisible());
    const int kalan = 11;
    QCOMPARE(files->headerData(kalan, Qt::Horizontal).toString(), QStringLiteral("Kalan"));
    const calc::Money total = files->table().sum(kalan);
    QVERIFY(total.isPositive());
    QCOMPARE(grid->proxy()->totalSum(kalan), total.raw());
    QCOMPARE(grid->proxy()->formatSum(kalan, total.raw()), displayText(amountValue(total), ColumnKind::Amount));

    // Grouped by client: two groups, their sums add up to the footer.
    const int clients = 6;
    grid->groupBy(clients);
    QTreeView* view = grid->view();
    QCOMPARE(grid->proxy()->rowCount(), 2);
    const QModelIndex first = grid->proxy()->index(0, 0);
    QCOMPARE(first.data(shell::GroupingProxyModel::CaptionRole).toString(), QStringLiteral("Müvekkil/ler: AHMET YILMAZ (2)"));
    QVERIFY(view->isFirstColumnSpanned(0, {}));
    QCOMPARE(grid->proxy()->rowCount(first), 2);
    QVERIFY(view->isExpanded(first));
    QCOMPARE(grid->proxy()->sum(first, kalan) + grid->proxy()->sum(grid->proxy()->index(1, 0), kalan), total.raw());
    QVERIFY(grid->dropPanel()->caption()->isHidden());
    QVERIFY(icra::test::savePicture(&screen, picturePath("rapor-ekrani-gruplu.png")));

    // The grouped grid as a workbook: the group rows with their sums, the rows one level in.
    QTemporaryDir dir;
    const QString path = dir.filePath("dosyalar.xlsx");
    QVERIFY(screen.exportTo(path));
    QFile book(path);
    QVERIFY(book.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(book.readAll());
    QCOMPARE(x.at("A2").value, QStringLiteral("Müvekkil/ler: AHMET YILMAZ (2)"));
    QCOMPARE(x.at("L2").type, QChar('n'));
    QCOMPARE(calc::Money::fromDouble(x.at("L2").value.toDouble()).raw(), grid->proxy()->sum(first, kalan));
    QCOMPARE(x.levels.value(3), 1);
    QCOMPARE(x.levels.value(4), 1);
    QCOMPARE(x.levels.value(5), 0);
    QCOMPARE(x.at("A3").value, QStringLiteral("7"));
    QCOMPARE(x.at("B3").format, QStringLiteral("dd.mm.yyyy"));
    grid->ungroup(clients);
    QCOMPARE(grid->proxy()->rowCount(), 3);
    QVERIFY(!grid->dropPanel()->caption()->isHidden());
    QCOMPARE(grid->dropPanel()->caption()->text(), QStringLiteral("Gruplamak istediğiniz kolonu buraya sürükleyin"));

    // One-line rows, then rows as high as their content.
    QVERIFY(!grid->rowsFitContent());
    screen.toggleHeight();
    QVERIFY(grid->rowsFitContent());

    // The foreign-currency list: two lines for the dollar file, the flag beside "USD".
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::FilesForeign);
    ReportModel* foreign = screen.model(TFrmRaporEkrani::FilesForeign);
    QCOMPARE(foreign->rowCount(), 2);
    const int currency = foreign->columnCount() - 2;
    QCOMPARE(foreign->index(0, currency).data().toString(), QStringLiteral("USD"));
    QVERIFY(!foreign->index(0, currency).data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(foreign->index(1, currency).data().toString(), QStringLiteral("TL"));
    QVERIFY(foreign->index(1, currency).data(Qt::DecorationRole).value<QPixmap>().isNull());
    QVERIFY(!currencyFlag("EUR").isNull());
    // Its footer sums per currency, never dollars and lira together; the
    // lira line counts the 200 USD collected at the file's rate of 8,5.
    shell::GroupingGrid* foreignGrid = screen.grid(TFrmRaporEkrani::FilesForeign);
    const int paid = 9;
    QCOMPARE(foreign->headerData(paid, Qt::Horizontal).toString(), QStringLiteral("Odenen"));
    using Sums = QList<QPair<QString, qint64>>;
    QCOMPARE(foreignGrid->proxy()->totalSumsByKey(paid),
             (Sums{{"TL", calc::Money::units(1700).raw()}, {"USD", calc::Money::units(200).raw()}}));
    QCOMPARE(foreignGrid->proxy()->totalSumText(paid), QStringLiteral("1.700 TL\n200 USD"));
    const QString owed = foreignGrid->proxy()->totalSumText(8);
    QVERIFY2(owed.contains(QStringLiteral(" TL\n")) && owed.endsWith(QStringLiteral(" USD")), qPrintable(owed));
    QVERIFY(foreignGrid->footerVisible());
    // The workbook: one line of sums per currency, the currency beside them.
    const QString foreignPath = dir.filePath("doviz.xlsx");
    QVERIFY(screen.exportTo(foreignPath));
    QFile foreignBook(foreignPath);
    QVERIFY(foreignBook.open(QIODevice::ReadOnly));
    const auto fx = icra::test::readXlsx(foreignBook.readAll());
    QCOMPARE(fx.at("J4").value.toDouble(), 1700.0);
    QCOMPARE(fx.at("M4").value, QStringLiteral("TL"));
    QCOMPARE(fx.at("J5").value.toDouble(), 200.0);
    QCOMPARE(fx.at("M5").value, QStringLiteral("USD"));
    QVERIFY(icra::test::savePicture(&screen, picturePath("rapor-ekrani-doviz.png")));

    // Debtors of the chosen files (those with a debtor in Ankara).
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::Debtors);
    QCOMPARE(screen.model(TFrmRaporEkrani::Debtors)->rowCount(), 1);
    // "Genişlik ayarla" shows every field under its name.
    const int shown = screen.model(TFrmRaporEkrani::Debtors)->columnCount();
    screen.toggleWidth();
    QVERIFY(screen.model(TFrmRaporEkrani::Debtors)->columnCount() > shown);
    QCOMPARE(screen.model(TFrmRaporEkrani::Debtors)->headerData(0, Qt::Horizontal).toString().toLower(),
             QStringLiteral("borclu_sira"));

    // An empty grid says so.
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::Notes);
    QCOMPARE(screen.model(TFrmRaporEkrani::Notes)->rowCount(), 0);
    QVERIFY(icra::test::savePicture(&screen, picturePath("rapor-ekrani-bos.png")));

    // A report of the office's own that would write is refused with the database's word.
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::UserReport);
    screen.setUserStatement(QStringLiteral("delete from muvekkil"));
    screen.showTab(TFrmRaporEkrani::UserReport);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(t->db().scalar("select count(*) from muvekkil").toInt(), 2);
    screen.setUserStatement(QStringLiteral("select Muvekkil_adi from muvekkil order by Muvekkil_adi"));
    screen.showTab(TFrmRaporEkrani::UserReport);
    QCOMPARE(screen.model(TFrmRaporEkrani::UserReport)->rowCount(), 2);
}

// "Excel çalışma sayfasına gönder": a note longer than a cell holds is cut
// with a mark and the user is warned; on a full disk the screen says why
// nothing was written and the previous workbook stays.
void TestReportWindows::sheetOfTheScreenOnTheEdges()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    Office o(t->db());
    using F = Office::File;
    const qint64 a = o.file(F{2020, 1, "", "İSTANBUL", 5, "2020", 100, QDate(2020, 1, 10), "TL", "0", "04905"});
    o.client(a, "AHMET YILMAZ");
    const QString note = QStringLiteral("Ödeme sözü verildi. ").repeated(2000);  // 40,000 characters
    t->db().exec("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)", {a, note});

    shell::Session session;
    session.setConnection(t->connectAgain());
    session.CalculationDate = QDate(2024, 3, 15);
    icra::test::RecordingMessages messages;
    TFrmRaporEkrani screen(session);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    acceptCriteriaWhenShown([](TFrmfiltre& s) { s.clear(); });
    screen.start();
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::Notes);
    QCOMPARE(screen.model(TFrmRaporEkrani::Notes)->rowCount(), 1);
    messages.shown.clear();

    QTemporaryDir dir;
    const QString path = dir.filePath("notlar.xlsx");
    QVERIFY(screen.exportTo(path));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].startsWith(QStringLiteral("1 hücredeki metin")), qPrintable(messages.shown[0]));
    QFile book(path);
    QVERIFY(book.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(book.readAll());
    bool cut = false;
    for (const auto& cell : x.cells)
        cut = cut || (cell.value.size() <= 32767 && cell.value.endsWith(QStringLiteral("… [kesildi]")));
    QVERIFY(cut);

    ICRA_NEED_FULL_DISK(disk);
    const QByteArray previous = "PK önceki kitap";
    QVERIFY(disk.put("notlar.xlsx", previous));
    QVERIFY(disk.fill());
    messages.shown.clear();
    QVERIFY(!screen.exportTo(disk.filePath("notlar.xlsx")));
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].contains(QStringLiteral("Disk dolu")), qPrintable(messages.shown[0]));
    QFile kept(disk.filePath("notlar.xlsx"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), previous);
    QCOMPARE(disk.names(), QStringList({"dolgu", "notlar.xlsx"}));
}

// "Takip dosyası notlar": the notes window keeps rich text (older notes are
// RTF); the grid and its workbook show the text, never the markup.
void TestReportWindows::notesShowTheirText()
{
    ICRA_NEED_DB(t, QStringLiteral("sqlite"));
    Office o(t->db());
    using F = Office::File;
    const qint64 a = o.file(F{2020, 1, "", "İSTANBUL", 5, "2020", 100, QDate(2020, 1, 10), "TL", "0", "04905"});
    const qint64 b = o.file(F{2020, 2, "", "İSTANBUL", 5, "2020", 101, QDate(2020, 1, 10), "TL", "0", "04905"});
    const qint64 c = o.file(F{2020, 3, "", "İSTANBUL", 5, "2020", 102, QDate(2020, 1, 10), "TL", "0", "04905"});
    QTextDocument html;
    html.setPlainText(QStringLiteral("Ödeme sözü verildi.\nHaciz için <araştır> & bekle."));
    QVERIFY(html.toHtml().startsWith(QStringLiteral("<!DOCTYPE HTML")));
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254 Eski not\\par Tebli\\'f0 bekleniyor\\par}");
    for (const auto& [file, note] : {std::pair{a, html.toHtml()}, std::pair{b, rtf}, std::pair{c, QStringLiteral("Düz not")}})
        t->db().exec("INSERT INTO icranotlar (Notlar_sira, Notlar_metin) VALUES (?, ?)", {file, note});

    shell::Session session;
    session.setConnection(t->connectAgain());
    session.CalculationDate = QDate(2024, 3, 15);
    icra::test::RecordingMessages messages;
    TFrmRaporEkrani screen(session);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    acceptCriteriaWhenShown([](TFrmfiltre& s) { s.clear(); });
    screen.start();
    screen.tabs()->setCurrentIndex(TFrmRaporEkrani::Notes);
    ReportModel* notes = screen.model(TFrmRaporEkrani::Notes);
    QCOMPARE(notes->rowCount(), 3);
    const int text = 4;
    QCOMPARE(notes->headerData(text, Qt::Horizontal).toString(), QStringLiteral("Notlar"));
    QCOMPARE(notes->index(0, text).data().toString(), QStringLiteral("Ödeme sözü verildi.\nHaciz için <araştır> & bekle."));
    QCOMPARE(notes->index(1, text).data().toString(), QStringLiteral("Eski not\nTebliğ bekleniyor"));
    QCOMPARE(notes->index(2, text).data().toString(), QStringLiteral("Düz not"));

    QTemporaryDir dir;
    const QString path = dir.filePath("notlar.xlsx");
    QVERIFY(screen.exportTo(path));
    QFile book(path);
    QVERIFY(book.open(QIODevice::ReadOnly));
    const auto x = icra::test::readXlsx(book.readAll());
    QCOMPARE(x.at("E2").value, QStringLiteral("Ödeme sözü verildi.\nHaciz için <araştır> & bekle."));
    QCOMPARE(x.at("E3").value, QStringLiteral("Eski not\nTebliğ bekleniyor"));
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestReportWindows)
#include "tst_reports_windows.moc"
