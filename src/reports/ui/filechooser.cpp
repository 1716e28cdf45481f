#include "reports/ui/filechooser.h"

#include "schema/database.h"
#include "schema/worktables.h"

namespace icra::reports {

// Every file of the office, until the criteria screen takes this place.
bool chooseFiles(QWidget* parent, db::Database& db)
{
    (void)parent;
    db::Transaction tx(db);
    schema::recreateWorkTable(db, QStringLiteral("tempfiltre"));
    db.exec(QStringLiteral("INSERT INTO %1 (Filtre_sira) SELECT Icra_sira FROM icra")
                .arg(db.tempName(QStringLiteral("#tempfiltre"))));
    tx.commit();
    return true;
}

}  // namespace icra::reports
