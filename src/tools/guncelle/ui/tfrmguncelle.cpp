/*
 * Runs the updater's single window. The constructor builds the date label, the log and two
 * buttons, and installs a default starter that launches the main program from this program's
 * folder. The first Show or WindowActivate event queues runOnce() on the event loop. runOnce()
 * verifies a given package, passes the options and a logging callback to runUpdate, and stores the
 * result so later calls return it.
 */
#include "tools/guncelle/ui/tfrmguncelle.h"

#include "shell/messages.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <memory>
#include <QVBoxLayout>

namespace icra::guncelle::ui {

TFrmGuncelle::TFrmGuncelle(shell::Settings& settings, QString packageFile, QString publicKeyFile, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings),
      packageFile_(std::move(packageFile)),
      publicKeyFile_(std::move(publicKeyFile))
{
    setWindowTitle(text::Caption);
    resize(868, 543);
    // This is only a default; setOptions replaces the whole options struct, this folder included.
    options_.programFolder = QApplication::applicationDirPath();
    // The starter launches the platform's executable detached, so it outlives this process, with
    // the program folder as its working directory.
    starter_ = [] {
        const QString program = QDir(QApplication::applicationDirPath()).filePath(
#if defined(Q_OS_WIN)
            QStringLiteral("Icra.exe")
#else
            QStringLiteral("Icra")
#endif
        );
        return QProcess::startDetached(program, {}, QApplication::applicationDirPath());
    };

    date_ = new QLabel(kBuildReleaseDate, this);
    date_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    start_ = new QPushButton(QStringLiteral("İcra Otomasyonunu çalıştır"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(date_);
    layout->addWidget(log_, 1);
    layout->addLayout(buttons);

    // The start button calls the starter whether or not the update succeeded, ignores the
    // starter's bool, and always closes the window.
    connect(start_, &QPushButton::clicked, this, [this] {
        if (starter_)
            starter_();
        close();
    });
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);
}

bool TFrmGuncelle::event(QEvent* e)
{
    // Several such events may each queue a call before ran_ is set, but runOnce's own guard turns
    // the extra calls into plain returns. The zero-delay timer lets the window paint before the
    // update blocks.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !ran_)
        QTimer::singleShot(0, this, [this] { runOnce(); });
    return QWidget::event(e);
}

bool TFrmGuncelle::runOnce()
{
    // A repeat call returns the stored result without running anything again.
    if (ran_)
        return result_;
    ran_ = true;
    log_->clear();
    // The whole text is set each time so that the log's first, empty line shows.
    auto shown = std::make_shared<QStringList>();
    // processEvents with user input excluded repaints the log during long steps, while clicks wait
    // until the update ends.
    const auto say = [this, shown](const QString& line) {
        *shown << line;
        log_->setPlainText(shown->join(QLatin1Char('\n')));
        log_->moveCursor(QTextCursor::End);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!packageFile_.isEmpty()) {
        QString why;
        options_.package = openVerifiedPackage(packageFile_, publicKeyFile_, &why);
        if (!options_.package) {
            // The log receives an empty line, the reason, the key's fingerprint and the failure
            // text. The wait cursor is restored before the modal error box appears.
            say(QString());
            say(why);
            say(keyDescription(publicKeyFile_));
            say(text::Failed);
            QApplication::restoreOverrideCursor();
            shell::messages().error(kPackageRefused + QStringLiteral("\n") + why);
            result_ = false;
            return result_;
        }
        // The label now shows the verified package's release date in place of the build's date.
        date_->setText(options_.package->releaseDate);
    }
    result_ = runUpdate(settings_, options_, say);
    QApplication::restoreOverrideCursor();
    return result_;
}

}  // namespace icra::guncelle::ui
