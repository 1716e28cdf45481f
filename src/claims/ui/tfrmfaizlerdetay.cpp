/*
 * Shows the interest of one file, period by period, in a read-only grid filled by InterestDetail
 * in one of three DetailMode values. Activating the window refills it in the up-to-filling mode.
 * toggle switches between up to and after filing, and showAll lists both. Each of these ends in
 * refill, which rebuilds the grid and the footer total. saveWorkbook writes the visible columns to
 * an xlsx file for "Kaydet (Excel)", and for "Gönder (Excel)", which writes to the temp folder and
 * opens the file.
 */
#include "claims/ui/tfrmfaizlerdetay.h"

#include "calc/interest.h"
#include "calc/valuenotices.h"
#include "claims/ui/gridprint.h"
#include "claims/ui/maintenanceformat.h"
#include "files/xlsxexport.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QDesktopServices>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace icra::claims::ui {

namespace {

// This order matches the header labels and the cells array in refill; ColumnCount is the number of
// columns.
enum Column { Marker, Creditor, ClaimType, Principal, Period, Rate, Interest, InterestType, ColumnCount };

}  // namespace

TFrmfaizlerdetay::TFrmfaizlerdetay(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), detail_(session, icraSira)
{
    setWindowTitle(QStringLiteral("Yıllara Göre İşlemiş Faiz"));
    grid_ = new QTableWidget(0, ColumnCount, this);
    grid_->setHorizontalHeaderLabels({QString(), QStringLiteral("Alacaklı Adı"), QStringLiteral("Alacak Adı"),
                                      QStringLiteral("Alacak Tutarı"), QStringLiteral("Devresi"), QStringLiteral("Oran"),
                                      QStringLiteral("Devre Faizi"), QStringLiteral("Faiz Türü")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The name columns are hidden when detail_ does not show names, and saveWorkbook skips hidden
    // columns.
    grid_->setColumnHidden(Creditor, !detail_.namesShown());
    grid_->setColumnHidden(ClaimType, !detail_.namesShown());
    footer_ = new QLabel(this);
    footer_->setAlignment(Qt::AlignRight);

    toggle_ = new QPushButton(QStringLiteral("Takip sonrası faizi göster"), this);
    auto* all = new QPushButton(QStringLiteral("Tümünü Göster"), this);
    auto* print = new QPushButton(QStringLiteral("Yazdır"), this);
    auto* send = new QPushButton(QStringLiteral("Gönder (Excel)"), this);
    auto* save = new QPushButton(QStringLiteral("Kaydet (Excel)"), this);
    auto* close = new QPushButton(QStringLiteral("Çıkış"), this);
    // With autoDefault off, no button becomes the default that Enter presses.
    for (QPushButton* b : {toggle_, all, print, send, save, close})
        b->setAutoDefault(false);
    // Wide enough for the longest of its captions.
    toggle_->setMinimumWidth(toggle_->fontMetrics().horizontalAdvance(QStringLiteral("Takip Sonrası İşleyen Faizi Göster")) + 24);
    connect(toggle_, &QPushButton::clicked, this, &TFrmfaizlerdetay::toggle);
    connect(all, &QPushButton::clicked, this, &TFrmfaizlerdetay::showAll);
    connect(print, &QPushButton::clicked, this, &TFrmfaizlerdetay::print);
    connect(send, &QPushButton::clicked, this, &TFrmfaizlerdetay::sendToSpreadsheet);
    connect(save, &QPushButton::clicked, this, &TFrmfaizlerdetay::saveAs);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toggle_);
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(send);
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(footer_);
    layout->addLayout(buttons);
    resize(980, 520);
}

bool TFrmfaizlerdetay::event(QEvent* e)
{
    // Coming to the front shows the periods up to filing afresh.
    // (Not right after the message of a failed fill closes: that would ask again.)
    if (e->type() == QEvent::WindowActivate) {
        // refill sets failed_ when a fill fails. The activation that follows the error message
        // only clears the flag, instead of refilling and showing the message again.
        if (failed_) {
            failed_ = false;
        } else {
            // Every other activation returns to UpToFiling, whatever mode was shown before.
            mode_ = DetailMode::UpToFiling;
            refill();
        }
    }
    return QDialog::event(e);
}

void TFrmfaizlerdetay::toggle()
{
    // AfterFiling goes to UpToFiling; UpToFiling and All both go to AfterFiling. The caption names
    // the mode the next click shows.
    if (mode_ == DetailMode::AfterFiling) {
        mode_ = DetailMode::UpToFiling;
        toggle_->setText(QStringLiteral("Takip Sonrası İşleyen Faizi Göster"));
    } else {
        mode_ = DetailMode::AfterFiling;
        toggle_->setText(QStringLiteral("Takip Öncesi İşleyen Faizi Göster"));
    }
    refill();
}

void TFrmfaizlerdetay::showAll()
{
    mode_ = DetailMode::All;
    refill();
}

void TFrmfaizlerdetay::refill()
{
    // On a failure, lines stays empty, so the grid is cleared and the total reads zero instead of
    // keeping the old rows.
    std::vector<InterestDetailLine> lines;
    try {
        lines = detail_.fill(mode_);
    } catch (const calc::RateTableError& e) {
        failed_ = true;
        calc::ReportRateTableStop(e);
    } catch (const db::DbError& e) {
        failed_ = true;
        shell::messages().error(e.text());
    }
    // Amounts use the file's decimals, while the rate always uses two.
    const int decimals = detail_.decimals();
    grid_->setRowCount(int(lines.size()));
    double sum = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        const InterestDetailLine& l = lines[size_t(i)];
        // The cells follow the Column order. The marker reads "T. Sonra" for lines after filing
        // and "T. Önce" otherwise.
        const QString cells[] = {l.afterFiling ? QStringLiteral("T. Sonra") : QStringLiteral("T. Önce"),
                                 l.creditorName,
                                 l.claimTypeName,
                                 formatNumber(l.principal, decimals),
                                 l.period,
                                 formatNumber(l.rate, 2),
                                 formatNumber(l.interest, decimals),
                                 l.interestTypeName};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == Principal || c == Rate || c == Interest)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, item);
        }
        // The footer total is the sum of Devre Faizi over the lines listed in the current mode.
        sum += l.interest;
    }
    footer_->setText(QStringLiteral("Devre Faizi toplamı: ") + formatNumber(sum, decimals));
}

