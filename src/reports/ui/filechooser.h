#pragma once
// The choice of the files a report covers: the report criteria screen,
// whose result is the work table "#tempfiltre" of the connection.

class QWidget;

namespace icra::db {
class Database;
}

namespace icra::reports {

// Shows the criteria screen modally and fills "#tempfiltre" with the files
// it chooses; false when the user cancels (the table is then as it was).
bool chooseFiles(QWidget* parent, db::Database& db);

}  // namespace icra::reports
