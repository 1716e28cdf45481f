#pragma once
// The one way the windows ask which files a report works on: shows the
// report criteria screen (created once and kept, with the criteria typed
// last) and fills "#tempfiltre" with the files that match. False when the
// screen was cancelled; "#tempfiltre" is then left as it was.

#include "schema/database.h"

class QWidget;

namespace icra::reports::ui {
class TFrmfiltre;
}

namespace icra::reports {

bool chooseFiles(QWidget* parent, db::Database& db);

namespace ui {
// The one criteria screen of the run (created on first use).
TFrmfiltre& criteriaScreen();
}  // namespace ui

}  // namespace icra::reports
