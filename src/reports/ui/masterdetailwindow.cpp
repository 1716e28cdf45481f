#include "reports/ui/masterdetailwindow.h"

#include "reports/reporttemplates.h"
#include "shell/messages.h"

namespace icra::reports {

MasterDetailWindow::MasterDetailWindow(db::Database& db, MasterDetailKind kind, QWidget* parent)
    : ReportWindow(db, MasterDetailReport::caption(kind), parent), report_(db, kind)
{
    setUsesCriteria(report_.usesCriteria());
    offerWordProcessor();
    setBuilder([this] { return report_.build(); });
}

void MasterDetailWindow::beforeStart()
{
    if (!report_.loadTemplate())
        shell::messages().error(kReportTemplateMissing, windowTitle());
}

}  // namespace icra::reports
