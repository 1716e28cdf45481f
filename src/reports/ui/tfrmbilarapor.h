#pragma once
// TFrmBilaRapor: the notifications of the chosen files returned unserved
// ("BİLA TEBLİĞLER LİSTESİ") or without a service date ("TEBLİĞİ
// GELMEYENLER LİSTESİ"), by the mode the main window sets.

#include "reports/notificationreport.h"
#include "reports/ui/reportwindow.h"

namespace icra::reports {

class TFrmBilaRapor : public ReportWindow {
    Q_OBJECT
public:
    TFrmBilaRapor(db::Database& db, NotificationMode mode, QWidget* parent = nullptr);

private:
    NotificationReport report_;
};

}  // namespace icra::reports