bool TFrmfaizlerdetay::saveWorkbook(const QString& path)
{
    // Every column but the marker; a cell that reads as a number once its
    // thousands dots are gone is written as that number.
    std::vector<files::SheetColumn> columns;
    std::vector<int> shown;
    // Starting at Creditor keeps the marker out of the workbook. Devresi gets width 26, every
    // other column 16.
    for (int c = Creditor; c < ColumnCount; ++c)
        if (!grid_->isColumnHidden(c)) {
            columns.push_back({grid_->horizontalHeaderItem(c)->text(), c == Period ? 26.0 : 16.0});
            shown.push_back(c);
        }
    std::vector<QVariantList> rows;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        QVariantList row;
        for (int c : shown) {
            const QString text = grid_->item(r, c)->text();
            bool ok = false;
            // Dots are removed and the rest is read in the Turkish locale, where the comma is the
            // decimal separator: "1.234,56" is written as the number 1234.56, and a name stays
            // text.
            const double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(QString(text).remove(QLatin1Char('.')), &ok);
            row << (ok ? QVariant(v) : QVariant(text));
        }
        rows.push_back(row);
    }
    QString error, warning;
    // On failure writeXlsx gives the reason in `error`. A non-empty `warning` is shown even though
    // the file was written.
    if (!files::writeXlsx(path, QStringLiteral("Faiz"), columns, rows, &error, &warning)) {
        shell::messages().warn(error);
        return false;
    }
    if (!warning.isEmpty())
        shell::messages().warn(warning);
    return true;
}

void TFrmfaizlerdetay::print()
{
    // Previews the grid for printing under the window title.
    PreviewGrids(this, windowTitle(), QString(), {grid_});
}

void TFrmfaizlerdetay::sendToSpreadsheet()
{
    // The millisecond timestamp gives every send its own file in the temp folder.
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("YillaraGoreFaiz-%1.xlsx").arg(QDateTime::currentMSecsSinceEpoch()));
    if (!saveWorkbook(path))
        return;
    // The file is opened with the system's handler for xlsx; a failure only shows a message.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        shell::messages().error(QStringLiteral("Excel Başlatılırken Hata Oluştu. Lütfen Tekrar Deneyiniz."));
}

void TFrmfaizlerdetay::saveAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet (Excel)"), QString(), QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    // Adds the extension when the chosen name lacks it. saveWorkbook shows any failure itself.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    saveWorkbook(path);
}

}  // namespace icra::claims::ui
