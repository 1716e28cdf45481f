/*
 * Shows the notification report of the given mode, built anew at each rebuild.
 */
#include "reports/ui/tfrmbilarapor.h"

namespace icra::reports {

TFrmBilaRapor::TFrmBilaRapor(db::Database& db, NotificationMode mode, QWidget* parent)
    : ReportWindow(db, NotificationReport::caption(mode), parent), report_(db, mode)
{
    setBuilder([this] { return report_.build(); });
}

}  // namespace icra::reports
