/*
 * Puts FileList in a report window with an order box and a status line. Before each build the
 * chosen order is read and the progress bar is shown, the list reports progress while it builds,
 * and afterwards its status text is set and the bar is hidden.
 */
#include "reports/ui/tfrmicradosyalari.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace icra::reports {

TFrmicradosyalari::TFrmicradosyalari(db::Database& db, QDate calculationDate, QWidget* parent)
    : ReportWindow(db, FileList::caption(), parent), list_(db, calculationDate)
{
    offerWordProcessor();
    toolBar()->addSeparator();
    toolBar()->addWidget(new QLabel(QStringLiteral("Sıralama kriteri : "), this));
    order_ = new QComboBox(this);
    order_->addItems(FileList::orderItems());
    order_->setCurrentIndex(0);
    toolBar()->addWidget(order_);
    // Changing the order rebuilds at once.
    connect(order_, &QComboBox::currentIndexChanged, this, &ReportWindow::rebuild);

    auto* bar = new QStatusBar(this);
    status_ = new QLabel(bar);
    progress_ = new QProgressBar(bar);
    progress_->setVisible(false);
    bar->addWidget(status_, 1);
    bar->addPermanentWidget(progress_);
    layout()->addWidget(bar);

    list_.setProgress([this](int done, int count) {
        progress_->setRange(0, count);
        progress_->setValue(done);
        // Repaints at the first file and every 20th (20, 40, ...). User input is held back, so no
        // click starts another build part way through.
        if (done == 0 || done % 20 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setBuilder([this] { return list_.build(); });
    resize(900, 640);
}

void TFrmicradosyalari::beforeBuild()
{
    list_.setOrder(static_cast<FileListOrder>(order_->currentIndex()));
    progress_->setValue(0);
    progress_->setVisible(true);
}

void TFrmicradosyalari::afterBuild()
{
    status_->setText(list_.statusText());
    progress_->reset();
    progress_->setVisible(false);
}

int TFrmicradosyalari::run()
{
    if (!start())
        return 0;
    // Opens modal at the 900 × 640 size set above. run() is not virtual, so this version applies
    // only when run() is called on this type.
    setModal(true);
    return exec();
}

}  // namespace icra::reports
