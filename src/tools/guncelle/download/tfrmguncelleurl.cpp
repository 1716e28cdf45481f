/*
 * A small progress dialog around UpdateDownload. The constructor wires the download's progress and
 * finished signals. showEvent starts the download once the dialog is first shown. finished closes
 * the dialog and then either hands the package file to the handler or shows an error. The handler
 * starts the updater program beside this executable and, only when that start succeeds, closes
 * every window of the application.
 */
#include "tools/guncelle/download/tfrmguncelleurl.h"

#include "shell/messages.h"
#include "tools/guncelle/updatepackage.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace icra::guncelle::ui {

TFrmGuncelleURL::TFrmGuncelleURL(QNetworkAccessManager* network, QString site, QString folder, QString publicKeyFile,
                                 QWidget* parent)
    : QDialog(parent), site_(site)
{
    setWindowTitle(QStringLiteral("URL"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* caption = new QLabel(QStringLiteral("güncelle dosyası indiriliyor..."), this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bytes_ = new QLabel(bytesText(0, 0), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(bar_);
    layout->addWidget(bytes_);
    resize(420, sizeHint().height());

    handler_ = [](const QString& packageFile) {
        // Closing is queued for the next event loop turn, so finished() returns before the windows
        // go away.
        if (startUpdateProgram(packageFile))
            QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
    };
    download_ = new UpdateDownload(network, std::move(site), std::move(folder), std::move(publicKeyFile), this);
    connect(download_, &UpdateDownload::progress, this, [this](qint64 received, qint64 total) {
        // With a known total, the bar switches to tenths of a percent: 250 of 1000 bytes gives 250
        // out of 1000. With an unknown total, the bar stays at 0.
        if (total > 0) {
            bar_->setRange(0, 1000);
            bar_->setValue(int(received * 1000 / total));
        }
        bytes_->setText(bytesText(received, total));
    });
    connect(download_, &UpdateDownload::finished, this, &TFrmGuncelleURL::finished);
}

QString TFrmGuncelleURL::bytesText(qint64 received, qint64 total)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Zero counts as unknown and shows nothing: 1234567 received with no total gives "1.234.567 /
    // ".
    const auto grouped = [&tr](qint64 n) { return n > 0 ? tr.toString(n) : QString(); };
    return grouped(received) + QStringLiteral(" / ") + grouped(total);
}

void TFrmGuncelleURL::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // started_ keeps a second show from starting a second download; the zero-delay timer lets the
    // dialog paint first.
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, download_, &UpdateDownload::start);
    }
}

void TFrmGuncelleURL::finished(UpdateDownload::Outcome outcome)
{
    outcome_ = outcome;
    switch (outcome) {
    case UpdateDownload::Outcome::Ready:
        accept();
        if (handler_)
            handler_(download_->packageFile());
        return;
    case UpdateDownload::Outcome::Failed:
        reject();
        shell::messages().error(kDownloadFailed);
        return;
    case UpdateDownload::Outcome::FileMissing:
        reject();
        shell::messages().error(fileMissingMessage(site_));
        return;
    case UpdateDownload::Outcome::Refused:
        reject();
        shell::messages().error(kDownloadRefused + QStringLiteral("\n") + download_->refusal());
        return;
    }
}

bool startUpdateProgram(const QString& packageFile)
{
    const QDir here(QApplication::applicationDirPath());
#if defined(Q_OS_WIN)
    const QString program = here.filePath(QStringLiteral("OmbrelaIcraGuncelle.exe"));
#else
    const QString program = here.filePath(QStringLiteral("OmbrelaIcraGuncelle"));
#endif
    // The working directory is the program's own folder. A false result means the updater did not
    // start, and the handler then leaves the windows open.
    return QProcess::startDetached(program, {packageFile}, here.path());
}

}  // namespace icra::guncelle::ui
