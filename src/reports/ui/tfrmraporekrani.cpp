/*
 * Fills each tab's grid from its own list query. The figures are computed once into lines_ and
 * shared by the user report and both file tabs. computeFigures() runs with busy_ set, which
 * disables buttons and tabs and holds back closing while events still run for the progress strip;
 * at the end it reloads the current tab. Switching tabs loads the new tab, and the buttons act on
 * the current one.
 */
#include "reports/ui/tfrmraporekrani.h"

#include "reports/filtercriteria.h"
#include "reports/reporttabs.h"
#include "reports/userreport.h"
#include "reports/ui/filechooser.h"
#include "reports/ui/gridoutput.h"
#include "reports/ui/reportmodel.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/groupinggrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace icra::reports::ui {

namespace {

// Indexed by the Tab enum, so the titles must stay in its order.
const char* const kTabTitles[] = {"Kullanıcı tanımlı rapor", "Borçlu listesi", "Müvekkil listesi",
                                  "Takip dosyası notlar",    "Bila tebliğler", "Tebliği gelmeyenler",
                                  "İcra dosyaları",          "İcra dosyaları (Döviz)"};

}  // namespace

TFrmRaporEkrani::TFrmRaporEkrani(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Rapor ekranı"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    tabs_ = new QTabWidget(this);
    for (int t = 0; t < TabCount; ++t) {
        auto* grid = new shell::GroupingGrid(tabs_);
        auto* model = new ReportModel(grid);
        grid->setSourceModel(model);
        // The file lists say nothing when empty; the other grids say so.
        grid->setEmptyText(t < Files ? QStringLiteral("Görüntülenecek kayıt bulunamadı") : QString());
        // Only the two file tabs show footer sums. Every grid except Files starts with rows fitted
        // to their content; toggleHeight() flips this on Files.
        grid->setFooterVisible(t >= Files);
        grid->setRowsFitContent(t != Files);
        grids_.push_back(grid);
        models_.push_back(model);
        tabs_->addTab(grid, QString::fromUtf8(kTabTitles[t]));
    }

    excel_ = new QPushButton(QStringLiteral("Excel çalışma sayfasına gönder"), this);
    print_ = new QPushButton(QStringLiteral("Yazıcıya gönder"), this);
    width_ = new QPushButton(QStringLiteral("Genişlik ayarla"), this);
    height_ = new QPushButton(QStringLiteral("Yükseklik ayarla"), this);
    filter_ = new QPushButton(QStringLiteral("Kayıt filtrele"), this);
    choose_ = new QPushButton(QStringLiteral("Rapor seç"), this);
    connect(excel_, &QPushButton::clicked, this, &TFrmRaporEkrani::exportToExcel);
    connect(print_, &QPushButton::clicked, this, &TFrmRaporEkrani::printPreview);
    connect(width_, &QPushButton::clicked, this, &TFrmRaporEkrani::toggleWidth);
    connect(height_, &QPushButton::clicked, this, &TFrmRaporEkrani::toggleHeight);
    connect(filter_, &QPushButton::clicked, this, &TFrmRaporEkrani::filterAgain);
    connect(choose_, &QPushButton::clicked, this, &TFrmRaporEkrani::chooseReport);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {excel_, print_, width_, height_, filter_, choose_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    progressStrip_ = new QWidget(this);
    progressText_ = new QLabel(progressStrip_);
    progressBar_ = new QProgressBar(progressStrip_);
    progressBar_->setTextVisible(false);
    auto* strip = new QHBoxLayout(progressStrip_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(progressText_);
    strip->addWidget(progressBar_, 1);
    progressStrip_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    layout->addWidget(progressStrip_);

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int t) {
        // Before start() and during a computation nothing is loaded; computeFigures() reloads the
        // current tab when it ends.
        if (started_ && !busy_)
            showTab(t);
        updateButtons();
    });
    updateButtons();
    resize(1100, 680);
}

TFrmRaporEkrani::~TFrmRaporEkrani() = default;

void TFrmRaporEkrani::start()
{
    // Without a choice yet (the criteria screen cancelled), every file.
    if (!chooseFiles(this, session_.db()))
        ensureTempFiltre(session_.db());
    started_ = true;
    computeFigures();
}

void TFrmRaporEkrani::reject()
{
    // Closing waits for the figures being computed.
    if (!busy_)
        QDialog::reject();
}

void TFrmRaporEkrani::updateButtons()
{
    const int t = tabs_->currentIndex();
    // Width works on the tabs before Files, height only on Files, and "Rapor seç" only on the user
    // report.
    width_->setEnabled(!busy_ && t < Files);
    height_->setEnabled(!busy_ && t == Files);
    choose_->setEnabled(!busy_ && t == UserReport);
    for (QPushButton* b : {excel_, print_, filter_})
        b->setEnabled(!busy_);
    tabs_->setEnabled(!busy_);
}

