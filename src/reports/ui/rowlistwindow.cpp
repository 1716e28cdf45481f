#include "reports/ui/rowlistwindow.h"

#include <QDate>

namespace icra::reports {

RowListWindow::RowListWindow(db::Database& db, RowListKind kind, QWidget* parent)
    : ReportWindow(db, RowList::caption(kind), parent), list_(db, kind)
{
    setReadOnly(true);
    // Today is taken afresh at every build.
    setBuilder([this] { return list_.build(QDate::currentDate()); });
}

}  // namespace icra::reports
