/*
 * A ReportWindow for one MasterDetailKind. Its report object builds the document. After each build
 * the page thumbnails beside the editor are drawn again, so they follow the latest text.
 */
#include "reports/ui/masterdetailwindow.h"

#include "reports/reporttemplates.h"
#include "reports/ui/pagethumbnails.h"
#include "shell/messages.h"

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
    setSidePanel(pages_);
}

void MasterDetailWindow::afterBuild() { pages_->refresh(); }

void MasterDetailWindow::beforeStart()
{
    // beforeStart returns nothing, so a missing template leads only to this error message here.
    if (!report_.loadTemplate())
        shell::messages().error(kReportTemplateMissing, windowTitle());
}

}  // namespace icra::reports