void TFrmRaporEkrani::computeFigures()
{
    busy_ = true;
    updateButtons();
    progressStrip_->show();
    progressText_->setText(QStringLiteral("Tablolar hazırlanıyor ..."));
    // A range of 0 to 0 makes the bar move with no length. processEvents lets the strip appear
    // before the work blocks.
    progressBar_->setRange(0, 0);
    QApplication::processEvents();
    QElapsedTimer shown;
    shown.start();
    const QDate date = session_.CalculationDate.isValid() ? session_.CalculationDate : QDate::currentDate();
    try {
        bool first = true;
        lines_ = fileList(session_.db(), nullptr, date, [&](std::size_t done, std::size_t total) {
            if (total == 0) {
                // Still reading the files: the bar keeps moving without a length.
                if (shown.elapsed() >= 50) {
                    shown.restart();
                    QApplication::processEvents();
                }
                return;
            }
            // The first call with a non-zero total starts the second phase: new text and a bar
            // with a length.
            if (first) {
                first = false;
                progressText_->setText(QStringLiteral("Tutarlar tablosu hazırlanıyor ..."));
                progressBar_->setRange(0, int(total));
            }
            // The bar moves with every file; the screen is redrawn some twenty times a second.
            progressBar_->setValue(int(done));
            if (shown.elapsed() >= 50 || done == total) {
                shown.restart();
                QApplication::processEvents();
            }
        });
    } catch (const db::DbError& e) {
        // On a database error the figures are emptied, so the file tabs show no rows until the
        // next computation.
        lines_.clear();
        shell::messages().error(e.text());
    }
    progressStrip_->hide();
    busy_ = false;
    updateButtons();
    showTab(tabs_->currentIndex());
}

void TFrmRaporEkrani::setUserStatement(const QString& sql) { userSql_ = sql; }

void TFrmRaporEkrani::showTab(int tab)
{
    ReportModel* m = models_[std::size_t(tab)];
    shell::GroupingGrid* g = grids_[std::size_t(tab)];
    db::Database& db = session_.db();
    try {
        switch (tab) {
        case UserReport: {
            // The report reads the chosen files and their figures on a connection of its own.
            const ChosenFiles chosen{chosenFiles(db), &lines_};
            UserReportResult r = userReport(db, userSql_, {}, &chosen);
            m->setTable(std::move(r.table));
            if (!r.notice.isEmpty())
                shell::messages().warn(r.notice);
            break;
        }
        case Debtors: m->setTable(debtorList(db)); break;
        case Clients: m->setTable(clientList(db)); break;
        case Notes: m->setTable(notesList(db)); break;
        case Unserved: m->setTable(notificationList(db, true)); break;
        case NotReturned: m->setTable(notificationList(db, false)); break;
        case Files:
        // Both file tabs are built from the same computed lines; the flag picks the
        // foreign-currency one.
        case FilesForeign: m->setTable(fileListTable(lines_, tab == FilesForeign)); break;
        default: break;
        }
    } catch (const db::DbError& e) {
        // A failing query leaves the tab with an empty table, not its earlier result.
        m->setTable(ReportTable());
        shell::messages().error(e.text());
    }
    // The summed columns depend on the table just set, so they are set again after each load.
    g->setSumColumns(m->summedColumns(), [](int, qint64 sum) { return ReportModel::sumText(sum); });
    // Applies the current fit again so it covers the new columns.
    g->setFitToWidth(g->fitToWidth());
}

bool TFrmRaporEkrani::exportTo(const QString& path)
{
    const int t = tabs_->currentIndex();
    const Sheet sheet = sheetOfGrid(*grids_[std::size_t(t)], *models_[std::size_t(t)], tabs_->tabText(t));
    QString error, warning;
    // A failed write is reported and returns false; a warning alone still counts as success.
    if (!writeSheetXlsx(path, sheet, &error, &warning)) {
        shell::messages().error(error);
        return false;
    }
    if (!warning.isEmpty())
        shell::messages().warn(warning);
    return true;
}

void TFrmRaporEkrani::exportToExcel()
{
    QFileDialog dialog(this, QStringLiteral("Excel çalışma sayfasına gönder"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // Cancelling or choosing nothing writes no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    exportTo(dialog.selectedFiles().first());
}

void TFrmRaporEkrani::printPreview()
{
    const int t = tabs_->currentIndex();
    QPrinter printer(QPrinter::HighResolution);
    setUpGridPage(printer);
    QPrintPreviewDialog preview(&printer, this);
    shell::GroupingGrid* grid = grids_[std::size_t(t)];
    // The lambda prints the grid of the tab that was current when the preview opened, each time
    // the preview asks for a repaint.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [grid](QPrinter* p) { printGrid(*p, *grid); });
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
    // Back from the preview the screen is active again.
    computeFigures();
}

void TFrmRaporEkrani::toggleWidth()
{
    const int t = tabs_->currentIndex();
    if (t >= Files)
        return;
    ReportModel* m = models_[std::size_t(t)];
    shell::GroupingGrid* g = grids_[std::size_t(t)];
    // Each press turns on every field of the result, which then stays on, flips fit-to-width and
    // sets the sums again for the new columns.
    m->setAllFields(true);
    g->setSumColumns(m->summedColumns(), [](int, qint64 sum) { return ReportModel::sumText(sum); });
    g->setFitToWidth(!g->fitToWidth());
}

void TFrmRaporEkrani::toggleHeight()
{
    // Always the Files grid, the only tab where the button is enabled.
    shell::GroupingGrid* g = grids_[Files];
    g->setRowsFitContent(!g->rowsFitContent());
}

void TFrmRaporEkrani::filterAgain()
{
    // The figures are computed again whether the criteria screen was accepted or cancelled.
    chooseFiles(this, session_.db());
    computeFigures();
}

void TFrmRaporEkrani::chooseReport()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Rapor seç"));
    // A cancelled file dialog keeps the current statement but still runs it again; an unreadable
    // file is reported and nothing is run.
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            shell::messages().error(QStringLiteral("Dosya okunamadı: %1").arg(file));
            return;
        }
        userSql_ = QString::fromUtf8(f.readAll());
    }
    showTab(UserReport);
}

}  // namespace icra::reports::ui
