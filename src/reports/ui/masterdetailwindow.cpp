#include "reports/ui/masterdetailwindow.h"

#include "reports/reporttemplates.h"
#include "reports/ui/pagethumbnails.h"
#include "shell/messages.h"

#include <QBoxLayout>
#include <QTextEdit>

namespace icra::reports {

MasterDetailWindow::MasterDetailWindow(db::Database& db, MasterDetailKind kind, QWidget* parent)
    : ReportWindow(db, MasterDetailReport::caption(kind), parent), report_(db, kind)
{
    setUsesCriteria(report_.usesCriteria());
    offerWordProcessor();
    setBuilder([this] { return report_.build(); });

    // The page pictures beside the report.
    pages_ = new PageThumbnails(editor(), this);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        const int at = box->indexOf(editor());
        box->removeWidget(editor());
        auto* row = new QHBoxLayout;
        row->addWidget(pages_);
        row->addWidget(editor(), 1);
        box->insertLayout(at, row, 1);
    }
}

void MasterDetailWindow::afterBuild() { pages_->refresh(); }

void MasterDetailWindow::beforeStart()
{
    if (!report_.loadTemplate())
        shell::messages().error(kReportTemplateMissing, windowTitle());
}

}  // namespace icra::reports
